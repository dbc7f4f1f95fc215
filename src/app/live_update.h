#pragma once

#include "live_update_hooks.h"
#include "update/download_task.h"
#include "update/patch_update_check.h"
#include "update/update_installation.h"
#include "update/update_log.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QStringList>

namespace veriz {

class LiveUpdatePage;
class MainView;
class Prompts;
struct ProgramState;

// The live update of the main window: the check for patch releases, run
// by the Live Update button or once a day after a file is loaded, shown on
// the Live Update page.
class LiveUpdate : public QObject, public LiveUpdateHooks {
    Q_OBJECT
public:
    LiveUpdate(ProgramState& state, Prompts& prompts, MainView& view, QObject* parent = nullptr);

    void setPage(LiveUpdatePage* page);
    UpdateLog& log() { return m_log; }

    void checkPatchUpdate() override;
    // The Live Update button: stops a running download; else installs the
    // release chosen on the page once a check has found releases, or checks.
    void buttonPressed();
    bool isRunning() const { return m_download.isRunning() || m_check.isRunning() || m_install.isRunning(); }

Q_SIGNALS:
    void statusTextRequested(const QString& text);
    // A patch release is in the game folder: its version is to be found anew.
    void releaseInstalled();
    // A download runs, or none does any more: the button that stops it is
    // the only command offered meanwhile.
    void busyChanged(bool busy);

private:
    void onCheckFinished(bool completed, NewRelease newRelease);
    void install(int kind);
    void setBusy(bool busy);
    void openWhatsNew(int kind);

    ProgramState& m_state;
    Prompts& m_prompts;
    MainView& m_view;
    QNetworkAccessManager m_network;
    UpdateLog m_log;
    DownloadTask m_download;
    QStringList m_newSwitchNames;
    PatchUpdateCheck m_check;
    UpdateInstallation m_install;
    LiveUpdatePage* m_page = nullptr;
    bool m_releaseInstalled = false;
};

} // namespace veriz

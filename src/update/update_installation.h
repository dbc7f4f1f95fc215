#pragma once

#include "download_task.h"
#include "release_archive.h"
#include "switch_set_aside.h"

#include <QObject>
#include <QString>

class QNetworkAccessManager;

namespace veriz {

class ConfigDocument;
class Prompts;
class SettingsStore;
class UpdateLog;
struct LanguageState;
struct ProgramFolders;

// What an installation works with. The document's game folder, patch build
// and switch definitions path are read; the path is changed while the old
// definitions are set aside, and to the substitute definitions.
struct InstallContext {
    QNetworkAccessManager& network;
    const LanguageState& lang;
    UpdateLog& log;
    SettingsStore& store;
    Prompts& prompts;
    ConfigDocument& doc;
    const ProgramFolders& folders;
    // The patch project's download site, when not the one of the settings.
    QString downloadSite = {};
};

// Downloads one product and installs it, one download at a time. A patch
// release is unpacked flat into the game folder, its archive kept in the
// working folder so that installing it again needs no download; the switch
// definitions in use are set aside as ".old" first and come back when the
// installation fails. The substitute definitions are unpacked into the
// working folder and become the definitions in use.
//
// The caller applies the connection settings first (and does not start when
// the machine is offline), keeps its commands disabled until finished(), and
// re-detects the patch's version and re-reads the configuration on
// installed().
class UpdateInstallation : public QObject {
    Q_OBJECT

public:
    explicit UpdateInstallation(const InstallContext& context, QObject* parent = nullptr);

    // Installs a stable, alpha/beta or nightly release named by `releases`
    // and the versions file, or fetches the substitute definitions (a version
    // restore starts by its own call). Refused (false, no signal) while an
    // installation runs; otherwise it ends with exactly one finished(), after
    // start() has returned.
    bool start(UpdateProduct product, const ReleaseInfo& releases);
    // Installs an older patch release the user chose from `archiveUrl`.
    bool startVersionRestore(const QUrl& archiveUrl);

    bool isRunning() const { return m_running; }
    // The download of the archive, for its limits.
    DownloadTask& downloadTask() { return m_download; }

Q_SIGNALS:
    void statusChanged(const QString& text);
    // Of the archive's download: bytes so far of `total` (0: unknown).
    void progress(qint64 received, qint64 total);
    // A patch release is in the game folder: the patch's version must be
    // detected anew and the configuration read again.
    void installed(UpdateProduct product);
    void finished(bool ok);

private:
    bool begin(UpdateProduct product, const ReleaseArchive& archive);
    void fetch();
    void onDownloaded(bool ok);
    void unpack();
    bool unpackedArchive(const QString& folder);
    void completeRelease();
    void completeSubstitute();
    void runTextTool();
    void removeOtherBuild();
    void noteNewGraphics();
    void fail();
    void end(bool ok);
    void note(const QString& text);
    void setStatus(const QString& text);

    InstallContext m_context;
    DownloadTask m_download;
    SwitchSetAside m_setAside;
    UpdateProduct m_product = UpdateProduct::Stable;
    ReleaseArchive m_archive;
    bool m_running = false;
};

} // namespace veriz

#pragma once

#include "release_lists.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;

namespace veriz {

class DownloadTask;
struct AppSettings;
struct LanguageState;
struct ProgramFolders;
class SettingsStore;
class UpdateLog;

// What the last check found: the releases on offer and their dates. The
// installation takes the archive names from here and from the versions file.
struct ReleaseInfo {
    QString stableVersion;
    QString stableDate;
    QString alphaVersion;
    QString alphaDate;
    QString nightlyVersion;
    QString nightlyDate;
    QString nightlyFolderUrl;
    bool versionsRead = false; // the stable and alpha/beta releases are known
    bool nightlyRead = false; // the nightly build is known
};

// Finds out which patch releases the project offers: fetches the versions
// file and the nightly page (and the newest nightly build's date), keeps
// what they say, writes the alpha/beta "what's new" page and the GRF lists
// of each release, and tells which release is new since the user was last
// told, storing what they are told now. One check at a time.
class PatchUpdateCheck : public QObject {
    Q_OBJECT
public:
    struct Context {
        SettingsStore& store;
        AppSettings& settings;
        const LanguageState& lang;
        const ProgramFolders& folders;
        QNetworkAccessManager& network;
        DownloadTask& download;
        UpdateLog& log;
        // Switch names new in the installed release; the switch pages mark them.
        QStringList& newSwitchNames;
        // The download and nightly sites, when not those of the settings.
        QString downloadSite = {};
        QString nightlySite = {};
    };

    explicit PatchUpdateCheck(Context context, QObject* parent = nullptr);

    // Starts a check; false when one runs already or the machine is offline
    // (then it has ended at once with finished(false)).
    bool start();
    bool isRunning() const { return m_step != Step::Idle; }
    const ReleaseInfo& releases() const { return m_releases; }

Q_SIGNALS:
    void progress(int percent);
    void statusChanged(const QString& text);
    // `completed` is false when the machine was offline.
    void finished(bool completed, veriz::NewRelease newRelease);

private:
    enum class Step {
        Idle,
        VersionsFile,
        NightlyPage,
        NightlyDate,
    };
    void fetch(Step step, const QString& url, const QString& target);
    void onDownloaded(bool ok);
    void readVersionsFile();
    void readNightlyPage();
    void conclude();
    QString nightlyDateFile() const;

    Context m_c;
    Step m_step = Step::Idle;
    ReleaseInfo m_releases;
};

} // namespace veriz

#include "cli_updates.h"

#include "cli_prompts.h"
#include "config/app_settings.h"
#include "config/profile_file.h"
#include "config/settings_store.h"
#include "config/web_links.h"
#include "i18n/language.h"
#include "i18n/text_table.h"
#include "patch/installation.h"
#include "platform/file_routines.h"
#include "program_state.h"
#include "startup.h"
#include "update/download_task.h"
#include "update/patch_update_check.h"
#include "update/release_archive.h"
#include "update/update_log.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTextStream>

namespace veriz {

namespace {

const QLatin1String Usage("usage: veriz-cli check-updates GAMEDIR [--site URL] [--nightly-site URL]");

struct Release {
    const char* kind;
    UpdateProduct product;
    NewRelease whenNew;
};

} // namespace

int runCheckUpdatesCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QString folder;
    QString site;
    QString nightlySite;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool valued = a == QLatin1String("--site") || a == QLatin1String("--nightly-site");
        if (valued && i + 1 < arguments.size()) {
            (a == QLatin1String("--site") ? site : nightlySite) = arguments[++i];
        } else if (a.startsWith(u'-') || !folder.isEmpty()) {
            err << Usage << Qt::endl;
            return 2;
        } else {
            folder = a;
        }
    }
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        err << (folder.isEmpty() ? QString(Usage) : QStringLiteral("%1 is not a folder.").arg(folder)) << Qt::endl;
        return 2;
    }

    SettingsStore store;
    ProgramState state(store);
    CliPrompts prompts(err);
    state.settings = loadSettings(store, prompts);
    buildLanguageTable(state.lang, TextTable::builtIn());
    loadLanguageTexts(state.lang, TextTable::builtIn());
    state.folders.temp = defaultTempFolder();
    QDir().mkpath(state.folders.temp);
    const QString game = withTrailingSeparator(QFileInfo(folder).absoluteFilePath());
    const PatchBuild build = patchBuildOfFolder(game);

    QNetworkAccessManager network;
    UpdateLog log;
    QObject::connect(&log, &UpdateLog::lineAdded, [&err](const QString& line) { err << line << Qt::endl; });
    DownloadTask download(network, state.lang, log);
    QStringList newSwitchNames;
    PatchUpdateCheck check(
        {store, state.settings, state.lang, state.folders, network, download, log, newSwitchNames, site, nightlySite});
    QEventLoop waiting;
    bool completed = false;
    NewRelease news = NewRelease::None;
    QObject::connect(&check, &PatchUpdateCheck::finished, [&](bool done, NewRelease found) {
        completed = done;
        news = found;
        waiting.quit();
    });
    if (check.start())
        waiting.exec();
    if (!completed)
        return 1;

    const ReleaseInfo& r = check.releases();
    ProfileFile versions;
    versions.load(state.folders.patchUpdateFile());
    const QString downloadSite = site.isEmpty() ? siteBase(store, WebSite::PatchDownloads) : site;
    const Release releases[] = {
        {"stable", UpdateProduct::Stable, NewRelease::Stable},
        {"beta", UpdateProduct::AlphaBeta, NewRelease::Alpha},
        {"nightly", UpdateProduct::Nightly, NewRelease::Nightly},
    };
    bool any = false;
    for (const Release& release : releases) {
        const bool nightly = release.product == UpdateProduct::Nightly;
        if (!(nightly ? r.nightlyRead : r.versionsRead))
            continue;
        any = true;
        const QString version = nightly ? r.nightlyVersion
                                        : (release.product == UpdateProduct::Stable ? r.stableVersion : r.alphaVersion);
        const QString date
            = nightly ? r.nightlyDate : (release.product == UpdateProduct::Stable ? r.stableDate : r.alphaDate);
        const ReleaseArchive archive
            = releaseArchive(release.product, r, versions, build, downloadSite, state.folders.temp);
        out << release.kind << '\t' << version << '\t' << date << '\t' << (news == release.whenNew ? "new" : "seen")
            << '\t' << archive.url.toString() << Qt::endl;
    }
    return any ? 0 : 1;
}

} // namespace veriz

/*
 * Runs the check-updates and install commands. Both read their arguments with parse, then build a
 * CliCheck that loads the user's settings, language texts and working folder, points the document
 * at the game folder and runs PatchUpdateCheck in a local event loop until it signals finished.
 * check-updates prints one line for each release whose information was read. install looks up the
 * requested kind in Releases, starts an UpdateInstallation with the same state and waits for its
 * finished signal. Log lines and download progress go to the error stream, and results go to the
 * output stream.
 */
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
#include "update/update_installation.h"
#include "update/update_log.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTextStream>
#include <optional>

namespace veriz {

namespace {

const QLatin1String Usage("usage: veriz-cli check-updates GAMEDIR [--site URL] [--nightly-site URL]");

// Ties a command-line kind name to the product it asks for and to the NewRelease value the check
// reports when that product is new; "beta" maps to AlphaBeta and Alpha.
struct Release {
    const char* kind;
    UpdateProduct product;
    NewRelease whenNew;
};

// What both commands take: the game folder, the sites and, for an
// installation, the release kind.
struct Arguments {
    QString folder;
    QString site;
    QString nightlySite;
    QString kind;
};

// --site and --nightly-site consume the next argument, and every other argument counts as
// positional. An unknown option, or a trailing --site with no value, is counted as an empty
// positional, so the check below fails: "dir --x" gives two positionals and prints the usage text.
std::optional<Arguments> parse(const QStringList& arguments, bool withKind, QTextStream& err, const QString& usage)
{
    Arguments a;
    QStringList plain;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const bool valued = arg == QLatin1String("--site") || arg == QLatin1String("--nightly-site");
        if (valued && i + 1 < arguments.size())
            (arg == QLatin1String("--site") ? a.site : a.nightlySite) = arguments[++i];
        else if (arg.startsWith(u'-'))
            plain.append(QString()); // an unknown option spoils the count below
        else
            plain.append(arg);
    }
    // check-updates takes only the folder; install also takes the release kind.
    if (plain.size() != (withKind ? 2 : 1) || plain.contains(QString())) {
        err << usage << Qt::endl;
        return std::nullopt;
    }
    a.folder = plain[0];
    if (withKind)
        a.kind = plain[1];
    // A missing folder gets its own message instead of the usage text. The caller still returns 2.
    if (!QFileInfo(a.folder).isDir()) {
        err << QStringLiteral("%1 is not a folder.").arg(a.folder) << Qt::endl;
        return std::nullopt;
    }
    return a;
}

// A check against the sites, with the user's settings and working folder.
class CliCheck {
public:
    // Members are built in declaration order, so m_store, m_network, m_log and m_download exist
    // before m_check receives them. The body then fills what run needs: settings, language tables,
    // the temp folder, and the game folder with its patch build and switch file path.
    CliCheck(const Arguments& a, QTextStream& err)
        : m_prompts(err)
        , m_state(m_store)
        , m_download(m_network, m_state.lang, m_log)
        , m_check({m_store, m_state.settings, m_state.lang, m_state.folders, m_network, m_download, m_log,
              m_newSwitchNames, a.site, a.nightlySite})
        , m_site(a.site)
    {
        m_state.settings = loadSettings(m_store, m_prompts);
        buildLanguageTable(m_state.lang, TextTable::builtIn());
        loadLanguageTexts(m_state.lang, TextTable::builtIn());
        m_state.folders.temp = defaultTempFolder();
        QDir().mkpath(m_state.folders.temp);
        ConfigDocument& doc = m_state.doc;
        // The folder is stored absolute with a trailing separator, so file names can be appended
        // directly, as the switches.xml path is.
        doc.gameFolder = withTrailingSeparator(QFileInfo(a.folder).absoluteFilePath());
        doc.patchBuild = patchBuildOfFolder(doc.gameFolder);
        doc.switchFilePath = doc.gameFolder + QStringLiteral("switches.xml");
        // The lambda holds err by reference, so the stream must outlive this object. Both commands
        // keep it alive for the whole call.
        QObject::connect(&m_log, &UpdateLog::lineAdded, [&err](const QString& line) { err << line << Qt::endl; });
    }

    // Runs the check to its end; false when nothing could be asked.
    bool run()
    {
        // Blocks in a nested event loop until finished arrives. When start returns false, the loop
        // is never entered and completed stays false.
        QEventLoop waiting;
        bool completed = false;
        QObject::connect(&m_check, &PatchUpdateCheck::finished, [&](bool done, NewRelease found) {
            completed = done;
            m_news = found;
            waiting.quit();
        });
        if (m_check.start())
            waiting.exec();
        return completed;
    }

    ProgramState& state() { return m_state; }
    SettingsStore& store() { return m_store; }
    CliPrompts& prompts() { return m_prompts; }
    QNetworkAccessManager& network() { return m_network; }
    UpdateLog& log() { return m_log; }
    const ReleaseInfo& releases() const { return m_check.releases(); }
    NewRelease news() const { return m_news; }
    // A --site argument overrides the patch downloads site from the settings.
    QString downloadSite() const { return m_site.isEmpty() ? siteBase(m_store, WebSite::PatchDownloads) : m_site; }

private:
    // The order of these members decides their construction order, which the constructor relies
    // on.
    SettingsStore m_store;
    CliPrompts m_prompts;
    ProgramState m_state;
    QNetworkAccessManager m_network;
    UpdateLog m_log;
    DownloadTask m_download;
    QStringList m_newSwitchNames;
    PatchUpdateCheck m_check;
    QString m_site;
    NewRelease m_news = NewRelease::None;
};

// Lines are printed in this order. The kind names must be distinct, because install matches
// against them.
constexpr Release Releases[] = {
    {"stable", UpdateProduct::Stable, NewRelease::Stable},
    {"beta", UpdateProduct::AlphaBeta, NewRelease::Alpha},
    {"nightly", UpdateProduct::Nightly, NewRelease::Nightly},
};

bool known(const ReleaseInfo& r, UpdateProduct product)
{
    // Nightly information is read apart from the stable and beta versions, so each product is
    // checked against its own flag.
    return product == UpdateProduct::Nightly ? r.nightlyRead : r.versionsRead;
}

} // namespace

int runCheckUpdatesCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const std::optional<Arguments> a = parse(arguments, false, err, Usage);
    if (!a)
        return 2;
    CliCheck check(*a, err);
    if (!check.run())
        return 1;
    const ReleaseInfo& r = check.releases();
    ProfileFile versions;
    // Holds the versions seen before, from the working folder; releaseArchive receives it together
    // with the patch build and site.
    versions.load(check.state().folders.patchUpdateFile());
    bool any = false;
    for (const Release& release : Releases) {
        if (!known(r, release.product))
            continue;
        any = true;
        const bool nightly = release.product == UpdateProduct::Nightly;
        const bool stable = release.product == UpdateProduct::Stable;
        const QString version = nightly ? r.nightlyVersion : (stable ? r.stableVersion : r.alphaVersion);
        const QString date = nightly ? r.nightlyDate : (stable ? r.stableDate : r.alphaDate);
        const ReleaseArchive archive = releaseArchive(release.product, r, versions, check.state().doc.patchBuild,
            check.downloadSite(), check.state().folders.temp);
        // Because the check reports a single NewRelease and each entry's whenNew differs, at most
        // one line says "new".
        out << release.kind << '\t' << version << '\t' << date << '\t'
            << (check.news() == release.whenNew ? "new" : "seen") << '\t' << archive.url.toString() << Qt::endl;
    }
    // Exit code 1 means the check ran but read no release information at all.
    return any ? 0 : 1;
}

int runInstallCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QLatin1String usage("usage: veriz-cli install GAMEDIR stable|beta|nightly [--site URL] [--nightly-site URL]");
    const std::optional<Arguments> a = parse(arguments, true, err, usage);
    if (!a)
        return 2;
    const Release* chosen = nullptr;
    for (const Release& release : Releases)
        if (a->kind == QLatin1String(release.kind))
            chosen = &release;
    if (!chosen) {
        err << usage << Qt::endl;
        return 2;
    }
    CliCheck check(*a, err);
    // A check that ran but did not read the chosen product's information fails the same way as one
    // that could not run.
    if (!check.run() || !known(check.releases(), chosen->product)) {
        err << "veriz-cli: no " << chosen->kind << " release was found." << Qt::endl;
        return 1;
    }
    ProgramState& state = check.state();
    UpdateInstallation installation({check.network(), state.lang, check.log(), check.store(), check.prompts(),
        state.doc, state.folders, check.downloadSite()});
    QEventLoop waiting;
    bool installed = false;
    // Each update rewrites the same terminal line with "\r". For example, received 2048000 with
    // total 0 prints "2000 KB", without the "of" part, because the size is unknown.
    QObject::connect(&installation, &UpdateInstallation::progress, [&err](qint64 received, qint64 total) {
        err << "\r" << received / 1024 << " KB"
            << (total > 0 ? QStringLiteral(" of %1 KB").arg(total / 1024) : QString()) << Qt::flush;
    });
    QObject::connect(&installation, &UpdateInstallation::finished, [&](bool ok) {
        installed = ok;
        waiting.quit();
    });
    // When the start fails, finished is never awaited and the loop is not entered.
    if (!installation.start(chosen->product, check.releases()))
        return 1;
    waiting.exec();
    // Ends the progress line before the result is printed.
    err << Qt::endl;
    if (installed)
        out << "Installed " << chosen->kind << " into " << state.doc.gameFolder << Qt::endl;
    return installed ? 0 : 1;
}

} // namespace veriz

/*
 * Runs a chain of three downloads over one shared DownloadTask: the versions file, then the
 * nightly page, then the newest nightly's released.txt. Each fetch records its step and connects
 * the download's finished signal once to onDownloaded. onDownloaded dispatches on m_step to read
 * what arrived and start the next download. The results go into m_releases, the settings store and
 * AppSettings. conclude compares the found names with those stored before, saves what was found,
 * returns to Idle and emits finished. Any step other than Idle means a check is running.
 */
#include "patch_update_check.h"

#include "config/app_settings.h"
#include "config/settings_store.h"
#include "config/web_links.h"
#include "connection_settings.h"
#include "download_task.h"
#include "i18n/language.h"
#include "i18n/text_table.h"
#include "line_ends.h"
#include "platform/file_routines.h"
#include "platform/program_folders.h"
#include "update_log.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace veriz {

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Trailing slashes are cut and exactly one is added, so "a//" and "a" both give "a/"; an empty
// given site falls back to siteBase.
QString siteFolder(const SettingsStore& store, WebSite site, const QString& given)
{
    QString base = given.isEmpty() ? siteBase(store, site) : given;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + u'/';
}

std::optional<QString> storedName(const SettingsStore& store, SettingKey key)
{
    // A key absent from the store gives nullopt, which newReleaseOf counts as never told.
    return store.contains(key) ? std::optional<QString>(store.get(key)) : std::nullopt;
}

void storeGrfList(SettingsStore& store, const QString& section, const QList<QPair<QString, QString>>& pairs)
{
    for (const auto& [key, value] : pairs)
        store.save(key, value, section);
}

} // namespace

PatchUpdateCheck::PatchUpdateCheck(Context context, QObject* parent)
    : QObject(parent)
    , m_c(context)
{
}

bool PatchUpdateCheck::start()
{
    // The download task is shared, so a check cannot start while that task is busy with anything
    // else.
    if (isRunning() || m_c.download.isRunning())
        return false;
    // On this path finished(false) is emitted before start returns, and m_step stays Idle.
    if (!applyConnectionSettings(m_c.settings, m_c.network)) {
        m_c.log.add(m_c.lang.uiText(Text::InstallFailed));
        Q_EMIT statusChanged(m_c.lang.uiText(Text::InstallFailed));
        Q_EMIT finished(false, NewRelease::None);
        return false;
    }
    // The log is cleared only once the connection settings have applied, so a failed start keeps
    // the earlier messages.
    m_c.log.clear();
    m_c.download.setTimeoutSeconds(downloadTimeoutSeconds(m_c.store));
    Q_EMIT progress(10);
    fetch(Step::VersionsFile,
        siteFolder(m_c.store, WebSite::PatchDownloads, m_c.downloadSite) + QStringLiteral("_versions.txt"),
        m_c.folders.patchUpdateFile());
    return true;
}

void PatchUpdateCheck::fetch(Step step, const QString& url, const QString& target)
{
    m_step = step;
    // The single-shot flag drops the connection after one delivery, so each fetch gets exactly one
    // callback. Queued delivery runs onDownloaded from the event loop rather than inside the
    // download's own emission.
    connect(&m_c.download, &DownloadTask::finished, this, &PatchUpdateCheck::onDownloaded,
        Qt::ConnectionType(Qt::SingleShotConnection | Qt::QueuedConnection));
    // When the download refuses to start, the connection is removed and a failure is delivered
    // later, so the chain still advances along the same queued path.
    if (!m_c.download.start(QUrl(url), target, DownloadTask::Kind::List)) {
        disconnect(&m_c.download, &DownloadTask::finished, this, &PatchUpdateCheck::onDownloaded);
        QMetaObject::invokeMethod(
            this, [this] { onDownloaded(false); }, Qt::QueuedConnection);
    }
}

void PatchUpdateCheck::onDownloaded(bool ok)
{
    switch (m_step) {
    case Step::VersionsFile:
        // Whether a list came is told by its file: a failed one leaves none.
        Q_EMIT progress(50);
        fetch(Step::NightlyPage,
            siteFolder(m_c.store, WebSite::PatchNightly, m_c.nightlySite) + QStringLiteral("latest/"),
            m_c.folders.nightlyUpdateFile());
        return;
    case Step::NightlyPage:
        Q_EMIT progress(90);
        readVersionsFile();
        // The date is formatted in the system locale's short format; conclude stores it only when
        // a stable version was found.
        m_c.settings.lastCheckDate = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
        Q_EMIT progress(80);
        readNightlyPage();
        return;
    case Step::NightlyDate:
        if (ok) {
            // The date file is read as Latin-1, trimmed and deleted; a failed download shows N/A
            // instead.
            m_releases.nightlyDate = QString::fromLatin1(readFile(nightlyDateFile())).trimmed();
            deleteFileIfExists(nightlyDateFile());
        } else {
            m_releases.nightlyDate = QStringLiteral("N/A");
        }
        // The nightly row counts as read whenever the page gave a version name, even when its date
        // could not be fetched.
        m_releases.nightlyRead = !m_releases.nightlyVersion.isEmpty();
        conclude();
        return;
    case Step::Idle: return;
    }
}

void PatchUpdateCheck::readVersionsFile()
{
    const QString path = m_c.folders.patchUpdateFile();
    // A missing file, or one that cannot be rewritten, leaves the stable and alpha/beta fields
    // untouched and versionsRead unchanged.
    if (!QFileInfo::exists(path) || !normalizeLineEnds(path))
        return;
    const VersionsFile v = veriz::readVersionsFile(readFile(path), m_c.newSwitchNames);
    m_releases.stableVersion = v.stableVersion;
    m_releases.stableDate = v.stableDate;
    m_releases.alphaVersion = v.alphaVersion;
    m_releases.alphaDate = v.alphaDate;
    m_releases.versionsRead = true;
    const TextTable& texts = TextTable::builtIn();
    // Texts 898 and 899 of the built-in table are passed as the page's head and foot; the page is
    // written whole as ablog.htm in the temp folder.
    const QByteArray page = whatsNewPage(texts.text(898), texts.text(899), v.alphaVersion, v.descriptionLines);
    replaceFileWhole(m_c.folders.temp + QStringLiteral("ablog.htm"), page);
    const QString section = QString::fromLatin1(SettingsStore::Section);
    // Each pair is saved under the GRF+ or GRF- subsection of the store's section, with the pair's
    // first item as the key.
    storeGrfList(m_c.store, section + QStringLiteral("\\GRF+"), v.grfAdditions);
    storeGrfList(m_c.store, section + QStringLiteral("\\GRF-"), v.grfRemovals);
}

void PatchUpdateCheck::readNightlyPage()
{
    const QString path = m_c.folders.nightlyUpdateFile();
    // Without a usable nightly page the check ends here, and no nightly version or date is set.
    if (!QFileInfo::exists(path) || !normalizeLineEnds(path)) {
        conclude();
        return;
    }
    if (const std::optional<QString> folder = nightlyFolderOf(readFile(path)))
        m_releases.nightlyFolderUrl = *folder;
    // The version is the folder URL's last segment: for example ".../r123/" gives "r123".
    if (const std::optional<QString> version = nightlyVersionOf(m_releases.nightlyFolderUrl))
        m_releases.nightlyVersion = *version;
    // With no folder there is nothing to fetch, so the date step runs at once as a failure and
    // gives N/A.
    if (m_releases.nightlyFolderUrl.isEmpty()) {
        m_step = Step::NightlyDate;
        onDownloaded(false);
        return;
    }
    fetch(Step::NightlyDate, m_releases.nightlyFolderUrl + QStringLiteral("released.txt"), nightlyDateFile());
}

void PatchUpdateCheck::conclude()
{
    SettingsStore& store = m_c.store;
    const ReleaseNames found{m_releases.stableVersion, m_releases.alphaVersion, m_releases.nightlyVersion};
    const StoredReleaseNames told{storedName(store, SettingKey::LatestStable),
        storedName(store, SettingKey::LatestAlpha), storedName(store, SettingKey::LatestNightly)};
    // news is computed against the names stored before this check, before the saves below
    // overwrite them.
    const NewRelease news = newReleaseOf(found, told);
    // What the user is told now is not news at the next check, whatever
    // they answer.
    if (!m_releases.stableVersion.isEmpty()) {
        // The stable and alpha/beta names, their dates and the check date are saved only when the
        // versions file gave a stable version; likewise an empty nightly name leaves its stored
        // values alone.
        store.save(SettingKey::LatestStable, m_releases.stableVersion);
        store.save(SettingKey::LatestStableDate, m_releases.stableDate);
        store.save(SettingKey::LatestAlpha, m_releases.alphaVersion);
        store.save(SettingKey::LatestAlphaDate, m_releases.alphaDate);
        store.save(SettingKey::LastCheckDate, m_c.settings.lastCheckDate);
    }
    if (!m_releases.nightlyVersion.isEmpty()) {
        store.save(SettingKey::LatestNightly, m_releases.nightlyVersion);
        store.save(SettingKey::LatestNightlyDate, m_releases.nightlyDate);
    }
    // AppSettings takes the found names even when they are empty.
    m_c.settings.latestStable = m_releases.stableVersion;
    m_c.settings.latestAlpha = m_releases.alphaVersion;
    m_c.settings.latestNightly = m_releases.nightlyVersion;
    m_step = Step::Idle;
    Q_EMIT progress(100);
    Q_EMIT finished(true, news);
}

QString PatchUpdateCheck::nightlyDateFile() const
{
    // The temp folder is used as a plain prefix, with no separator added.
    return m_c.folders.temp + QStringLiteral("nreleased.tmp");
}

} // namespace veriz

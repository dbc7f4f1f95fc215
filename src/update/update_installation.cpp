/*
 * Runs one installation as a chain of steps. start or startVersionRestore picks the archive, and
 * begin queues fetch. fetch sets the switch definitions aside for a patch release, then either
 * reuses an archive already on disk or downloads it, with onDownloaded taking over afterwards.
 * unpack extracts the archive and hands over to completeRelease or completeSubstitute. Failures go
 * through onDownloaded or fail, which restore the set-aside definitions. m_running refuses a
 * second start, and end, which clears it, is the one place that emits finished.
 */
#include "update_installation.h"

#include "config/config_document.h"
#include "config/profile_file.h"
#include "config/settings_store.h"
#include "config/web_links.h"
#include "connection_settings.h"
#include "i18n/language.h"
#include "i18n/text_fill.h"
#include "line_ends.h"
#include "patch/patch_process.h"
#include "platform/file_routines.h"
#include "platform/program_folders.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"
#include "unzip.h"
#include "update_log.h"

#include <QFile>
#include <QProcess>

namespace veriz {

namespace {

const QString& substituteName()
{
    // One base name serves the substitute archive (.zip) and the definitions file (.xml) in the
    // working folder.
    static const QString name = QStringLiteral("20rev1");
    return name;
}

} // namespace

UpdateInstallation::UpdateInstallation(const InstallContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_download(context.network, context.lang, context.log)
{
    connect(&m_download, &DownloadTask::statusChanged, this, &UpdateInstallation::statusChanged);
    connect(&m_download, &DownloadTask::progress, this, &UpdateInstallation::progress);
    // finished reaches onDownloaded through a lambda; onDownloaded ignores it when no installation
    // runs.
    connect(&m_download, &DownloadTask::finished, this, [this](bool ok) { onDownloaded(ok); });
}

bool UpdateInstallation::start(UpdateProduct product, const ReleaseInfo& releases)
{
    if (m_running)
        return false;
    ReleaseArchive archive;
    if (product == UpdateProduct::SubstituteDefinitions) {
        archive.url = siteUrl(m_context.store, WebSite::ProgramSite, QStringLiteral("/zrv/files/20rev1.zip"));
        archive.localPath = m_context.folders.temp + substituteName() + QStringLiteral(".zip");
    } else if (product == UpdateProduct::VersionRestore) {
        // A version restore needs an archive URL, which only startVersionRestore takes, so start
        // refuses it without a signal.
        return false;
    } else {
        ProfileFile versionsFile;
        versionsFile.load(m_context.folders.patchUpdateFile());
        // The versions file and the patch build choose the archive; a download site given in the
        // context replaces the one from the settings.
        archive = releaseArchive(product, releases, versionsFile, m_context.doc.patchBuild,
            m_context.downloadSite.isEmpty() ? siteBase(m_context.store, WebSite::PatchDownloads)
                                             : m_context.downloadSite,
            m_context.folders.temp);
    }
    return begin(product, archive);
}

bool UpdateInstallation::startVersionRestore(const QUrl& archiveUrl)
{
    if (m_running)
        return false;
    ReleaseArchive archive;
    archive.url = archiveUrl;
    // The local file takes the URL's last path segment: a URL ending in "r1974.zip" is saved as
    // the working folder + "r1974.zip".
    archive.localPath = m_context.folders.temp + archiveUrl.fileName();
    return begin(UpdateProduct::VersionRestore, archive);
}

bool UpdateInstallation::begin(UpdateProduct product, const ReleaseArchive& archive)
{
    m_running = true;
    m_product = product;
    m_archive = archive;
    m_download.setTimeoutSeconds(downloadTimeoutSeconds(m_context.store));
    // Queued, so fetch, and with it any finished signal, runs only after start has returned to its
    // caller.
    QMetaObject::invokeMethod(this, &UpdateInstallation::fetch, Qt::QueuedConnection);
    return true;
}

void UpdateInstallation::fetch()
{
    // The definitions are set aside before the archive is reused or downloaded, so every later
    // failure path has something to restore.
    if (isPatchRelease(m_product))
        m_setAside.setAside(
            m_context.doc.switchFilePath, m_context.folders.temp + substituteName() + QStringLiteral(".xml"));
    // A release's archive already here was downloaded whole: the download
    // writes it under its name only once complete.
    if (isPatchRelease(m_product) && QFile::exists(m_archive.localPath)) {
        unpack();
        return;
    }
    // Reached every time for the substitute definitions, and for a release whose archive is not
    // yet in the working folder.
    m_download.start(m_archive.url, m_archive.localPath, DownloadTask::Kind::File);
}

void UpdateInstallation::onDownloaded(bool ok)
{
    if (!m_running)
        return;
    // A successful download also has to have left the archive under its final name.
    if (ok && QFile::exists(m_archive.localPath)) {
        unpack();
        return;
    }
    // The download has shown why and that the installation failed.
    note(m_context.lang.uiText(
        m_product == UpdateProduct::SubstituteDefinitions ? Text::DownloadFailedRetry : Text::InstallFailed));
    // For the substitute definitions nothing was set aside, so restore does nothing.
    m_setAside.restore(m_context.doc.switchFilePath);
    end(false);
}

void UpdateInstallation::unpack()
{
    const bool substitute = m_product == UpdateProduct::SubstituteDefinitions;
    // A release goes flat into the game folder; the substitute definitions go into the working
    // folder.
    if (!unpackedArchive(substitute ? m_context.folders.temp : m_context.doc.gameFolder)) {
        if (substitute)
            note(m_context.lang.uiText(Text::DownloadFailedRetry));
        fail();
        return;
    }
    if (substitute)
        completeSubstitute();
    else
        completeRelease();
}

bool UpdateInstallation::unpackedArchive(const QString& folder)
{
    const LanguageState& lang = m_context.lang;
    note(lang.uiText(Text::InitializingInstallation));
    setStatus(lang.uiText(Text::InitializingInstallation));
    note(withFileName(lang.uiText(Text::ExtractingFile), m_archive.localPath));
    const UnzipResult result = unzipArchive(m_archive.localPath, folder);
    for (const QString& name : result.skipped)
        note(withFileName(lang.uiText(Text::EntryNotExtracted), name));
    if (result.ok) {
        // The substitute definitions get no message here; completeSubstitute finishes them
        // quietly.
        if (m_product == UpdateProduct::VersionRestore)
            m_context.prompts.tell(
                lang.uiText(Text::VersionRestoreInstalled), programTitle(), Prompts::Icon::Information);
        else if (isPatchRelease(m_product))
            m_context.prompts.tell(lang.uiText(Text::ReleaseInstalled) + QStringLiteral("\r\n") + folder,
                QStringLiteral("ZRVPatch Live Update"), Prompts::Icon::Information);
        return true;
    }
    note(result.error);
    // The question is asked only while the archive is still on disk. Answering Yes deletes it, so
    // the next attempt downloads it again instead of reusing it.
    if (QFile::exists(m_archive.localPath)) {
        note(lang.uiText(Text::InstallFailed));
        const Prompts::Answer answer
            = m_context.prompts.message({withFileName(lang.uiText(Text::DecompressFailed), m_archive.localPath),
                programTitle(), Prompts::Icon::Critical, Prompts::Buttons::YesNo, 0});
        if (answer == Prompts::Answer::Yes)
            QFile::remove(m_archive.localPath);
    }
    return false;
}

void UpdateInstallation::completeRelease()
{
    // The text tool is started detached before installed is emitted; the installation does not
    // wait for it.
    runTextTool();
    if (m_product == UpdateProduct::VersionRestore)
        removeOtherBuild();
    Q_EMIT installed(m_product);
    note(m_context.lang.uiText(Text::NewVersionDownloaded));
    note(m_context.lang.uiText(Text::Done));
    // Only stable and alpha/beta releases are checked for new graphics; nightlies and version
    // restores skip the check.
    if (m_product == UpdateProduct::Stable || m_product == UpdateProduct::AlphaBeta)
        noteNewGraphics();
    end(true);
}

void UpdateInstallation::completeSubstitute()
{
    // Deleting the substitute archive makes every later fetch of it download it anew.
    QFile::remove(m_archive.localPath);
    m_context.doc.switchFilePath = m_context.folders.temp + substituteName() + QStringLiteral(".xml");
    normalizeLineEnds(m_context.doc.switchFilePath);
    note(m_context.lang.uiText(Text::Done));
    end(true);
}

// The patch's text tool, when the release brings it with its data, builds
// the patch's texts for the game.
void UpdateInstallation::runTextTool()
{
    const QString& folder = m_context.doc.gameFolder;
    // Both the program and its data have to be in the game folder, or nothing runs.
    if (!existsNoCase(folder, QStringLiteral("mkpttxt.exe")) || !existsNoCase(folder, QStringLiteral("zrvpttxt.dat")))
        return;
    const PatchCommandResult resolved
        = resolvePatchCommand(findNoCase(folder, QStringLiteral("mkpttxt.exe")), m_context.store);
    // An unresolved command is only logged with its reason; the installation still ends as done.
    if (!resolved.command) {
        note(resolved.problem);
        return;
    }
    QProcess::startDetached(resolved.command->program, resolved.command->arguments, folder);
}

// An older release is installed for the build in use; the other build's
// program would be a newer patch left beside it.
void UpdateInstallation::removeOtherBuild()
{
    // With the Dos build, zrvpatchw.exe is removed; with any other build, zrvpatch.exe is removed.
    const QString other = m_context.doc.patchBuild == PatchBuild::Dos ? QStringLiteral("zrvpatchw.exe")
                                                                      : QStringLiteral("zrvpatch.exe");
    const QString path = findNoCase(m_context.doc.gameFolder, other);
    // A program that is not there is neither removed nor logged.
    if (!QFile::exists(path))
        return;
    QFile::remove(path);
    note(withFileName(m_context.lang.uiText(Text::RemovingFile), path));
}

// A release whose graphics differ from those of its code brings new GRF files.
// They are chosen later in the GRF updater, which picks up the stored code.
void UpdateInstallation::noteNewGraphics()
{
    const QString& code = m_archive.releaseCode;
    ProfileFile versionsFile;
    versionsFile.load(m_context.folders.patchUpdateFile());
    // The code is its own default, so a missing GRFUpdate entry compares equal and nothing is
    // stored; only a differing entry saves the code.
    if (versionsFile.readString(QStringLiteral("GRFUpdate"), code, code) == code)
        return;
    m_context.store.save(SettingKey::GrfCode, code);
    note(m_context.lang.uiText(Text::GrfUpdaterNotAvailable));
}

void UpdateInstallation::fail()
{
    if (isPatchRelease(m_product))
        m_setAside.restore(m_context.doc.switchFilePath);
    // The work is over either way; the log and the question said what failed.
    setStatus(m_context.lang.uiText(Text::Done));
    end(false);
}

void UpdateInstallation::end(bool ok)
{
    // On failure the status was already set by fail, or left as the download reported it.
    if (ok)
        setStatus(m_context.lang.uiText(Text::Done));
    // m_running is cleared before finished is emitted, so a slot on finished can start the next
    // installation.
    m_running = false;
    Q_EMIT finished(ok);
}

void UpdateInstallation::note(const QString& text)
{
    m_context.log.add(text);
}

void UpdateInstallation::setStatus(const QString& text)
{
    Q_EMIT statusChanged(text);
}

} // namespace veriz

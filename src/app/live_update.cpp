/*
 * Ties the release check, its download and the installation to the Live Update page, the main view
 * and the program state. A check or installation starts only when no task runs. setBusy sets the
 * state's downloadRunning, which the file commands refuse on, disables the view's controls and
 * updates the page. A finished check with a new stable or alpha release asks the user and may
 * start an installation; a finished installation that installed something emits releaseInstalled.
 */
#include "live_update.h"

#include "config/web_links.h"
#include "main_view.h"
#include "platform/prompts.h"
#include "program_state.h"
#include "update/connection_settings.h"
#include "update/live_update_page.h"

#include <QUrl>
#include <utility>

namespace veriz {

// m_download, m_check and m_install are built from m_network and m_log. These are declared earlier
// in the class, so they are constructed first.
LiveUpdate::LiveUpdate(ProgramState& state, Prompts& prompts, MainView& view, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_prompts(prompts)
    , m_view(view)
    , m_download(m_network, state.lang, m_log)
    , m_check({state.store, state.settings, state.lang, state.folders, m_network, m_download, m_log, m_newSwitchNames})
    , m_install({m_network, state.lang, m_log, state.store, prompts, state.doc, state.folders})
{
    connect(&m_check, &PatchUpdateCheck::finished, this, &LiveUpdate::onCheckFinished);
    connect(&m_install, &UpdateInstallation::installed, this, [this] { m_releaseInstalled = true; });
    // The version is detected anew once the installation has ended, so that
    // the end of the download does not hand the commands back during it.
    connect(&m_install, &UpdateInstallation::finished, this, [this] {
        setBusy(false);
        // std::exchange reads and clears the flag together, so each installation emits
        // releaseInstalled at most once.
        if (std::exchange(m_releaseInstalled, false))
            Q_EMIT releaseInstalled();
    });
}

void LiveUpdate::setPage(LiveUpdatePage* page)
{
    // m_page is kept for the direct calls made in this class; the signals below carry progress and
    // status to the page and the page's requests back here.
    m_page = page;
    connect(&m_check, &PatchUpdateCheck::progress, page, &LiveUpdatePage::setProgress);
    connect(&m_check, &PatchUpdateCheck::statusChanged, page, &LiveUpdatePage::setStatusText);
    connect(&m_download, &DownloadTask::statusChanged, page, &LiveUpdatePage::setStatusText);
    connect(&m_install, &UpdateInstallation::statusChanged, page, &LiveUpdatePage::setStatusText);
    connect(&m_install, &UpdateInstallation::progress, page, &LiveUpdatePage::setDownloadProgress);
    connect(page, &LiveUpdatePage::whatsNewRequested, this, &LiveUpdate::openWhatsNew);
    connect(page, &LiveUpdatePage::statusTextRequested, this, &LiveUpdate::statusTextRequested);
}

void LiveUpdate::buttonPressed()
{
    // The button first stops whichever download runs, the check's or the installation's. A check
    // running without a download falls through to the calls below, which return at once because
    // isRunning is true.
    if (m_download.isRunning()) {
        m_download.abort();
        return;
    }
    if (m_install.downloadTask().isRunning()) {
        m_install.downloadTask().abort();
        return;
    }
    // A negative selectedKind means nothing is chosen, so a new check runs instead.
    if (m_page && m_page->releasesShown() && m_page->selectedKind() >= 0)
        install(m_page->selectedKind());
    else
        checkPatchUpdate();
}

void LiveUpdate::setBusy(bool busy)
{
    m_state.downloadRunning = busy;
    if (m_page)
        m_page->setBusy(busy);
    m_view.enableControls(!busy);
    Q_EMIT busyChanged(busy);
}

void LiveUpdate::checkPatchUpdate()
{
    if (isRunning())
        return;
    setBusy(true);
    m_check.start();
}

void LiveUpdate::install(int kind)
{
    if (isRunning())
        return;
    // When the connection settings cannot be applied, the failure goes to the log and the page,
    // and nothing becomes busy.
    if (!applyConnectionSettings(m_state.settings, m_network)) {
        m_log.add(m_state.uiText(Text::InstallFailed));
        if (m_page)
            m_page->setStatusText(m_state.uiText(Text::InstallFailed));
        return;
    }
    setBusy(true);
    // When the installation fails to start, the busy state is cleared again right away.
    if (!m_install.start(static_cast<UpdateProduct>(kind), m_check.releases()))
        setBusy(false);
}

void LiveUpdate::onCheckFinished(bool completed, NewRelease newRelease)
{
    // The busy state is cleared whether or not the check completed.
    setBusy(false);
    if (!completed)
        return;
    if (m_page)
        m_page->showReleases(m_check.releases(), newRelease);
    // A new stable or alpha/beta release is offered once.
    if (newRelease != NewRelease::Stable && newRelease != NewRelease::Alpha)
        return;
    const ReleaseInfo& r = m_check.releases();
    const bool stable = newRelease == NewRelease::Stable;
    const QString lineEnd = QStringLiteral("\n");
    Prompts::Message ask;
    // The text reads: the notice, a blank line, the version, the release date, a blank line, then
    // the question, all using the stable or alpha fields to match the release.
    ask.text = m_state.uiText(Text::NewVersionAvailable) + lineEnd + lineEnd + m_state.uiText(Text::NewVersionLabel)
        + (stable ? r.stableVersion : r.alphaVersion) + lineEnd + m_state.uiText(Text::ReleaseDate) + u' '
        + (stable ? r.stableDate : r.alphaDate) + lineEnd + lineEnd + m_state.uiText(Text::DownloadNowQuestion);
    ask.title = m_state.uiText(Text::AutomaticLiveUpdate) + QStringLiteral(": ZRVPatch");
    ask.icon = Prompts::Icon::Exclamation;
    ask.buttons = Prompts::Buttons::YesNo;
    if (m_prompts.message(ask) == Prompts::Answer::Yes)
        install(stable ? LiveUpdatePage::Stable : LiveUpdatePage::AlphaBeta);
}

void LiveUpdate::openWhatsNew(int kind)
{
    const ReleaseInfo& r = m_check.releases();
    // The stable log is a page on the download site, the alpha/beta log a file in the temp folder,
    // and the nightly log sits in the nightly folder; any other kind opens nothing.
    switch (kind) {
    case LiveUpdatePage::Stable:
        m_prompts.openUrl(QUrl(siteBase(m_state.store, WebSite::PatchDownloads) + QStringLiteral("//whatsnew.html")));
        break;
    case LiveUpdatePage::AlphaBeta:
        m_prompts.openUrl(QUrl::fromLocalFile(m_state.folders.temp + QStringLiteral("ablog.htm")));
        break;
    case LiveUpdatePage::Nightly: m_prompts.openUrl(QUrl(r.nightlyFolderUrl + QStringLiteral("changelog.txt"))); break;
    default: break;
    }
}

} // namespace veriz

#include "live_update.h"

#include "config/web_links.h"
#include "main_view.h"
#include "platform/prompts.h"
#include "program_state.h"
#include "update/live_update_page.h"

#include <QUrl>

namespace veriz {

LiveUpdate::LiveUpdate(ProgramState& state, Prompts& prompts, MainView& view, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_prompts(prompts)
    , m_view(view)
    , m_download(m_network, state.lang, m_log)
    , m_check({state.store, state.settings, state.lang, state.folders, m_network, m_download, m_log, m_newSwitchNames})
{
    connect(&m_check, &PatchUpdateCheck::finished, this, &LiveUpdate::onCheckFinished);
}

void LiveUpdate::setPage(LiveUpdatePage* page)
{
    m_page = page;
    connect(&m_check, &PatchUpdateCheck::progress, page, &LiveUpdatePage::setProgress);
    connect(&m_check, &PatchUpdateCheck::statusChanged, page, &LiveUpdatePage::setStatusText);
    connect(&m_download, &DownloadTask::statusChanged, page, &LiveUpdatePage::setStatusText);
    connect(page, &LiveUpdatePage::whatsNewRequested, this, &LiveUpdate::openWhatsNew);
    connect(page, &LiveUpdatePage::statusTextRequested, this, &LiveUpdate::statusTextRequested);
}

void LiveUpdate::buttonPressed()
{
    if (m_download.isRunning()) {
        m_download.abort();
        return;
    }
    checkPatchUpdate();
}

void LiveUpdate::checkPatchUpdate()
{
    if (isRunning())
        return;
    m_view.enableControls(false);
    if (m_page)
        m_page->setBusy(true);
    m_state.downloadRunning = true;
    m_check.start();
}

void LiveUpdate::onCheckFinished(bool completed, NewRelease newRelease)
{
    m_state.downloadRunning = false;
    if (m_page) {
        m_page->setBusy(false);
        if (completed)
            m_page->showReleases(m_check.releases(), newRelease);
    }
    m_view.enableControls(true);
    if (!completed)
        return;
    // A new stable or alpha/beta release is told once; the page shows it
    // selected, ready to be installed.
    if (newRelease != NewRelease::Stable && newRelease != NewRelease::Alpha)
        return;
    const ReleaseInfo& r = m_check.releases();
    const bool stable = newRelease == NewRelease::Stable;
    const QString& lineEnd = QStringLiteral("\n");
    const QString text = m_state.uiText(Text::NewVersionAvailable) + lineEnd + lineEnd
        + m_state.uiText(Text::NewVersionLabel) + (stable ? r.stableVersion : r.alphaVersion) + lineEnd
        + m_state.uiText(Text::ReleaseDate) + u' ' + (stable ? r.stableDate : r.alphaDate);
    m_prompts.tell(
        text, m_state.uiText(Text::AutomaticLiveUpdate) + QStringLiteral(": ZRVPatch"), Prompts::Icon::Exclamation);
}

void LiveUpdate::openWhatsNew(int kind)
{
    const ReleaseInfo& r = m_check.releases();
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

/*
 * Turns the pointer's moves over the boxes and the bare page into value panel signals. While the
 * panel shows for another switch, a move only starts the m_hoverIntent timer; otherwise applyHover
 * acts at once.
 */
#include "switch_pages.h"

#include "config/config_document.h"

#include <QCheckBox>
#include <algorithm>

// The pointer over the switch pages: the switch under it, what that asks of
// the value panel, and where the panel goes.
namespace veriz {

void SwitchPages::hoverBox(int i)
{
    // Moving within the same box repeats no status or panel requests.
    if (i == m_currentSwitch)
        return;
    m_currentSwitch = i;
    Q_EMIT statusTextRequested(descriptionOf(i));
    if (m_panelShown && i != m_editedSwitch) {
        deferHover(i);
        return;
    }
    // Drops a deferred switch, so it cannot later replace this one.
    m_hoverIntent.stop();
    applyHover(i);
}

void SwitchPages::applyHover(int i)
{
    if (i == NoSwitch || i != m_editedSwitch)
        Q_EMIT hideValueRequested();
    if (i == NoSwitch)
        return;
    const quint8 kind = m_doc.switches[i].kind;
    if (kind == KindNumber || kind == KindText)
        Q_EMIT editRequested(i);
}

void SwitchPages::deferHover(int i)
{
    // Crossing the pending switch again does not restart the wait.
    if (m_hoverIntent.isActive() && m_pendingHover == i)
        return;
    m_pendingHover = i;
    m_hoverIntent.start();
}

QPoint SwitchPages::valuePanelPlace(int i) const
{
    // With 3 boxes shown, the panel sits 3 box heights below the top; an empty page still counts
    // as one row.
    const int rows = std::clamp(static_cast<int>(m_shown.size()), 1, BoxesPerColumn);
    const QCheckBox* box = check(i);
    const QPoint below(box ? box->x() : m_geometry.margin, m_geometry.top + rows * m_geometry.boxHeight + 2);
    return m_viewport->mapTo(this, below);
}

void SwitchPages::setValuePanelRoom(int height)
{
    m_viewport->setMinimumHeight(m_geometry.minimumHeight() + height);
}

void SwitchPages::hoverBackground()
{
    Q_EMIT statusTextRequested(QString());
    m_currentSwitch = NoSwitch;
    if (m_panelShown) {
        deferHover(NoSwitch);
        return;
    }
    Q_EMIT hideValueRequested();
}

} // namespace veriz

#include "switch_pages.h"

#include "editing/switch_box.h"

#include <QLabel>
#include <QPushButton>
#include <QRegion>

// The switch pages' columns: their width, where each box goes, the part
// that shows, and paging through the columns that do not fit.
namespace veriz {

int SwitchPages::fittedWidth() const
{
    const int columns = (static_cast<int>(m_shown.size()) + BoxesPerColumn - 1) / BoxesPerColumn;
    return fittedBoxWidth(m_viewport->width(), columns, m_minimumBoxWidth, m_geometry.margin);
}

QPoint SwitchPages::shownPosition(size_t n) const
{
    return m_geometry.boxPosition(static_cast<int>(n)) - QPoint(m_scrolledColumns * m_geometry.columnStep(), 0);
}

void SwitchPages::layOutShownBoxes()
{
    m_geometry.boxWidth = fittedWidth();
    for (size_t n = 0; n < m_shown.size(); ++n)
        if (QCheckBox* box = check(m_shown[n]))
            box->setGeometry(QRect(shownPosition(n), QSize(m_geometry.boxWidth, m_geometry.boxHeight)));
    showBoxesInView();
    cutOffPartColumns();
    m_previousButton->setEnabled(m_scrolledColumns > 0);
    m_nextButton->setEnabled(!m_shown.empty()
        && shownPosition(m_shown.size() - 1).x() > m_geometry.lastWholeColumnLeft(m_viewport->width()));
}

void SwitchPages::showBoxesInView()
{
    // A page of a large table has many more columns than fit; the boxes of
    // the others are made when paging brings them into view.
    for (size_t n = 0; n < m_shown.size(); ++n) {
        const QPoint at = shownPosition(n);
        if (check(m_shown[n]) || at.x() + m_geometry.boxWidth <= 0 || at.x() >= m_viewport->width())
            continue;
        SwitchBox* box = builtBox(m_shown[n]);
        box->setGeometry(QRect(at, QSize(m_geometry.boxWidth, m_geometry.boxHeight)));
        box->show();
    }
}

void SwitchPages::moveBoxes(int dx)
{
    // Every box moves, shown or not, so the columns stay together.
    for (QCheckBox* box : builtBoxes())
        box->move(box->x() + dx, box->y());
    showBoxesInView();
}

void SwitchPages::fitColumns()
{
    m_noCategoriesLabel->setFixedWidth(qMax(1, m_viewport->width() - 2 * m_geometry.margin));
    if (m_shown.empty() || fittedWidth() == m_geometry.boxWidth) {
        cutOffPartColumns();
        return;
    }
    layOutShownBoxes();
}

void SwitchPages::cutOffPartColumns()
{
    // Below the header, nothing right of the last whole column shows: a
    // column shows whole or is reached with Next.
    const int right = m_geometry.lastWholeColumnLeft(m_viewport->width()) + m_geometry.columnStep();
    QRegion shown(m_viewport->rect());
    shown -= QRect(right, m_geometry.top, m_viewport->width() - right, m_viewport->height() - m_geometry.top);
    m_viewport->setMask(shown);
}

void SwitchPages::onNext()
{
    ++m_scrolledColumns;
    m_previousButton->setEnabled(true);
    moveBoxes(-m_geometry.columnStep());
    if (m_shown.empty())
        return;
    if (shownPosition(m_shown.size() - 1).x() <= m_geometry.lastWholeColumnLeft(m_viewport->width())) {
        m_nextButton->setEnabled(false);
        m_previousButton->setFocus();
    }
}

void SwitchPages::onPrevious()
{
    --m_scrolledColumns;
    m_nextButton->setEnabled(true);
    moveBoxes(m_geometry.columnStep());
    if (m_shown.empty())
        return;
    if (shownPosition(0).x() >= 0) {
        m_previousButton->setEnabled(false);
        m_nextButton->setFocus();
    }
}

void SwitchPages::scrollIntoView(size_t n)
{
    while (shownPosition(n).x() < 0 && m_previousButton->isEnabled())
        onPrevious();
    while (shownPosition(n).x() > m_geometry.lastWholeColumnLeft(m_viewport->width()) && m_nextButton->isEnabled())
        onNext();
}

} // namespace veriz

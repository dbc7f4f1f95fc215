/*
 * Draws a switch check box with its caption shortened to fit, and builds its tool tip only when Qt
 * asks for one.
 */
#include "switch_box.h"

#include <QHelpEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

namespace veriz {

int SwitchBox::captionRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The room is the style's contents rectangle beside the check mark, so it follows both the
    // box's width and the platform style.
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).width();
}

bool SwitchBox::captionCut() const
{
    return fontMetrics().horizontalAdvance(text()) > captionRoom();
}

QString SwitchBox::toolTipText() const
{
    return m_details ? text() + u'\n' + m_details() : text();
}

bool SwitchBox::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QCheckBox::event(event);
    // The event is consumed here, so QCheckBox's own tool tip is never shown.
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTipText(), this);
    return true;
}

void SwitchBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = fontMetrics().elidedText(text(), Qt::ElideRight, captionRoom());
    painter.drawControl(QStyle::CE_CheckBox, option);
}

} // namespace veriz

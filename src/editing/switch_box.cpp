#include "switch_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace veriz {

int SwitchBox::captionRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).width();
}

void SwitchBox::setCaption(const QString& caption)
{
    setText(caption);
    updateToolTip();
}

bool SwitchBox::captionCut() const
{
    return fontMetrics().horizontalAdvance(text()) > captionRoom();
}

void SwitchBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = fontMetrics().elidedText(text(), Qt::ElideRight, captionRoom());
    painter.drawControl(QStyle::CE_CheckBox, option);
}

void SwitchBox::resizeEvent(QResizeEvent* event)
{
    QCheckBox::resizeEvent(event);
    updateToolTip();
}

void SwitchBox::updateToolTip()
{
    setToolTip(captionCut() ? text() : QString());
}

} // namespace veriz

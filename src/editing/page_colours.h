#pragma once

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace veriz {

// A colour of the system's palette as an active window shows it.
inline QColor systemColour(QPalette::ColorRole role)
{
    return QApplication::palette().color(QPalette::Active, role);
}

// Sets a colour for the enabled look only, so a disabled widget still looks disabled.
inline void setActiveColour(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Active, role, colour);
    p.setColor(QPalette::Inactive, role, colour);
    w->setPalette(p);
}

} // namespace veriz

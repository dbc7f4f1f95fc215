/*
 * Paints the switch pages' small pictures: four header icons and the find box's magnifying glass.
 * Each one is drawn by a lambda through drawIcon. drawIcon gives the lambda a transparent,
 * antialiased pixmap scaled so that it can draw on a fixed grid whatever size is asked for.
 */
#include "page_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace veriz {

namespace {

// A transparent square pixmap of `size` pixels whose painter draws on a
// `grid`-unit square, antialiased.
template <typename Paint>
QPixmap drawIcon(int size, qreal dpr, qreal grid, Paint paint)
{
    // The pixmap has size × dpr physical pixels, while setDevicePixelRatio keeps its logical size
    // at `size`. For example, size 24 at dpr 2 gives 48 × 48 pixels.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // One grid unit becomes size/grid logical pixels, so a 24-pixel header icon on the 32 grid is
    // scaled by 0.75.
    p.scale(size / grid, size / grid);
    paint(p);
    return pm;
}

} // namespace

// The header icons, drawn on a 32-unit grid: general settings (a cog),
// vehicles (a lorry), landscape (hills under the sun), difficulty (rising bars).
QPixmap headerIcon(int which, int size, qreal dpr)
{
    return drawIcon(size, dpr, 32, [which](QPainter& p) {
        p.setPen(Qt::NoPen);
        switch (which) {
        case 0:
            p.setBrush(QColor(84, 96, 120));
            // Eight teeth, one every 45 degrees round the centre. Each reaches from 7 to 15 units
            // out, so it shows 4.5 units beyond the 10.5-unit body drawn after the loop.
            for (int tooth = 0; tooth < 8; ++tooth) {
                p.save();
                p.translate(16, 16);
                p.rotate(tooth * 45);
                p.drawRect(QRectF(-3, -15, 6, 8));
                p.restore();
            }
            p.drawEllipse(QPointF(16, 16), 10.5, 10.5);
            p.setBrush(QColor(232, 234, 238));
            // The light inner disc is painted over the body to form the cog's hole.
            p.drawEllipse(QPointF(16, 16), 4.5, 4.5);
            break;
        case 1:
            p.setBrush(QColor(196, 64, 44));
            p.drawRoundedRect(QRectF(2, 8, 18, 14), 2, 2);
            p.setBrush(QColor(44, 92, 168));
            p.drawRoundedRect(QRectF(20, 12, 10, 10), 2, 2);
            p.setBrush(QColor(200, 228, 250));
            p.drawRect(QRectF(23, 14, 5, 4));
            p.setBrush(QColor(40, 40, 40));
            p.drawEllipse(QPointF(8, 24), 4, 4);
            p.drawEllipse(QPointF(24, 24), 4, 4);
            break;
        case 2: {
            QPainterPath frame;
            frame.addRoundedRect(QRectF(1, 3, 30, 26), 3, 3);
            // The hills' centres lie below the frame's bottom edge, at 29 units. The clip keeps
            // them inside the rounded frame, so only their tops show.
            p.setClipPath(frame);
            p.fillRect(QRectF(1, 3, 30, 26), QColor(150, 200, 240));
            p.setBrush(QColor(250, 200, 40));
            p.drawEllipse(QPointF(23, 10), 4, 4);
            p.setBrush(QColor(60, 150, 60));
            p.drawEllipse(QPointF(8, 32), 16, 12);
            p.setBrush(QColor(40, 120, 50));
            p.drawEllipse(QPointF(28, 34), 14, 10);
            break;
        }
        // Any `which` other than 0, 1 or 2 draws the bars.
        default:
            p.setBrush(QColor(60, 160, 70));
            p.drawRect(QRectF(3, 21, 7, 8));
            p.setBrush(QColor(230, 180, 30));
            p.drawRect(QRectF(12.5, 13, 7, 16));
            p.setBrush(QColor(210, 50, 40));
            p.drawRect(QRectF(22, 5, 7, 24));
            break;
        }
    });
}

QPixmap findIcon(int size, qreal dpr)
{
    return drawIcon(size, dpr, 16, [](QPainter& p) {
        p.setPen(QPen(QColor(70, 70, 70), 1.6));
        p.setBrush(QColor(220, 236, 250));
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        p.setPen(QPen(QColor(70, 70, 70), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    });
}

} // namespace veriz

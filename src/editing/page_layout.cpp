/*
 * Turns a switch page's fixed twip sizes into pixels and answers the page's layout questions.
 * These are where box n goes, how wide the boxes may grow and which switches a page shows. It also
 * gives each box's caption, underline and tone, and each page's header.
 */
#include "page_layout.h"

#include <QtMath>

namespace veriz {

namespace {

constexpr int TwipsPerInch = 1440;
// Wide enough for the longer display names ("Faster debt management [Ctrl]").
constexpr int BoxWidthTwips = 3000;
constexpr int BoxHeightTwips = 330;
constexpr int MarginTwips = 120;
constexpr int TopTwips = 720;

constexpr int TitleTexts[] = {80, 81, 79, 492, 490};
constexpr int Icons[] = {0, 1, 2, 3, 0};

} // namespace

int twipsToPixels(int twips, double logicalDpi)
{
    // The result is rounded to the nearest pixel. At 96 dpi the 3000-twip box is 200 pixels wide
    // and 22 high, the margin is 8 and the header is 48.
    return qRound(twips * logicalDpi / TwipsPerInch);
}

QPoint PageGeometry::boxPosition(int n) const
{
    // Boxes fill a column from top to bottom before the next column starts. At 96 dpi, n = 17 is
    // column 1, row 3, at (216, 114).
    const int column = n / BoxesPerColumn;
    const int row = n - BoxesPerColumn * column;
    return {margin + column * columnStep(), top + row * boxHeight};
}

int PageGeometry::lastWholeColumnLeft(int panelWidth) const
{
    // qMax keeps the first column even on a panel too narrow for it. For example, a 500-pixel
    // panel at 96 dpi fits two columns whole, so the result is 216.
    const int wholeColumns = qMax(1, (panelWidth - margin - boxWidth) / columnStep() + 1);
    return margin + (wholeColumns - 1) * columnStep();
}

PageGeometry pageGeometryFor(double logicalDpi)
{
    PageGeometry g;
    g.boxWidth = twipsToPixels(BoxWidthTwips, logicalDpi);
    g.boxHeight = twipsToPixels(BoxHeightTwips, logicalDpi);
    g.margin = twipsToPixels(MarginTwips, logicalDpi);
    g.top = twipsToPixels(TopTwips, logicalDpi);
    return g;
}

int fittedBoxWidth(int panelWidth, int columns, int minimumBoxWidth, int margin)
{
    const int room = panelWidth - margin;
    // For example, with panel 1000, margin 8 and minimum 200, the room of 992 fits 4 columns. So 3
    // columns share it at 992/3 − 8 = 322 each.
    const int fitting = qMax(1, room / (minimumBoxWidth + margin));
    const int shared = qBound(1, columns, fitting);
    return qMax(minimumBoxWidth, room / shared - margin);
}

bool shownOnPage(const SwitchInfo& s, int page, bool hideTgr)
{
    if (s.category != page)
        return false;
    return !(hideTgr && s.name.startsWith(QLatin1String("tgr"), Qt::CaseSensitive));
}

QString boxCaption(const SwitchInfo& s)
{
    if (s.kind == KindBits)
        return s.name + QStringLiteral("...");
    return s.name;
}

bool boxUnderlined(const SwitchInfo& s)
{
    return s.kind == KindNumber || s.kind == KindText;
}

BoxTone toneOf(const SwitchInfo& s, bool remark)
{
    if (s.corrected)
        return BoxTone::Corrected;
    if (remark && !s.known)
        return BoxTone::Remarked;
    return BoxTone::Normal;
}

int pageTitleText(int page)
{
    // Pages outside 1..5 get 0.
    return page >= 1 && page <= 5 ? TitleTexts[page - 1] : 0;
}

int pageIconIndex(int page)
{
    return page >= 1 && page <= 5 ? Icons[page - 1] : 0;
}

} // namespace veriz

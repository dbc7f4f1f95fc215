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

int TwipsToPixels(int twips, double logicalDpi)
{
    return qRound(twips * logicalDpi / TwipsPerInch);
}

QPoint PageGeometry::boxPosition(int n) const
{
    const int column = n / BoxesPerColumn;
    const int row = n - BoxesPerColumn * column;
    return {margin + column * columnStep(), top + row * boxHeight};
}

int PageGeometry::lastWholeColumnLeft(int panelWidth) const
{
    const int wholeColumns = qMax(1, (panelWidth - margin - boxWidth) / columnStep() + 1);
    return margin + (wholeColumns - 1) * columnStep();
}

PageGeometry PageGeometryFor(double logicalDpi)
{
    PageGeometry g;
    g.boxWidth = TwipsToPixels(BoxWidthTwips, logicalDpi);
    g.boxHeight = TwipsToPixels(BoxHeightTwips, logicalDpi);
    g.margin = TwipsToPixels(MarginTwips, logicalDpi);
    g.top = TwipsToPixels(TopTwips, logicalDpi);
    return g;
}

bool ShownOnPage(const SwitchInfo& s, int page, bool hideTgr)
{
    if (s.Category != page)
        return false;
    return !(hideTgr && s.Name.startsWith(QLatin1String("tgr"), Qt::CaseSensitive));
}

QString BoxCaption(const SwitchInfo& s)
{
    if (s.Kind == KindBits)
        return s.Name + QStringLiteral("...");
    return s.Name;
}

bool BoxUnderlined(const SwitchInfo& s)
{
    return s.Kind == KindNumber || s.Kind == KindText;
}

BoxTone ToneOf(const SwitchInfo& s, bool remark)
{
    if (s.Corrected)
        return BoxTone::Corrected;
    if (remark && !s.Known)
        return BoxTone::Remarked;
    return BoxTone::Normal;
}

int PageTitleText(int page)
{
    return page >= 1 && page <= 5 ? TitleTexts[page - 1] : 0;
}

int PageIconIndex(int page)
{
    return page >= 1 && page <= 5 ? Icons[page - 1] : 0;
}

} // namespace veriz

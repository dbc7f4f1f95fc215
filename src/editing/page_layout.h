#pragma once

#include "catalogue/switch_info.h"

#include <QPoint>
#include <QString>

namespace veriz {

// Where the check boxes of a switch page go and how they look. Sizes are
// given in twips (1/1440 inch) and turned into pixels for the screen's
// logical resolution, so 15 twips make one pixel at 96 dpi.

constexpr int BoxesPerColumn = 14;

int twipsToPixels(int twips, double logicalDpi);

struct PageGeometry {
    int boxWidth = 0; // W, the width of every check box
    int boxHeight = 0; // H, the height of every check box (one row)
    int margin = 0; // left edge of the first column, also the gap between columns
    int top = 0; // top edge of the first row

    // One column to the next, and the distance a page scroll moves every box.
    int columnStep() const { return boxWidth + margin; }
    // Top-left corner of the n-th visible box of the page (n from 0).
    QPoint boxPosition(int n) const;
    // Left edge of the rightmost column that a panel this wide shows whole;
    // columns further right are cut off rather than shown in part.
    int lastWholeColumnLeft(int panelWidth) const;
    // Smallest panel that shows a whole column of 14 rows; a narrower page
    // shows fewer columns and pages to the rest.
    int minimumWidth() const { return margin + columnStep(); }
    int minimumHeight() const { return top + BoxesPerColumn * boxHeight + margin; }
};

PageGeometry pageGeometryFor(double logicalDpi);

// The width of the boxes of a page with `columns` columns on a panel this
// wide: the columns share the panel when they all fit at `minimumBoxWidth`
// or more; otherwise as many as fit at that width share it and the rest are
// reached by paging. Never below `minimumBoxWidth`.
int fittedBoxWidth(int panelWidth, int columns, int minimumBoxWidth, int margin);

// Whether switch `s` has a box on `page` (1..5): its category matches and it
// is not a "tgr" switch hidden by the option (the prefix is case-sensitive).
bool shownOnPage(const SwitchInfo& s, int page, bool hideTgr);

// The box caption: the name, followed by "..." for a bit switch.
QString boxCaption(const SwitchInfo& s);
// Number and text switches carry a value; their captions are underlined.
bool boxUnderlined(const SwitchInfo& s);

enum class BoxTone {
    Normal, // window text
    Corrected, // red: the range check changed the value
    Remarked, // highlight colour: not one of the program's built-in switches
};
BoxTone toneOf(const SwitchInfo& s, bool remark);

// The header of page 1..5: its UI text number and which of the four icons it shows.
int pageTitleText(int page);
int pageIconIndex(int page);

} // namespace veriz

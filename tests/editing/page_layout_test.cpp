/*
 * Checks the layout helpers for switch pages, all without widgets. They cover pixel geometry
 * derived from twips at a given logical resolution, which switches a page shows, how a box's
 * caption and tone follow its kind and flags, and the title and icon for each page.
 */
#include "editing/page_layout.h"

#include <gtest/gtest.h>

namespace veriz {
namespace {

TEST(PageGeometry, PlacesFourteenBoxesPerColumnAtTheStandardResolution)
{
    // At 96 dpi a twip is 1/15 of a pixel, so 120 twips give 8 and 720 give 48.
    const PageGeometry g = pageGeometryFor(96);
    ASSERT_EQ(g.margin, 8); // 120 twips
    ASSERT_EQ(g.top, 48); // 720 twips
    struct Case {
        int n;
        int column;
        int row;
    };
    // Boxes fill columns of 14 from top to bottom. Box 41 is in column 41/14 = 2, row 41%14 = 13,
    // and box 57 is in column 4, row 1.
    for (const Case c :
        {Case{0, 0, 0}, Case{13, 0, 13}, Case{14, 1, 0}, Case{41, 2, 13}, Case{42, 3, 0}, Case{57, 4, 1}}) {
        const QPoint at = g.boxPosition(c.n);
        // Columns advance by box width plus the 8-pixel margin.
        EXPECT_EQ(at.x(), 8 + c.column * (g.boxWidth + 8)) << "box " << c.n;
        EXPECT_EQ(at.y(), 48 + c.row * g.boxHeight) << "box " << c.n;
    }
    // A whole column fits the smallest page.
    EXPECT_GE(g.minimumWidth(), g.boxPosition(0).x() + g.boxWidth + g.margin);
    EXPECT_GE(g.minimumHeight(), g.boxPosition(13).y() + g.boxHeight);
}

TEST(PageGeometry, FindsTheLastColumnThatShowsWhole)
{
    const PageGeometry g = pageGeometryFor(96);
    // columnStep is the distance from one column's left edge to the next.
    const int step = g.columnStep();
    // Exactly three columns and the margin; one pixel less loses the third.
    const int three = g.margin + 2 * step + g.boxWidth;
    EXPECT_EQ(g.lastWholeColumnLeft(three), g.margin + 2 * step);
    EXPECT_EQ(g.lastWholeColumnLeft(three - 1), g.margin + step);
    // Up to one pixel short of a whole fourth column, the third column stays the last whole one.
    EXPECT_EQ(g.lastWholeColumnLeft(three + step - 1), g.margin + 2 * step);
    EXPECT_EQ(g.lastWholeColumnLeft(three + step), g.margin + 3 * step);
    EXPECT_EQ(g.lastWholeColumnLeft(10), g.margin) << "the first column always counts";
}

TEST(PageGeometry, ScalesWithTheLogicalResolution)
{
    const PageGeometry normal = pageGeometryFor(96);
    // 144 dpi is 1.5 times 96, so 120 twips become 12 pixels, 720 become 72, and the box width
    // grows by half.
    const PageGeometry large = pageGeometryFor(144);
    EXPECT_EQ(large.margin, 12);
    EXPECT_EQ(large.top, 72);
    EXPECT_EQ(large.boxWidth, normal.boxWidth * 3 / 2);
    // Box 14 starts column 1: margin, one box width, margin.
    EXPECT_EQ(large.boxPosition(14).x(), 12 + large.boxWidth + 12);
    EXPECT_EQ(twipsToPixels(1440, 96), 96);
    EXPECT_EQ(twipsToPixels(22, 96), 1); // 1.47 rounds to the nearest pixel
}

// A switch with only name and category set, the two fields the page helpers read.
SwitchInfo named(const QString& name, quint8 category)
{
    SwitchInfo s;
    s.name = name;
    s.category = category;
    return s;
}

TEST(ShownOnPage, HidesOnlyLowerCaseTgrSwitchesWhenAsked)
{
    struct Case {
        const char* name;
        quint8 category;
        int page;
        bool hideTgr;
        bool shown;
    };
    // Hiding removes only names that start with lower-case "tgr", including "tgr" itself. A switch
    // shows only on the page equal to its category; category 0 shows on page 0.
    const Case cases[] = {
        {"tgrpassinmax", 2, 2, true, false},
        {"tgrpassinmax", 2, 2, false, true},
        {"Tgrfoo", 2, 2, true, true},
        {"TGRBAR", 2, 2, true, true},
        {"notgr", 2, 2, true, true},
        {"tgr", 2, 2, true, false},
        {"mammothtrains", 2, 3, false, false},
        {"mammothtrains", 0, 0, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownOnPage(named(QString::fromLatin1(c.name), c.category), c.page, c.hideTgr), c.shown)
            << c.name << " page " << c.page << " hide " << c.hideTgr;
}

TEST(BoxLook, CaptionFontAndToneFollowKindAndFlags)
{
    struct Case {
        quint8 kind;
        const char* caption;
        bool underlined;
    };
    // Bit switches add "..." to the caption; number and text switches are underlined.
    for (const Case c : {Case{KindOnOff, "sw", false}, Case{KindNumber, "sw", true}, Case{KindBits, "sw...", false},
             Case{KindText, "sw", true}, Case{KindHidden, "sw", false}}) {
        SwitchInfo s = named(QStringLiteral("sw"), 1);
        s.kind = c.kind;
        EXPECT_EQ(boxCaption(s).toStdString(), c.caption) << int(c.kind);
        EXPECT_EQ(boxUnderlined(s), c.underlined) << int(c.kind);
    }

    struct ToneCase {
        bool corrected;
        bool known;
        bool remark;
        BoxTone tone;
    };
    // Corrected outranks everything else. An unknown switch is Remarked only while the remark
    // option is on; otherwise it is Normal.
    const ToneCase tones[] = {
        {false, true, true, BoxTone::Normal},
        {false, false, false, BoxTone::Normal},
        {false, false, true, BoxTone::Remarked},
        {true, false, true, BoxTone::Corrected},
        {true, true, false, BoxTone::Corrected},
    };
    for (const ToneCase& c : tones) {
        SwitchInfo s;
        s.corrected = c.corrected;
        s.known = c.known;
        EXPECT_EQ(toneOf(s, c.remark), c.tone) << c.corrected << c.known << c.remark;
    }
}

TEST(PageHeader, TitleAndIconPerPage)
{
    // Expected title text ids and icon indices for pages 1 to 5, compared as plain numbers.
    const int titles[] = {80, 81, 79, 492, 490};
    const int icons[] = {0, 1, 2, 3, 0};
    for (int page = 1; page <= 5; ++page) {
        EXPECT_EQ(pageTitleText(page), titles[page - 1]);
        EXPECT_EQ(pageIconIndex(page), icons[page - 1]);
    }
}

} // namespace
} // namespace veriz

/*
 * Drives the SwitchPages widget. It lays out one check box per switch on category pages in
 * columns, and pages through columns that do not fit. It also colours and captions the boxes, runs
 * the find box, and turns mouse moves and clicks into signals for its owner. Tests fill the switch
 * table and read the widget back through named children and signal spies. A page's boxes are made
 * only once that page shows, and changes to the table reach a box when it is made. The fixture
 * wires tabRequested back to showCategory in place of a tab strip.
 */
#include "editing/switch_pages.h"

#include "editing/switch_box.h"

#include "support/test_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

namespace veriz {
namespace {

// Builds a known record whose caption is its name plus " caption", so tests can tell the caption
// from the name. The kind defaults to on/off.
SwitchInfo sw(const QString& name, quint8 category, quint8 kind = KindOnOff)
{
    SwitchInfo s;
    s.name = name;
    s.caption = name + QStringLiteral(" caption");
    s.category = category;
    s.kind = kind;
    s.known = true;
    return s;
}

// `count` switches on one page, named prefix0, prefix1, ...
void addPage(std::vector<SwitchInfo>& records, quint8 category, int count, const QString& prefix)
{
    // Appends in order, so the new indices run on from those already in records.
    for (int i = 0; i < count; ++i)
        records.push_back(sw(prefix + QString::number(i), category));
}

QColor systemColour(QPalette::ColorRole role)
{
    // The active colour of the application palette, which is what a box painted in system colours
    // shows.
    return QApplication::palette().color(QPalette::Active, role);
}

QColor textColour(const QWidget* w, QPalette::ColorRole role = QPalette::WindowText)
{
    // Reads the widget's own palette, which is where the pages set a box's caption colour.
    return w->palette().color(QPalette::Active, role);
}

// The colour the box is painted with beside its caption.
QColor backgroundOf(QWidget* w)
{
    // Samples a pixel two in from the right edge at mid height. That point lies past the caption,
    // so only the box background shows there.
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() - 2, image.height() / 2);
}

class SwitchPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Built over a fresh TestState's document, language and settings, and sized 700 by 480
        // before any test shows it.
        pages = std::make_unique<SwitchPages>(state->doc, state->lang, state->settings);
        pages->resize(700, 480);
        // Like the tab strip: selecting another tab shows its page.
        QObject::connect(pages.get(), &SwitchPages::tabRequested, pages.get(), [this](int tab) {
            // Tabs count from 0 and pages from 1, so tab 2 shows page 3. Asking for the page
            // already shown does nothing.
            if (tab + 1 != pages->currentPage())
                pages->showCategory(tab + 1);
        });
    }

    // Replaces the records without loading any states.
    void load(std::vector<SwitchInfo> records) { state->doc.switches.reset(std::move(records)); }

    void showPages()
    {
        pages->show();
        // An ASSERT in a helper ends only the helper, so the test goes on after a window that
        // never shows.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pages.get()));
    }

    template <class T>
    T* child(const char* name)
    {
        // Searches the whole child tree by object name. A missing child fails the test but still
        // returns null to the caller.
        T* w = pages->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QCheckBox* box(int i)
    {
        // Checks that check(i) and the child named check<i> are the same widget, so that tests may
        // use either one.
        QCheckBox* b = pages->check(i);
        EXPECT_NE(b, nullptr) << i;
        EXPECT_EQ(b, child<QCheckBox>(QStringLiteral("check%1").arg(i).toLatin1().constData()));
        return b;
    }

    // Whether switch i shows a box: a switch on a page not yet shown has none.
    bool showsBox(int i) const { return pages->check(i) && pages->check(i)->isVisible(); }

    void clickBox(int i)
    {
        QCheckBox* b = box(i);
        QStyleOptionButton option;
        option.initFrom(b);
        // Clicks the centre of the indicator area that the style reports, rather than the widget
        // centre, so the click lands where the box toggles.
        const QRect target = b->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, b);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, target.center());
    }

    void typeFind(const QString& text)
    {
        auto* txtFind = child<QLineEdit>("txtFind");
        // The clear comes first so that the keys replace the old search rather than extend it, and
        // each key reaches the box as an edit.
        txtFind->clear();
        QTest::keyClicks(txtFind, text);
    }

    std::string findLabel() { return child<QLabel>("lblFind")->text().toStdString(); }

    test::TestState state;
    std::unique_ptr<SwitchPages> pages;
    // The layout in use at the moment. boxPosition(i) is where the i-th box on a page sits before
    // any paging.
    const PageGeometry& geometry() const { return pages->geometry(); }
    // A page as wide as three columns at their narrowest.
    int threeColumnsWide() const
    {
        // pageGeometryFor gives the narrowest layout for the screen's DPI, and a margin plus three
        // column steps holds exactly three such columns.
        const PageGeometry narrowest = pageGeometryFor(pages->logicalDpiX());
        return narrowest.margin + 3 * narrowest.columnStep();
    }
};

TEST_F(SwitchPagesTest, BuildsOneBoxPerSwitchWithCaptionAndFontByKind)
{
    // Calls reset without showPages. Page 1's boxes exist at once, so box(i) is not null here.
    state->doc.switches.reset({sw(QStringLiteral("onoff"), 1), sw(QStringLiteral("number"), 1, KindNumber),
        sw(QStringLiteral("bits"), 1, KindBits), sw(QStringLiteral("text"), 1, KindText),
        sw(QStringLiteral("hidden"), 1, KindHidden)});
    const struct {
        const char* caption;
        bool underlined;
        bool enabled;
    } expected[] = {{"onoff", false, true}, {"number", true, true}, {"bits...", false, true}, {"text", true, true},
        {"hidden", false, false}};
    // A box shows the switch name plus "..." for a bit switch, not the caption field, which sw
    // sets to "<name> caption".
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(box(i)->text().toStdString(), expected[i].caption);
        EXPECT_EQ(box(i)->font().underline(), expected[i].underlined) << i;
        EXPECT_EQ(box(i)->isEnabled(), expected[i].enabled) << i;
        EXPECT_EQ(box(i)->pos(), geometry().boxPosition(i)) << i;
    }

    // Clearing the table deletes every box, so both check(0) and the named child are gone.
    state->doc.switches.clear();
    EXPECT_EQ(pages->check(0), nullptr);
    EXPECT_EQ(pages->findChild<QCheckBox*>(QStringLiteral("check0")), nullptr);
}

TEST_F(SwitchPagesTest, OffersPagingOnceTheColumnsDoNotFitThePage)
{
    pages->resize(threeColumnsWide(), 480);
    showPages();
    // At height 480 a column holds 14 boxes. So 42 switches fill three columns exactly, and the
    // 43rd starts a fourth column, which is when Next turns on.
    for (const int count : {42, 43}) {
        std::vector<SwitchInfo> records;
        addPage(records, 1, count, QStringLiteral("general"));
        addPage(records, 2, 5, QStringLiteral("vehicle"));
        load(std::move(records));
        pages->showCategory(1);
        EXPECT_EQ(child<QPushButton>("cmdNext")->isEnabled(), count == 43) << count;
        EXPECT_FALSE(child<QPushButton>("cmdPrevious")->isEnabled()) << count;
        EXPECT_EQ(box(41)->pos(), geometry().boxPosition(41));
        if (count == 43) {
            EXPECT_EQ(pages->check(42), nullptr) << "a column out of view gets its boxes when paged to";
            child<QPushButton>("cmdNext")->click();
            // After one Next the 43rd box sits one column step left of its unpaged place.
            EXPECT_EQ(box(42)->pos(), geometry().boxPosition(42) - QPoint(geometry().columnStep(), 0));
            EXPECT_TRUE(box(42)->isVisible());
        }
    }
}

TEST_F(SwitchPagesTest, PagingMovesEveryBoxByOneColumnUntilTheLastColumnShows)
{
    std::vector<SwitchInfo> records;
    // At 14 per column, 100 switches make eight columns, far more than 700 pixels show.
    addPage(records, 1, 100, QStringLiteral("general"));
    records.push_back(sw(QStringLiteral("vehicle"), 2));
    load(std::move(records));
    showPages();
    auto* cmdNext = child<QPushButton>("cmdNext");
    auto* cmdPrevious = child<QPushButton>("cmdPrevious");
    const int step = geometry().columnStep();
    const int width = child<QWidget>("picSwitches")->width();

    int clicks = 0;
    // The cap of 20 clicks stops the loop if Next never turns off.
    while (cmdNext->isEnabled() && clicks < 20) {
        cmdNext->click();
        ++clicks;
        EXPECT_TRUE(cmdPrevious->isEnabled());
        EXPECT_EQ(box(0)->x(), geometry().margin - clicks * step);
        // After clicks presses of Next, the first and last box of column clicks+1 (counted from 0)
        // have moved left by clicks steps. Indices of 100 or more do not exist.
        for (const int i : {14 * (clicks + 1), 14 * (clicks + 2) - 1}) {
            if (i < 100) {
                EXPECT_EQ(box(i)->x(), geometry().boxPosition(i).x() - clicks * step) << "the column paged to, " << i;
            }
        }
    }
    // It stops exactly when the last column is in view.
    EXPECT_LE(box(99)->x(), width - geometry().boxWidth);
    // One more step would push the last column past the edge, so Next stops neither early nor
    // late.
    EXPECT_GT(box(99)->x() + step, width - geometry().boxWidth);
    EXPECT_GT(clicks, 1);

    int back = 0;
    while (cmdPrevious->isEnabled() && back < 20) {
        cmdPrevious->click();
        ++back;
        EXPECT_TRUE(cmdNext->isEnabled());
    }
    // Previous takes as many clicks as Next did and brings box 0 back to its place.
    EXPECT_EQ(back, clicks);
    EXPECT_EQ(box(0)->pos(), geometry().boxPosition(0));
}

TEST_F(SwitchPagesTest, AColumnThatDoesNotFitWholeIsCutOff)
{
    std::vector<SwitchInfo> records;
    addPage(records, 1, 60, QStringLiteral("general"));
    load(std::move(records));
    // Half a column step more than three columns, so a fourth column would show only half.
    pages->resize(threeColumnsWide() + geometry().columnStep() / 2, 480);
    showPages();
    // The viewport's mask is what is drawn. Box 28 heads the third column and box 42 the fourth.
    const QRegion shown = child<QWidget>("picSwitches")->mask();
    EXPECT_TRUE(shown.contains(box(28)->geometry().center())) << "the third column shows";
    EXPECT_FALSE(shown.contains(box(42)->geometry().center())) << "half of the fourth would show";
    EXPECT_TRUE(shown.contains(child<QLabel>("lblTop0")->geometry().center())) << "the header is never cut";
    EXPECT_TRUE(child<QPushButton>("cmdNext")->isEnabled());
}

TEST_F(SwitchPagesTest, ToolTipsShowTheWholeCaptionTheNameAndTheDescriptionAsRead)
{
    std::vector<SwitchInfo> records;
    records.push_back(sw(QStringLiteral("ships"), 1));
    // Too long for a box even when its column takes the whole page.
    records.push_back(sw(QStringLiteral("averyveryveryverylongswitchname").repeated(8), 1));
    // The text switch's caption has a %s, which the tool tip fills with the switch name.
    records.push_back(sw(QStringLiteral("newgrfcfg"), 1, KindText));
    records.back().caption = QStringLiteral("Uses the file %s as the list of new graphics files.");
    load(std::move(records));
    showPages();
    // The boxes are SwitchBox widgets, which keep the whole text and a separate tool tip text.
    auto* ships = static_cast<SwitchBox*>(box(0));
    auto* cut = static_cast<SwitchBox*>(box(1));
    EXPECT_FALSE(ships->captionCut());
    EXPECT_TRUE(cut->captionCut()) << "drawn shortened, the text stays whole";
    EXPECT_TRUE(cut->toolTipText().startsWith(cut->text()));
    // The tool tip is the box text, a line break, then "name: description". Here the description
    // is the caption as is, since it holds no format codes.
    EXPECT_EQ(ships->toolTipText(), ships->text() + QStringLiteral("\nships: ships caption"));
    EXPECT_EQ(static_cast<SwitchBox*>(box(2))->toolTipText(),
        box(2)->text() + QStringLiteral("\nnewgrfcfg: Uses the file newgrfcfg as the list of new graphics files."));
}

TEST_F(SwitchPagesTest, ColumnsShareTheWidthThereIsAndNeverGetNarrowerThanTheirMinimum)
{
    std::vector<SwitchInfo> records;
    addPage(records, 1, 30, QStringLiteral("s")); // three columns
    load(std::move(records));
    showPages();
    // The narrowest box width at this DPI, which is the floor a column may not go below.
    const int narrowest = pageGeometryFor(pages->logicalDpiX()).boxWidth;
    auto* viewport = child<QWidget>("picSwitches");

    // processEvents lets the resize lay the page out again before anything is measured.
    pages->resize(2000, 480);
    QApplication::processEvents();
    const int right = box(28)->x() + box(28)->width();
    EXPECT_GT(box(0)->width(), narrowest) << "room to spare widens the columns";
    EXPECT_LE(right, viewport->width());
    // Box 28 is in the third column, and its right edge is within the margin plus 3 pixels of the
    // viewport edge.
    EXPECT_GE(right, viewport->width() - geometry().margin - 3) << "the three columns fill the page";
    EXPECT_FALSE(child<QPushButton>("cmdNext")->isEnabled());

    // Room for two narrowest columns plus 40 pixels, which is too little for a third column.
    pages->resize(geometry().margin + 2 * (narrowest + geometry().margin) + 40, 480);
    QApplication::processEvents();
    EXPECT_GE(box(0)->width(), narrowest) << "a narrow page shows fewer columns, not narrower ones";
    EXPECT_TRUE(child<QPushButton>("cmdNext")->isEnabled()) << "the third column is reached by paging";
}

TEST_F(SwitchPagesTest, HidesTgrSwitchesByTheirLowerCasePrefixOnly)
{
    // Tgrfoo starts with an upper-case T, so only tgrpassinmax matches the lower-case prefix.
    load({sw(QStringLiteral("general"), 1), sw(QStringLiteral("tgrpassinmax"), 2), sw(QStringLiteral("Tgrfoo"), 2),
        sw(QStringLiteral("mammothtrains"), 2)});
    showPages();
    for (const bool hide : {true, false}) {
        state->settings.hideTgr = hide;
        // The page is shown again after each change of hideTgr, so it is laid out under the new
        // setting.
        pages->showCategory(2);
        EXPECT_EQ(pages->currentPage(), 2);
        EXPECT_FALSE(showsBox(0)) << "another page";
        EXPECT_EQ(showsBox(1), !hide);
        EXPECT_TRUE(showsBox(2));
        // A hidden switch leaves no gap, because the boxes after it move up one place.
        EXPECT_EQ(box(2)->pos(), geometry().boxPosition(hide ? 0 : 1));
        EXPECT_EQ(box(3)->pos(), geometry().boxPosition(hide ? 1 : 2));
    }
}

TEST_F(SwitchPagesTest, ShowsTheHeaderAndTheNoticeOnAnEmptyPage)
{
    load({sw(QStringLiteral("general"), 1), sw(QStringLiteral("other"), 5)});
    showPages();
    auto* lblNoCat = child<QLabel>("lblNoCat");
    // Text ids passed to uiText for the headers of pages 1 to 5.
    const int titles[] = {80, 81, 79, 492, 490};
    for (int page = 1; page <= 5; ++page) {
        pages->showCategory(page);
        // Only pages 1 and 5 hold a switch, so pages 2 to 4 show the notice.
        const bool empty = page != 1 && page != 5;
        EXPECT_EQ(lblNoCat->isVisible(), empty) << page;
        EXPECT_EQ(child<QLabel>("lblTop0")->text(), state->lang.uiText(titles[page - 1]));
        EXPECT_EQ(child<QLabel>("lblTopShadow0")->text(), state->lang.uiText(titles[page - 1]));
        EXPECT_FALSE(child<QLabel>("imgTopIcon0")->pixmap().isNull());
    }
    pages->showCategory(2);
    EXPECT_EQ(lblNoCat->text(), state->uiText(Text::NoCategories));
}

TEST_F(SwitchPagesTest, KeepsTheNoCategoryNoticeWhenTheTableHoldsOneSwitch)
{
    state->doc.noCategories = true;
    load({sw(QStringLiteral("only"), 5)});
    showPages();
    EXPECT_TRUE(child<QLabel>("lblNoCat")->isVisible());
    EXPECT_FALSE(showsBox(0));
}

TEST_F(SwitchPagesTest, MakesTheBoxesOfAPageWhenItShowsAndTheyShowWhatChangedMeanwhile)
{
    std::vector<SwitchInfo> records;
    addPage(records, 1, 20, QStringLiteral("general"));
    addPage(records, 2, 20, QStringLiteral("vehicle"));
    addPage(records, 3, 20, QStringLiteral("house"));
    // Records 23 and 25 sit on page 2, which has not been shown yet.
    records[25].kind = KindNumber;
    records[23].corrected = true;
    load(std::move(records));
    showPages();
    // Only page 1 has shown, so the viewport holds 20 boxes and switch 20 has none.
    EXPECT_EQ(child<QWidget>("picSwitches")->findChildren<QCheckBox*>().size(), 20) << "page 1's boxes only";
    EXPECT_EQ(pages->check(20), nullptr);

    // Changes to switches without a box reach their boxes when those are made.
    state->doc.switches.setCheck(21, true);
    // The check and the hide above are made while switches 21 and 22 have no box.
    state->doc.switches.hide(22);
    // Showing page 2 makes its 20 boxes. Each takes the check, enabled state, colour and font that
    // the table holds at that moment.
    pages->showCategory(2);
    EXPECT_EQ(child<QWidget>("picSwitches")->findChildren<QCheckBox*>().size(), 40);
    EXPECT_TRUE(box(21)->isChecked());
    EXPECT_FALSE(box(22)->isEnabled());
    EXPECT_EQ(textColour(box(23)), QColor(255, 0, 0));
    EXPECT_TRUE(box(25)->font().underline());
    // Switch 20 heads page 2, so its box takes the first place.
    EXPECT_EQ(box(20)->pos(), geometry().boxPosition(0));
    clickBox(20);
    EXPECT_TRUE(state->doc.switches.check(20));

    // Find reaches a switch whose page has not been shown, and marks it.
    auto* txtFind = child<QLineEdit>("txtFind");
    txtFind->setFocus();
    // house7 is switch 47, the eighth on page 3. Return shows page 3 and makes its boxes.
    QTest::keyClicks(txtFind, QStringLiteral("house7"));
    QTest::keyClick(txtFind, Qt::Key_Return);
    EXPECT_EQ(pages->currentPage(), 3);
    EXPECT_TRUE(showsBox(47));
    // The match's box is painted in the tool-tip base colour.
    EXPECT_EQ(backgroundOf(box(47)), systemColour(QPalette::ToolTipBase));
}

TEST_F(SwitchPagesTest, FindWalksThePagesInOrderWithEnterBackWithShiftEnterAndWrapsRound)
{
    // presignal is on page 1 and the two waittime switches are on page 4, so the find order
    // follows the pages, not the table order.
    load({sw(QStringLiteral("mammothtrains"), 1), sw(QStringLiteral("signal1waittime"), 4),
        sw(QStringLiteral("presignal"), 1), sw(QStringLiteral("signal2waittime"), 4)});
    showPages();
    auto* txtFind = child<QLineEdit>("txtFind");
    EXPECT_EQ(txtFind->toolTip().toStdString(), "Press Enter to find switch.");
    EXPECT_EQ(findLabel(), "Type switch name to find it.");
    QSignalSpy tabs(pages.get(), &SwitchPages::tabRequested);
    // A match is told by its caption on the page, with its name where that differs.
    // Going round past the end (or the start) is said.
    const auto told = [this](int i, const std::string& wrapped = {}) {
        const std::string caption = box(i)->text().toStdString();
        const std::string name = state->doc.switches[i].name.toStdString();
        return "Found match on switch: " + (caption == name ? name : caption + " (" + name + ")") + wrapped;
    };
    const std::string fromFirst = " (went on from the first switch)";
    const std::string fromLast = " (went on from the last switch)";

    typeFind(QStringLiteral("SIGNAL"));
    EXPECT_EQ(findLabel(), told(2)) << "presignal is on the first page";
    ASSERT_FALSE(tabs.isEmpty());
    // Tab 0 is page 1.
    EXPECT_EQ(tabs.last().at(0).toInt(), 0);
    EXPECT_EQ(backgroundOf(box(2)), systemColour(QPalette::ToolTipBase));
    // Focus stays in the find box after the page change, so typing can go on.
    EXPECT_EQ(pages->focusWidget(), txtFind);

    const int forward[] = {1, 3, 2}; // page 4 in its order, then round to page 1
    for (const int k : forward) {
        QTest::keyClick(txtFind, Qt::Key_Return);
        // Only the step that comes round to switch 2 carries the fromFirst note.
        EXPECT_EQ(findLabel(), told(k, k == 2 ? fromFirst : std::string()));
        // Only the current match is highlighted, and the other boxes fall back to the button
        // colour.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(backgroundOf(box(i)), systemColour(i == k ? QPalette::ToolTipBase : QPalette::Button))
                << k << " box " << i;
    }
    const int backward[] = {3, 1, 2};
    // Shift+Return from switch 2, the first match, wraps to 3, the last, and then steps back to 1
    // and 2.
    for (const int k : backward) {
        QTest::keyClick(txtFind, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(findLabel(), told(k, k == 3 ? fromLast : std::string()));
    }

    // Typing on keeps the match while it fits.
    QTest::keyClick(txtFind, Qt::Key_Return);
    // Return first moves the match from 2 to 1. "SIGNAL1w" still fits signal1waittime, so the
    // match stays.
    QTest::keyClicks(txtFind, QStringLiteral("1w"));
    EXPECT_EQ(findLabel(), told(1));

    // One character resets the search, bringing back the prompt and clearing the highlight.
    typeFind(QStringLiteral("s"));
    EXPECT_EQ(findLabel(), "Type switch name to find it.");
    EXPECT_EQ(backgroundOf(box(1)), systemColour(QPalette::Button));
    EXPECT_EQ(textColour(txtFind, QPalette::Text), systemColour(QPalette::WindowText));

    typeFind(QStringLiteral("nosuchswitch"));
    EXPECT_EQ(findLabel(), "No matches found.");
    // With no match, the text in the find box turns red.
    EXPECT_EQ(textColour(txtFind, QPalette::Text), QColor(255, 0, 0));

    typeFind(QStringLiteral("mammoth"));
    // This box's caption differs from its name, so the label adds the name in brackets.
    EXPECT_EQ(findLabel(), "Found match on switch: Mammoth trains (mammothtrains)");
    EXPECT_EQ(textColour(txtFind, QPalette::Text), systemColour(QPalette::WindowText));

    // resetFind clears the text, the label and the highlight together.
    pages->resetFind();
    EXPECT_TRUE(txtFind->text().isEmpty());
    EXPECT_EQ(findLabel(), "Type switch name to find it.");
    EXPECT_EQ(backgroundOf(box(0)), systemColour(QPalette::Button));
}

TEST_F(SwitchPagesTest, FindShowsTheMatchPageAndPagesItIntoView)
{
    std::vector<SwitchInfo> records;
    addPage(records, 1, 5, QStringLiteral("general"));
    records.push_back(sw(QStringLiteral("firstlandscape"), 3));
    addPage(records, 3, 59, QStringLiteral("land"));
    records.push_back(sw(QStringLiteral("farlandscape"), 3)); // the 61st on its page: fifth column
    load(std::move(records));
    // Three columns wide, so the fifth column is out of view.
    pages->resize(threeColumnsWide(), 480);
    showPages();
    const int width = child<QWidget>("picSwitches")->width();
    QSignalSpy tabs(pages.get(), &SwitchPages::tabRequested);

    typeFind(QStringLiteral("farland"));
    // Typing alone, without Return, finds the match and asks once for tab 2, which is page 3.
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs.at(0).at(0).toInt(), 2);
    EXPECT_EQ(pages->currentPage(), 3);
    QCheckBox* far = box(65);
    EXPECT_TRUE(far->isVisible());
    EXPECT_GE(far->x(), 0);
    // lastWholeColumnLeft(width) is the furthest right a column can start and still show whole.
    EXPECT_LE(far->x(), geometry().lastWholeColumnLeft(width)) << "paged until it shows whole";
    // Box 65 is the 61st box on page 3, so its unpaged place is boxPosition(60). Being more than
    // one step left of that shows at least one page turn.
    EXPECT_LT(far->x() + geometry().columnStep(), geometry().boxPosition(60).x()) << "paged at least one column";
    EXPECT_TRUE(child<QPushButton>("cmdPrevious")->isEnabled());
    EXPECT_EQ(backgroundOf(far), systemColour(QPalette::ToolTipBase));

    // A match scrolled out to the left is paged back.
    typeFind(QStringLiteral("firstland"));
    // firstlandscape is box 5, the first on page 3. Finding it pages back to the start and clears
    // the old highlight.
    EXPECT_EQ(box(5)->pos(), geometry().boxPosition(0));
    EXPECT_FALSE(child<QPushButton>("cmdPrevious")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmdNext")->isEnabled());
    EXPECT_EQ(backgroundOf(far), systemColour(QPalette::Button));
}

TEST_F(SwitchPagesTest, AClickWritesTheModelAndMarksTheSettingsModified)
{
    load({sw(QStringLiteral("first"), 1), sw(QStringLiteral("second"), 1)});
    showPages();
    // The click goes through the real mouse path, so the box's toggle writes to the table, marks
    // the document and makes the switch current.
    clickBox(1);
    EXPECT_TRUE(state->doc.switches.check(1));
    EXPECT_TRUE(state->doc.isModified());
    EXPECT_EQ(pages->currentSwitch(), 1);
    clickBox(1);
    EXPECT_FALSE(state->doc.switches.check(1));
}

TEST_F(SwitchPagesTest, TickingABitSwitchAsksForItsBits)
{
    load({sw(QStringLiteral("plain"), 1), sw(QStringLiteral("bitswitch"), 1, KindBits)});
    showPages();
    // The signal carries the switch index, and only ticking a KindBits switch on emits it.
    QSignalSpy ticked(pages.get(), &SwitchPages::bitSwitchTicked);
    clickBox(0);
    clickBox(1);
    ASSERT_EQ(ticked.size(), 1) << "only a bit switch has bits to choose";
    EXPECT_EQ(ticked.at(0).at(0).toInt(), 1);
    clickBox(1);
    EXPECT_EQ(ticked.size(), 1) << "switching it off chooses nothing";
}

TEST_F(SwitchPagesTest, TheModelDrivesTheBoxesWithoutEmittingEdits)
{
    load({sw(QStringLiteral("first"), 1), sw(QStringLiteral("second"), 1)});
    // Boxes updated from the table must not emit toggled, so no edit is sent back to the table.
    QSignalSpy toggled(box(0), &QCheckBox::toggled);
    // Each state gives the on flag, the value and an empty third field.
    state->doc.switches.loadStates({{true, -1, {}}, {false, -1, {}}});
    EXPECT_TRUE(box(0)->isChecked()) << "a file read shows on every box";
    state->doc.switches.setCheck(1, true);
    EXPECT_TRUE(box(1)->isChecked()) << "so does a change made elsewhere";
    EXPECT_TRUE(toggled.isEmpty());
}

TEST_F(SwitchPagesTest, ColoursTheBoxesByCorrectionAndRemark)
{
    struct Case {
        bool corrected;
        bool known;
        bool remark;
        QColor colour;
    };
    // A corrected switch shows red. An unknown switch is highlighted only when remark is on, and a
    // known switch keeps the text colour even then.
    const Case cases[] = {
        {true, true, false, QColor(255, 0, 0)},
        {false, false, true, systemColour(QPalette::Highlight)},
        {false, false, false, systemColour(QPalette::WindowText)},
        {false, true, true, systemColour(QPalette::WindowText)},
    };
    for (const Case& c : cases) {
        SwitchInfo s = sw(QStringLiteral("one"), 1);
        s.corrected = c.corrected;
        s.known = c.known;
        state->settings.remark = c.remark;
        // Each case reloads the table, which makes page 1's boxes again under the current
        // settings.
        load({s, sw(QStringLiteral("two"), 1)});
        EXPECT_EQ(textColour(box(0)), c.colour) << c.corrected << c.known << c.remark;
    }

    // A correction made later recolours the box.
    state->settings.remark = false;
    SwitchInfo ranged = sw(QStringLiteral("two"), 1, KindNumber);
    ranged.maxValue = 10;
    load({sw(QStringLiteral("one"), 1), ranged});
    // The value 300 exceeds maxValue 10, yet loading alone leaves the box in the plain text
    // colour.
    state->doc.switches.loadStates({{false, -1, {}}, {true, 300, {}}});
    EXPECT_EQ(textColour(box(1)), systemColour(QPalette::WindowText));
    // clampToRanges brings the value into range, and the box turns red at once, as a corrected
    // switch does.
    state->doc.switches.clampToRanges();
    EXPECT_EQ(textColour(box(1)), QColor(255, 0, 0));
}

TEST_F(SwitchPagesTest, WhileTheValuePanelShowsThePointerMayCrossOtherSwitchesOnItsWay)
{
    load({sw(QStringLiteral("edited"), 1, KindNumber), sw(QStringLiteral("crossed"), 1, KindNumber),
        sw(QStringLiteral("onoff"), 1)});
    showPages();
    QSignalSpy edit(pages.get(), &SwitchPages::editRequested);
    QSignalSpy hide(pages.get(), &SwitchPages::hideValueRequested);
    QSignalSpy status(pages.get(), &SwitchPages::statusTextRequested);
    // Says the value panel shows switch 0. While it does, hovering another switch only defers a
    // request.
    pages->setEditedSwitch(0);

    // Crossed on the way to the panel: the status line follows, the panel stays.
    QTest::mouseMove(box(1), QPoint(5, 5));
    QTest::mouseMove(box(2), QPoint(5, 5));
    // The status line follows the pointer at once, while the edit and hide requests wait.
    EXPECT_EQ(status.last().at(0).toString().toStdString(), "onoff caption");
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_TRUE(hide.isEmpty());
    // Reaching the panel forgets them.
    pages->cancelPendingHover();
    // Waiting 500 ms shows that nothing deferred fires after cancelPendingHover.
    QTest::qWait(500);
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_TRUE(hide.isEmpty());

    // Resting on a switch gives it the panel.
    QTest::mouseMove(box(1), QPoint(6, 6));
    // Resting on box 1 asks for nothing at first. After a delay it emits one hide and an edit for
    // switch 1, and the wait allows up to 2 s.
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&edit] { return edit.size() == 1; }, 2000));
    EXPECT_EQ(edit.last().at(0).toInt(), 1);
    EXPECT_EQ(hide.size(), 1);

    // A click does not wait.
    pages->setEditedSwitch(1);
    QTest::mouseMove(box(2), QPoint(5, 5));
    QTest::mousePress(box(2), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    // A right press on box 2 sends the hide request without waiting.
    EXPECT_EQ(hide.size(), 2);

    // Without a panel showing, a switch gets it at once.
    pages->valuePanelHidden();
    // After valuePanelHidden the next hover asks for the editor at once.
    QTest::mouseMove(box(0), QPoint(5, 5));
    EXPECT_EQ(edit.size(), 2);
    EXPECT_EQ(edit.last().at(0).toInt(), 0);
}

TEST_F(SwitchPagesTest, MouseMovesSelectTheSwitchAndAskForItsEditor)
{
    load({sw(QStringLiteral("onoff"), 1), sw(QStringLiteral("number"), 1, KindNumber)});
    showPages();
    QSignalSpy status(pages.get(), &SwitchPages::statusTextRequested);
    QSignalSpy edit(pages.get(), &SwitchPages::editRequested);
    QSignalSpy hide(pages.get(), &SwitchPages::hideValueRequested);
    QSignalSpy popup(pages.get(), &SwitchPages::popupRequested);

    // With no panel showing, moving onto the number switch at once makes it current and sets the
    // status to its caption field. It also emits one hide and one edit.
    QTest::mouseMove(box(1), QPoint(5, 5));
    EXPECT_EQ(pages->currentSwitch(), 1);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last().at(0).toString().toStdString(), "number caption");
    ASSERT_EQ(edit.size(), 1);
    EXPECT_EQ(edit.at(0).at(0).toInt(), 1);
    EXPECT_EQ(hide.size(), 1);

    // Moving within the same box does nothing more.
    QTest::mouseMove(box(1), QPoint(9, 6));
    EXPECT_EQ(edit.size(), 1);
    EXPECT_EQ(hide.size(), 1);

    // The switch already on the value panel keeps it.
    pages->setEditedSwitch(0);
    QTest::mouseMove(box(0), QPoint(5, 5));
    EXPECT_EQ(pages->currentSwitch(), 0);
    EXPECT_EQ(hide.size(), 1);
    EXPECT_EQ(edit.size(), 1) << "an on/off switch has no value to edit";

    // Below the last row of boxes: the panel is hidden once the pointer rests there.
    QTest::mouseMove(
        child<QWidget>("picSwitches"), QPoint(geometry().margin + 2, geometry().top + 5 * geometry().boxHeight));
    // Five box heights below the top lies under both boxes of this page, so no switch is current
    // and the status clears.
    EXPECT_EQ(pages->currentSwitch(), SwitchPages::NoSwitch);
    EXPECT_TRUE(status.last().at(0).toString().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&hide] { return hide.size() == 2; }, 2000));

    // A right press makes the switch current and asks for a popup.
    QTest::mousePress(box(0), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(pages->currentSwitch(), 0);
    ASSERT_EQ(popup.size(), 1);
    EXPECT_EQ(popup.at(0).at(0).toInt(), 0);
    // The second argument is the press point in global coordinates.
    EXPECT_EQ(popup.at(0).at(1).toPoint(), box(0)->mapToGlobal(QPoint(5, 5)));
}

} // namespace
} // namespace veriz

/*
 * Tests the floating editor that the page shows over a switch. SetUp loads seven switches as a
 * file read leaves them, all ticked with their values, then creates the panel on a page that is
 * already shown. hover() calls editSwitch the way the page does when the mouse reaches a switch.
 * Each test drives the panel's child widgets, found by object name, and checks both what they show
 * and what is stored in the document's switch table. Just showing a switch never marks the
 * document modified, even where it pads a text or pulls an out-of-range value into range. Only
 * edits made through the widgets do.
 */
#include "editing/value_panel.h"

#include "support/fake_prompts.h"
#include "support/test_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;

namespace {

// Indexes into the list loaded in SetUp, in the same order.
enum Row {
    StartYear,
    Resolution,
    MoreSteam,
    Curves,
    CdPath,
    Stretch,
    SignalWait
};

// format picks how the value is scaled and worded, and unit is the text whose # stands for the
// value, so "year #" with 1950 reads "year 1950".
SwitchInfo numberSwitch(const char* name, quint8 format, double low, double high, qint32 value, const char* unit = "")
{
    SwitchInfo r;
    r.name = QString::fromLatin1(name);
    r.kind = KindNumber;
    r.format = format;
    r.minValue = low;
    r.maxValue = high;
    r.value = value;
    r.text = QString::fromLatin1(unit);
    r.known = true;
    return r;
}

SwitchInfo textSwitch(const char* name, quint8 format, const char* text)
{
    SwitchInfo r;
    r.name = QString::fromLatin1(name);
    r.kind = KindText;
    r.format = format;
    r.text = QString::fromLatin1(text);
    return r;
}

class ValuePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The values are chosen to exercise scaling. resolutionwidth 640 is slider step 80,
        // moresteam 23 splits into length 2 and frequency 3, and stretchwindow 640 is step 4.
        load({
            numberSwitch("startyear", 9, 1930, 2090, 1950, "year #"),
            numberSwitch("resolutionwidth", 5, 0, 2048, 640),
            numberSwitch("moresteam", 4, 0, 5, 23),
            textSwitch("curves", 0, "32"),
            textSwitch("cdpath", 16, "D:\\"),
            numberSwitch("stretchwindow", 3, 0, 1280, 640),
            numberSwitch("signal1waittime", 13, 0, 255, 255),
        });
        page.resize(800, 600);
        page.show();
        // The page is the Qt parent and deletes the panel, so the fixture never deletes it.
        panel = new ValuePanel(state->doc, state->lang, prompts, &page);
    }

    // The switches as a file read gives them: every one on, with its value.
    void load(std::vector<SwitchInfo> records)
    {
        // Only text switches carry a text state. Number switches get nullopt and keep just their
        // value.
        std::vector<SwitchState> states;
        for (const SwitchInfo& r : records)
            states.push_back({true, r.value, r.kind == KindText ? std::optional<QString>(r.text) : std::nullopt});
        // The states are matched to records by position, so the records must be in place before
        // loadStates.
        state->doc.switches.reset(std::move(records));
        state->doc.switches.loadStates(states);
    }

    // Shows the panel as the page does when the mouse reaches box `i`.
    void hover(int i, QPoint place = QPoint(128, 48)) { panel->editSwitch(i, place); }

    // Returns null when the panel has no child of that type and name; the tests use this to check
    // that a widget was removed.
    template <typename T>
    T* child(const char* name)
    {
        return panel->findChild<T*>(QString::fromLatin1(name));
    }
    // The panel has at most two sliders and two value labels; the second pair exists only for
    // moresteam.
    QSlider* slider(int i) { return child<QSlider>(i == 0 ? "sldValue0" : "sldValue1"); }
    std::string label(int i) { return child<QLabel>(i == 0 ? "lblValue0" : "lblValue1")->text().toStdString(); }
    QLineEdit* textBox() { return child<QLineEdit>("txtValue"); }
    QCheckBox* copyBox() { return child<QCheckBox>("chkSwitch"); }

    TestState state;
    FakePrompts prompts;
    QWidget page;
    ValuePanel* panel = nullptr;
};

TEST_F(ValuePanelTest, NumberSwitchShowsTheSliderAtItsValueWithoutCountingAsAnEdit)
{
    hover(StartYear);

    EXPECT_EQ(panel->objectName(), QStringLiteral("picValue"));
    EXPECT_TRUE(panel->isVisible());
    ASSERT_TRUE(slider(0)->isVisible());
    EXPECT_EQ(slider(0)->minimum(), 1930);
    EXPECT_EQ(slider(0)->maximum(), 2090);
    EXPECT_EQ(slider(0)->value(), 1950);
    EXPECT_TRUE(slider(0)->isEnabled());
    EXPECT_EQ(label(0), "year 1950");
    EXPECT_FALSE(textBox()->isVisible());
    // A single-slider switch has no second slider at all, not just a hidden one.
    EXPECT_EQ(slider(1), nullptr);
    EXPECT_FALSE(child<QToolButton>("imgInfo")->isVisible());
    EXPECT_EQ(copyBox()->text(), QStringLiteral("startyear"));
    EXPECT_TRUE(copyBox()->isChecked());
    EXPECT_TRUE(copyBox()->font().underline());
    EXPECT_EQ(panel->editedSwitch(), StartYear);
    // Showing the switch leaves both the document's modified flag and the stored value as they
    // were.
    EXPECT_FALSE(state->doc.isModified());
    EXPECT_EQ(state->doc.switches[StartYear].value, 1950);
}

TEST_F(ValuePanelTest, ANumberCanBeTypedInItsRangeAndTheSliderFollows)
{
    // Key clicks and focus checks need the page to be the active window, so the test waits for
    // that first.
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    hover(StartYear);
    auto* spin = child<QSpinBox>("spnValue");
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(spin->isVisible());
    // The range label joins the two ends with an en dash.
    EXPECT_EQ(child<QLabel>("lblRange")->text(), QStringLiteral("1930 \u2013 2090"));
    EXPECT_EQ(spin->value(), 1950);

    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("2000"));
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(state->doc.switches[StartYear].value, 2000);
    EXPECT_EQ(slider(0)->value(), 2000);
    EXPECT_EQ(label(0), "year 2000");
    EXPECT_TRUE(state->doc.isModified());
    EXPECT_TRUE(spin->hasFocus()) << "typing keeps the focus in the box";

    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("9999"));
    QTest::keyClick(spin, Qt::Key_Return);
    // 9999 lies above the upper end of 2090, so the value must stay at or below 2090. The test
    // does not say exactly where it lands.
    EXPECT_LE(state->doc.switches[StartYear].value, 2090) << "the box holds to the range";

    slider(0)->setValue(1960);
    EXPECT_EQ(spin->value(), 1960) << "the box follows the slider";

    hover(CdPath);
    // The same spin box instance is hidden, not destroyed, when a text switch is shown.
    EXPECT_FALSE(spin->isVisible()) << "a text switch has no number to type";
}

TEST_F(ValuePanelTest, ThePanelGoesWhereItIsPlacedAndStaysOnThePage)
{
    const QPoint place(128, 48);
    hover(StartYear, place);
    EXPECT_EQ(panel->pos(), place);
    EXPECT_EQ(copyBox()->text(), QStringLiteral("startyear"));

    // On an 800 by 600 page, a panel placed at 700,590 would run past the bottom-right corner, so
    // it must be moved back inside. The third argument replaces the copy box text.
    panel->editSwitch(Resolution, QPoint(700, 590), QStringLiteral("Screen width"));
    EXPECT_TRUE(page.rect().contains(panel->geometry())) << panel->geometry().x() << "," << panel->geometry().y();
    EXPECT_EQ(copyBox()->text(), QStringLiteral("Screen width"));

    // A caption longer than the page is cut, not the page left.
    page.resize(420, 600);
    // Ten repeats make a caption of about 200 characters, wider than the 420-pixel page.
    panel->editSwitch(Resolution, QPoint(10, 10), QStringLiteral("A very long caption ").repeated(10));
    EXPECT_TRUE(page.rect().contains(panel->geometry())) << panel->geometry().width();
}

TEST_F(ValuePanelTest, MovingTheSliderStoresTheScaledValueMarksTheEditAndClearsTheCorrection)
{
    // Reloading with corrected set lets the test see that a slider edit clears the flag.
    std::vector<SwitchInfo> records = state->doc.switches.records();
    records[Resolution].corrected = true;
    load(records);
    hover(Resolution);
    // Format 5 uses eighths: the range 0 to 2048 becomes 0 to 256 with the zero lower end lifted
    // to 1, and 640 becomes step 80.
    EXPECT_EQ(slider(0)->minimum(), 1);
    EXPECT_EQ(slider(0)->maximum(), 256);
    EXPECT_EQ(slider(0)->value(), 80);
    EXPECT_EQ(label(0), "640 pixels");
    QSignalSpy changed(&state->doc.switches, &SwitchTable::recordChanged);

    slider(0)->setFocus();
    // One step right is 81, stored as 81 times 8, which is 648. recordChanged must fire exactly
    // once, with the row.
    QTest::keyClick(slider(0), Qt::Key_Right);

    EXPECT_EQ(state->doc.switches[Resolution].value, 648);
    EXPECT_EQ(label(0), "648 pixels");
    EXPECT_TRUE(state->doc.isModified());
    EXPECT_FALSE(state->doc.switches[Resolution].corrected);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), Resolution);
}

TEST_F(ValuePanelTest, DraggingStoresAndShowsTheValueAsItGoes)
{
    hover(StartYear);
    // Holding the slider down while moving its position simulates a drag, and the value must be
    // stored and labelled on each move, not only on release.
    slider(0)->setSliderDown(true);
    slider(0)->setSliderPosition(2000);

    EXPECT_EQ(state->doc.switches[StartYear].value, 2000);
    EXPECT_EQ(label(0), "year 2000");
    EXPECT_TRUE(state->doc.isModified());

    slider(0)->setSliderDown(false);
    EXPECT_EQ(slider(0)->value(), 2000);
    EXPECT_EQ(state->doc.switches[StartYear].value, 2000);
}

TEST_F(ValuePanelTest, ValueOutsideTheRangeStartsAtTheLowerEnd)
{
    std::vector<SwitchInfo> records = state->doc.switches.records();
    // -1 lies below 1930, the lower end of the range.
    records[StartYear].value = -1;
    load(records);
    hover(StartYear);
    // The stored value is pulled up to the lower end, yet the document still counts as unmodified.
    EXPECT_EQ(state->doc.switches[StartYear].value, 1930);
    EXPECT_EQ(slider(0)->value(), 1930);
    EXPECT_FALSE(state->doc.isModified());
}

TEST_F(ValuePanelTest, SliderRangeFollowsTheSwitchShown)
{
    hover(SignalWait);
    EXPECT_EQ(label(0), "Wait indefinitely");
    hover(StartYear); // the new lower end lies above the old upper end
    EXPECT_EQ(slider(0)->minimum(), 1930);
    EXPECT_EQ(slider(0)->maximum(), 2090);
    // Format 3 uses steps of 160: 0 to 1280 becomes 1 to 8, and 640 is step 4, labelled 640x480.
    hover(Stretch);
    EXPECT_EQ(slider(0)->minimum(), 1);
    EXPECT_EQ(slider(0)->maximum(), 8);
    EXPECT_EQ(slider(0)->value(), 4);
    EXPECT_EQ(label(0), "640x480");
    // Hovering over other switches must not write to StartYear's stored value.
    EXPECT_EQ(state->doc.switches[StartYear].value, 1950);
    EXPECT_FALSE(state->doc.isModified());
}

TEST_F(ValuePanelTest, MoreSteamHasTwoSlidersThatComposeTheValue)
{
    // 23 splits into a tens digit, length 2, and a units digit, frequency 3.
    hover(MoreSteam);
    ASSERT_NE(slider(1), nullptr);
    EXPECT_TRUE(slider(1)->isVisible());
    EXPECT_EQ(slider(0)->value(), 2);
    EXPECT_EQ(slider(1)->value(), 3);
    EXPECT_EQ(label(0), "length: 2");
    EXPECT_EQ(label(1), "frequency: 3");

    slider(1)->setValue(5);
    EXPECT_EQ(state->doc.switches[MoreSteam].value, 25);
    EXPECT_EQ(label(1), "frequency: 5");
    // With a length of 0 the value is the single digit 5, not 05.
    slider(0)->setValue(0);
    EXPECT_EQ(state->doc.switches[MoreSteam].value, 5);
    EXPECT_EQ(slider(0)->value(), 0);
    EXPECT_EQ(slider(1)->value(), 5);
    EXPECT_TRUE(state->doc.isModified());

    hover(StartYear);
    // The second slider and label are removed, not hidden, once a single-slider switch is shown.
    EXPECT_EQ(slider(1), nullptr);
    EXPECT_EQ(child<QLabel>("lblValue1"), nullptr);
}

TEST_F(ValuePanelTest, MoreSteamFrequencySliderStaysUsableWhenTheSwitchIsOff)
{
    // Turning the switch off disables the length slider, but frequency must stay editable.
    state->doc.switches.setCheck(MoreSteam, false);
    hover(MoreSteam);
    EXPECT_FALSE(slider(0)->isEnabled());
    EXPECT_TRUE(slider(1)->isEnabled());
}

TEST_F(ValuePanelTest, TextSwitchShowsTheTextBoxAndStoresEdits)
{
    hover(CdPath);
    EXPECT_TRUE(textBox()->isVisible());
    EXPECT_FALSE(slider(0)->isVisible());
    EXPECT_FALSE(child<QLabel>("lblValue0")->isVisible());
    EXPECT_EQ(textBox()->text(), QStringLiteral("D:\\"));

    // The typed text is added at the cursor after the loaded "D:\" and stored at once.
    QTest::keyClicks(textBox(), QStringLiteral("zrv"));
    EXPECT_EQ(state->doc.switches[CdPath].text, QStringLiteral("D:\\zrv"));
    EXPECT_TRUE(state->doc.isModified());
}

TEST_F(ValuePanelTest, CurvesGetFourDigitsOnEntryAndTakeOnlyVehicleDigits)
{
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    // Padding "32" to four digits on entry is stored, but it is not counted as an edit.
    hover(Curves); // the text box takes the focus
    EXPECT_TRUE(child<QToolButton>("imgInfo")->isVisible());
    ASSERT_TRUE(textBox()->hasFocus());
    EXPECT_EQ(textBox()->text(), QStringLiteral("0032"));
    EXPECT_EQ(state->doc.switches[Curves].text, QStringLiteral("0032"));
    EXPECT_FALSE(state->doc.isModified());

    // The cursor is put at the end so typed digits are added after "0032".
    textBox()->setCursorPosition(static_cast<int>(textBox()->text().size()));
    // 4, a letter and a space are all refused, so the text and the modified flag stay unchanged.
    QTest::keyClicks(textBox(), QStringLiteral("4a "));
    EXPECT_EQ(textBox()->text(), QStringLiteral("0032"));
    EXPECT_FALSE(state->doc.isModified());

    QTest::keyClicks(textBox(), QStringLiteral("31"));
    QTest::keyClick(textBox(), Qt::Key_Backspace);
    // 3 and 1 are kept and Backspace removes the 1, leaving "00323", and that does count as an
    // edit.
    EXPECT_EQ(state->doc.switches[Curves].text, QStringLiteral("00323"));
    EXPECT_TRUE(state->doc.isModified());
}

TEST_F(ValuePanelTest, InfoIconExplainsTheVehicleDigits)
{
    hover(Curves);
    QTest::mouseClick(child<QToolButton>("imgInfo"), Qt::LeftButton);
    const auto shown = prompts.of(FakePrompts::Kind::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message.icon, Prompts::Icon::Information);
    EXPECT_EQ(shown[0].message.title, QStringLiteral("Improved mountains handling/Improved curves handling"));
    EXPECT_EQ(shown[0].message.text, state->uiText(Text::VehicleDigitsHelp));
}

TEST_F(ValuePanelTest, CopyBoxMirrorsTheSwitchBothWays)
{
    hover(StartYear);
    // A change made in the table must reach the copy box, the slider and the label without a new
    // hover.
    state->doc.switches.setCheck(StartYear, false);
    EXPECT_FALSE(copyBox()->isChecked());
    EXPECT_FALSE(slider(0)->isEnabled());
    EXPECT_FALSE(child<QLabel>("lblValue0")->isEnabled());

    // The click goes to the centre of the check box's own click area, taken from the style, so it
    // toggles the box under any style.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QStyleOptionButton option;
    option.initFrom(copyBox());
    const QRect hit = copyBox()->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, copyBox());
    QTest::mouseClick(copyBox(), Qt::LeftButton, {}, hit.center());

    EXPECT_TRUE(state->doc.switches.check(StartYear));
    EXPECT_TRUE(copyBox()->isChecked());
    EXPECT_TRUE(slider(0)->isEnabled());
    EXPECT_TRUE(state->doc.isModified());
}

TEST_F(ValuePanelTest, OtherSwitchesTickedMeanNothingToThePanel)
{
    hover(StartYear);
    // The panel follows only the switch it is showing.
    state->doc.switches.setCheck(Resolution, false);
    EXPECT_TRUE(copyBox()->isChecked());
    EXPECT_TRUE(slider(0)->isEnabled());
}

TEST_F(ValuePanelTest, TextBoxOfASwitchThatIsOffIsGreyed)
{
    state->doc.switches.setCheck(CdPath, false);
    hover(CdPath);
    EXPECT_FALSE(textBox()->isEnabled());
    // The disabled box is greyed by filling its background with the palette's button colour.
    EXPECT_EQ(textBox()->palette().color(QPalette::Base), QApplication::palette(textBox()).color(QPalette::Button));
}

TEST_F(ValuePanelTest, RebuiltTableHidesThePanel)
{
    hover(StartYear);
    // Replacing the table drops the edited switch index, since it may no longer point at the same
    // switch.
    state->doc.switches.reset({numberSwitch("startyear", 9, 1930, 2090, 1950, "year #")});
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->editedSwitch(), -1);
}

TEST_F(ValuePanelTest, HidePanelKeepsTheEditedSwitch)
{
    hover(StartYear);
    // Unlike a rebuilt table, hiding keeps editedSwitch, so the panel can be reshown for the same
    // switch.
    panel->hidePanel();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->editedSwitch(), StartYear);
}

} // namespace

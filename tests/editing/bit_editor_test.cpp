/*
 * Drives the BitEditor dialog through its child widgets, found by object name, for a single bit
 * switch whose bits come from a fixture definition file. The fixture builds a fresh editor for
 * each open and wires its error callback to raise ErrBadCall and report through FakePrompts, whose
 * records the tests inspect. OK only exposes the chosen value through chosenValue; storing it is
 * left to the caller, as the last test confirms.
 */
#include "editing/bit_editor.h"

#include "app/error_report.h"
#include "editing/switch_commands.h"
#include "support/fake_prompts.h"
#include "support/test_files.h"
#include "support/test_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;

namespace {

// Builds a bit switch in category 1 whose caption is derived from its name, so the title label can
// be checked against it.
SwitchInfo bitSwitch(const char* name, qint32 value)
{
    SwitchInfo s;
    s.name = QString::fromLatin1(name);
    s.caption = QStringLiteral("Caption of ") + s.name;
    s.kind = KindBits;
    s.category = 1;
    s.value = value;
    return s;
}

class BitEditorTest : public ::testing::Test {
protected:
    // Every editor reads its bit list from this file unless a test points elsewhere before calling
    // open.
    void SetUp() override { state->doc.switchFilePath = fixturePath(QStringLiteral("defs/defaults.xml")); }

    // Replaces the document's switches with one bit switch and builds a new editor for it, which
    // destroys any previous one. The callback raises the error in state before calling reportError
    // with the label.
    BitEditor& open(const char* name, qint32 value)
    {
        state->doc.switches.reset({bitSwitch(name, value)});
        editor = std::make_unique<BitEditor>(state->doc, state->lang, state->store, prompts, commands.lookup(), 0,
            [this](const QString& label, const QString& description) {
                state->err.raise(ErrBadCall, description);
                reportError(*state, prompts, label);
            });
        return *editor;
    }

    // Finds a child widget by object name; findChild returns null if no child matches both name
    // and type.
    template <typename T>
    T* child(const char* name)
    {
        return editor->findChild<T*>(QString::fromLatin1(name));
    }
    QListWidget* list() { return child<QListWidget>("lstBits"); }
    QCheckBox* zero() { return child<QCheckBox>("chkZero"); }
    std::string text(const char* label) { return child<QLabel>(label)->text().toStdString(); }
    // Indices of the rows currently selected in the list, in row order.
    std::vector<int> selectedRows()
    {
        std::vector<int> rows;
        for (int k = 0; k < list()->count(); ++k)
            if (list()->item(k)->isSelected())
                rows.push_back(k);
        return rows;
    }
    // The value OK chooses; the caller stores it.
    qint32 ok()
    {
        child<QPushButton>("cmdOK")->click();
        EXPECT_TRUE(editor->chosenValue().has_value());
        // -99 appears only when no value was chosen, which the EXPECT above already flags.
        return editor->chosenValue().value_or(-99);
    }

    TestState state;
    FakePrompts prompts;
    SwitchCommands commands{state->doc};
    std::unique_ptr<BitEditor> editor;
};

TEST_F(BitEditorTest, ListsTheBitsWithTheGapReservedAndSelectsTheValue)
{
    // Value 5 is bits 0 and 2, so rows 0 and 2 are selected. Row 2 is also the reserved gap,
    // because the definition has no bit 2.
    open("planecrashcontrol", 5);

    EXPECT_EQ(editor->objectName(), QStringLiteral("frmBitswitch"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Planecrashcontrol"));
    EXPECT_EQ(text("lblTitle"), "Caption of planecrashcontrol");
    EXPECT_EQ(text("lblInfo"), "planecrashcontrol switch info...");
    EXPECT_EQ(text("lblReset"), "Restore default settings");
    EXPECT_EQ(zero()->text(), QStringLiteral("Set switch to value 0"));
    ASSERT_EQ(list()->count(), 4);
    EXPECT_EQ(list()->item(2)->text(), QStringLiteral("[reserved bit, do not use]"));
    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(text("lblBitName"), "[0] normaldisaster");
    EXPECT_FALSE(zero()->isChecked());
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(BitEditorTest, OkWritesTheMaskValueZeroOrOff)
{
    struct Case {
        const char* what;
        qint32 start;
        std::vector<int> toggle; // rows clicked
        bool tickZero;
        qint32 result;
    };
    // Adding bit 3 to 5 gives 13. Clearing rows 0 and 2 leaves nothing selected, which means off
    // (-1). Ticking value 0 gives 0 whatever is selected.
    const Case cases[] = {
        {"selection kept", 5, {}, false, 5},
        {"bit 3 added", 5, {3}, false, 13},
        {"nothing selected", 5, {0, 2}, false, -1},
        {"value 0 ticked", 5, {}, true, 0},
        {"off stays off", -1, {}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open("planecrashcontrol", c.start);
        editor->show();
        // The clicks land on item rectangles in the viewport, so the window must be shown and
        // exposed first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        for (int row : c.toggle)
            QTest::mouseClick(
                list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(row)).center());
        if (c.tickZero)
            zero()->setChecked(true);
        EXPECT_EQ(ok(), c.result);
        EXPECT_EQ(editor->result(), QDialog::Accepted);
    }
}

TEST_F(BitEditorTest, ClickingABitShowsItsName)
{
    open("planecrashcontrol", 5);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(3)).center());
    EXPECT_EQ(text("lblBitName"), "[3] jetonsmallairport");
}

TEST_F(BitEditorTest, ValueZeroTicksTheBoxAndDisablesTheList)
{
    open("planecrashcontrol", 0);
    EXPECT_TRUE(zero()->isChecked());
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_FALSE(child<QLabel>("lblBitName")->isEnabled());

    // Unticking enables the list again; no bit is selected, so OK gives off.
    zero()->setChecked(false);
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_EQ(ok(), -1);
}

TEST_F(BitEditorTest, ResetTakesTheDefaultOfTheDefinitionFile)
{
    // A left press on the reset label replaces the selection with the definition file's default,
    // rows 2 and 3, which OK turns into 4 + 8 = 12.
    open("planecrashcontrol", 1);
    QTest::mousePress(child<QLabel>("lblReset"), Qt::LeftButton);
    EXPECT_EQ(selectedRows(), (std::vector<int>{2, 3}));
    EXPECT_FALSE(zero()->isChecked());
    EXPECT_EQ(ok(), 12);

    open("zerodefault", 3);
    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1}));
    // A right press resets too. Here the default is the value-0 state: the box is ticked, the list
    // disabled, and OK gives 0.
    QTest::mousePress(child<QLabel>("lblReset"), Qt::RightButton);
    EXPECT_TRUE(zero()->isChecked());
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_EQ(ok(), 0);
}

TEST_F(BitEditorTest, ResetWithoutTheDefinitionFileSelectsNothing)
{
    open("planecrashcontrol", 5);
    // The path changes after the editor was built, so reset reads the file at press time; finding
    // none, it clears the selection.
    state->doc.switchFilePath = state->folders.temp + QStringLiteral("gone.xml");
    QTest::mousePress(child<QLabel>("lblReset"), Qt::LeftButton);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_EQ(ok(), -1);
}

TEST_F(BitEditorTest, UnreadableFileLeavesTheListEmptyAndOkSwitchesOff)
{
    // A missing file and an unparsable file both leave the editor with no bits and its controls
    // disabled, without any error report.
    for (const char* file : {"no-such-file.xml", "broken.xml"}) {
        SCOPED_TRACE(file);
        state->doc.switchFilePath = fixturePath(QStringLiteral("defs/") + QString::fromLatin1(file));
        open("planecrashcontrol", 5);
        EXPECT_EQ(list()->count(), 0);
        EXPECT_EQ(text("lblTitle"), "Error reading switch parameters.");
        for (QWidget* w : {static_cast<QWidget*>(zero()), static_cast<QWidget*>(list()),
                 static_cast<QWidget*>(child<QLabel>("lblReset")), static_cast<QWidget*>(child<QLabel>("lblBitName"))})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(ok(), -1);
        EXPECT_TRUE(prompts.of(FakePrompts::Kind::ErrorReport).empty());
    }
}

TEST_F(BitEditorTest, BitsThatWouldLoopForeverAreSkippedAndReportedOnce)
{
    state->doc.switchFilePath = fixturePath(QStringLiteral("defs/bit_faults.xml"));
    // The backwards switch has a bit that goes back. That bit is skipped, leaving three rows, and
    // reported once.
    open("backwards", 3);

    EXPECT_EQ(list()->count(), 3);
    const auto reports = prompts.of(FakePrompts::Kind::ErrorReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].text.contains(QStringLiteral("frmBitswitch GetSwitchBits - [backwards]")));
    // After the report, no error is left pending in state.
    EXPECT_FALSE(state->err.pending());
}

TEST_F(BitEditorTest, InfoLinkOpensTheWikiSearchForTheSwitch)
{
    state->store.save(QStringLiteral("HostPatchWiki"), QStringLiteral("http://127.0.0.1:8080"));
    open("planecrashcontrol", 5);
    // A right press on the info label opens nothing. Only the left press opens a search URL built
    // from the HostPatchWiki setting and the switch name.
    QTest::mousePress(child<QLabel>("lblInfo"), Qt::RightButton);
    EXPECT_TRUE(prompts.of(FakePrompts::Kind::Url).empty());
    QTest::mousePress(child<QLabel>("lblInfo"), Qt::LeftButton);
    const auto urls = prompts.of(FakePrompts::Kind::Url);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(
        urls[0].text.toStdString(), "http://127.0.0.1:8080/tiki-searchresults.php?words=planecrashcontrol&where=pages");
}

TEST_F(BitEditorTest, ClosingWithoutOkChoosesNothing)
{
    open("planecrashcontrol", 5);
    // reject closes without OK, so no value is chosen and the document's switch keeps 5.
    editor->reject();
    EXPECT_FALSE(editor->chosenValue().has_value());
    EXPECT_EQ(state->doc.switches[0].value, 5) << "the editor never writes the switch itself";
}

} // namespace

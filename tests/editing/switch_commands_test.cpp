/*
 * Tests SwitchCommands, which changes the document's switch table in three ways: it restores every
 * switch from the definition file, resets them all, or applies the default to one switch. Each
 * test first fills the table through load, so the command starts from switches already ticked or
 * not, as after reading a file. Before each test the fixture points the definition file at the
 * defaults fixture, and one test points it at a path where no file is written. The checks read the
 * results back through rec and ticked and through the document's modified flag.
 */
#include "editing/switch_commands.h"

#include "support/test_files.h"
#include "support/test_state.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;

namespace {

// Every record built here gets maxValue 100, and its name and text are read as Latin-1.
SwitchInfo sw(const char* name, quint8 kind, qint32 value, const char* text = "")
{
    SwitchInfo s;
    s.name = QString::fromLatin1(name);
    s.kind = kind;
    s.value = value;
    s.text = QString::fromLatin1(text);
    s.maxValue = 100;
    return s;
}

class SwitchCommandsTest : public ::testing::Test {
protected:
    // Each test starts with the defaults fixture as the definition file, and a test may repoint it
    // before it runs a command.
    void SetUp() override { state->doc.switchFilePath = fixturePath(QStringLiteral("defs/defaults.xml")); }

    // The switches as a file read gives them: those in `ticked` on, values as given.
    void load(std::vector<SwitchInfo> records, std::initializer_list<int> ticked = {})
    {
        // Each state starts off, keeps the record's own value and has no third field, so only the
        // indices in ticked come out on.
        std::vector<SwitchState> states;
        for (const SwitchInfo& r : records)
            states.push_back({false, r.value, std::nullopt});
        // Each index in ticked must be below records.size(), because states is indexed without a
        // check.
        for (int i : ticked)
            states[static_cast<size_t>(i)].on = true;
        // The records are replaced first so that loadStates then applies the states to the new
        // table, one state per record in order.
        state->doc.switches.reset(std::move(records));
        state->doc.switches.loadStates(states);
    }
    const SwitchInfo& rec(int i) { return state->doc.switches[i]; }
    bool ticked(int i) { return state->doc.switches.check(i); }

    TestState state;
    SwitchCommands commands{state->doc};
};

TEST_F(SwitchCommandsTest, RestoreSetsEveryKindFromTheDefinitionFile)
{
    // Names the positions of the records loaded below, so that the expectations read by role
    // rather than by bare index.
    enum {
        Restored,
        CapitalOn,
        OnByDefault,
        Bits,
        Text,
        MissingNumber,
        MissingBits,
        MissingText
    };
    // The last three switches are the ones the test expects the defaults file to lack. They start
    // ticked with non-zero values so that their drop to off and zero shows.
    load({sw("restored", KindNumber, 9), sw("capitalon", KindOnOff, 5), sw("onbydefault", KindOnOff, 5),
             sw("planecrashcontrol", KindBits, 1), sw("textswitch", KindText, 0, "old.cfg"), sw("gone", KindNumber, 9),
             sw("gonebits", KindBits, 6), sw("gonetext", KindText, 0, "kept?")},
        {CapitalOn, MissingNumber, MissingBits, MissingText});

    commands.restoreDefaultSettings();

    struct Expect {
        int index;
        bool ticked;
        qint32 value;
        const char* text;
    };
    // A switch the defaults file lacks ends off, with value 0 and empty text, whatever its kind.
    // MissingText loses its "kept?".
    const Expect expected[] = {
        {Restored, true, 3, ""},
        {CapitalOn, false, 5, ""}, // "On" is not "on"; an on/off switch keeps its value
        {OnByDefault, true, 5, ""},
        {Bits, true, 12, ""}, // the name is matched whatever its letter case
        {Text, true, 0, "hello.cfg"},
        {MissingNumber, false, 0, ""},
        {MissingBits, false, 0, ""},
        {MissingText, false, 0, ""},
    };
    for (const Expect& e : expected) {
        // Tags each failure with the switch name, so a bad row can be found in the loop.
        SCOPED_TRACE(rec(e.index).name.toStdString());
        EXPECT_EQ(ticked(e.index), e.ticked);
        EXPECT_EQ(rec(e.index).value, e.value);
        EXPECT_EQ(rec(e.index).text.toStdString(), e.text);
    }
    EXPECT_TRUE(state->doc.isModified());
}

TEST_F(SwitchCommandsTest, RestoreWithoutTheDefinitionFileSwitchesEverythingOffWithValueZero)
{
    // Points the definition file at a name in the temporary folder where the test writes no file,
    // so the restore has no defaults to read.
    state->doc.switchFilePath = state->folders.temp + QStringLiteral("switches.xml");
    load({sw("restored", KindNumber, 9), sw("planecrashcontrol", KindBits, 5), sw("onbydefault", KindOnOff, 5)},
        {0, 1, 2});

    commands.restoreDefaultSettings();

    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(ticked(i)) << i;
    EXPECT_EQ(rec(0).value, 0);
    EXPECT_EQ(rec(1).value, 0);
    // All three end unticked. The number and bit switches drop to 0, while the on/off switch keeps
    // its 5.
    EXPECT_EQ(rec(2).value, 5);
}

TEST_F(SwitchCommandsTest, ResetClearsEveryBoxAndValueButLeavesTexts)
{
    load({sw("restored", KindNumber, 9), sw("textswitch", KindText, 4, "mine.cfg"), sw("onbydefault", KindOnOff, 2)},
        {0, 1});

    commands.resetSwitches();

    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ticked(i)) << i;
        // Reset writes -1 as the value of every switch, whatever its kind.
        EXPECT_EQ(rec(i).value, -1) << i;
    }
    EXPECT_EQ(rec(1).text, QStringLiteral("mine.cfg"));
    EXPECT_TRUE(state->doc.isModified());
}

TEST_F(SwitchCommandsTest, ResetOfSwitchesAlreadyOffIsNoChange)
{
    // The switch loads unticked with value 9. It reads -1 after the reset, yet this is not counted
    // as a modification.
    load({sw("restored", KindNumber, 9)});
    commands.resetSwitches();
    EXPECT_EQ(rec(0).value, -1);
    EXPECT_FALSE(state->doc.isModified());
}

TEST_F(SwitchCommandsTest, UseDefaultSetsOneSwitchAndCountsAsAChange)
{
    struct Case {
        SwitchInfo record;
        bool ticked;
        qint32 value;
        const char* text;
        // The value useDefaultSetting must return. It is true here for the number and text
        // switches and false for the on/off and bit switches.
        bool refreshPanel;
    };
    const Case cases[] = {
        {sw("onbydefault", KindOnOff, -1), true, 7, "", false}, // an on/off switch takes `default` too
        {sw("restored", KindNumber, 9), true, 3, "", true},
        {sw("offrange", KindNumber, 9), false, 4, "", true},
        {sw("PLANECRASHCONTROL", KindBits, 1), true, 12, "", false},
        {sw("textswitch", KindText, 6, "old.cfg"), true, 6, "hello.cfg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.name.toStdString());
        // Each case loads a fresh table with a ticked neighbour at index 0, which checks that only
        // switch 1 is touched.
        load({sw("other", KindNumber, 1), c.record}, {0});
        // Clears any flag left by loading or by the previous case, so the check below sees only
        // what useDefaultSetting did.
        state->doc.setModified(false);

        EXPECT_EQ(commands.useDefaultSetting(1), c.refreshPanel);

        EXPECT_EQ(ticked(1), c.ticked);
        EXPECT_EQ(rec(1).value, c.value);
        EXPECT_EQ(rec(1).text.toStdString(), c.text);
        EXPECT_TRUE(ticked(0));
        EXPECT_EQ(rec(0).value, 1);
        // Quitting right after it must not lose the change without a question.
        EXPECT_TRUE(state->doc.isModified());
    }
}

} // namespace

/*
 * Tests SwitchTable, which holds switch records with their loaded states, corrects values that lie
 * outside their ranges, and emits edited when the configuration changes. Each test calls reset
 * with the records and then loadStates with one state per record, before clamping or editing;
 * record() builds a SwitchInfo with only a name, a kind and a range. The checks keep apart what
 * reading a file does, which emits nothing, from the user's edits and the range corrections, which
 * do emit edited.
 */
#include "catalogue/switch_table.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace veriz;

namespace {

// min and max default to 0, which the on/off and text records keep.
SwitchInfo record(const char* name, quint8 kind, double min = 0, double max = 0)
{
    SwitchInfo s;
    s.name = QString::fromLatin1(name);
    s.kind = kind;
    s.minValue = min;
    s.maxValue = max;
    return s;
}

} // namespace

// Only number and bit-mask switches that are on get clamped, and "moresteam" keeps 23 above its 0
// to 5 range, so the rule depends on the name as well as the kind. On/off and text switches keep
// their numbers as read.
TEST(SwitchTable, ClampsOnlySwitchesThatHaveARangeToRespect)
{
    struct Case {
        const char* title;
        SwitchInfo sw;
        SwitchState read;
        qint32 value;
        bool corrected;
    } cases[] = {
        {"number above its range", record("multihead", KindNumber, 0, 100), {true, 300, {}}, 100, true},
        {"number below its range", record("servint", KindNumber, 10, 20), {true, 3, {}}, 10, true},
        {"number in its range", record("servint", KindNumber, 0, 255), {true, 255, {}}, 255, false},
        {"number switched off", record("servint", KindNumber, 0, 255), {false, 300, {}}, 300, false},
        {"moresteam's two digits", record("moresteam", KindNumber, 0, 5), {true, 23, {}}, 23, false},
        {"bit mask above its highest mask", record("disasters", KindBits, 0, 7), {true, 12, {}}, 7, true},
        {"bit mask zero", record("disasters", KindBits, 0, 7), {true, 0, {}}, 0, false},
        {"on/off switch with a number", record("morenews", KindOnOff), {true, 1, {}}, 1, false},
        {"text switch with a number", record("newgrfcfg", KindText), {true, 2, QStringLiteral("2.cfg")}, 2, false},
        {"text kept from a range beyond 32 bits", record("curves", KindText), {true, 3320, QStringLiteral("3320")},
            3320, false},
    };
    for (const Case& c : cases) {
        // A fresh table and spy per case, so each count belongs to that case alone.
        SwitchTable table;
        table.reset({c.sw});
        table.loadStates({c.read});
        QSignalSpy edited(&table, &SwitchTable::edited);
        // One RangeCorrection for each clamped record, carrying the value as read so a warning can
        // show it.
        const std::vector<RangeCorrection> corrected = table.clampToRanges();
        EXPECT_EQ(table[0].value, c.value) << c.title;
        EXPECT_EQ(table[0].corrected, c.corrected) << c.title;
        ASSERT_EQ(corrected.size(), c.corrected ? 1u : 0u) << c.title;
        if (c.corrected) {
            EXPECT_EQ(corrected.front().before, c.read.value) << "the value before, for the warning: " << c.title;
        }
        EXPECT_EQ(edited.count(), c.corrected ? 1 : 0) << "a correction is a change of the configuration: " << c.title;
    }
}

TEST(SwitchTable, TheUsersChangesAreEditsAndReadingIsNot)
{
    SwitchTable table;
    table.reset({record("ships", KindOnOff), record("multihead", KindNumber, 0, 100), record("newgrfcfg", KindText)});
    QSignalSpy edited(&table, &SwitchTable::edited);

    // Loading states, clearing them and hiding a row only reflect the file and must not mark the
    // configuration as edited.
    table.loadStates({{true, -1, {}}, {true, 40, {}}, {true, 0, QStringLiteral("a.cfg")}});
    table.clearStates();
    table.hide(0);
    EXPECT_EQ(edited.count(), 0) << "reading a file changes nothing of the user's";

    // Of these five calls only three change anything, since each repeat sets what is already
    // there.
    table.setCheck(1, true);
    table.setCheck(1, true);
    table.setValue(1, 50);
    table.setValue(1, 50);
    table.setText(2, QStringLiteral("b.cfg"));
    EXPECT_EQ(edited.count(), 3) << "only what really changes counts";
    EXPECT_EQ(table[1].value, 50);
    EXPECT_EQ(table[2].text, QStringLiteral("b.cfg"));

    edited.clear();
    // Starting an editor with a value is not a change until the user commits one.
    table.startEditingWith(1, 0);
    EXPECT_EQ(edited.count(), 0) << "the value an editor starts from is no change";
    // switchAllOff returns whether anything was on; the second call finds nothing to switch and
    // emits nothing.
    EXPECT_TRUE(table.switchAllOff());
    EXPECT_EQ(edited.count(), 1);
    EXPECT_FALSE(table.switchAllOff()) << "nothing was on any more";
    EXPECT_EQ(edited.count(), 1);
}

TEST(SwitchTable, AValueTheUserSetsReplacesACorrectedOne)
{
    SwitchTable table;
    table.reset({record("multihead", KindNumber, 0, 100)});
    table.loadStates({{true, 300, {}}});
    table.clampToRanges();
    ASSERT_TRUE(table[0].corrected);
    QSignalSpy edited(&table, &SwitchTable::edited);
    // The value equals the clamped one, yet it still counts as an edit, because the corrected mark
    // is cleared and the value becomes the user's.
    table.setValue(0, 100);
    EXPECT_FALSE(table[0].corrected) << "the same value, now the user's own";
    EXPECT_EQ(edited.count(), 1);
}

/*
 * Checks readSwitchBits, which lists the bits of a bit switch from a definition file, and the
 * helpers that map a value to selected rows and back. readSwitchBits returns parallel items and
 * names lists plus problems. Gaps become reserved rows so that row k stays bit k, and faulty bits
 * are left out and listed in problems. chooseBits and bitEditorResult agree on masks, with 0 and
 * -1 handled as special values.
 */
#include "editing/switch_bits.h"

#include "catalogue/definition_lookup.h"
#include "support/test_files.h"
#include "support/test_state.h"

#include <gtest/gtest.h>
#include <limits>

using namespace veriz;
using namespace veriz::test;

namespace {

// Builds an expected list from UTF-8 literals.
QStringList texts(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* s : list)
        out << QString::fromUtf8(s);
    return out;
}

class ReadSwitchBitsTest : public ::testing::Test {
protected:
    // Points the document at a defs fixture and reads one switch's bits through the shared
    // DefinitionLookup.
    SwitchBits read(const char* fixture, const char* name)
    {
        state->doc.switchFilePath = fixturePath(QStringLiteral("defs/") + QString::fromLatin1(fixture));
        return readSwitchBits(lookup, state->doc.switchFilePath, state->lang, QString::fromLatin1(name));
    }

    TestState state;
    DefinitionLookup lookup;
};

TEST_F(ReadSwitchBitsTest, GapBetweenBitsIsAReservedItemAndNameCaseDoesNotMatter)
{
    // The file writes "PlaneCrashControl".
    const SwitchBits bits = read("defaults.xml", "planecrashcontrol");
    EXPECT_EQ(bits.items,
        texts({"Bit 0: normal disasters.", "Bit 1: broken-down planes.", "[reserved bit, do not use]",
            "Bit 3: jets on small airports."}));
    EXPECT_EQ(bits.names, texts({"normaldisaster", "brokendown", "[reserved bit, do not use]", "jetonsmallairport"}));
    EXPECT_TRUE(bits.problems.isEmpty());
}

// The second bit has no description, so its item is a placeholder numbered from one: bit 1 shows
// as "2".
TEST_F(ReadSwitchBitsTest, BitWithoutDescriptionKeepsThePlaceholderCountingFromOne)
{
    const SwitchBits bits = read("defaults.xml", "zerodefault");
    EXPECT_EQ(bits.items, texts({"First.", "2 [switch details not available]"}));
    EXPECT_EQ(bits.names, texts({"first", "second"}));
}

TEST_F(ReadSwitchBitsTest, NothingWhenTheSwitchOrTheFileIsMissing)
{
    // A missing switch, a missing file and an unparsable file all give empty lists.
    EXPECT_TRUE(read("defaults.xml", "nosuchswitch").items.isEmpty());
    EXPECT_TRUE(read("no-such-file.xml", "planecrashcontrol").items.isEmpty());
    EXPECT_TRUE(read("broken.xml", "planecrashcontrol").items.isEmpty());
}

// Bits that go back, repeat or lie beyond 31 would have the gap filling run
// on for ever; they are left out, each named once.
TEST_F(ReadSwitchBitsTest, BitsOutOfOrderOrTooHighAreLeftOutAndNamed)
{
    struct Case {
        const char* name;
        QStringList names;
        int problems;
    };
    const QString reserved = QStringLiteral("[reserved bit, do not use]");
    // Each case loses only the faulty bit. A backwards bit is dropped, yet bit 1 still gets a
    // reserved row before two. A repeated bit is dropped. A bit above 31 is dropped, leaving only
    // zero. Each case reports exactly one problem.
    const Case cases[] = {
        {"backwards", {QStringLiteral("zero"), reserved, QStringLiteral("two")}, 1},
        {"repeated", {QStringLiteral("zero"), QStringLiteral("one"), reserved, QStringLiteral("three")}, 1},
        {"toohigh", {QStringLiteral("zero")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SwitchBits bits = read("bit_faults.xml", c.name);
        EXPECT_EQ(bits.names, c.names);
        EXPECT_EQ(bits.items.size(), c.names.size());
        EXPECT_EQ(bits.problems.size(), c.problems);
    }
    // Bit 31 is the highest allowed bit, so this switch gives 32 rows and no problem.
    const SwitchBits top = read("bit_faults.xml", "sound");
    EXPECT_EQ(top.names.size(), 32);
    EXPECT_EQ(top.names.last(), QStringLiteral("top"));
    EXPECT_TRUE(top.problems.isEmpty());
}

TEST(ChooseBitsTest, ValueSelectsItsBits)
{
    struct Case {
        qint32 value;
        int count;
        std::vector<bool> selected;
    };
    // 5 selects bits 0 and 2, and 12 selects bits 2 and 3. -1 selects nothing rather than every
    // bit.
    const Case cases[] = {
        {5, 4, {true, false, true, false}},
        {12, 4, {false, false, true, true}},
        {-1, 3, {false, false, false}},
        {1, 1, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const BitChoice choice = chooseBits(c.value, c.count);
        EXPECT_FALSE(choice.zero);
        EXPECT_EQ(choice.selected, c.selected);
    }
}

TEST(ChooseBitsTest, ZeroTicksValueZeroAndTheTopBitIsPartOfTheMask)
{
    EXPECT_TRUE(chooseBits(0, 4).zero);

    // The smallest qint32 has only bit 31 set, so a negative value other than -1 still selects by
    // its bits.
    const BitChoice top = chooseBits(std::numeric_limits<qint32>::min(), 32);
    ASSERT_EQ(top.selected.size(), 32u);
    EXPECT_TRUE(top.selected[31]);
    EXPECT_EQ(std::count(top.selected.begin(), top.selected.end(), true), 1);
}

TEST(BitEditorResultTest, MaskZeroOrOff)
{
    struct Case {
        const char* what;
        int count;
        bool zero;
        std::vector<bool> selected;
        qint32 result;
    };
    std::vector<bool> top(32, false);
    top[31] = true;
    // With no bits listed the result is off even when value 0 is ticked. Otherwise a ticked value
    // 0 outranks the selection, an empty selection is off, and bit 31 alone gives the smallest
    // qint32.
    const Case cases[] = {
        {"no bits listed", 0, false, {}, -1},
        {"no bits listed, value 0 ticked", 0, true, {}, -1},
        {"value 0 ticked", 3, true, {true, false, true}, 0},
        {"nothing selected", 3, false, {false, false, false}, -1},
        {"bits 0 and 2", 3, false, {true, false, true}, 5},
        {"bits 2 and 3", 4, false, {false, false, true, true}, 12},
        {"bit 31", 32, false, top, std::numeric_limits<qint32>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bitEditorResult(c.count, c.zero, c.selected), c.result);
    }
}

} // namespace

/*
 * Tests four rules applied to switch definitions: whether a name is one of the built-in ones,
 * which page a category name maps to, how a description becomes a caption, and how a list of bit
 * definitions becomes the bit names text with its highest value and a list of problems. Each test
 * runs a table of inputs through one free function and compares the result, so a new case is one
 * more row.
 */
#include "catalogue/bit_names.h"
#include "catalogue/built_in_names.h"
#include "catalogue/switch_caption.h"
#include "catalogue/switch_category.h"

#include "i18n/text_table.h"

#include <gtest/gtest.h>

namespace veriz {
namespace {

TEST(BuiltInNames, KnowsEveryBuiltInNameAndOnlyThoseAsWritten)
{
    int known = 0;
    // Walks ids 750 to 863 of the built-in text table, skipping empty entries; more than 100 must
    // be found, so a broken table cannot pass by being empty.
    for (int id = 750; id <= 863; ++id) {
        const QString name = TextTable::builtIn().text(id);
        if (name.isEmpty())
            continue;
        EXPECT_TRUE(isBuiltInName(name)) << name.toStdString();
        ++known;
    }
    EXPECT_GT(known, 100);
    // The match is exact: upper case, a longer name, a shorter one and the empty string are all
    // refused.
    for (const char* other : {"", "TRAINS", "trainsx", "train", "x"})
        EXPECT_FALSE(isBuiltInName(QString::fromLatin1(other))) << other;
}

// Matching ignores letter case, and two spellings each of infrastructure and houses/towns reach
// page 3; anything else, the empty name and "houses / towns" with blanks included, falls to page
// 5.
TEST(SwitchCategory, MapsCategoryNamesToPages)
{
    const struct {
        const char* name;
        quint8 page;
    } cases[] = {
        {"interface", 1},
        {"Basic", 1},
        {"VEHICLES", 2},
        {"infrastructure", 3},
        {"infraestructure", 3},
        {"Terrain", 3},
        {"houses/towns", 3},
        {"HousesTowns", 3},
        {"difficulty", 4},
        {"other", 5},
        {"trains", 5},
        {"", 5},
        {"houses / towns", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(categoryPage(QString::fromUtf8(c.name)), c.page) << c.name;
}

// The placeholder is removed only as written with one blank, the text is cut after the first full
// stop, and the first letter is upper-cased. "1.5 times" gives "1." because the stop inside the
// number ends the sentence.
TEST(SwitchCaption, KeepsFirstSentenceWithoutNamePlaceholder)
{
    const struct {
        const char* desc;
        const char* caption;
    } cases[] = {
        {"`%s' (%s) Enables more trains. Needs a new game.", "Enables more trains."},
        {"`%s' (%s) more news", "More news"},
        {"Planes fly `%s' (%s) %ld times faster. Really.", "Planes fly %ld times faster."},
        {"`%s' (%s) `%s' (%s) twice", "Twice"},
        {"`%s'(%s) not quite the placeholder", "`%s'(%s) not quite the placeholder"},
        {"Speed is %ld%% of the engine", "Speed is %ld%% of the engine"},
        {"1.5 times", "1."},
        {"`%s' (%s) ", ""},
        {"", ""},
        {"\xc3\xa9t\xc3\xa9 chaud", "\xc3\x89t\xc3\xa9 chaud"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(captionFromDescription(c.desc).toStdString(), c.caption) << c.desc;
}

// text nullptr leaves the text unchecked; problem says whether any problem must be listed.
struct BitCase {
    const char* title;
    std::vector<std::pair<int, const char*>> bits;
    const char* text;
    double maxValue;
    bool problem;
};

TEST(BitNames, FillsGapsAndLeavesOutBitsThatCannotBeUsed)
{
    // maxValue is two to the power one past the highest kept bit, less one: "gap" keeps bit 3,
    // giving 15. Bits that go back, repeat, lie above 31 or are negative are dropped and reported;
    // "goes back" keeps 0 and 2, so bit 1 becomes a reserved slot and the maximum is 7.
    const BitCase cases[] = {
        {"gap", {{0, "a"}, {1, "b"}, {3, "d"}}, "a|b|reserved-bit-2|d|", 15, false},
        {"starts late", {{2, "c"}}, "reserved-bit-0|reserved-bit-1|c|", 7, false},
        {"up to bit 7", {{0, "a"}, {7, "h"}},
            "a|reserved-bit-1|reserved-bit-2|reserved-bit-3|reserved-bit-4|reserved-bit-5|reserved-bit-6|h|", 255,
            false},
        {"bit 31", {{31, "top"}}, nullptr, 4294967295.0, false},
        {"goes back", {{0, "a"}, {2, "c"}, {1, "b"}}, "a|reserved-bit-1|c|", 7, true},
        {"repeats", {{0, "a"}, {0, "again"}, {1, "b"}}, "a|b|", 3, true},
        {"far above 31", {{0, "a"}, {4000, "far"}}, "a|", 1, true},
        {"32", {{32, "over"}}, "", 0, true},
        {"negative", {{-1, "minus"}, {0, "a"}}, "a|", 1, true},
        {"none", {}, "", 0, true},
    };
    for (const BitCase& c : cases) {
        // The numbers are all stored before any view is taken, so the views into them stay valid
        // while buildBitNames runs.
        std::vector<QByteArray> numbers;
        for (const auto& bit : c.bits)
            numbers.push_back(QByteArray::number(bit.first));
        std::vector<BitDefinition> bits;
        for (size_t i = 0; i < c.bits.size(); ++i)
            bits.push_back({QByteArrayView(numbers[i]), QByteArrayView(c.bits[i].second)});
        const BitNames out = buildBitNames(bits);
        if (c.text) {
            EXPECT_EQ(out.text.toStdString(), c.text) << c.title;
        }
        EXPECT_EQ(out.maxValue, c.maxValue) << c.title;
        EXPECT_EQ(!out.problems.isEmpty(), c.problem) << c.title;
    }
}

// Bit 0 without a name leaves an empty slot before "b", the name without a number is dropped, and
// each gives one problem.
TEST(BitNames, ReportsBitsWithoutNumberOrName)
{
    const BitNames out = buildBitNames({{QByteArrayView("0"), std::nullopt}, {std::nullopt, QByteArrayView("lost")},
        {QByteArrayView("1"), QByteArrayView("b")}});
    EXPECT_EQ(out.text.toStdString(), "|b|");
    EXPECT_EQ(out.maxValue, 3);
    EXPECT_EQ(out.problems.size(), 2);
}

} // namespace
} // namespace veriz

#include "catalogue/name_order.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>

namespace veriz {
namespace {

struct CompareCase {
    const char* a;
    const char* b;
    int expected;
};

class CompareNamesTest : public ::testing::TestWithParam<CompareCase> { };

TEST_P(CompareNamesTest, OrdersByUpperCasedCharacterCodes)
{
    const CompareCase c = GetParam();
    EXPECT_EQ(compareNames(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected) << c.a << " / " << c.b;
}

INSTANTIATE_TEST_SUITE_P(Cases, CompareNamesTest,
    ::testing::Values(CompareCase{"alpha", "beta", 1}, CompareCase{"beta", "alpha", 2},
        CompareCase{"trains", "TRAINS", 0}, CompareCase{"", "", 0}, CompareCase{"", "a", 1},
        CompareCase{"town", "towngrowthlimit", 1}, // a prefix first
        CompareCase{"towngrowthlimit", "town", 2}, CompareCase{"signal1waittime", "signal2waittime", 1},
        CompareCase{"a_b", "aZ", 2}, // "_" (95) after "Z" (90) once upper-cased
        CompareCase{"a_b", "A[", 2}, // "[" is 91
        CompareCase{"\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89", 0}));

std::vector<SwitchInfo> tableOf(const QStringList& names)
{
    std::vector<SwitchInfo> t;
    for (int i = 0; i < names.size(); ++i) {
        SwitchInfo r;
        r.name = names[i];
        r.value = i; // tells records of equal names apart
        t.push_back(r);
    }
    return t;
}

std::vector<std::pair<QString, qint32>> orderOf(const std::vector<SwitchInfo>& t)
{
    std::vector<std::pair<QString, qint32>> out;
    for (const SwitchInfo& r : t)
        out.emplace_back(r.name, r.value);
    return out;
}

TEST(SortSwitches, NeverSwapsEqualNamesDirectly)
{
    // The exchange sort is not stable: "b" and "B" end up reversed through
    // their swaps with "a", which a stable sort would not do.
    std::vector<SwitchInfo> t = tableOf({QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a")});
    sortSwitches(t);
    EXPECT_EQ(orderOf(t),
        (std::vector<std::pair<QString, qint32>>{
            {QStringLiteral("a"), 2}, {QStringLiteral("B"), 1}, {QStringLiteral("b"), 0}}));

    std::vector<SwitchInfo> quick = tableOf({QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a")});
    sortSwitchesQuick(quick);
    EXPECT_EQ(orderOf(quick), orderOf(t));
}

// Random names: a fixed start and a random tail over a small alphabet, so
// that prefixes and names differing only in letter case come up often.
struct NameShape {
    const char* start; // UTF-8
    const char* alphabet; // UTF-8
    int longestTail;
};

QStringList randomNames(std::mt19937& rng, int count, bool allowEqual, const NameShape& shape)
{
    const QString start = QString::fromUtf8(shape.start);
    const QString alphabet = QString::fromUtf8(shape.alphabet);
    std::uniform_int_distribution<int> length(0, shape.longestTail);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    QStringList names;
    QStringList keys;
    while (names.size() < count) {
        QString n = start;
        const int len = length(rng);
        for (int i = 0; i < len; ++i)
            n += alphabet.at(pick(rng));
        if (!allowEqual && keys.contains(n.toUpper()))
            continue;
        keys << n.toUpper();
        names << n;
    }
    return names;
}

TEST(SortSwitches, QuickOrderIsTheExchangeOrder)
{
    // Short names; names around sixteen characters, where the quick sort's
    // first comparison of ASCII names ends; and names with letters beyond
    // ASCII, compared eight characters at first.
    const NameShape shapes[] = {
        {"", "abAB_1", 4},
        {"station_windows", "abAB_1", 5},
        {"", "a\xC3\xA9\xC3\x89\xC3\x9F\xC3\xBF", 4},
        {"s\xC3\xA9ries_", "abAB", 9},
    };
    std::mt19937 rng(20240611);
    for (const NameShape& shape : shapes) {
        for (bool allowEqual : {false, true}) {
            for (int trial = 0; trial < 310; ++trial) {
                // A few long tables, sorted in several passes.
                const int count = trial >= 300 ? 300 : allowEqual ? 2 + trial % 40 : 2 + trial % 20;
                const QStringList names = randomNames(rng, count, allowEqual, shape);
                std::vector<SwitchInfo> exchange = tableOf(names);
                std::vector<SwitchInfo> quick = tableOf(names);
                sortSwitches(exchange);
                sortSwitchesQuick(quick);
                ASSERT_EQ(orderOf(quick), orderOf(exchange)) << names.join(u',').toStdString();
            }
        }
    }
}

} // namespace
} // namespace veriz

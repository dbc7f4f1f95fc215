/*
 * Checks three conversions of text to a number, each case pairing a text with the value it must
 * give. leadingNumber reads whatever number leads the text and gives 0 when none does.
 * clampedSwitchValue rounds that number and keeps it within the 32-bit signed range.
 * strictWholeNumber succeeds only when the whole text, spaces around it aside, is a number within
 * the given bounds.
 */
#include "platform/number_rule.h"

#include <gtest/gtest.h>

using namespace veriz;

TEST(NumberRule, ReadsTheLeadingNumberOfATable)
{
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"42", 42},
        {"  42", 42},
        {"4 2", 42},
        {"-17", -17},
        {"+5", 5},
        {"1.5", 1.5},
        {".5", 0.5},
        {"2e3", 2000},
        {"2D2", 200},
        {"&H10", 16},
        {"&h1f", 31},
        {"&O17", 15},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"=35", 0},
        {"3000000000", 3000000000.0},
        {"1e", 1},
        {"&H", 0},
    };
    // Spaces between digits are skipped, so "4 2" gives 42. An exponent with no digits is left
    // out, so "1e" gives 1. A prefix with no digits after it gives 0, as "&H" does.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(NumberRule, ClampsAndRoundsSwitchValues)
{
    struct Case {
        const char* text;
        qint32 expected;
    } cases[] = {
        {"3000000000", 2147483647},
        {"-3000000000", -2147483646},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"0.4999", 0},
        {"on", 0},
        {"2147483647", 2147483647},
    };
    // Halves go to the even neighbour: "2.5" gives 2, "3.5" gives 4 and "-2.5" gives -2.
    for (const Case& c : cases)
        EXPECT_EQ(clampedSwitchValue(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(NumberRule, StrictConversionRejectsWhatIsNoWholeNumberInRange)
{
    EXPECT_EQ(strictWholeNumber(QStringLiteral(" 7 "), 0, 255), 7);
    EXPECT_EQ(strictWholeNumber(QStringLiteral("&HFF"), 0, 255), 255);
    EXPECT_EQ(strictWholeNumber(QStringLiteral("2.5"), 0, 255), 2);
    EXPECT_FALSE(strictWholeNumber(QStringLiteral("256"), 0, 255));
    EXPECT_FALSE(strictWholeNumber(QStringLiteral("-1"), 0, 255));
    EXPECT_FALSE(strictWholeNumber(QStringLiteral("abc"), 0, 255));
    EXPECT_FALSE(strictWholeNumber(QStringLiteral("12abc"), 0, 255));
    EXPECT_FALSE(strictWholeNumber(QStringLiteral(""), 0, 255));
}

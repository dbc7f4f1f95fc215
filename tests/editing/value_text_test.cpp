/*
 * Tests the plain functions behind the value panel. They turn a switch value into label text for
 * each format, write day and second counts in words, convert between stored values and slider
 * positions and ranges, pack moresteam's two digits into one value, and filter and pad
 * vehicle-digit text. Every call that needs wording takes the built-in English texts from
 * english().
 */
#include "editing/value_text.h"

#include "i18n/language.h"

#include <gtest/gtest.h>

using namespace veriz;

namespace {

// Built once on first use by a function-local static and shared by all tests.
const LanguageState& english()
{
    static const LanguageState lang = [] {
        LanguageState l;
        loadLanguageTexts(l, TextTable::builtIn());
        return l;
    }();
    return lang;
}

// upper is the slider's upper end, used for shares; value is the stored value, which format 3
// prints as "640x480" from 640.
struct LabelCase {
    quint8 format;
    int position;
    const char* expected; // nullptr: the label keeps its text
    int upper = 255;
    const char* unitText = "";
    qint32 value = 0;
};

class ValueLabelTextTest : public ::testing::TestWithParam<LabelCase> { };

TEST_P(ValueLabelTextTest, ShowsTheValueInWords)
{
    const LabelCase& c = GetParam();
    SwitchInfo record;
    record.format = c.format;
    record.text = QString::fromUtf8(c.unitText);
    record.value = c.value;
    // An empty result means the label keeps whatever text it already shows.
    const auto text = valueLabelText(record, c.position, c.upper, english());
    if (c.expected == nullptr) {
        EXPECT_FALSE(text.has_value()) << text->toStdString();
    } else {
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->toStdString(), c.expected);
    }
}

// The cases walk through each format. 75 seconds reads "1 minute, 15 seconds", while 40000 seconds
// gets no text. Format 5 multiplies by 8, so position 80 gives "640 pixels". Format 6 gives a
// share of the upper end: 50 of 200 is 25% and 1 of 3 is 33%. Format 8 says before, at or after.
// In format 9 each # in the unit text is replaced by the value, and an empty unit gives empty
// text.
INSTANTIATE_TEST_SUITE_P(EveryFormat, ValueLabelTextTest,
    ::testing::Values(LabelCase{0, 42, "42"}, LabelCase{0, -7, "-7"}, LabelCase{1, 75, "every 1 minute, 15 seconds"},
        LabelCase{1, 40000, nullptr}, // beyond a 16-bit second count
        LabelCase{2, 400, "every 1 year, 1 month, 5 days"}, LabelCase{2, 0, "every "},
        LabelCase{3, 4, "640x480", 8, "", 640}, LabelCase{3, 8, "1280x960", 8, "", 1280},
        LabelCase{4, 2, "length: 2", 5}, LabelCase{5, 80, "640 pixels", 256}, LabelCase{6, 50, "25%", 200},
        LabelCase{6, 1, "33%", 3}, LabelCase{6, 5, nullptr, 0}, // a slider without upper end has no share
        LabelCase{7, 2, "1700 vehicles"}, LabelCase{8, -3, "3 months before age limit"},
        LabelCase{8, 5, "5 months after age limit"}, LabelCase{8, 0, "at age limit"},
        LabelCase{9, 80, "80 km/h", 255, "# km/h"}, LabelCase{9, 1950, "year 1950", 2090, "year #"},
        LabelCase{9, 3, "3x3", 255, "#x#"}, LabelCase{9, 3, "", 255, ""}, LabelCase{10, 120, "2 minutes, 0 seconds"},
        LabelCase{11, 1, "Maglev > Monorail"}, LabelCase{11, 2, "Monorail > Maglev"},
        LabelCase{11, 3, "Keep separate maglev and monorail"}, LabelCase{11, 0, nullptr},
        LabelCase{13, 255, "Wait indefinitely"}, LabelCase{13, 7, "Wait 7 days before turning around"},
        LabelCase{16, 1, nullptr}, LabelCase{17, 1, nullptr}));

// Three rules name a few values; any other value, as a file or a wide slider
// may give, is shown as its number rather than as an unrelated text.
INSTANTIATE_TEST_SUITE_P(NamedValues, ValueLabelTextTest,
    ::testing::Values(LabelCase{12, -1, "-1"}, LabelCase{12, 0, "ZRV original mode"},
        LabelCase{12, 1, "ZRV extended mode"}, LabelCase{12, 2, "Custom values"}, LabelCase{12, 3, "3"},
        LabelCase{12, 400, "400"}, LabelCase{14, -1, "-1"}, LabelCase{14, 0, "0"},
        LabelCase{14, 1, "Breakdown train and destroy vehicle"}, LabelCase{14, 2, "Disable collision"},
        LabelCase{14, 3, "3"}, LabelCase{15, -1, "-1"},
        LabelCase{15, 0, "All roads lose their owner after a period of time"},
        LabelCase{15, 1, "Roads near towns are taken by them after a period of time"},
        LabelCase{15, 2, "Roads are taken over instantly"}, LabelCase{15, 3, "3"}));

TEST(ValueLabelText, MoreSteamFrequencyHasItsOwnLabel)
{
    EXPECT_EQ(moreSteamFrequencyText(3).toStdString(), "frequency: 3");
}

TEST(FormatDays, BuildsYearMonthDayPartsAndLeavesOutZeros)
{
    // A month counts as 30 days and a year as 365. So 400 is 365 plus 30 plus 5, and 364 reads as
    // 12 months and 4 days rather than a year. Zero parts are left out, so 0 gives an empty
    // string.
    const std::pair<qint32, const char*> cases[] = {
        {0, ""},
        {1, "1 day"},
        {2, "2 days"},
        {29, "29 days"},
        {30, "1 month"},
        {31, "1 month, 1 day"},
        {60, "2 months"},
        {364, "12 months, 4 days"},
        {365, "1 year"},
        {366, "1 year, 1 day"},
        {395, "1 year, 1 month"},
        {400, "1 year, 1 month, 5 days"},
        {730, "2 years"},
    };
    for (const auto& [days, expected] : cases)
        EXPECT_EQ(formatDays(days, english()).toStdString(), expected) << days;
}

TEST(FormatSeconds, AlwaysWritesSecondsAndMinutesFromOneOn)
{
    // 32767 seconds is 546 times 60 plus 7. With truncating division, -60 gives -1 minutes, which
    // are not written, and 0 seconds. -5 gives 0 minutes and -5 seconds, so nothing is written.
    const std::pair<qint16, const char*> cases[] = {
        {0, "0 seconds"}, {1, "1 second"}, {59, "59 seconds"}, {60, "1 minute, 0 seconds"}, {61, "1 minute, 1 second"},
        {75, "1 minute, 15 seconds"}, {120, "2 minutes, 0 seconds"}, {32767, "546 minutes, 7 seconds"},
        {-60, "0 seconds"}, {-5, ""}, // a negative second part is not written
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(formatSeconds(seconds, english()).toStdString(), expected) << seconds;
}

TEST(SliderScaling, RangeDividesScaledEndsAndLiftsAZeroLowerEnd)
{
    struct Case {
        quint8 format;
        double low, high;
        SliderRange expected;
    };
    // Format 5 divides the ends by 8 and format 3 by 160, so 320 becomes 2 and 100 becomes 0,
    // which is lifted to 1. Formats 4, 9, 0 and 13 keep a zero or other lower end as it is.
    const Case cases[] = {
        {5, 0, 2048, {1, 256}},
        {5, 640, 2048, {80, 256}},
        {5, -16, 2048, {-16, 256}}, // only a lower end above 0 is divided
        {5, 4, 2048, {1, 256}}, // 4 \ 8 is 0, which becomes 1
        {3, 0, 1280, {1, 8}},
        {3, 320, 1300, {2, 8}},
        {3, 100, 1280, {1, 8}},
        {4, 0, 99, {0, 5}},
        {9, 0, 255, {0, 255}},
        {0, 2.5, 10.5, {2, 10}}, // ends are whole numbers, halves to even
        {13, 1, 255, {1, 255}},
    };
    for (const Case& c : cases) {
        const SliderRange r = sliderRangeFor(c.format, c.low, c.high);
        EXPECT_EQ(r.low, c.expected.low) << int(c.format) << " " << c.low;
        EXPECT_EQ(r.high, c.expected.high) << int(c.format) << " " << c.high;
    }
}

TEST(SliderScaling, ValueAndPositionConvertBothWays)
{
    struct Case {
        quint8 format;
        int position;
        qint32 value;
    };
    // Position times 8 or 160 gives the value back; formats 9 and 0 map one to one.
    const Case exact[] = {{5, 80, 640}, {5, 1, 8}, {3, 4, 640}, {3, 1, 160}, {9, 1950, 1950}, {0, -3, -3}};
    for (const Case& c : exact) {
        EXPECT_EQ(valueFromPosition(c.format, c.position), c.value) << int(c.format);
        EXPECT_EQ(positionFromValue(c.format, c.value), c.position) << int(c.format);
    }
    // Values between two slider steps fall back toward zero.
    const Case truncated[] = {{5, 80, 645}, {5, 0, 7}, {3, 4, 799}, {5, -1, -9}, {3, 0, -159}};
    for (const Case& c : truncated)
        EXPECT_EQ(positionFromValue(c.format, c.value), c.position) << int(c.format) << " " << c.value;
}

TEST(SliderScaling, NewUpperEndGoesFirstOnlyWhenTheNewLowerEndIsAboveTheOldUpperEnd)
{
    // The first argument is the old upper end and the second the new lower end. Equal values, such
    // as 10 and 10, still give false.
    EXPECT_FALSE(setUpperEndFirst(255, 1));
    EXPECT_FALSE(setUpperEndFirst(10, 10));
    EXPECT_TRUE(setUpperEndFirst(10, 11));
    EXPECT_TRUE(setUpperEndFirst(5, 1930));
}

TEST(MoreSteam, ValueIsLengthDigitThenFrequencyDigit)
{
    // The tens digit is the length and the units digit is the frequency.
    EXPECT_EQ(moreSteamLength(23), 2);
    EXPECT_EQ(moreSteamFrequency(23), 3);
    EXPECT_EQ(moreSteamValue(2, 5), 25);
    // A one-digit value is frequency only, so length 0 survives a round trip.
    EXPECT_EQ(moreSteamValue(0, 5), 5);
    EXPECT_EQ(moreSteamLength(5), 0);
    EXPECT_EQ(moreSteamFrequency(5), 5);
    EXPECT_EQ(moreSteamLength(0), 0);
    EXPECT_EQ(moreSteamFrequency(0), 0);
    // "Off" (-1) reads as length 0.
    EXPECT_EQ(moreSteamLength(-1), 0);
}

TEST(VehicleDigits, OnlyCurvesAndMountainsInExactCase)
{
    EXPECT_TRUE(hasVehicleDigits(QStringLiteral("curves")));
    EXPECT_TRUE(hasVehicleDigits(QStringLiteral("mountains")));
    EXPECT_FALSE(hasVehicleDigits(QStringLiteral("Curves")));
    EXPECT_FALSE(hasVehicleDigits(QStringLiteral("cdpath")));
}

TEST(VehicleDigits, KeysZeroToThreeAndBackspaceAreKept)
{
    // '\b' is Backspace, which must pass so that digits can be deleted.
    for (char c : {'0', '1', '2', '3', '\b'})
        EXPECT_TRUE(isVehicleDigitKey(QChar::fromLatin1(c))) << int(c);
    for (char c : {'4', '9', 'a', ' ', '-', '\r'})
        EXPECT_FALSE(isVehicleDigitKey(QChar::fromLatin1(c))) << int(c);
}

TEST(VehicleDigits, NumbersGetAtLeastFourDigits)
{
    // Numbers are trimmed and zero-padded to four digits, with a minus sign kept before the zeros.
    // Longer numbers, empty text and non-numbers come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"32", "0032"},
        {"0", "0000"},
        {"3320", "3320"},
        {"12345", "12345"},
        {"0032", "0032"},
        {" 7 ", "0007"},
        {"-5", "-0005"},
        {"", ""},
        {"abc", "abc"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(fourDigitText(QString::fromLatin1(text)).toStdString(), expected) << text;
}

} // namespace

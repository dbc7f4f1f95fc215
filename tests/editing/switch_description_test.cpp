/*
 * Checks shownDescription, which fills the printf-style codes of a switch caption for display.
 * Each %s takes the switch name. The number codes (%ld, %d, %u, %lu) take in turn the minimum, the
 * maximum and the given default, and any number code after those three becomes empty. %% becomes
 * %, while a lone or trailing % stays as written.
 */
#include "editing/switch_description.h"

#include <gtest/gtest.h>

using namespace veriz;

TEST(SwitchDescription, FillsTheFormatTextOfThePatchForDisplay)
{
    const struct {
        const char* caption;
        double min;
        double max;
        const char* defaultValue;
        const char* shown;
    } cases[] = {
        {"Uses the file %s as the list of new graphics files.", 0, 0, "",
            "Uses the file x as the list of new graphics files."},
        {"Sets the path of the game CD to %s", 0, 0, "", "Sets the path of the game CD to x"},
        {"Range %ld..%ld.  Default %ld.", 1, 5000, "500", "Range 1..5000.  Default 500."},
        {"Bridge speed is %ld%% of the fastest engine.", 0, 200, "90", "Bridge speed is 0% of the fastest engine."},
        {"Between %d and %u, %lu by default", -5, 5, "0", "Between -5 and 5, 0 by default"},
        {"Snow line (%ld\\xc2\\xb0) of %s", 1, 10, "4", "Snow line (1\\xc2\\xb0) of x"},
        {"100% sure, a % alone stays", 0, 0, "", "100% sure, a % alone stays"},
        {"More numbers %ld %ld %ld %ld than the range has", 1, 2, "3", "More numbers 1 2 3  than the range has"},
        {"Ends in %", 0, 0, "", "Ends in %"},
    };
    // The minimum and maximum are doubles but show as whole numbers, so 1 and 5000 print as 1 and
    // 5000.
    for (const auto& c : cases) {
        SwitchInfo s;
        s.name = QStringLiteral("x");
        s.caption = QString::fromUtf8(c.caption);
        s.minValue = c.min;
        s.maxValue = c.max;
        EXPECT_EQ(shownDescription(s, QString::fromLatin1(c.defaultValue)).toStdString(), c.shown) << c.caption;
    }
}

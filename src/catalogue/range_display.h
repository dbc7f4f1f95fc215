#pragma once

#include "switch_info.h"

namespace veriz {

struct LanguageState;

// Display codes of the value panel for number switches.
enum ValueFormat : quint8 {
    FormatPlain = 0,
    FormatUnitText = 9, // the number shown through the unit text, "#" standing for it
    FormatSpecial = 16,
};

// Gives a number switch its unit text and display code by its name (exact
// letter case); a switch the program has no rule for shows a plain number.
void applyRangeDisplay(SwitchInfo& record, const LanguageState& lang);

} // namespace veriz

/*
 * Clamps, after a file is read, the value of each ticked switch from index 0 to LastSwitch into
 * its MinValue..MaxValue range, skipping "moresteam", and shows one warning when anything changed.
 */
#include "switch_ranges.h"

#include "app/program_state.h"
#include "platform/prompts.h"
#include "platform/number_rule.h"

namespace veriz {

void CheckSwitchesRanges(ProgramState& state, Prompts& prompts)
{
    SwitchTable& switches = state.Switches;
    bool anyCorrected = false;
    for (int i = 0; i <= switches.LastSwitch(); ++i) {
        SwitchInfo& sw = switches[i];
        if (!switches.check(i) || sw.Name == QLatin1String("moresteam"))
            continue;
        // A value inside its range goes straight to the next switch without being marked; e.g.
        // Value 300 with MaxValue 255 becomes 255 and is marked Corrected.
        if (sw.Value > sw.MaxValue)
            sw.Value = roundedToInt32(sw.MaxValue);
        else if (sw.Value < sw.MinValue)
            sw.Value = roundedToInt32(sw.MinValue);
        else
            continue;
        sw.Corrected = true;
        anyCorrected = true;
        switches.touch(i);
    }
    if (!anyCorrected)
        return;
    state.SettingsModified = true;
    prompts.tell(state.UiText(444), state.UiText(84), Prompts::Icon::Exclamation);
}

} // namespace veriz

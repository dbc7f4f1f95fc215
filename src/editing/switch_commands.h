#pragma once

#include "catalogue/definition_lookup.h"

namespace veriz {

class MainView;
struct ProgramState;

// The commands that clear switches or return them to the defaults of the
// definition file: "Reset settings", "Restore default settings" and a
// switch's "Use default state/value". Owns the look-up of the defaults, which
// the bit editor and the switch pop-up menu share.
class SwitchCommands {
public:
    explicit SwitchCommands(ProgramState& state)
        : m_state(state)
    {
    }
    SwitchCommands(const SwitchCommands&) = delete;
    SwitchCommands& operator=(const SwitchCommands&) = delete;

    DefinitionLookup& lookup() { return m_lookup; }

    // `mnuResetSettings`: every switch off with value -1; texts stay. Counts
    // as a change when a switch was on.
    void ResetSwitches();

    // `mnuRestoreSettings`: every switch on or off by its `defstate`, values
    // of number and bit switches and texts of text switches from `default`.
    // The status line says so; the window repaints every 8th switch.
    void RestoreDefaultSettings(MainView& view);

    // `rmnuUseDefault`: switch `index` to its default state and value; not
    // counted as a change. True when the value panel shows this switch's
    // kind (number or text) and should show the new value.
    bool UseDefaultSetting(int index);

private:
    void setDefault(int index);

    ProgramState& m_state;
    DefinitionLookup m_lookup;
};

} // namespace veriz

#pragma once

#include "catalogue/definition_lookup.h"

namespace veriz {

class ConfigDocument;

// The commands that clear switches or return them to the defaults of the
// definition file: "Reset settings", "Restore default settings" and a
// switch's "Use default state/value". Owns the look-up of the defaults, which
// the bit editor and the switch pop-up menu share. Each change counts as a
// change of the configuration.
class SwitchCommands {
public:
    explicit SwitchCommands(ConfigDocument& doc)
        : m_doc(doc)
    {
    }
    SwitchCommands(const SwitchCommands&) = delete;
    SwitchCommands& operator=(const SwitchCommands&) = delete;

    DefinitionLookup& lookup() { return m_lookup; }

    // Every switch off with value -1; texts stay.
    void resetSwitches();
    // How many switches resetSwitches would change: those that are on.
    int resetChangeCount() const;

    // Every switch on or off by its `defstate`, values of number and bit
    // switches and texts of text switches from `default`.
    void restoreDefaultSettings();
    // How many switches restoreDefaultSettings would change.
    int restoreChangeCount();

    // Switch `index` to its default state and value. True when the value
    // panel shows this switch's kind (number or text) and should show the
    // new value.
    bool useDefaultSetting(int index);

private:
    void setDefault(int index);
    // Whether switch `index` differs from what its defaults give.
    bool differsFromDefault(int index);

    ConfigDocument& m_doc;
    DefinitionLookup m_lookup;
};

} // namespace veriz

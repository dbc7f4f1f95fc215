/*
 * Carries out the reset and restore-default commands on the document's switch table. It uses the
 * lookup to read each switch's default state and value from the switch file. The count methods
 * walk the same indices, 0 through lastSwitch, to tell how many switches a command would change.
 */
#include "switch_commands.h"

#include "config/config_document.h"
#include "platform/number_rule.h"

namespace veriz {

void SwitchCommands::resetSwitches()
{
    m_doc.switches.switchAllOff();
}

int SwitchCommands::resetChangeCount() const
{
    int on = 0;
    for (int i = 0; i <= m_doc.switches.lastSwitch(); ++i)
        on += m_doc.switches.check(i) ? 1 : 0;
    return on;
}

bool SwitchCommands::differsFromDefault(int index)
{
    const SwitchTable& table = m_doc.switches;
    const QString& definitions = m_doc.switchFilePath;
    const SwitchInfo& s = table[index];
    // A switch is on by default only where its default state reads as 1.
    if (table.check(index) != (getDefaultState(m_lookup, definitions, s.name) == 1))
        return true;
    if (s.kind == KindOnOff || s.kind == KindHidden)
        return false;
    const QString value = getDefaultValue(m_lookup, definitions, s.name);
    // Text switches compare their text. Number and bit switches compare their value with the
    // default as clampedSwitchValue makes it, which is how setDefault stores it.
    return s.kind == KindText ? s.text != value : s.value != clampedSwitchValue(value);
}

int SwitchCommands::restoreChangeCount()
{
    int changes = 0;
    for (int i = 0; i <= m_doc.switches.lastSwitch(); ++i)
        changes += differsFromDefault(i) ? 1 : 0;
    return changes;
}

void SwitchCommands::setDefault(int index)
{
    SwitchTable& table = m_doc.switches;
    const QString& definitions = m_doc.switchFilePath;
    const QString name = table[index].name;
    table.setCheck(index, getDefaultState(m_lookup, definitions, name) == 1);
    if (table[index].kind == KindText)
        table.setText(index, getDefaultValue(m_lookup, definitions, name));
    else
        table.setValue(index, clampedSwitchValue(getDefaultValue(m_lookup, definitions, name)));
}

void SwitchCommands::restoreDefaultSettings()
{
    SwitchTable& table = m_doc.switches;
    for (int i = 0; i <= table.lastSwitch(); ++i) {
        const quint8 kind = table[i].kind;
        // On/off and hidden switches take only the default state, and their value is left as it
        // is.
        if (kind == KindOnOff || kind == KindHidden)
            table.setCheck(i, getDefaultState(m_lookup, m_doc.switchFilePath, table[i].name) == 1);
        else
            setDefault(i);
    }
    m_doc.setModified(true);
}

bool SwitchCommands::useDefaultSetting(int index)
{
    // An index outside the table changes nothing and returns false.
    if (index < 0 || index > m_doc.switches.lastSwitch())
        return false;
    setDefault(index);
    const quint8 kind = m_doc.switches[index].kind;
    return kind == KindNumber || kind == KindText;
}

} // namespace veriz

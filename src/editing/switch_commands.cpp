#include "switch_commands.h"

#include "config/config_document.h"
#include "platform/number_rule.h"

namespace veriz {

void SwitchCommands::ResetSwitches()
{
    m_doc.switches.switchAllOff();
}

void SwitchCommands::setDefault(int index)
{
    SwitchTable& table = m_doc.switches;
    const QString& definitions = m_doc.switchFilePath;
    const QString name = table[index].Name;
    table.setCheck(index, GetDefaultState(m_lookup, definitions, name) == 1);
    if (table[index].Kind == KindText)
        table.setText(index, GetDefaultValue(m_lookup, definitions, name));
    else
        table.setValue(index, clampedSwitchValue(GetDefaultValue(m_lookup, definitions, name)));
}

void SwitchCommands::RestoreDefaultSettings()
{
    SwitchTable& table = m_doc.switches;
    for (int i = 0; i <= table.LastSwitch(); ++i) {
        const quint8 kind = table[i].Kind;
        if (kind == KindOnOff || kind == KindHidden)
            table.setCheck(i, GetDefaultState(m_lookup, m_doc.switchFilePath, table[i].Name) == 1);
        else
            setDefault(i);
    }
    m_doc.setModified(true);
}

bool SwitchCommands::UseDefaultSetting(int index)
{
    if (index < 0 || index > m_doc.switches.LastSwitch())
        return false;
    setDefault(index);
    const quint8 kind = m_doc.switches[index].Kind;
    return kind == KindNumber || kind == KindText;
}

} // namespace veriz

#include "switch_commands.h"

#include "config/config_document.h"
#include "platform/number_rule.h"

namespace veriz {

void SwitchCommands::resetSwitches()
{
    m_doc.switches.switchAllOff();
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
        if (kind == KindOnOff || kind == KindHidden)
            table.setCheck(i, getDefaultState(m_lookup, m_doc.switchFilePath, table[i].name) == 1);
        else
            setDefault(i);
    }
    m_doc.setModified(true);
}

bool SwitchCommands::useDefaultSetting(int index)
{
    if (index < 0 || index > m_doc.switches.lastSwitch())
        return false;
    setDefault(index);
    const quint8 kind = m_doc.switches[index].kind;
    return kind == KindNumber || kind == KindText;
}

} // namespace veriz

#include "switch_commands.h"

#include "app/main_view.h"
#include "app/program_state.h"
#include "editing/reset_settings.h"
#include "platform/number_rule.h"

#include <QCoreApplication>

namespace veriz {

namespace {

// Switches are ticked by the program here, not clicked by the user.
class EditingOff {
public:
    explicit EditingOff(ProgramState& state)
        : m_state(state)
    {
        m_state.SwitchEditingOn = false;
    }
    ~EditingOff() { m_state.SwitchEditingOn = true; }
    EditingOff(const EditingOff&) = delete;
    EditingOff& operator=(const EditingOff&) = delete;

private:
    ProgramState& m_state;
};

} // namespace

void SwitchCommands::ResetSwitches()
{
    const SwitchTable& table = m_state.Switches;
    bool anyOn = false;
    for (int i = 0; i <= table.LastSwitch(); ++i)
        anyOn = anyOn || table.check(i);
    ResetSettings(m_state, false);
    if (anyOn && m_state.SwitchEditingOn)
        m_state.SettingsModified = true;
}

void SwitchCommands::setDefault(int index)
{
    SwitchTable& table = m_state.Switches;
    SwitchInfo& s = table[index];
    table.setCheck(index, GetDefaultState(m_lookup, m_state, s.Name) == 1);
    if (s.Kind == KindText)
        s.Text = GetDefaultValue(m_lookup, m_state, s.Name);
    else
        s.Value = clampedSwitchValue(GetDefaultValue(m_lookup, m_state, s.Name));
    table.touch(index);
}

void SwitchCommands::RestoreDefaultSettings(MainView& view)
{
    {
        const EditingOff quiet(m_state);
        view.SetStatusBar(m_state.UiText(282));
        // The bound is read every time: the table is the one on screen now.
        for (int i = 0; i <= m_state.Switches.LastSwitch(); ++i) {
            const quint8 kind = m_state.Switches[i].Kind;
            if (kind == KindOnOff || kind == KindHidden)
                m_state.Switches.setCheck(i, GetDefaultState(m_lookup, m_state, m_state.Switches[i].Name) == 1);
            else
                setDefault(i);
            // Repaints only: a click now could load another file under the loop.
            if (i % 8 == 0)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        m_state.SettingsModified = true;
    }
    view.SetStatusBar(m_state.UiText(147));
}

bool SwitchCommands::UseDefaultSetting(int index)
{
    if (index < 0 || index > m_state.Switches.LastSwitch())
        return false;
    const EditingOff quiet(m_state);
    setDefault(index);
    const quint8 kind = m_state.Switches[index].Kind;
    return kind == KindNumber || kind == KindText;
}

} // namespace veriz

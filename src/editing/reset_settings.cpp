/*
 * Unticks every switch from 0 through LastSwitch and sets its value to -1. A full reset also
 * clears the patch fields and the GRF list.
 */
#include "reset_settings.h"

#include "app/program_state.h"

namespace veriz {

void ResetSettings(ProgramState& state, bool full)
{
    SwitchTable& table = state.Switches;
    for (int i = 0; i <= table.LastSwitch(); ++i) {
        table.setCheck(i, false);
        table[i].Value = -1;
        table.touch(i);
    }
    if (!full)
        return;
    state.PatchKind = 0;
    state.PatchVersionText = QStringLiteral("none");
    state.PatchExe = QStringLiteral("---");
    state.grfList.clear();
}

} // namespace veriz

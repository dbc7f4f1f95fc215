#include "game_launch.h"

#include "app/main_operations.h"
#include "app/program_state.h"
#include "installation.h"
#include "patch_process.h"
#include "platform/prompts.h"

namespace veriz {

bool RunGame(ProgramState& state, Prompts& prompts, ConflictChooser& chooser, const std::function<void()>& save)
{
    if (state.DownloadRunning) {
        prompts.tell(state.UiText(229), ProgramState::programTitle(), Prompts::Icon::Critical);
        return false;
    }
    return PromptForSave(state, prompts, true, false, save, [&] {
        if (CheckSoftware(state, chooser))
            PatchStarter(state.store, prompts).startDetached(state.PatchExe, state.GameFolder);
    });
}

} // namespace veriz

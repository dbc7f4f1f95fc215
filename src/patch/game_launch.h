#pragma once

#include <functional>

namespace veriz {

struct ProgramState;
class Prompts;
class ConflictChooser;

// The run command: refused while a download runs; otherwise offers to save
// unsaved changes (`save` writes them), checks the installation and starts
// the patch, which starts the game. Returns whether the main window closes
// now, which it does whenever the save question was not cancelled, even
// when no patch could be started.
bool RunGame(ProgramState& state, Prompts& prompts, ConflictChooser& chooser, const std::function<void()>& save);

} // namespace veriz

#pragma once

namespace veriz {

struct ProgramState;
class Prompts;
class MainView;
class ConflictChooser;
class LiveUpdateHooks;

// Everything a whole operation on the loaded file works with: the program's
// state, the user (prompts and the build choice), the window, and the live
// update it may start.
struct Session {
    ProgramState& state;
    Prompts& prompts;
    MainView& view;
    ConflictChooser& conflicts;
    LiveUpdateHooks& liveUpdate;
};

} // namespace veriz

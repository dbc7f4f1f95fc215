#pragma once

#include <QString>
#include <functional>

namespace veriz {

struct ProgramState;
class ConflictChooser;
class Prompts;

// What the main window's status line says, by the program's state:
// `requested` is the text an operation asked for (may be empty).
struct StatusContext {
    bool lastTabSelected = false; // the Live Update page is shown
    QString lastLiveUpdateLine; // the newest line of the Live Update log
};
QString statusLineText(const ProgramState& state, const QString& requested, const StatusContext& context);

// Asks to save unsaved changes. Yes saves, Cancel (or a save that did not
// complete) returns false; No forgets the changes. With `runAfter`, `afterwards` is called then.
bool promptForSave(ProgramState& state, Prompts& prompts, bool runAfter, bool noCancel,
    const std::function<void()>& save, const std::function<void()>& afterwards);

// The run command: refused while a download runs; otherwise offers to save
// unsaved changes (`save` writes them), checks the installation and starts
// the patch, which starts the game. Returns whether the main window closes
// now, which it does whenever the save question was not cancelled, even
// when no patch could be started.
bool runGame(ProgramState& state, Prompts& prompts, ConflictChooser& chooser, const std::function<void()>& save);

} // namespace veriz

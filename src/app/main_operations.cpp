/*
 * Decides the status line's text from the program's state, and carries out the save question and
 * the run command through ProgramState, Prompts and callbacks, so no window is needed. runGame
 * refuses while a download runs and otherwise goes through promptForSave. promptForSave hands over
 * to startGame only when the question was not cancelled and any save it asked for left the
 * document unmodified.
 */
#include "main_operations.h"

#include "patch/game_launch.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"
#include "program_state.h"

namespace veriz {

QString statusLineText(const ProgramState& state, const QString& requested, const StatusContext& context)
{
    // The checks run in priority order. A running download shows the newest Live Update line even
    // over requested text, and version detection comes next.
    if (state.downloadRunning)
        return context.lastLiveUpdateLine;
    if (state.doc.detecting)
        return state.uiText(Text::DetectingVersion);
    if (!requested.isEmpty())
        return requested;
    if (state.doc.currentFile.isEmpty())
        return state.uiText(Text::WelcomeStatus);
    // Only the values 0 to 3 have their own line; any other value falls through to the saved or
    // loaded line below.
    if (context.lastTabSelected) {
        switch (state.settings.autoLiveUpdate) {
        case 0: return state.uiText(Text::AutoUpdateDisabled);
        case 1: return state.uiText(Text::AutoUpdateProducts) + QStringLiteral(" ZRVPatch.");
        case 2: return state.uiText(Text::AutoUpdateProducts) + QStringLiteral(" VEVU Dedovezozora.");
        case 3: return state.uiText(Text::AutoUpdateProducts) + QStringLiteral(" ZRVPatch, VERIZ.");
        default: break;
        }
    }
    QString line = state.uiText(state.doc.savedSinceLoad ? Text::SavedSettingsTo : Text::LoadedSettingsFrom);
    // Each %FN in the chosen text becomes the full path of the current file, e.g. "%FN" with
    // currentFile "C:/z/a.cfg" gives "C:/z/a.cfg".
    line.replace(QStringLiteral("%FN"), state.doc.currentFile);
    return line;
}

bool promptForSave(ProgramState& state, Prompts& prompts, bool runAfter, bool noCancel,
    const std::function<void()>& save, const std::function<void()>& afterwards)
{
    if (state.doc.isModified()) {
        Prompts::Message m;
        m.text = state.uiText(Text::SaveChangesQuestion);
        m.title = programTitle();
        m.icon = Prompts::Icon::Question;
        m.buttons = noCancel ? Prompts::Buttons::YesNo : Prompts::Buttons::YesNoCancel;
        const Prompts::Answer answer = prompts.message(m);
        if (answer == Prompts::Answer::Cancel)
            return false;
        if (answer == Prompts::Answer::Yes && save) {
            save();
            // A save that did not complete (cancelled retry) must not let the
            // caller go on as if the changes were safe.
            if (state.doc.isModified())
                return false;
        }
    }
    // Reached on No, after a completed save, or when nothing was modified. Clearing the flag here
    // is what makes No drop the changes, so later checks do not ask again.
    state.doc.setModified(false);
    if (runAfter && afterwards)
        afterwards();
    return true;
}

bool runGame(ProgramState& state, Prompts& prompts, ConflictChooser& chooser, const std::function<void()>& save)
{
    if (state.downloadRunning) {
        prompts.tell(state.uiText(Text::BlockedByDownload), programTitle(), Prompts::Icon::Critical);
        return false;
    }
    return promptForSave(
        state, prompts, true, false, save, [&] { startGame(state.doc, state.lang, state.store, prompts, chooser); });
}

} // namespace veriz

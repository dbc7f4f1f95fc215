#include "main_operations.h"

#include "patch/game_launch.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"
#include "program_state.h"

namespace veriz {

QString StatusLineText(const ProgramState& state, const QString& requested, const StatusContext& context)
{
    if (state.downloadRunning)
        return context.lastLiveUpdateLine;
    if (state.doc.detecting)
        return state.UiText(Text::DetectingVersion);
    if (!requested.isEmpty())
        return requested;
    if (state.doc.currentFile.isEmpty())
        return state.UiText(Text::WelcomeStatus);
    if (context.lastTabSelected) {
        switch (state.settings.autoLiveUpdate) {
        case 0: return state.UiText(Text::AutoUpdateDisabled);
        case 1: return state.UiText(Text::AutoUpdateProducts) + QStringLiteral(" ZRVPatch.");
        case 2: return state.UiText(Text::AutoUpdateProducts) + QStringLiteral(" VEVU Dedovezozora.");
        case 3: return state.UiText(Text::AutoUpdateProducts) + QStringLiteral(" ZRVPatch, VERIZ.");
        default: break;
        }
    }
    QString line = state.UiText(state.doc.savedSinceLoad ? Text::SavedSettingsTo : Text::LoadedSettingsFrom);
    line.replace(QStringLiteral("%FN"), state.doc.currentFile);
    return line;
}

bool PromptForSave(ProgramState& state, Prompts& prompts, bool runAfter, bool noCancel,
                   const std::function<void()>& save, const std::function<void()>& runGame)
{
    if (state.doc.isModified()) {
        Prompts::Message m;
        m.text = state.UiText(Text::SaveChangesQuestion);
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
    state.doc.setModified(false);
    if (runAfter && runGame)
        runGame();
    return true;
}

bool RunGame(ProgramState& state, Prompts& prompts, ConflictChooser& chooser, const std::function<void()>& save)
{
    if (state.downloadRunning) {
        prompts.tell(state.UiText(Text::BlockedByDownload), programTitle(), Prompts::Icon::Critical);
        return false;
    }
    return PromptForSave(state, prompts, true, false, save,
                         [&] { StartGame(state.doc, state.lang, state.store, prompts, chooser); });
}

} // namespace veriz

/*
 * Runs the installation check and, only when the recorded patch file exists, starts it detached in
 * the game folder.
 */
#include "game_launch.h"

#include "config/config_document.h"
#include "installation.h"
#include "patch_process.h"

namespace veriz {

void startGame(ConfigDocument& doc, const LanguageState& lang, const SettingsStore& store, Prompts& prompts,
    ConflictChooser& chooser)
{
    if (checkSoftware(doc, lang, store, chooser))
        PatchStarter(store, prompts).startDetached(doc.patchExe, doc.gameFolder);
}

} // namespace veriz

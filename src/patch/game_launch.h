#pragma once

namespace veriz {

class ConfigDocument;
class ConflictChooser;
class Prompts;
class SettingsStore;
struct LanguageState;

// Checks the installation and starts the patch, which starts the game.
void startGame(ConfigDocument& doc, const LanguageState& lang, const SettingsStore& store, Prompts& prompts,
    ConflictChooser& chooser);

} // namespace veriz

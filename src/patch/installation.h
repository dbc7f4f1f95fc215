#pragma once

#include "conflict_chooser.h"

#include <QString>
#include <QtGlobal>

namespace veriz {

class ConfigDocument;
class SettingsStore;
struct LanguageState;

// Files of the game and the patch in the game folder, found whatever their
// letter case on disk.
namespace GameFiles {
inline constexpr auto DosGame = "dida.exe";
inline constexpr auto DosGameAlt = "zarvel.exe";
inline constexpr auto WindowsGame = "RuroZED.exe";
inline constexpr auto DosPatch = "zrvpatch.exe";
inline constexpr auto WindowsPatch = "zrvpatchw.exe";
} // namespace GameFiles

// The build of the patch a folder holds: Windows when the Windows game is
// there, DOS when a DOS game is; otherwise by the patch file present, the
// Windows build first; undetermined when nothing tells.
PatchBuild patchBuildOfFolder(const QString& gameFolder);

// The patch file of a build in the folder, as it is spelled on disk; empty
// for an undetermined build.
QString patchExePath(const QString& gameFolder, PatchBuild build);

// Whether `patchExe` names an existing file.
bool patchExePresent(const QString& patchExe);

// The window's texts in game-not-found mode and in choose-build mode.
ConflictTexts gameNotFoundTexts(const LanguageState& lang, const SettingsStore& store, const QString& gameFolder);
ConflictTexts chooseBuildTexts(const LanguageState& lang, const SettingsStore& store);

// Whether the document's patch file exists. Tells the user when the folder
// holds no game, and asks which build is managed when the one recorded is
// not there or none is; the user's choice sets the document's build.
bool checkSoftware(
    ConfigDocument& doc, const LanguageState& lang, const SettingsStore& store, ConflictChooser& chooser);

} // namespace veriz

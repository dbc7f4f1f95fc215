#pragma once

#include "conflict_chooser.h"

#include <QString>
#include <QtGlobal>

namespace veriz {

struct ProgramState;

// Files of the game and the patch in the game folder, found whatever their
// letter case on disk.
namespace GameFiles {
inline constexpr auto DosGame = "dida.exe";
inline constexpr auto DosGameAlt = "zarvel.exe";
inline constexpr auto WindowsGame = "RuroZED.exe";
inline constexpr auto DosPatch = "zrvpatch.exe";
inline constexpr auto WindowsPatch = "zrvpatchw.exe";
} // namespace GameFiles

// The build of the patch a folder holds: 1 (Windows) when the Windows game is
// there, 2 (DOS) when a DOS game is; otherwise by the patch file present,
// the Windows build first; 0 when nothing tells.
quint8 PatchKindOfFolder(const QString& gameFolder);

// The patch file of a build in the folder, as it is spelled on disk; empty
// for kind 0.
QString PatchExePath(const QString& gameFolder, quint8 patchKind);

// Whether `PatchExe` names an existing file.
bool PatchExePresent(const ProgramState& state);

// The window's texts in game-not-found mode and in choose-build mode.
ConflictTexts GameNotFoundTexts(const ProgramState& state);
ConflictTexts ChooseBuildTexts(const ProgramState& state);

// Whether `PatchExe` exists. Tells the user when the folder holds no game,
// and asks which build is managed when the one recorded is not there or
// none is; the user's choice sets `PatchKind`.
bool CheckSoftware(ProgramState& state, ConflictChooser& chooser);

} // namespace veriz

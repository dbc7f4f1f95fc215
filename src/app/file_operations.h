#pragma once

#include <QString>

namespace veriz {

struct Session;
struct ProgramState;

// Loads CurrentFile: refusals, the game folder and patch build, version
// detection and definitions, import of a plain-form file, the switch values,
// the GRF list and the daily update checks. With `newFile` the file need
// not exist and nothing is read from it.
void ReadSettings(Session& s, bool newFile);

// Saves CurrentFile in section form with the GRF list.
void SaveSettings(Session& s);

// Asks for a new name and saves there.
void SaveSettingsAs(Session& s);

// Puts CurrentFile at the top of the recent-file list and stores the list.
void UpdateRecentList(ProgramState& state);

// The Open command: asks for a configuration file and reads it, refusing the
// GRF list and the game's sound settings.
void OpenSettingsFile(Session& s);

// Reads recent file `index` (0 or 1) after the save prompt.
void OpenRecentFile(Session& s, int index);

// "Create settings file": asks for the game folder and starts a new
// configuration file there.
void CreateSettingsFile(Session& s);

// Detects the patch version again and reads the switch values anew.
void RedetectPatchVersion(Session& s);

} // namespace veriz

#pragma once

#include <QString>

namespace veriz {

struct Session;
struct ProgramState;

// Loads the file at `path` into the document: refusals (a refused file
// changes nothing), the game folder and patch build,
// version detection and definitions, import of a plain-form file, the switch
// values, the GRF list and the daily update checks. With `newFile` the file
// need not exist and nothing is read from it. The patch runs while the event
// loop goes on; the document says loadFinished when all is read.
void readSettings(Session& s, const QString& path, bool newFile);
// The part of reading the file that follows the version detection.
void finishReadingSettings(Session& s, bool newFile);

// Saves the document's file in section form with the GRF list.
void saveSettings(Session& s);

// Asks for a new name and saves there.
void saveSettingsAs(Session& s);

// Puts the document's file at the top of the recent-file list and stores the list.
void updateRecentList(ProgramState& state);

// The Open command: asks for a configuration file and reads it, refusing the
// GRF list and the game's sound settings.
void openSettingsFile(Session& s);

// Reads recent file `index` (0 or 1) after the save prompt.
void openRecentFile(Session& s, int index);

// "Create settings file": asks for the game folder and starts a new
// configuration file there.
void createSettingsFile(Session& s);

// Detects the patch version again and reads the switch values anew; the
// document says loadFinished at the end.
void redetectPatchVersion(Session& s);

} // namespace veriz

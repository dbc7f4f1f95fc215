#pragma once

#include <QString>

namespace veriz {

struct ProgramState;
class TextTable;

// The per-user working folder (never a shared, world-writable one).
QString defaultTempFolder();

// Sets the program's folders (creating the working folder when missing) and
// records the working folder as "WinTempPath" for the external updater.
void setUpFolders(ProgramState& state, const QString& programFolder, const QString& tempFolder);

// Picks the interface language: the stored choice, or on the first run the
// user's own language. Loads its texts. Returns whether this is the first run.
bool chooseLanguage(ProgramState& state, const TextTable& table, const QString& systemLanguageName);

// Deletes what an earlier run may have left in the working folder.
void deleteStartupLeftovers(const ProgramState& state);

} // namespace veriz

#pragma once

#include <QStringList>

namespace veriz {

struct ProgramState;

// The "*.grf" files of NewgrfFolder (TempFolder when NewgrfFolder does not
// exist), as named on disk, in case-insensitive name order as a directory
// list shows them (`flbGRF`).
QStringList GrfFolderFiles(const ProgramState& state);

// Reads GameFolder + GrfListName into state.grfList: one upper-cased entry per
// line naming a file present in NewgrfFolder, checked unless the line begins
// with "#"; folder files the list misses are appended unchecked. Without a
// list file (or with PatchKind 0) the list is every folder file, unchecked.
// An unreadable list file raises 75 in state.err.
void ReadGrfList(ProgramState& state);

// Writes state.grfList to the list file, or deletes the file when the list is
// empty. On failure returns false and raises 52 (bad file name) or 75 (path or
// file access error) in state.err; the old file then stays as it was.
bool WriteGrfList(ProgramState& state);

} // namespace veriz

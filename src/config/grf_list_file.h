#pragma once

#include <QStringList>

namespace veriz {

class ConfigDocument;
class ErrorTrap;

// The "*.grf" files of the document's newgrf folder (`tempFolder` when that
// does not exist), as named on disk, in case-insensitive name order as a
// directory list shows them.
QStringList grfFolderFiles(const ConfigDocument& doc, const QString& tempFolder);

// Reads the document's GRF list file into its GRF list: one upper-cased entry
// per line naming a file present in the newgrf folder, checked unless the
// line begins with "#"; folder files the list misses are appended unchecked.
// Without a list file (or without a known patch build) the list is every
// folder file, unchecked. An unreadable list file raises 75 in `err`.
void readGrfList(ConfigDocument& doc, const QString& tempFolder, ErrorTrap& err);

// Writes the document's GRF list to the list file, or deletes the file when
// the list is empty. On failure returns false and raises 52 (bad file name)
// or 75 (path or file access error) in `err`; the old file then stays as it
// was.
bool writeGrfList(const ConfigDocument& doc, ErrorTrap& err);

} // namespace veriz

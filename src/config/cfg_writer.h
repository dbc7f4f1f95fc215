#pragma once

#include <QString>

namespace veriz {

class ConfigDocument;
class ProfileFile;

// Writes switch i into "zrvxconfig" of `cfg` by its on/off state and kind. For
// index 0 the whole section is replaced by that one line, so a save starts
// the section afresh; a hidden switch writes nothing, also at index 0. A bit
// switch written as one line loses the bit lines an earlier save wrote.
void addPatchSetting(const ConfigDocument& doc, ProfileFile& cfg, int i);

// Writes bit switch i as one "on"/"off" line per bit, highest bit first,
// skipping reserved bits; the switch's own line goes.
void writeBitLines(const ConfigDocument& doc, ProfileFile& cfg, int i);

// Builds the document's file in section form in memory and writes it once;
// a file read in plain form is not read but replaced whole, and the first
// time that happens the user's original (with its comments) is kept beside
// it as "<name>.plain.bak", whose path `keptOriginal` then gets. Returns
// whether the file was written; `error` then says why not.
bool writeConfigurationFile(const ConfigDocument& doc, QString* error = nullptr, QString* keptOriginal = nullptr);

} // namespace veriz

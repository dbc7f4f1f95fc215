#pragma once

namespace veriz {

class ProfileFile;
class Prompts;
struct ProgramState;

// Writes switch i into "zrvxconfig" of `cfg` by its on/off state and kind. For
// index 0 the whole section is replaced by that one line, so a save starts
// the section afresh; a hidden switch writes nothing, also at index 0.
void AddPatchSetting(const ProgramState& state, ProfileFile& cfg, int i);

// Writes bit switch i as one "on"/"off" line per bit, highest bit first,
// skipping reserved bits; no line for the switch itself.
void WriteBitLines(const ProgramState& state, ProfileFile& cfg, int i);

// Builds CurrentFile in section form in memory and writes it once; a file
// loaded in plain form (ImportedFile) is not read but replaced whole. Touches
// nothing else. Returns whether the file was written.
bool WriteConfigurationFile(const ProgramState& state);

// The configuration file side of saving: writes CurrentFile in section form
// (info keys, then every switch) in one go, retrying on the user's request
// while the file cannot be written; then makes the GRF list file follow the
// "newgrfcfg" switch and writes the GRF list. A file loaded in plain form is
// replaced whole, and only once the new one is complete.
void SaveSettingsFile(ProgramState& state, Prompts& prompts);

} // namespace veriz

#pragma once

#include <QString>

namespace veriz {

class ProfileFile;
class Prompts;
struct ProgramState;

// Reads switch i from the configuration `cfg` (section "additionalc" with
// `secondSection`, else "zrvxconfig") into its Value (and Text for a text
// switch). Returns 1 when the switch is on, 0 when off. `found` tells whether
// the switch's own line exists with a value of at most 250 characters.
int ReadSwitchFromCfg(ProgramState& state, const ProfileFile& cfg, int i, bool secondSection, bool& found);

// Sets every switch's on/off state and value from CurrentFile (read once),
// takes a custom GRF list name from the "newgrfcfg" switch, then clamps the
// values into their ranges.
void ReadCFG(ProgramState& state, Prompts& prompts);

// Whether `path` is a configuration file in section form: "ships", a switch
// every save writes, has a value in "zrvxconfig".
bool IsConfiguratorFile(const QString& path);

} // namespace veriz

#pragma once

#include "catalogue/switch_table.h"
#include "patch/patch_process.h"

#include <functional>

namespace veriz {

class MainView;
class ProfileFile;
struct LanguageState;
class Prompts;
struct ProgramState;

// Reads the definition file in use into the switch table, sorted by name,
// with the patch's version and release number. A file that cannot be parsed
// is told to the user and leaves one empty record; when it is the substitute
// file in the working folder it is deleted, so that it is fetched again.
// Other faults skip the step concerned and are reported once at the end.
void getXMLData(ProgramState& state, Prompts& prompts);

// Makes the patch write its switch definitions (or falls back to the
// substitute file, which `fetchSubstitute` tries to download when it is
// missing), reads them into the switch table and finds the patch's version,
// then calls `done`. The patch runs while the event loop goes on: this
// returns before `done` is called when the patch is run. The window's
// commands stay disabled until the caller enables them.
void getPatchVersion(ProgramState& state, Prompts& prompts, MainView& view, bool forced,
    const std::function<bool()>& fetchSubstitute, const std::function<void()>& done, const PatchTimings& timings = {});

// The configuration of the open file: the file itself, or for a file in plain
// form its section-form translation. An unreadable file raises an error and
// gives an empty configuration.
ProfileFile readConfiguration(ProgramState& state, Prompts& prompts);

// Sets every switch's on/off state and value from `cfg`, takes a custom GRF
// list name from the "newgrfcfg" switch, then clamps the values into their
// ranges.
void readCFG(ProgramState& state, Prompts& prompts, const ProfileFile& cfg);

// The warning after the range check, naming each switch it corrected with
// the value it had and the value it got.
QString rangeWarningText(
    const SwitchTable& table, const std::vector<RangeCorrection>& corrections, const LanguageState& lang);

// Clamps every switched-on value into its range; a clamped switch is marked
// corrected, and the user is warned once when any was.
void checkSwitchesRanges(ProgramState& state, Prompts& prompts);

// Writes the open file in section form (info keys, then every switch) in one
// go, retrying on the user's request while it cannot be written; then makes
// the GRF list file follow the "newgrfcfg" switch and writes the GRF list.
// Returns where the user's original plain-form file was kept, when this
// save kept it.
QString saveSettingsFile(ProgramState& state, Prompts& prompts);

} // namespace veriz

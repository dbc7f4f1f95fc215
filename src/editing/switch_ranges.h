#pragma once

namespace veriz {

class Prompts;
struct ProgramState;

// Clamps the value of every switched-on switch (except "moresteam", whose
// value is two digits rather than a number in its range) into its range after
// a file has been read. A clamped switch is marked Corrected; when any was,
// the settings count as modified and the user is warned once.
void CheckSwitchesRanges(ProgramState& state, Prompts& prompts);

} // namespace veriz

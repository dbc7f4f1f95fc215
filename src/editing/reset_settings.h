#pragma once

namespace veriz {

struct ProgramState;

// Switches every switch off (value -1). The full reset, before a file is
// read, also forgets the patch found and empties the GRF list.
void ResetSettings(ProgramState& state, bool full);

} // namespace veriz

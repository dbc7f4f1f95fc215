#pragma once

namespace veriz {

class Prompts;
struct ProgramState;

// Makes the GRF list file follow the "newgrfcfg" switch (index i): while the
// switch names a list it is renamed to that name, otherwise back to the
// build's default name. Tells the user the new name, or that the rename failed
// (the old name and file then stay).
void FollowGrfListSwitch(ProgramState& state, Prompts& prompts, int i);

} // namespace veriz

#pragma once

#include "patch_process.h"

#include <functional>

namespace veriz {

struct ProgramState;
class Prompts;
class MainView;

// Makes the patch write its switch definitions (or falls back to the
// substitute file, which `fetchSubstitute` tries to download when it is
// missing and returns whether it did), reads them into the switch table and
// finds the patch's version text: from the cache in the settings store, or,
// when `forced` or the patch file changed, by running the patch and reading
// its switch list or help screen. Controls are disabled meanwhile and
// `PatchVersionText` is "quering...".
void GetPatchVersion(ProgramState& state, Prompts& prompts, MainView& view, bool forced,
                     const std::function<bool()>& fetchSubstitute, const PatchTimings& timings = {});

} // namespace veriz

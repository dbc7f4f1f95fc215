#pragma once

namespace veriz {

struct ProgramState;
class Prompts;

// Reads the definition file `SwitchFilePath` into `Switches`, sorted by name;
// sets `PatchVersionText`, `PatchVersionId` and `NoCategories` and saves the
// version number in the settings store. A file that cannot be parsed is
// told to the user, leaves one empty record and, when it is the substitute
// file in the temporary folder, is deleted so that it is fetched again.
// Other faults skip the step concerned and are reported once at the end.
void GetXMLData(ProgramState& state, Prompts& prompts);

} // namespace veriz

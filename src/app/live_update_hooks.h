#pragma once

namespace veriz {

// The work of the live update that loading a file starts. Until the live
// update is part of the program, these do nothing and fetch nothing.
class LiveUpdateHooks {
public:
    virtual ~LiveUpdateHooks() = default;
    // The automatic check for a new version of this program.
    virtual void checkSelfUpdate() { }
    // The automatic check for new patch releases.
    virtual void checkPatchUpdate() { }
    // Fetches the substitute definition file; true when it is now there.
    virtual bool fetchSubstituteDefinitions() { return false; }
};

} // namespace veriz

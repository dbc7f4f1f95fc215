#pragma once

#include "patch_process.h"

#include <functional>

namespace veriz {

class ConfigDocument;
class ErrorTrap;
class Prompts;
class SettingsStore;
struct AppSettings;
struct LanguageState;
struct ProgramFolders;

// What finding the patch's version works with.
struct DetectionContext {
    ConfigDocument& doc;
    SettingsStore& store;
    const AppSettings& settings;
    const LanguageState& lang;
    const ProgramFolders& folders;
    Prompts& prompts;
    ErrorTrap& err;
};

// The steps of finding the patch's switch definitions and its version that
// run the patch; the program reads the definitions between the two.
class PatchVersionDetection {
public:
    explicit PatchVersionDetection(const DetectionContext& context, const PatchTimings& timings = {});

    // Sets the document's definitions path: the patch's own, which it is made
    // to write when it can and they are missing or stale, or the substitute
    // file, which `fetchSubstitute` tries to download when it is missing (and
    // returns whether it did). Tells the user and returns false when there
    // are none. Without a patch file the version becomes "none".
    bool findDefinitions(const std::function<bool()>& fetchSubstitute);

    // After the definitions were read: the version text by the settings, the
    // version ID the definitions gave, the cache in the settings store, or
    // (when `forced` or the patch file changed) the patch's switch list or
    // help screen. A patch that gives a version ID hides the switches it no
    // longer knows.
    void detectVersion(bool forced);

    // Ends the detection: an unknown version is said so; a known one is kept
    // in the settings store with the patch file's size.
    void finish();

private:
    bool cachedSizeMatches() const;
    PatchRun definitionsRun() const;
    void generateDefinitions();
    void writeVersionBatch();
    void hideOldStyleSwitches();
    void detectFromOutput(bool forced);
    QString firstLineOf(const QString& path);

    DetectionContext m_context;
    PatchStarter m_starter;
};

} // namespace veriz

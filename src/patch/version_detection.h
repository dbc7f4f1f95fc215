#pragma once

#include "patch_process.h"

#include <QObject>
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

// Finding the patch's switch definitions and its version, in two steps that
// may run the patch; the program reads the definitions between them. Each
// step tells that it has ended by a signal, without holding up the event
// loop while the patch runs.
class PatchVersionDetection : public QObject {
    Q_OBJECT
public:
    explicit PatchVersionDetection(
        const DetectionContext& context, const PatchTimings& timings = {}, QObject* parent = nullptr);

    // Sets the document's definitions path: the patch's own, which it is made
    // to write when it can and they are missing or stale, or the substitute
    // file, which `fetchSubstitute` tries to download when it is missing (and
    // returns whether it did). Tells the user when there are none. Without a
    // patch file the version becomes "none". Ends with definitionsFound.
    void findDefinitions(const std::function<bool()>& fetchSubstitute);

    // After the definitions were read: the version text by the settings, the
    // version ID the definitions gave, the cache in the settings store, or
    // (when `forced` or the patch file changed) the patch's switch list or
    // help screen. A patch that gives a version ID hides the switches it no
    // longer knows. Ends with versionDetected.
    void detectVersion(bool forced);

    // Ends the detection: an unknown version is said so; a known one is kept
    // in the settings store with the patch file's size.
    void finish();

Q_SIGNALS:
    void definitionsFound(bool found);
    void versionDetected();

private:
    bool cachedSizeMatches() const;
    PatchRun definitionsRun() const;
    // Runs the patch for its output, then `then` (at once when it cannot run).
    void runPatch(const PatchRun& run, const QString& output, qint64 minimumSize, const std::function<void()>& then);
    void useDefinitions(const std::function<bool()>& fetchSubstitute);
    void hideOldStyleSwitches();
    void detectFromOutput(bool forced);
    void readOutput(const QString& output, bool switchList);
    QString firstLineOf(const QString& path);

    DetectionContext m_context;
    PatchStarter m_starter;
};

} // namespace veriz

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace veriz {

class Prompts;
class SettingsStore;

// The program and leading arguments that start a patch file.
struct PatchCommand {
    QString program;
    QStringList arguments; // a runner's own arguments and the patch file
};

// How `exe` starts, decided by its content rather than its name: a Windows or
// DOS program ("MZ") through the runner (except on Windows), a program of this
// system or a "#!" script directly when it is marked executable. When it
// cannot be started, `problem` says why in words for the user.
struct PatchCommandResult {
    std::optional<PatchCommand> command;
    QString problem;
};
PatchCommandResult resolvePatchCommand(const QString& exe, const SettingsStore& store);

// What runs Windows programs on a system that is not Windows: the program
// named by the setting "PatchRunner" (with its arguments), else wine. The
// program is empty when it is not installed; `named` is what the setting
// names (empty for the default).
struct PatchRunner {
    QString program;
    QStringList arguments;
    QString named;
};
PatchRunner findPatchRunner(const SettingsStore& store);

// Limits of the waits for the patch; tests shorten them.
struct PatchTimings {
    std::chrono::milliseconds outputLimit{5000}; // the patch writing its output
    std::chrono::milliseconds helpDelay{2000}; // its help screen appearing before the key is sent
    std::chrono::milliseconds keyDelay{100}; // after the key
};

// One hidden run of the patch.
struct PatchRun {
    QString exe;
    QStringList arguments;
    QString workingFolder;
    QString outputFile; // its standard output goes here when set
    bool escapeKey = false; // answers its "press a key" with Escape
    QStringList environment; // "NAME=value" additions
};

class PatchOutputTask;

// Starts the patch; a file that cannot be started is told to the user once
// per starter, so one detection does not repeat the same message.
class PatchStarter {
public:
    PatchStarter(const SettingsStore& store, Prompts& prompts, PatchTimings timings = {});

    // A run of the patch for what it writes to `outputPath` (see
    // PatchOutputTask), not started yet; nothing when the patch file cannot
    // be started.
    PatchOutputTask* runForOutput(const PatchRun& run, const QString& outputPath, qint64 minimumSize, QObject* parent);

    // Starts the patch for play: detached, in `workingFolder`, no arguments.
    // A start that fails after the command was found is not reported.
    bool startDetached(const QString& exe, const QString& workingFolder);

private:
    std::optional<PatchCommand> commandFor(const QString& exe);

    const SettingsStore& m_store;
    Prompts& m_prompts;
    PatchTimings m_timings;
    bool m_told = false;
};

} // namespace veriz

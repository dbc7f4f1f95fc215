#pragma once

#include <QString>
#include <vector>

namespace veriz {

struct AppSettings;
struct ProgramFolders;
class SettingsStore;

// What the program needs at run time on this system, as found at start.
struct ComponentFacts {
    bool tlsSupported = true; // downloads over https can be made
    QString grfInfoTool; // the GRF information tool; empty when missing
    QString programFolder;
    bool windowsBuildUsed = false; // the last game folder has the Windows build of the patch
    QString patchRunner; // what runs Windows programs; empty when missing
    QString patchRunnerName; // the name looked for
    bool canOpenWebPages = true; // the desktop has a way to open a web page
};

// A component that is not there: as the list shows it, and what it is for.
struct MissingComponent {
    QString file;
    QString description;
};

// Looks at this system: the TLS library, the GRF information tool, the
// runner for Windows programs (when the last game used needs it) and the
// opener of web pages.
ComponentFacts findComponents(const ProgramFolders& folders, const SettingsStore& store, const AppSettings& settings);

// The components the facts say are missing, in the order the list shows them.
std::vector<MissingComponent> missingComponents(const ComponentFacts& facts);

} // namespace veriz

/*
 * Gathers facts about what the program needs on this system, then turns those facts into the list
 * of missing components. Only findComponents looks at the system. missingComponents works from its
 * input alone and adds entries in a fixed order: TLS, GRF tool, runner.
 */
#include "components_check.h"

#include "config/app_settings.h"
#include "grf/grf_info.h"
#include "patch/installation.h"
#include "patch/patch_process.h"
#include "platform/file_routines.h"
#include "platform/program_folders.h"

#include <QSslSocket>
#include <QStandardPaths>

namespace veriz {

ComponentFacts findComponents(const ProgramFolders& folders, const SettingsStore& store, const AppSettings& settings)
{
    ComponentFacts facts;
    facts.tlsSupported = QSslSocket::supportsSsl();
    facts.programFolder = folders.program;
    facts.grfInfoTool = findGrfInfoTool(folders.program, folders.temp);
    // recentFiles must have an entry at index 0. An empty entry means no game was used, so no
    // runner is needed.
    const QString& lastFile = settings.recentFiles[0];
    facts.windowsBuildUsed = !lastFile.isEmpty() && patchBuildOfFolder(folderOf(lastFile)) == PatchBuild::Windows;
#ifndef Q_OS_WIN
    const PatchRunner runner = findPatchRunner(store);
    facts.patchRunner = runner.program;
    // When the lookup finds no name, the missing entry is listed under "wine".
    facts.patchRunnerName = runner.named.isEmpty() ? QStringLiteral("wine") : runner.named;
#else
    Q_UNUSED(store);
#endif
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Web pages and documents are opened through the desktop's opener.
    facts.canOpenWebPages = !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
#endif
    return facts;
}

std::vector<MissingComponent> missingComponents(const ComponentFacts& facts)
{
    std::vector<MissingComponent> missing;
    if (!facts.tlsSupported)
        missing.push_back({QStringLiteral("libssl (OpenSSL)"),
            QStringLiteral("TLS library: downloads of updates over https need it")});
    // The entry's file is the expected place in the program folder, so the user sees where the
    // tool should be.
    if (facts.grfInfoTool.isEmpty())
        missing.push_back({facts.programFolder + QStringLiteral("veriz-grfinfo"),
            QStringLiteral("GRF information tool: the New Graphics page shows a file's ID and name with it")});
#ifndef Q_OS_WIN
    // A missing runner is listed only when the last game folder holds the Windows build of the
    // patch; Windows builds leave the check out entirely.
    if (facts.windowsBuildUsed && facts.patchRunner.isEmpty())
        missing.push_back({facts.patchRunnerName,
            QStringLiteral(
                "Runner for Windows programs: the Windows build of the patch and the game start through it")});
#endif
    return missing;
}

} // namespace veriz

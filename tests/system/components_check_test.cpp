/*
 * Tests that missingComponents lists absent components in a fixed order, and that findComponents
 * locates the GRF info tool beside the program and the patch runner tied to the most recent game.
 * The first test builds the facts by hand. The second drives findComponents through a TestState
 * folder layout and settings store.
 */
#include "system/components_check.h"

#include "config/app_settings.h"
#include "support/standin.h"
#include "support/test_files.h"
#include "support/test_state.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace veriz;

namespace {

// Reduces the list to its file names so that whole lists, in order, compare with EXPECT_EQ.
std::vector<std::string> filesOf(const std::vector<MissingComponent>& missing)
{
    std::vector<std::string> out;
    for (const MissingComponent& m : missing)
        out.push_back(m.file.toStdString());
    return out;
}

TEST(ComponentsCheck, ListsWhatIsMissingInItsOrder)
{
    ComponentFacts all;
    all.programFolder = QStringLiteral("/opt/veriz/");
    all.grfInfoTool = QStringLiteral("/opt/veriz/veriz-grfinfo");
    all.patchRunner = QStringLiteral("/usr/bin/wine");
    all.patchRunnerName = QStringLiteral("wine");
    EXPECT_TRUE(missingComponents(all).empty());

    // Starting from the complete set and removing three parts shows the order: the TLS library
    // comes before the tool, and the runner comes last.
    ComponentFacts none = all;
    none.tlsSupported = false;
    none.grfInfoTool.clear();
    none.patchRunner.clear();
    // The runner counts only for a game with the Windows build.
    EXPECT_EQ(
        filesOf(missingComponents(none)), (std::vector<std::string>{"libssl (OpenSSL)", "/opt/veriz/veriz-grfinfo"}));
    // Once the Windows build is marked as used, the missing runner joins the list at its end.
    none.windowsBuildUsed = true;
    const std::vector<MissingComponent> missing = missingComponents(none);
    EXPECT_EQ(filesOf(missing), (std::vector<std::string>{"libssl (OpenSSL)", "/opt/veriz/veriz-grfinfo", "wine"}));
    for (const MissingComponent& m : missing)
        EXPECT_FALSE(m.description.isEmpty()) << m.file.toStdString();
}

TEST(ComponentsCheck, FindsTheToolBesideTheProgramAndTheRunnerOfTheLastGame)
{
    test::TestState t;
    ProgramState& st = *t;
    // Before the file exists, no tool is found.
    EXPECT_TRUE(findComponents(st.folders, *t.store, st.settings).grfInfoTool.isEmpty());
    const QString tool = st.folders.program + QStringLiteral("veriz-grfinfo");
    test::writeAll(tool, "#!/bin/sh\n");
    // The owner's execute bit is set before the second lookup, and the tool is then found at this
    // path.
    QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
    EXPECT_EQ(findComponents(st.folders, *t.store, st.settings).grfInfoTool, tool);

    const QString game = t.folder(QStringLiteral("game"));
    // With zrvpatchw.exe in the folder of the first recent file, findComponents reports the
    // Windows build as used.
    test::touch(game + QStringLiteral("zrvpatchw.exe"));
    st.settings.recentFiles[0] = game + QStringLiteral("zrvpatch.cfg");
    // The stored runner is a command line. Only its first word is looked up, and because
    // no-such-runner is not found, the missing list names that word rather than the whole command.
    t.store->save(SettingKey::PatchRunner, QStringLiteral("no-such-runner --quiet"));
    const ComponentFacts facts = findComponents(st.folders, *t.store, st.settings);
    EXPECT_TRUE(facts.windowsBuildUsed);
    EXPECT_TRUE(facts.patchRunner.isEmpty());
    EXPECT_EQ(filesOf(missingComponents(facts)).back(), "no-such-runner");
}

} // namespace

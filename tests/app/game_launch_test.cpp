/*
 * Tests runGame, which may save, then starts the patch executable and returns whether the window
 * should close. The GameLaunch fixture places a game executable and a patch executable in a
 * temporary folder and records each start in a log file. It passes runGame a save callback that
 * counts calls and clears the modified flag. The cases cover each answer to the save question, a
 * refusal while a download runs, and a missing patch, which asks the chooser and starts nothing.
 */
#include "app/main_operations.h"

#include "app/program_state.h"
#include "platform/file_routines.h"
#include "support/fake_chooser.h"
#include "support/fake_prompts.h"
#include "support/standin.h"
#include "support/test_state.h"

#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;

namespace {

class GameLaunch : public ::testing::Test {
protected:
    GameLaunch()
    {
        state.doc.gameFolder = game;
        touch(game + QStringLiteral("RuroZED.exe"));
        state.doc.patchBuild = PatchBuild::Windows;
        state.doc.patchExe = installStandin(game, QStringLiteral("zrvpatchw.exe"));
    }

    bool run()
    {
        return runGame(state, prompts, chooser, [this] {
            ++saves;
            state.doc.setModified(false);
        });
    }
    // Nothing signals a start that did not happen: give one time to show up.
    bool startedWithin(int count)
    {
        waitMs(300);
        return static_cast<int>(log.starts().size()) == count;
    }

    TestState ts;
    ProgramState& state = *ts;
    FakePrompts prompts;
    FakeChooser chooser;
    QString game = ts.folder(QStringLiteral("game"));
    // Reads the file in the test directory where each start is recorded.
    StandinLog log{ts.dir.filePath(QStringLiteral("standin.log"))};
    int saves = 0;
};

struct AnswerCase {
    const char* name;
    bool modified;
    Prompts::Answer answer;
    int expectedSaves;
    bool expectedRun;
};

void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class GameLaunchAnswer : public GameLaunch, public ::testing::WithParamInterface<AnswerCase> { };

TEST_P(GameLaunchAnswer, SavesStartsAndClosesAsAnswered)
{
    const AnswerCase& c = GetParam();
    state.doc.setModified(c.modified);
    prompts.answers.push_back(c.answer);

    const bool closes = run();

    EXPECT_EQ(closes, c.expectedRun);
    EXPECT_EQ(saves, c.expectedSaves);
    // The save question is asked only when the document is modified.
    EXPECT_EQ(prompts.records.size(), c.modified ? 1u : 0u);
    if (c.expectedRun) {
        ASSERT_TRUE(log.waitForStarts(1));
        EXPECT_EQ(log.starts()[0].arguments, QString());
        // Compared in canonical form, so links or relative parts in the folder path make no
        // difference.
        EXPECT_EQ(log.starts()[0].folder, canonical(game));
    } else {
        EXPECT_TRUE(startedWithin(0));
        // After Cancel the save callback never ran, so the flag set at the start is still on.
        EXPECT_TRUE(state.doc.isModified());
    }
}

// In the last case nothing is modified, so no question is asked and the queued Cancel is never
// read.
INSTANTIATE_TEST_SUITE_P(Cases, GameLaunchAnswer,
    ::testing::Values(AnswerCase{"CancelKeepsEverything", true, Prompts::Answer::Cancel, 0, false},
        AnswerCase{"NoRunsWithoutSaving", true, Prompts::Answer::No, 0, true},
        AnswerCase{"YesSavesAndRuns", true, Prompts::Answer::Yes, 1, true},
        AnswerCase{"NothingToSaveRunsWithoutAsking", false, Prompts::Answer::Cancel, 0, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameLaunch, IsRefusedWhileADownloadRuns)
{
    state.downloadRunning = true;
    state.doc.setModified(true);

    EXPECT_FALSE(run());

    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(prompts.records[0].message.text, state.uiText(Text::BlockedByDownload));
    EXPECT_EQ(prompts.records[0].message.icon, Prompts::Icon::Critical);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(startedWithin(0));
}

TEST_F(GameLaunch, MissingPatchStartsNothingButTheWindowStillCloses)
{
    // With the patch executable gone, the launch falls back to the chooser, yet runGame still
    // returns true.
    QFile::remove(state.doc.patchExe);

    EXPECT_TRUE(run());

    EXPECT_EQ(chooser.calls, QStringList{QStringLiteral("choose-build 1")});
    EXPECT_TRUE(startedWithin(0));
}

} // namespace

/*
 * Tests promptForSave and statusLineText. When the document is modified, promptForSave asks
 * Yes/No/Cancel. Yes runs the save callback, and No clears the modified flag. The follow-up
 * callback runs and true is returned only when the document ends up unmodified, so Cancel or an
 * incomplete save returns false. statusLineText picks the status line from the program state and a
 * StatusContext, in a fixed order of precedence.
 */
#include "app/main_operations.h"
#include "support/fake_prompts.h"
#include "support/test_state.h"

#include <gtest/gtest.h>

using namespace veriz;
using veriz::test::FakePrompts;

TEST(PromptForSave, FollowsTheAnswer)
{
    // saveCompletes decides whether the save callback clears the flag, and expectedModified is the
    // flag after the call.
    struct Case {
        const char* name;
        bool modified;
        bool noCancel;
        std::optional<Prompts::Answer> answer;
        bool saveCompletes;
        bool expectedResult;
        int expectedSaves;
        int expectedRuns;
        bool expectedModified;
    } cases[] = {
        {"nothing modified asks nothing", false, false, std::nullopt, true, true, 0, 1, false},
        {"yes saves and runs", true, false, Prompts::Answer::Yes, true, true, 1, 1, false},
        {"no forgets the changes and runs", true, false, Prompts::Answer::No, true, true, 0, 1, false},
        {"cancel keeps everything", true, false, Prompts::Answer::Cancel, true, false, 0, 0, true},
        {"a save that does not complete stops", true, false, Prompts::Answer::Yes, false, false, 1, 0, true},
    };
    for (const Case& c : cases) {
        test::TestState t;
        FakePrompts prompts;
        t->doc.setModified(c.modified);
        // No answer is queued when nothing is modified, because no question should be asked.
        if (c.answer)
            prompts.answers.push_back(*c.answer);
        int saves = 0;
        int runs = 0;
        const bool result = promptForSave(
            *t, prompts, true, c.noCancel,
            [&] {
                ++saves;
                if (c.saveCompletes)
                    t->doc.setModified(false);
            },
            [&] { ++runs; });
        EXPECT_EQ(result, c.expectedResult) << c.name;
        EXPECT_EQ(saves, c.expectedSaves) << c.name;
        EXPECT_EQ(runs, c.expectedRuns) << c.name;
        EXPECT_EQ(t->doc.isModified(), c.expectedModified) << c.name;
        const auto asked = prompts.of(FakePrompts::Kind::Message);
        ASSERT_EQ(asked.size(), c.modified ? 1u : 0u) << c.name;
        if (c.modified) {
            EXPECT_EQ(asked[0].message.text, t->uiText(Text::SaveChangesQuestion));
            EXPECT_EQ(asked[0].message.icon, Prompts::Icon::Question);
            EXPECT_EQ(asked[0].message.buttons, Prompts::Buttons::YesNoCancel);
        }
    }
}

TEST(PromptForSave, NoCancelOffersOnlyYesAndNo)
{
    test::TestState t;
    FakePrompts prompts;
    t->doc.setModified(true);
    prompts.answers.push_back(Prompts::Answer::No);
    EXPECT_TRUE(promptForSave(*t, prompts, false, true, nullptr, nullptr));
    EXPECT_EQ(prompts.records.at(0).message.buttons, Prompts::Buttons::YesNo);
}

TEST(StatusLine, ChoosesTheLineByTheProgramsState)
{
    test::TestState t;
    StatusContext context;
    // With no file, no request and nothing running, the welcome line is shown; a requested text
    // takes its place.
    EXPECT_EQ(statusLineText(*t, QString(), context), t->uiText(Text::WelcomeStatus));
    EXPECT_EQ(statusLineText(*t, QStringLiteral("asked for"), context), QStringLiteral("asked for"));

    t->doc.currentFile = QStringLiteral("/g/zrvpatch.cfg");
    EXPECT_EQ(statusLineText(*t, QString(), context), QStringLiteral("Loaded settings from file /g/zrvpatch.cfg"));
    // savedSinceLoad switches the wording from Loaded to Saved for the same file.
    t->doc.savedSinceLoad = true;
    EXPECT_EQ(statusLineText(*t, QString(), context), QStringLiteral("Saved settings to file /g/zrvpatch.cfg"));

    // On the last tab, the auto-update setting decides the line even though a file is loaded; each
    // tested value maps to its paired line.
    context.lastTabSelected = true;
    const std::pair<quint8, QString> autoLu[] = {
        {0, t->uiText(Text::AutoUpdateDisabled)},
        {1, t->uiText(Text::AutoUpdateProducts) + QStringLiteral(" ZRVPatch.")},
        {2, t->uiText(Text::AutoUpdateProducts) + QStringLiteral(" VEVU Dedovezozora.")},
        {3, t->uiText(Text::AutoUpdateProducts) + QStringLiteral(" ZRVPatch, VERIZ.")},
    };
    for (const auto& [value, line] : autoLu) {
        t->settings.autoLiveUpdate = value;
        EXPECT_EQ(statusLineText(*t, QString(), context), line) << int(value);
    }

    // Detection overrides a requested text, and a running download overrides detection with the
    // last live-update line.
    t->doc.detecting = true;
    EXPECT_EQ(statusLineText(*t, QStringLiteral("asked for"), context), t->uiText(Text::DetectingVersion));
    t->downloadRunning = true;
    context.lastLiveUpdateLine = QStringLiteral("Downloading 40%");
    EXPECT_EQ(statusLineText(*t, QStringLiteral("asked for"), context), QStringLiteral("Downloading 40%"));
}

/*
 * Checks how the installation helpers read a game folder. patchBuildOfFolder picks a build from
 * the game or patch executables present, and patchExePath returns the patch file for a build.
 * checkSoftware asks the user, through a FakeChooser, only about what the folder leaves undecided.
 * Each test builds a fresh folder in a TestState, creates empty files by name and compares
 * results. The checkSoftware cases first set patchBuild and patchExe the way loading a file would,
 * and the chooser records the windows it was asked to show and the texts it was given.
 */
#include "patch/installation.h"

#include "app/program_state.h"
#include "config/web_links.h"
#include "support/fake_chooser.h"
#include "support/standin.h"
#include "support/test_state.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;

namespace {

// Names are appended to folder with no separator added, so folder must already end with one.
void createFiles(const QString& folder, const QStringList& names)
{
    for (const QString& name : names)
        touch(folder + name);
}

// One row for patchBuildOfFolder: the file names to create and the build expected; name becomes
// the gtest case name.
struct KindCase {
    const char* name;
    QStringList files;
    PatchBuild build;
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class PatchBuildOfFolderTest : public ::testing::TestWithParam<KindCase> { };

// The rows encode a precedence. A recognised game executable decides the build even when a patch
// of the other build is present. Only with no game does the patch file decide, and the Windows
// patch is preferred when both exist. With neither, the build stays Undetermined. Mixed letter
// case in the names checks that matching ignores case.
TEST_P(PatchBuildOfFolderTest, FollowsTheGameThenThePatchWhateverTheLetterCase)
{
    TestState ts;
    const QString game = ts.folder(QStringLiteral("game"));
    createFiles(game, GetParam().files);
    EXPECT_EQ(patchBuildOfFolder(game), GetParam().build);
}

// The name generator uses each row's name as the test suffix, so the names must be unique and
// contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PatchBuildOfFolderTest,
    ::testing::Values(KindCase{"WindowsGameWinsOverDosPatch",
                          {QStringLiteral("RuroZED.exe"), QStringLiteral("zrvpatch.exe")}, PatchBuild::Windows},
        KindCase{
            "WindowsGameInOtherCase", {QStringLiteral("rurozed.EXE"), QStringLiteral("dida.exe")}, PatchBuild::Windows},
        KindCase{"DosGameWinsOverWindowsPatch", {QStringLiteral("DIDA.EXE"), QStringLiteral("zrvpatchw.exe")},
            PatchBuild::Dos},
        KindCase{"AlternativeDosGame", {QStringLiteral("Zarvel.exe")}, PatchBuild::Dos},
        KindCase{"NoGameWindowsPatchFirst", {QStringLiteral("ZRVPATCHW.EXE"), QStringLiteral("zrvpatch.exe")},
            PatchBuild::Windows},
        KindCase{"NoGameDosPatch", {QStringLiteral("ZrvPatch.exe")}, PatchBuild::Dos},
        KindCase{"NothingTells", {QStringLiteral("readme.txt")}, PatchBuild::Undetermined}),
    [](const auto& test) { return std::string(test.param.name); });

// Lookup ignores case but keeps the spelling found on disk: asking for the Windows build returns
// game + "ZRVPatchW.EXE", not a lower-case form. Undetermined yields an empty string.
TEST(PatchExePathTest, FindsThePatchFileAsSpelledOnDisk)
{
    TestState ts;
    const QString game = ts.folder(QStringLiteral("game"));
    createFiles(game, {QStringLiteral("ZRVPatchW.EXE"), QStringLiteral("zrvpatch.exe")});
    EXPECT_EQ(patchExePath(game, PatchBuild::Windows), game + QStringLiteral("ZRVPatchW.EXE"));
    EXPECT_EQ(patchExePath(game, PatchBuild::Dos), game + QStringLiteral("zrvpatch.exe"));
    EXPECT_EQ(patchExePath(game, PatchBuild::Undetermined), QString());
}

// One row for checkSoftware: what the fake chooser answers (nullopt when the window is closed),
// the windows it should be asked to show, and the document build and return value expected
// afterwards.
struct CheckCase {
    const char* name;
    QStringList files;
    std::optional<PatchBuild> answer; // the user's choice in the build window
    QStringList expectedCalls;
    PatchBuild expectedBuild;
    bool expectedResult;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class CheckSoftwareTest : public ::testing::TestWithParam<CheckCase> { };

TEST_P(CheckSoftwareTest, AsksOnlyWhatTheFolderLeavesOpen)
{
    const CheckCase& c = GetParam();
    TestState ts;
    ProgramState& state = *ts;
    state.doc.gameFolder = ts.folder(QStringLiteral("game"));
    createFiles(state.doc.gameFolder, c.files);
    // What loading a file in the folder sets before the check.
    state.doc.patchBuild = patchBuildOfFolder(state.doc.gameFolder);
    // "---" stands in the document for no patch file found.
    state.doc.patchExe = state.doc.patchBuild != PatchBuild::Undetermined
        ? patchExePath(state.doc.gameFolder, state.doc.patchBuild)
        : QStringLiteral("---");
    FakeChooser chooser;
    chooser.answer = c.answer;

    EXPECT_EQ(checkSoftware(state.doc, state.lang, state.store, chooser), c.expectedResult);
    EXPECT_EQ(chooser.calls, c.expectedCalls);
    EXPECT_EQ(state.doc.patchBuild, c.expectedBuild);
}

// Traced from the rows: with game and patch present nothing is shown and true is returned. With a
// patch but no game, only game-not-found is shown and the result stays true. With no patch file,
// choose-build is shown and the result is false even after the user picks, and the pick becomes
// the document's build.
INSTANTIATE_TEST_SUITE_P(Cases, CheckSoftwareTest,
    ::testing::Values(
        CheckCase{"AlternativeDosGameWithDosPatch", {QStringLiteral("zarvel.exe"), QStringLiteral("zrvpatch.exe")},
            std::nullopt, {}, PatchBuild::Dos, true},
        CheckCase{"WindowsGameWithBothBuilds",
            {QStringLiteral("RuroZED.exe"), QStringLiteral("zrvpatch.exe"), QStringLiteral("zrvpatchw.exe")},
            std::nullopt, {}, PatchBuild::Windows, true},
        CheckCase{"NoGameButAPatch", {QStringLiteral("zrvpatchw.exe")}, std::nullopt,
            {QStringLiteral("game-not-found")}, PatchBuild::Windows, true},
        CheckCase{"NoGameNoPatchUserChoosesDos", {}, PatchBuild::Dos,
            {QStringLiteral("game-not-found"), QStringLiteral("choose-build 1")}, PatchBuild::Dos, false},
        CheckCase{"DosGameWithoutPatchWindowClosed", {QStringLiteral("DIDA.EXE")}, std::nullopt,
            {QStringLiteral("choose-build 2")}, PatchBuild::Dos, false},
        CheckCase{"WindowsGameWithoutPatchUserChoosesWindows", {QStringLiteral("RuroZED.exe")}, PatchBuild::Windows,
            {QStringLiteral("choose-build 1")}, PatchBuild::Windows, false}),
    [](const auto& test) { return std::string(test.param.name); });

// With an empty folder and patchExe set to "---", both windows are shown, so the fake chooser has
// captured both text sets for comparison.
TEST(CheckSoftwareTexts, EachModeShowsItsTexts)
{
    TestState ts;
    ProgramState& state = *ts;
    state.doc.gameFolder = ts.folder(QStringLiteral("game"));
    state.doc.patchExe = QStringLiteral("---");
    FakeChooser chooser;

    checkSoftware(state.doc, state.lang, state.store, chooser);

    EXPECT_EQ(chooser.gameTexts.lblMain[0], state.uiText(Text::GameNotFound));
    EXPECT_EQ(chooser.gameTexts.lblMain[1], state.uiText(Text::GameNotInFolder));
    // The caption comes before the folder it introduces.
    EXPECT_EQ(chooser.gameTexts.lblMain[2],
        state.uiText(Text::CurrentGameFolder) + QStringLiteral("\n") + state.doc.gameFolder);
    EXPECT_EQ(chooser.buildTexts.lblMain[0], state.uiText(Text::NoPatchVersionFound));
    EXPECT_EQ(chooser.buildTexts.lblMain[1], state.uiText(Text::PatchNotFoundDownload));
    EXPECT_EQ(chooser.buildTexts.lblMain[2], state.uiText(Text::ChooseManagedBuild));
    // The caption, buttons, option label and download link are the same for both windows, so one
    // loop checks them on each.
    for (const ConflictTexts* t : {&chooser.gameTexts, &chooser.buildTexts}) {
        EXPECT_EQ(t->caption, QStringLiteral("Warning"));
        EXPECT_EQ(t->cmdGetzrv, QStringLiteral("Download ZRV"));
        EXPECT_EQ(t->cmdOK, QStringLiteral("OK"));
        EXPECT_EQ(t->optWin, QStringLiteral("Windows ZRVPatch (recommended)"));
        EXPECT_EQ(t->downloadLink, webLinkUrl(state.store, WebLink::GameDownload));
    }
}

} // namespace

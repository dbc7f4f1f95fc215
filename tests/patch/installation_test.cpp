#include "patch/installation.h"

#include "app/program_state.h"
#include "app/web_links.h"
#include "support/fake_chooser.h"
#include "support/standin.h"
#include "support/test_state.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;

namespace {

void createFiles(const QString& folder, const QStringList& names)
{
    for (const QString& name : names)
        touch(folder + name);
}

struct KindCase {
    const char* name;
    QStringList files;
    int kind;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class PatchKindOfFolderTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(PatchKindOfFolderTest, FollowsTheGameThenThePatchWhateverTheLetterCase)
{
    TestState ts;
    const QString game = ts.folder(QStringLiteral("game"));
    createFiles(game, GetParam().files);
    EXPECT_EQ(PatchKindOfFolder(game), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatchKindOfFolderTest,
    ::testing::Values(
        KindCase{"WindowsGameWinsOverDosPatch", {QStringLiteral("RuroZED.exe"), QStringLiteral("zrvpatch.exe")}, 1},
        KindCase{"WindowsGameInOtherCase", {QStringLiteral("rurozed.EXE"), QStringLiteral("dida.exe")}, 1},
        KindCase{"DosGameWinsOverWindowsPatch", {QStringLiteral("DIDA.EXE"), QStringLiteral("zrvpatchw.exe")}, 2},
        KindCase{"AlternativeDosGame", {QStringLiteral("Zarvel.exe")}, 2},
        KindCase{"NoGameWindowsPatchFirst", {QStringLiteral("ZRVPATCHW.EXE"), QStringLiteral("zrvpatch.exe")}, 1},
        KindCase{"NoGameDosPatch", {QStringLiteral("ZrvPatch.exe")}, 2},
        KindCase{"NothingTells", {QStringLiteral("readme.txt")}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PatchExePathTest, FindsThePatchFileAsSpelledOnDisk)
{
    TestState ts;
    const QString game = ts.folder(QStringLiteral("game"));
    createFiles(game, {QStringLiteral("ZRVPatchW.EXE"), QStringLiteral("zrvpatch.exe")});
    EXPECT_EQ(PatchExePath(game, 1), game + QStringLiteral("ZRVPatchW.EXE"));
    EXPECT_EQ(PatchExePath(game, 2), game + QStringLiteral("zrvpatch.exe"));
    EXPECT_EQ(PatchExePath(game, 0), QString());
}

struct CheckCase {
    const char* name;
    QStringList files;
    std::optional<quint8> answer; // the user's choice in the build window
    QStringList expectedCalls;
    int expectedKind;
    bool expectedResult;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckSoftwareTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckSoftwareTest, AsksOnlyWhatTheFolderLeavesOpen)
{
    const CheckCase& c = GetParam();
    TestState ts;
    ProgramState& state = *ts;
    state.GameFolder = ts.folder(QStringLiteral("game"));
    createFiles(state.GameFolder, c.files);
    // What loading a file in the folder sets before the check.
    state.PatchKind = PatchKindOfFolder(state.GameFolder);
    state.PatchExe = state.PatchKind ? PatchExePath(state.GameFolder, state.PatchKind) : QStringLiteral("---");
    FakeChooser chooser;
    chooser.answer = c.answer;

    EXPECT_EQ(CheckSoftware(state, chooser), c.expectedResult);
    EXPECT_EQ(chooser.calls, c.expectedCalls);
    EXPECT_EQ(state.PatchKind, c.expectedKind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckSoftwareTest,
    ::testing::Values(
        CheckCase{"AlternativeDosGameWithDosPatch", {QStringLiteral("zarvel.exe"), QStringLiteral("zrvpatch.exe")},
                  std::nullopt, {}, 2, true},
        CheckCase{"WindowsGameWithBothBuilds",
                  {QStringLiteral("RuroZED.exe"), QStringLiteral("zrvpatch.exe"), QStringLiteral("zrvpatchw.exe")},
                  std::nullopt, {}, 1, true},
        CheckCase{"NoGameButAPatch", {QStringLiteral("zrvpatchw.exe")}, std::nullopt, {QStringLiteral("game-not-found")},
                  1, true},
        CheckCase{"NoGameNoPatchUserChoosesDos", {},
                  quint8(2), {QStringLiteral("game-not-found"), QStringLiteral("choose-build 1")}, 2, false},
        CheckCase{"DosGameWithoutPatchWindowClosed", {QStringLiteral("DIDA.EXE")}, std::nullopt,
                  {QStringLiteral("choose-build 2")}, 2, false},
        CheckCase{"WindowsGameWithoutPatchUserChoosesWindows", {QStringLiteral("RuroZED.exe")}, quint8(1),
                  {QStringLiteral("choose-build 1")}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckSoftwareTexts, EachModeShowsItsTexts)
{
    TestState ts;
    ProgramState& state = *ts;
    state.GameFolder = ts.folder(QStringLiteral("game"));
    state.PatchExe = QStringLiteral("---");
    FakeChooser chooser;

    CheckSoftware(state, chooser);

    EXPECT_EQ(chooser.gameTexts.lblMain[0], state.UiText(239));
    EXPECT_EQ(chooser.gameTexts.lblMain[1], state.UiText(258));
    // The caption comes before the folder it introduces.
    EXPECT_EQ(chooser.gameTexts.lblMain[2], state.UiText(262) + QStringLiteral("\n") + state.GameFolder);
    EXPECT_EQ(chooser.buildTexts.lblMain[0], state.UiText(122));
    EXPECT_EQ(chooser.buildTexts.lblMain[1], state.UiText(319));
    EXPECT_EQ(chooser.buildTexts.lblMain[2], state.UiText(321));
    for (const ConflictTexts* t : {&chooser.gameTexts, &chooser.buildTexts}) {
        EXPECT_EQ(t->caption, QStringLiteral("Warning"));
        EXPECT_EQ(t->cmdGetzrv, QStringLiteral("Download ZRV"));
        EXPECT_EQ(t->cmdOK, QStringLiteral("OK"));
        EXPECT_EQ(t->optWin, QStringLiteral("Windows ZRVPatch (recommended)"));
        EXPECT_EQ(t->downloadLink, webLinkUrl(state.store, WebLink::GameDownload));
    }
}

} // namespace

/*
 * Tests getPatchVersion, which finds the patch version and the switch definitions. Depending on
 * the patch file's size, a cached version with its size and the forced flag, it runs the patch
 * with -!S-, -!S or -h, or not at all. It then stores the version and file size in the settings
 * and loads switches into the document. When no run yields a version, definitions from a
 * substitute file in the temp folder are used; when that file is missing, a fetch callback is
 * tried. The fixture gives each test a game folder, a standin patch whose log records each start,
 * a prompt recorder and a RecordingView that lists how the window was disabled and updated.
 */
#include "app/document_loading.h"
#include "app/main_view.h"
#include "app/program_state.h"
#include "config/settings_store.h"
#include "support/fake_prompts.h"
#include "support/standin.h"
#include "support/test_files.h"
#include "support/test_state.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;
using namespace std::chrono_literals;

namespace {

// Records how the detection used the window.
class RecordingView : public NullMainView {
public:
    explicit RecordingView(const ProgramState& state)
        : m_state(state)
    {
    }
    void enableControls(bool enable) override
    {
        events.append(enable ? QStringLiteral("enable") : QStringLiteral("disable"));
    }
    void updateVersionDisplay() override
    {
        // The version is read back from the document at the moment of the call, so each event
        // shows what was displayed then.
        events.append(QStringLiteral("version ") + m_state.doc.patchVersionShown());
    }

    QStringList events;

private:
    const ProgramState& m_state;
};

const QString RealisticVersion = QStringLiteral("ZRVPatch 2.6 beta 3 (r1974)");
// Expected when no run yields a version and the text comes from the substitute definitions.
const QString SubstituteVersion = QStringLiteral("ZRVPatch 2.0 rev 1");

class VersionDetection : public ::testing::Test {
protected:
    // patchExe points into the game folder even before a patch is installed, so tests that install
    // nothing see a missing file.
    VersionDetection()
    {
        state.doc.gameFolder = game;
        state.doc.patchExe = game + QStringLiteral("zrvpatchw.exe");
    }

    // The standin is written with the given size, and that size is what picks the detection route.
    void installPatch(qint64 size, const QString& name = QStringLiteral("zrvpatchw.exe"))
    {
        state.doc.patchExe = installStandin(game, name, size);
    }
    // Places 20rev1.xml in the temp folder, the substitute that detection falls back to.
    void placeSubstitute()
    {
        QFile::copy(
            patchFixture(QStringLiteral("old_switches.xml")), state.folders.temp + QStringLiteral("20rev1.xml"));
    }
    // Stores version and size under the same keys detection uses, so a later detection can find
    // them.
    void cache(const QString& version, qint64 size)
    {
        state.store.save(QStringLiteral("PatchVersion"), version);
        state.store.save(QStringLiteral("PatchVersionSize"), QString::number(size));
    }
    // Detects and waits until the detection has ended.
    void detect(
        bool forced = false, const std::function<bool()>& fetch = [] { return false; })
    {
        bool done = false;
        getPatchVersion(
            state, prompts, view, forced, fetch, [&done] { done = true; }, timings);
        // The done callback can run later from the event loop, so the wait processes events for up
        // to 20 s. A failing ASSERT here ends only this helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 20000)) << "the detection did not end";
    }
    // A missing name records a failure and then returns element 0, so the caller's check never
    // indexes -1.
    const SwitchInfo& switchNamed(const char* name)
    {
        const int i = state.doc.switches.indexOf(QString::fromLatin1(name));
        EXPECT_GE(i, 0) << name;
        return state.doc.switches[qMax(i, 0)];
    }

    TestState ts;
    ProgramState& state = *ts;
    FakePrompts prompts;
    RecordingView view{state};
    QString game = ts.folder(QStringLiteral("game"));
    StandinLog log{ts.dir.filePath(QStringLiteral("standin.log"))};
    // Routes that expect no output lower the output limit further.
    PatchTimings timings{3000ms, 2000ms, 10ms};
};

// One detection route: the patch size, what is already in the game folder and the cache, how the
// standin behaves, and the run arguments and final version text expected.
struct RouteCase {
    const char* name;
    qint64 size;
    const char* definitionsInGame; // fixture copied to the game folder as switches.xml, or nullptr
    const char* cachedVersion; // with the cached size below, or nullptr
    qint64 cachedSize;
    bool forced;
    const char* output; // STANDIN_OUTPUT, or nullptr
    const char* helpLine; // STANDIN_HELP, or nullptr
    QStringList expectedRuns;
    QString expectedText;
};

void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << c.name;
}

class DetectionRoute : public VersionDetection, public ::testing::WithParamInterface<RouteCase> { };

// Every route must end with the version text in both the document and the cache, and with the
// cached size equal to the patch size even when the patch did not run. Switches must be loaded and
// no prompt shown.
TEST_P(DetectionRoute, RunsThePatchAsItsSizeAndTheCacheSayAndKeepsTheResult)
{
    const RouteCase& c = GetParam();
    installPatch(c.size);
    placeSubstitute();
    if (c.definitionsInGame)
        QFile::copy(QString::fromLatin1(c.definitionsInGame), game + QStringLiteral("switches.xml"));
    if (c.cachedVersion)
        cache(QString::fromLatin1(c.cachedVersion), c.cachedSize);
    std::optional<ScopedEnv> output, help;
    if (c.output) {
        output.emplace("STANDIN_OUTPUT", c.output);
        timings.outputLimit = 400ms; // it never comes
    }
    if (c.helpLine)
        help.emplace("STANDIN_HELP", c.helpLine);

    detect(c.forced);

    EXPECT_EQ(log.argumentsOfStarts(), c.expectedRuns);
    // Runs with -!S are expected in the temp folder and other runs in the game folder.
    for (const StandinStart& s : log.starts())
        EXPECT_EQ(s.folder, canonical(s.arguments == QLatin1String("-!S") ? state.folders.temp : game))
            << s.arguments.toStdString();
    EXPECT_EQ(state.doc.patchVersionText.toStdString(), c.expectedText.toStdString());
    EXPECT_EQ(state.store.get(QStringLiteral("PatchVersion")), c.expectedText);
    EXPECT_EQ(state.store.get(QStringLiteral("PatchVersionSize")), QString::number(c.size));
    EXPECT_EQ(state.doc.patchExeSize, c.size);
    EXPECT_FALSE(state.doc.switches.isEmpty());
    // After a normal switch-list run, swtchlst.txt must have been removed; runs with steered
    // output skip this check.
    if (!c.output) {
        EXPECT_FALSE(QFileInfo::exists(state.folders.temp + QStringLiteral("swtchlst.txt")));
    }
    EXPECT_TRUE(prompts.records.empty()) << prompts.messageTexts().join(u'|').toStdString();
}

// Definition files copied into the game folder: a current one and an old one.
#define FIXTURE_DEFS VERIZ_FIXTURES "/defs/switches.xml"
#define OLD_DEFS VERIZ_FIXTURES "/patch/old_switches.xml"

// Traced from the rows: above 331400 bytes the patch writes definitions with -!S-; from 200001 to
// 331400 it gives the switch list with -!S; at 200000 and below it shows help with -h. A cached
// version skips the run only when its size matches, the run is not forced and the text is not the
// unknown-version one. Output of 29 bytes or none falls back to the substitute version.
INSTANTIATE_TEST_SUITE_P(Cases, DetectionRoute,
    ::testing::Values(RouteCase{"LargePatchWritesItsDefinitions", 331401, nullptr, nullptr, 0, false, nullptr, nullptr,
                          {QStringLiteral("-!S-")}, RealisticVersion},
        RouteCase{"LargePatchWithMatchingCachedSizeIsNotRun", 331401, FIXTURE_DEFS, "ZRVPatch 2.6 beta 3", 331401,
            false, nullptr, nullptr, {}, RealisticVersion},
        RouteCase{"LargePatchOfChangedSizeWritesThemAgain", 331401, OLD_DEFS, "ZRVPatch 2.0 rev 1", 331500, false,
            nullptr, nullptr, {QStringLiteral("-!S-")}, RealisticVersion},
        RouteCase{"AtTheDefinitionsThresholdTheSwitchListTells", 331400, nullptr, nullptr, 0, false, nullptr, nullptr,
            {QStringLiteral("-!S")}, QStringLiteral("ZRVPatch 2.6 r1234")},
        RouteCase{"JustAboveTheHelpThresholdTheSwitchListTells", 200001, nullptr, nullptr, 0, false, nullptr, nullptr,
            {QStringLiteral("-!S")}, QStringLiteral("ZRVPatch 2.6 r1234")},
        RouteCase{"AtTheHelpThresholdTheHelpScreenTells", 200000, nullptr, nullptr, 0, false, nullptr, nullptr,
            {QStringLiteral("-h")}, QStringLiteral("ZRVPatch 2.5 beta 3")},
        RouteCase{"OldDefinitionsInTheGameFolderAreRead", 200001, OLD_DEFS, nullptr, 0, false, nullptr, nullptr,
            {QStringLiteral("-!S")}, QStringLiteral("ZRVPatch 2.6 r1234")},
        RouteCase{"CacheHitSkipsTheRun", 200001, nullptr, "ZRVPatch 2.4 r900", 200001, false, nullptr, nullptr, {},
            QStringLiteral("ZRVPatch 2.4 r900")},
        RouteCase{"ForcedDetectionRunsDespiteTheCache", 200001, nullptr, "ZRVPatch 2.4 r900", 200001, true, nullptr,
            nullptr, {QStringLiteral("-!S")}, QStringLiteral("ZRVPatch 2.6 r1234")},
        RouteCase{"CachedUnknownVersionIsDetectedAgain", 200001, nullptr, "(unknown ZRVPatch version)", 200001, false,
            nullptr, nullptr, {QStringLiteral("-!S")}, QStringLiteral("ZRVPatch 2.6 r1234")},
        RouteCase{"CacheOfAnotherSizeIsIgnored", 200000, nullptr, "ZRVPatch 2.4 r900", 200001, false, nullptr, nullptr,
            {QStringLiteral("-h")}, QStringLiteral("ZRVPatch 2.5 beta 3")},
        RouteCase{"SwitchListOf29BytesIsIgnored", 200001, nullptr, nullptr, 0, false, "short", nullptr,
            {QStringLiteral("-!S")}, SubstituteVersion},
        RouteCase{"HelpScreenOf29BytesIsIgnored", 200000, nullptr, nullptr, 0, false, "short", nullptr,
            {QStringLiteral("-h")}, SubstituteVersion},
        RouteCase{"SilentPatchLeavesTheDefinitionsVersion", 200001, nullptr, nullptr, 0, false, "none", nullptr,
            {QStringLiteral("-!S")}, SubstituteVersion},
        RouteCase{"HelpLineWithoutParenthesisGivesNoVersion", 200000, nullptr, nullptr, 0, false, nullptr,
            "ZRVPatch 2.3 for the DOS game, a long line", {QStringLiteral("-h")}, SubstituteVersion}),
    [](const auto& test) { return std::string(test.param.name); });

// Definitions that carry a version id turn on bit names and hide aiboost and loadallgraphics while
// gamespeed keeps its kind. The definitions path is the file written into the game folder.
TEST_F(VersionDetection, DefinitionsWithAVersionIdHideTwoSwitches)
{
    installPatch(331401);
    detect();

    EXPECT_EQ(state.doc.patchVersionId, 0x0E2007B6);
    EXPECT_TRUE(state.doc.bitNamesInCfg);
    EXPECT_EQ(state.doc.switchFilePath, game + QStringLiteral("switches.xml"));
    EXPECT_EQ(switchNamed("aiboost").kind, KindHidden);
    EXPECT_EQ(switchNamed("loadallgraphics").kind, KindHidden);
    EXPECT_EQ(switchNamed("gamespeed").kind, KindNumber);
}

// The switch-list route reads the substitute, which has no id, so both switches keep visible kinds
// and bit names stay off.
TEST_F(VersionDetection, DefinitionsWithoutIdKeepTheSwitchesAndTheSubstituteHasNoBitNames)
{
    installPatch(200001);
    placeSubstitute();
    detect();

    EXPECT_EQ(state.doc.switchFilePath, state.folders.temp + QStringLiteral("20rev1.xml"));
    EXPECT_FALSE(state.doc.bitNamesInCfg);
    EXPECT_EQ(switchNamed("aiboost").kind, KindNumber);
    EXPECT_EQ(switchNamed("loadallgraphics").kind, KindOnOff);
}

// The help route answers the patch with Escape, logged as key code 27.
TEST_F(VersionDetection, HelpScreenIsAnsweredWithEscape)
{
    installPatch(200000);
    placeSubstitute();
    detect();
    EXPECT_EQ(log.keys(), QStringList{QStringLiteral("27")});
}

// The version is the help line's text before the parenthesis, without the trailing spaces. A
// first-series version brings one Exclamation prompt built from two UI texts around it.
TEST_F(VersionDetection, FirstReleaseSeriesIsWarnedAbout)
{
    const ScopedEnv help("STANDIN_HELP", "ZRVPatch V1.9.12   (for the DOS game only)");
    installPatch(200000);
    placeSubstitute();
    detect();

    EXPECT_EQ(state.doc.patchVersionText, QStringLiteral("ZRVPatch V1.9.12"));
    ASSERT_EQ(prompts.records.size(), 1u);
    const Prompts::Message& m = prompts.records[0].message;
    EXPECT_EQ(m.text,
        state.uiText(Text::NeedsPatchTwoPrefix) + QStringLiteral("ZRVPatch V1.9.12")
            + state.uiText(Text::OutdatedPatchSuffix));
    EXPECT_EQ(m.title, state.uiText(Text::Warning));
    EXPECT_EQ(m.icon, Prompts::Icon::Exclamation);
}

// engInfo starts the -!S- run with LANG and LANGUAGE set to english in the game folder, and the
// version found is unchanged.
TEST_F(VersionDetection, EnglishTextsOptionStartsThePatchWithEnglishLanguage)
{
    state.settings.engInfo = true;
    installPatch(331401);
    detect();

    const auto starts = log.starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].arguments, QStringLiteral("-!S-"));
    EXPECT_EQ(starts[0].lang, QStringLiteral("english"));
    EXPECT_EQ(starts[0].language, QStringLiteral("english"));
    EXPECT_EQ(starts[0].folder, canonical(game));
    EXPECT_EQ(state.doc.patchVersionText, RealisticVersion);
}

// With versionGet off nothing starts, and the marker text is stored in both the document and the
// cache.
TEST_F(VersionDetection, DetectionSwitchedOffRunsNothingForTheVersion)
{
    state.settings.versionGet = false;
    installPatch(200001);
    placeSubstitute();
    detect();

    EXPECT_TRUE(log.starts().empty());
    EXPECT_EQ(state.doc.patchVersionText, QStringLiteral("(version detection off)"));
    EXPECT_EQ(state.store.get(QStringLiteral("PatchVersion")), QStringLiteral("(version detection off)"));
}

// With no patch file nothing starts; switches come from the substitute and the version reads
// "none" without any prompt.
TEST_F(VersionDetection, MissingPatchReadsTheSubstituteAndSaysNone)
{
    placeSubstitute();
    detect();

    EXPECT_TRUE(log.starts().empty());
    EXPECT_EQ(state.doc.patchVersionText, QStringLiteral("none"));
    EXPECT_FALSE(state.doc.switches.isEmpty());
    EXPECT_TRUE(prompts.records.empty());
}

// With neither patch nor substitute, fetch is tried once and two prompts follow: an Information
// prompt, then a Critical one. The leftover switches are cleared rather than kept.
TEST_F(VersionDetection, MissingPatchAndSubstituteLeaveEmptyPages)
{
    SwitchInfo leftOver;
    leftOver.name = QStringLiteral("left over");
    state.doc.switches.reset({leftOver, SwitchInfo{}});
    int fetches = 0;
    detect(false, [&] {
        ++fetches;
        return false;
    });

    EXPECT_EQ(fetches, 1);
    ASSERT_EQ(prompts.records.size(), 2u);
    EXPECT_EQ(prompts.records[0].message.text, state.uiText(Text::CannotCreateDefinitions));
    EXPECT_EQ(prompts.records[0].message.icon, Prompts::Icon::Information);
    EXPECT_EQ(prompts.records[1].message.text, state.uiText(Text::CannotDownloadDefinitions));
    EXPECT_EQ(prompts.records[1].message.icon, Prompts::Icon::Critical);
    EXPECT_TRUE(state.doc.switches.isEmpty());
    EXPECT_EQ(state.doc.patchVersionText, QStringLiteral("none"));
}

// A fetch that places the substitute lets detection read it, so only the first prompt appears.
TEST_F(VersionDetection, FetchedSubstituteIsRead)
{
    detect(false, [&] {
        return QFile::copy(
            patchFixture(QStringLiteral("old_switches.xml")), state.folders.temp + QStringLiteral("20rev1.xml"));
    });

    EXPECT_EQ(prompts.messageTexts(), QStringList{state.uiText(Text::CannotCreateDefinitions)});
    EXPECT_GE(state.doc.switches.indexOf(QStringLiteral("gamespeed")), 0);
}

// The events show the version text set to the querying text, the controls disabled, then the found
// version. No enable follows, yet detecting has been cleared.
TEST_F(VersionDetection, ControlsAreDisabledWhileItRunsAndStaySoForTheRestOfTheLoad)
{
    installPatch(200001);
    placeSubstitute();
    detect();

    EXPECT_EQ(view.events,
        (QStringList{QStringLiteral("version quering..."), QStringLiteral("disable"),
            QStringLiteral("version ZRVPatch 2.6 r1234")}));
    EXPECT_FALSE(state.doc.detecting);
}

// A leftover switches.xml.old is deleted during detection even when no patch is installed.
TEST_F(VersionDetection, LeftoverOldDefinitionFileIsDeleted)
{
    placeSubstitute();
    state.doc.switchFilePath = game + QStringLiteral("switches.xml.old");
    touch(state.doc.switchFilePath);
    detect();
    EXPECT_FALSE(QFileInfo::exists(game + QStringLiteral("switches.xml.old")));
}

// "MZ" plus 331399 zero bytes gives 331401 bytes, above the definitions threshold. The runner
// cannot be found, so one prompt names the file and the substitute's version is used.
TEST_F(VersionDetection, WindowsProgramWithoutRunnerIsToldOnceAndTheSubstituteServes)
{
    state.store.save(SettingKey::PatchRunner, QStringLiteral("no-such-runner"));
    state.doc.patchExe = game + QStringLiteral("zrvpatchw.exe");
    writeAll(state.doc.patchExe, QByteArray("MZ") + QByteArray(331399, '\0'));
    placeSubstitute();
    detect();

    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_TRUE(prompts.records[0].message.text.contains(state.doc.patchExe));
    EXPECT_EQ(state.doc.patchVersionText, SubstituteVersion);
}

} // namespace

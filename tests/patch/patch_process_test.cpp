/*
 * Tests how the patch executable is turned into a command and run. resolvePatchCommand decides
 * from a file's content and execute bit whether to start it directly, through the stored
 * PatchRunner, or through wine found on PATH, or to refuse it with a problem text. PatchStarter
 * runs a PatchRun and reports, through a PatchOutputTask's finished signal, whether the expected
 * output file appeared. Each test works in its own QTemporaryDir, with a settings file inside it
 * and a FakePrompts that records any message shown. Several tests install a standin program whose
 * log records each start's arguments, folder, environment and the keys it received; ScopedEnv
 * variables such as STANDIN_OUTPUT steer its behaviour.
 */
#include "patch/patch_process.h"

#include "patch/patch_output_task.h"

#include "config/settings_store.h"
#include "platform/file_routines.h"
#include "support/fake_prompts.h"
#include "support/standin.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace veriz;
using namespace veriz::test;
using namespace std::chrono_literals;

namespace {

// Shared fixture: every file, including the settings file, lives under dir and is removed with it.
class PatchProcessTest : public ::testing::Test {
protected:
    // Creates the subfolder if needed and returns it with a trailing slash, so callers can append
    // file names directly.
    QString folder(const QString& name)
    {
        QDir().mkpath(dir.filePath(name));
        return dir.filePath(name) + u'/';
    }
    // Sets owner permissions only, so the execute bit is exactly as requested. The resolution
    // cases depend on the bit being absent when executable is false.
    QString writeProgram(const QString& name, const QByteArray& content, bool executable)
    {
        const QString path = dir.filePath(name);
        writeAll(path, content);
        QFile::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (executable)
            p |= QFileDevice::ExeOwner;
        QFile::setPermissions(path, p);
        return path;
    }
    // Runs the patch for its output and waits for the run to end; false also
    // when the patch could not be started.
    static bool runForOutput(PatchStarter& starter, const PatchRun& run, const QString& output, qint64 minimumSize)
    {
        // A null task means the starter refused to start; the task is owned here and deleted on
        // return.
        std::unique_ptr<PatchOutputTask> task(starter.runForOutput(run, output, minimumSize, nullptr));
        if (!task)
            return false;
        // The spy is attached before start() because finished may already be emitted during start.
        // The isEmpty check covers that case before waiting up to 15 s.
        QSignalSpy finished(task.get(), &PatchOutputTask::finished);
        task->start();
        if (finished.isEmpty() && !finished.wait(15000))
            return false;
        // The first argument of the first emission is the success flag.
        return finished.first().first().toBool();
    }

    QTemporaryDir dir;
    // Because the settings file is inside the temporary folder, a runner saved by one test never
    // reaches another.
    SettingsStore store{dir.filePath(QStringLiteral("settings.ini"))};
    FakePrompts prompts;
};

// One row for resolvePatchCommand. problemPart is a fragment the problem text must contain when
// the command is refused.
struct LaunchCase {
    const char* name;
    QByteArray content;
    bool executable;
    const char* runnerSetting; // nullptr: none stored
    const char* expectedProgram; // "=file": the file itself; "sh": the shell on the PATH; nullptr: refused
    const char* problemPart;
};

void PrintTo(const LaunchCase& c, std::ostream* os)
{
    *os << c.name;
}

class PatchLaunchForm : public PatchProcessTest, public ::testing::WithParamInterface<LaunchCase> { };

// The file name is always zrvpatch.exe, so only content and the execute bit can decide how the
// file is started.
TEST_P(PatchLaunchForm, IsDecidedByContentNotName)
{
    const LaunchCase& c = GetParam();
    // No wine on the PATH, so an unset runner is missing.
    const ScopedEnv path("PATH", folder(QStringLiteral("emptybin")).toLocal8Bit());
    if (c.runnerSetting)
        store.save(SettingKey::PatchRunner, QString::fromLatin1(c.runnerSetting));
    const QString exe = writeProgram(QStringLiteral("zrvpatch.exe"), c.content, c.executable);

    // When the command is refused, the problem must name the file and contain the row's reason
    // fragment, such as PatchRunner when no runner is stored.
    const PatchCommandResult r = resolvePatchCommand(exe, store);

    if (!c.expectedProgram) {
        EXPECT_FALSE(r.command.has_value());
        EXPECT_TRUE(r.problem.contains(exe)) << r.problem.toStdString();
        EXPECT_TRUE(r.problem.contains(QString::fromLatin1(c.problemPart))) << r.problem.toStdString();
        return;
    }
    ASSERT_TRUE(r.command.has_value()) << r.problem.toStdString();
    // A direct start carries no arguments of its own. Through a runner, the patch path is the last
    // argument after the runner's own: "/bin/sh -e" yields program /bin/sh.
    if (QByteArray(c.expectedProgram) == "=file") {
        EXPECT_EQ(r.command->program, exe);
        EXPECT_TRUE(r.command->arguments.isEmpty());
    } else {
        EXPECT_EQ(r.command->program, QString::fromLatin1(c.expectedProgram));
        ASSERT_FALSE(r.command->arguments.isEmpty());
        EXPECT_EQ(r.command->arguments.last(), exe);
    }
}

// Traced from the rows: a file starting with the ELF header or a #! line runs as itself when
// executable and is refused otherwise. A file starting with MZ needs a runner whatever its execute
// bit, and a stored runner that cannot be found is named in the problem. Plain text is neither.
INSTANTIATE_TEST_SUITE_P(Cases, PatchLaunchForm,
    ::testing::Values(LaunchCase{"NativeProgramUnderPatchName",
                          QByteArray("\x7f"
                                     "ELF\x02\x01\x01",
                              7),
                          true, nullptr, "=file", ""},
        LaunchCase{"ScriptUnderPatchName", "#!/bin/sh\nexit 0\n", true, nullptr, "=file", ""},
        LaunchCase{
            "ScriptWithoutExecuteBit", "#!/bin/sh\nexit 0\n", false, nullptr, nullptr, "not marked as executable"},
        LaunchCase{"WindowsProgramWithoutRunner", "MZ\x90\x00", true, nullptr, nullptr, "PatchRunner"},
        LaunchCase{"WindowsProgramWithMissingRunner", "MZ\x90\x00", false, "no-such-runner --quiet", nullptr,
            "no-such-runner"},
        LaunchCase{"WindowsProgramThroughNamedRunner", "MZ\x90\x00", false, "/bin/sh -e", "/bin/sh", ""},
        LaunchCase{"TextFileIsNoProgram", "hello, world\n", true, nullptr, nullptr, "neither"}),
    [](const auto& test) { return std::string(test.param.name); });

// PATH holds only a folder with an executable named wine and no runner is stored. The full path of
// that wine becomes the program, with the patch as its only argument.
TEST_F(PatchProcessTest, WindowsProgramRunsThroughWineFoundOnThePath)
{
    const QString bin = folder(QStringLiteral("bin"));
    const QString wine = writeProgram(QStringLiteral("bin/wine"), "#!/bin/sh\n", true);
    const ScopedEnv path("PATH", bin.toLocal8Bit());
    const QString exe = writeProgram(QStringLiteral("ZRVPATCHW.EXE"), "MZ\x90\x00", false);

    const PatchCommandResult r = resolvePatchCommand(exe, store);

    ASSERT_TRUE(r.command.has_value()) << r.problem.toStdString();
    EXPECT_EQ(r.command->program, wine);
    EXPECT_EQ(r.command->arguments, QStringList{exe});
}

// The runner script writes its working folder and then each argument, one per line, into ran.txt.
// The expected list shows the order: the runner's own arguments from the setting, then the patch,
// then the run's arguments, all in run.workingFolder.
TEST_F(PatchProcessTest, RunnerGetsItsArgumentsThePatchAndThePatchOptionsInTheWorkingFolder)
{
    const QString work = folder(QStringLiteral("game"));
    const QString runner = writeProgram(
        QStringLiteral("runner.sh"), "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > ran.txt\n", true);
    store.save(SettingKey::PatchRunner, runner + QStringLiteral(" --console"));
    const QString exe = writeProgram(QStringLiteral("game/zrvpatch.exe"), "MZ\x90\x00", false);

    PatchStarter starter(store, prompts, PatchTimings{5000ms, 100ms, 10ms});
    PatchRun run;
    run.exe = exe;
    run.arguments = {QStringLiteral("-!S-")};
    run.workingFolder = work;
    ASSERT_TRUE(runForOutput(starter, run, work + QStringLiteral("ran.txt"), 0));

    const QStringList lines
        = QString::fromLocal8Bit(readAll(work + QStringLiteral("ran.txt"))).split(u'\n', Qt::SkipEmptyParts);
    // The folder is compared in its canonical form, as the script's pwd reports it.
    EXPECT_EQ(lines, (QStringList{canonical(work), QStringLiteral("--console"), exe, QStringLiteral("-!S-")}));
    EXPECT_TRUE(prompts.records.empty());
}

// The help run has its key flag set, so the standin receives Escape, logged as key code 27. The
// help text it prints must reach the output file with at least 30 bytes.
TEST_F(PatchProcessTest, HelpScreenGoesToTheOutputFileAndIsAnsweredWithEscape)
{
    StandinLog log(dir.filePath(QStringLiteral("standin.log")));
    const QString work = folder(QStringLiteral("game"));
    const QString exe = installStandin(work, QStringLiteral("zrvpatch.exe"));
    const QString output = dir.filePath(QStringLiteral("help.txt"));

    PatchStarter starter(store, prompts, PatchTimings{5000ms, 2000ms, 10ms});
    PatchRun run{exe, {QStringLiteral("-h")}, work, output, true, {}};
    EXPECT_TRUE(runForOutput(starter, run, output, 30));

    EXPECT_TRUE(readAll(output).startsWith("ZRVPatch 2.5 beta 3 (with more text)\r\n"));
    EXPECT_EQ(log.keys(), QStringList{QStringLiteral("27")});
}

// Same run with the flag false: no key is sent, and the standin logs that it read end of input.
TEST_F(PatchProcessTest, PatchWaitingForAKeyGetsEndOfInputUnlessAKeyIsSent)
{
    StandinLog log(dir.filePath(QStringLiteral("standin.log")));
    const QString work = folder(QStringLiteral("game"));
    const QString exe = installStandin(work, QStringLiteral("zrvpatch.exe"));
    const QString output = dir.filePath(QStringLiteral("help.txt"));

    PatchStarter starter(store, prompts, PatchTimings{5000ms, 2000ms, 10ms});
    PatchRun run{exe, {QStringLiteral("-h")}, work, output, false, {}};
    EXPECT_TRUE(runForOutput(starter, run, output, 30));

    EXPECT_EQ(log.keys(), QStringList{QStringLiteral("EOF")});
}

// LANG is set to C.UTF-8 in the test's own environment, so the log shows that the run's additions
// override inherited values. The wait is for switches.xml of at least 2048 bytes in the working
// folder.
TEST_F(PatchProcessTest, EnvironmentAdditionsReachThePatch)
{
    StandinLog log(dir.filePath(QStringLiteral("standin.log")));
    const ScopedEnv lang("LANG", "C.UTF-8");
    const QString work = folder(QStringLiteral("game"));
    const QString exe = installStandin(work, QStringLiteral("zrvpatchw.exe"));

    PatchStarter starter(store, prompts, PatchTimings{5000ms, 100ms, 10ms});
    PatchRun run{exe, {QStringLiteral("-!S-")}, work, {}, false,
        {QStringLiteral("LANG=english"), QStringLiteral("LANGUAGE=english")}};
    EXPECT_TRUE(runForOutput(starter, run, work + QStringLiteral("switches.xml"), 2048));

    const auto starts = log.starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].lang, QStringLiteral("english"));
    EXPECT_EQ(starts[0].language, QStringLiteral("english"));
    EXPECT_EQ(starts[0].folder, canonical(work));
}

// STANDIN_OUTPUT=none makes the standin write nothing, so the wait fails at the limit. The single
// logged start shows that the failure is the missing output, not a failed start.
TEST_F(PatchProcessTest, OutputThatNeverComesEndsTheWaitAtTheLimit)
{
    StandinLog log(dir.filePath(QStringLiteral("standin.log")));
    const ScopedEnv nothing("STANDIN_OUTPUT", "none");
    const QString work = folder(QStringLiteral("game"));
    const QString exe = installStandin(work, QStringLiteral("zrvpatchw.exe"));

    PatchStarter starter(store, prompts, PatchTimings{300ms, 100ms, 10ms});
    PatchRun run{exe, {QStringLiteral("-!S-")}, work, {}, false, {}};
    EXPECT_FALSE(runForOutput(starter, run, work + QStringLiteral("switches.xml"), 2048));
    EXPECT_EQ(log.starts().size(), 1u);
}

// The stored runner cannot be found, so both the run and the detached start fail. Yet only one
// Critical prompt naming the file is recorded: one starter reports this once.
TEST_F(PatchProcessTest, APatchThatCannotStartIsToldOncePerStarter)
{
    store.save(SettingKey::PatchRunner, QStringLiteral("no-such-runner"));
    const QString exe = writeProgram(QStringLiteral("zrvpatch.exe"), "MZ\x90\x00", false);

    PatchStarter starter(store, prompts, PatchTimings{300ms, 100ms, 10ms});
    PatchRun run{exe, {QStringLiteral("-!S")}, dir.path(), {}, false, {}};
    EXPECT_FALSE(runForOutput(starter, run, dir.filePath(QStringLiteral("swtchlst.txt")), 30));
    EXPECT_FALSE(starter.startDetached(exe, dir.path()));

    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(prompts.records[0].message.icon, Prompts::Icon::Critical);
    EXPECT_TRUE(prompts.records[0].message.text.contains(exe));
}

TEST_F(PatchProcessTest, DetachedStartHasNoArgumentsAndTheGivenFolder)
{
    StandinLog log(dir.filePath(QStringLiteral("standin.log")));
    const QString work = folder(QStringLiteral("game"));
    const QString exe = installStandin(work, QStringLiteral("zrvpatchw.exe"));

    EXPECT_TRUE(PatchStarter(store, prompts).startDetached(exe, work));

    // The start is logged only once the standin has run, so the test waits for the log entry.
    ASSERT_TRUE(log.waitForStarts(1));
    EXPECT_EQ(log.starts()[0].arguments, QString());
    EXPECT_EQ(log.starts()[0].folder, canonical(work));
}

} // namespace

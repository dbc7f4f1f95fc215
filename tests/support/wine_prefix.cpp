/*
 * Builds one Wine prefix per test suite in a temporary folder and runs Wine programs such as reg
 * inside it for the tests. SetUpTestSuite does not fail when it cannot make the prefix: it stores
 * the reason in a shared string, and each test's SetUp turns that string into a failed assertion,
 * or skips when VERIZ_SKIP_WINE is 1. SetUp also deletes the game's key from both registry views,
 * so every test starts from the same state. Every child process goes through runWith, whose
 * environment points WINEPREFIX at the prefix. TearDownTestSuite stops the prefix's wineserver
 * before the temporary folder is removed.
 */
#include "wine_prefix.h"

#include "system/game_settings.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <iostream>
#include <memory>

namespace veriz::test {

namespace {

// Owns the temporary folder, so resetting it deletes the prefix with it. It lives across every
// test of the suite and is reset only in TearDownTestSuite.
std::unique_ptr<QTemporaryDir> folder;
QString prefixPath;
// Holds why the suite cannot run, and stays empty when the prefix is ready. SetUpTestSuite sets it
// once and every SetUp checks it.
QString problem;
bool skipped = false;

QProcessEnvironment wineEnvironment()
{
    // Starts from the caller's environment so that PATH and display settings still reach wine,
    // then overrides the prefix and silences Wine's debug output.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), prefixPath);
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // No installer windows for .NET and HTML, no menu entries for the desktop.
    env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml=;winemenubuilder.exe=d"));
    return env;
}

// Runs a program in the prefix's environment with no standard input, so a program that asks a
// question reads end of input instead of waiting. Success means it finished within limitMs, with a
// normal exit and code 0. When output is given, it receives standard output even on a nonzero exit
// code.
bool runWith(const QString& program, const QStringList& arguments, int limitMs, QByteArray* output = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(wineEnvironment());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // A process still running at the limit is killed and given one more second to end. The call
    // then counts as failed and leaves output untouched.
    if (!process.waitForFinished(limitMs)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString gameKeyAsSeen()
{
    // A syswow64 folder marks a 64-bit prefix, where a 32-bit program's HKLM\Software is
    // redirected under Wow6432Node. This path is given to reg without a view flag.
    const bool wow64 = QFileInfo(prefixPath + QStringLiteral("/drive_c/windows/syswow64")).isDir();
    return QStringLiteral("HKLM\\Software\\") + (wow64 ? QStringLiteral("Wow6432Node\\") : QString())
        + QStringLiteral("Pellmark\\Zarvella");
}

} // namespace

void WinePrefixTest::SetUpTestSuite()
{
    problem.clear();
    // Only the exact value 1 skips; any other value, or no value, makes the suite try Wine.
    skipped = qEnvironmentVariable("VERIZ_SKIP_WINE") == QLatin1String("1");
    if (skipped)
        return;
    const QString wineProgram = findWine();
    if (wineProgram.isEmpty()) {
        problem = QStringLiteral("wine is not installed: scripts/setup installs it, and VERIZ_SKIP_WINE=1 skips "
                                 "the tests that need it");
        return;
    }
    // The prefix is a subfolder that does not exist yet, so wineboot creates it fresh. The
    // five-minute limit allows for a slow first boot.
    folder = std::make_unique<QTemporaryDir>();
    prefixPath = folder->path() + QStringLiteral("/prefix");
    QElapsedTimer clock;
    clock.start();
    // A zero exit from wineboot is not enough on its own; the system32 folder confirms that the
    // prefix was actually filled.
    if (!runWith(wineProgram, {QStringLiteral("wineboot"), QStringLiteral("--init")}, 300000)
        || !QFileInfo(prefixPath + QStringLiteral("/drive_c/windows/system32")).isDir()) {
        problem = QStringLiteral("wineboot --init could not make a prefix in ") + prefixPath;
        return;
    }
    std::cout << "Wine prefix made in " << clock.elapsed() << " ms" << std::endl;
}

void WinePrefixTest::TearDownTestSuite()
{
    // An empty path means no prefix was attempted (skipped, or no wine found), so there is no
    // server to stop. Killing wineserver ends the prefix's processes before the folder is deleted.
    if (!prefixPath.isEmpty()) {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("wineserver"));
        if (!server.isEmpty())
            runWith(server, {QStringLiteral("-k")}, 30000);
    }
    folder.reset();
    prefixPath.clear();
}

void WinePrefixTest::SetUp()
{
    if (skipped)
        GTEST_SKIP() << "VERIZ_SKIP_WINE=1";
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    // The key is removed in both the 32-bit and 64-bit views because tests write it in either one.
    // A failed delete of a missing key only gives empty output and is ignored.
    for (const char* view : {"/reg:32", "/reg:64"})
        wine({QStringLiteral("reg"), QStringLiteral("delete"), QStringLiteral("HKLM\\") + gameRegistryKey,
            QStringLiteral("/f"), QString::fromLatin1(view)});
    // The check reads through the same path as gameKeyListing, so a value left over from an
    // earlier test fails here and not later inside the test.
    ASSERT_TRUE(gameKeyListing().isEmpty());
}

const QString& WinePrefixTest::prefix()
{
    return prefixPath;
}

WineRegistry WinePrefixTest::registry()
{
    return WineRegistry(findWine(), prefixPath);
}

QByteArray WinePrefixTest::wine(const QStringList& arguments)
{
    QByteArray output;
    // A failed run and a run with empty output both return an empty array, so callers cannot tell
    // them apart.
    if (!runWith(findWine(), arguments, 60000, &output))
        return {};
    return output;
}

QStringList WinePrefixTest::gameKeyListing()
{
    QStringList lines;
    const QByteArray listing = wine({QStringLiteral("reg"), QStringLiteral("query"), gameKeyAsSeen()});
    // Each line loses any trailing carriage return. Value lines start with four spaces, and the
    // first run of them belongs to the queried key. The loop stops at the first unindented line
    // after that run, which leaves out the values of subkeys listed later. For example, a key
    // header, two value lines, a blank line and a subkey header give those two lines.
    for (QString line : QString::fromLatin1(listing).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(QLatin1String("    ")))
            lines << line;
        else if (!lines.isEmpty())
            break;
    }
    return lines;
}

void WinePrefixTest::addGameValue(const QString& name, const QString& type, const QString& data)
{
    // /f overwrites an existing value without prompting.
    wine({QStringLiteral("reg"), QStringLiteral("add"), gameKeyAsSeen(), QStringLiteral("/v"), name,
        QStringLiteral("/t"), type, QStringLiteral("/d"), data, QStringLiteral("/f")});
}

} // namespace veriz::test

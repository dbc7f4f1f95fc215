/*
 * Tests the set, show and switches commands in process by their exit codes, their output, and the
 * bytes left in a copied configuration. run captures both output streams, and shown picks one
 * switch's tab-separated line from show. The cases cover values refused or clamped into range,
 * files that are not configuration text, section and plain forms with a UTF-8 mark, partly read
 * definitions, a read-only file, and the .plain.bak copy of a plain original.
 */
#include "app/cli_files.h"

#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;

namespace {

// One command run in process, with what it printed.
struct CommandRun {
    int code = 0;
    QString out;
    QString err;
};

using Command = int (*)(const QStringList&, QTextStream&, QTextStream&);

CommandRun run(Command command, const QStringList& arguments)
{
    CommandRun r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = command(arguments, out, err);
    return r;
}

class CliFilesTest : public ::testing::Test {
protected:
    // Each test starts from a fresh copy of the section-form sample in its own temporary folder,
    // so no set touches the fixture.
    CliFilesTest() { writeAll(cfg, readAll(fixturePath(QStringLiteral("cfg/section.cfg")))); }

    // The line `show` prints for a switch.
    QString shown(const char* name)
    {
        const CommandRun r = run(runShowCommand, {cfg, QStringLiteral("--defs"), defs});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // Matching the name plus a tab keeps a switch whose name begins with another's from being
        // picked.
        for (const QString& line : r.out.split(u'\n'))
            if (line.startsWith(QString::fromLatin1(name) + u'\t'))
                return line;
        // Empty when the switch is not listed, which makes the caller's comparison fail.
        return {};
    }

    QTemporaryDir dir;
    QString cfg = dir.filePath(QStringLiteral("zrvpatch.cfg"));
    QString defs = fixturePath(QStringLiteral("defs/switches.xml"));
};

TEST_F(CliFilesTest, SetRefusesWhatIsNoValueOfTheSwitchAndWritesNothing)
{
    const QByteArray before = readAll(cfg);
    // An unknown value word, digits followed by letters, an unknown switch, and a switch with no
    // value are each refused with exit 2.
    for (const char* change : {"ships=lots", "multihead=12abc", "nosuchswitch=1", "multihead"}) {
        const CommandRun r = run(runSetCommand, {cfg, QStringLiteral("--defs"), defs, QString::fromLatin1(change)});
        EXPECT_EQ(r.code, 2) << change;
        EXPECT_FALSE(r.err.isEmpty()) << change;
        EXPECT_EQ(readAll(cfg), before) << change;
    }
}

TEST_F(CliFilesTest, SetMovesAValueIntoItsRangeAndSaysSo)
{
    const CommandRun r = run(runSetCommand, {cfg, QStringLiteral("--defs"), defs, QStringLiteral("multihead=99999")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("multihead=99999 is outside its range 0..100; set to 100")))
        << r.err.toStdString();
    // 99999 is clamped to the top of 0..100, the clamp is reported on standard error, and the line
    // is written with CRLF.
    EXPECT_TRUE(readAll(cfg).contains("multihead=100\r\n"));
}

TEST_F(CliFilesTest, ShowFillsDisplayTemplatesWithTheValueOfSwitchesThatAreOn)
{
    EXPECT_EQ(shown("multihead"), QStringLiteral("multihead\ton\t35\ttop speed increase: 35%"));
    ASSERT_EQ(run(runSetCommand, {cfg, QStringLiteral("--defs"), defs, QStringLiteral("multihead=off")}).code, 0);
    // The columns are name, state, value and filled template; a switch that is off shows -1 and an
    // empty template.
    EXPECT_EQ(shown("multihead"), QStringLiteral("multihead\toff\t-1\t")) << "nothing to fill while it is off";
}

TEST_F(CliFilesTest, AFileThatIsNoConfigurationIsAnErrorAndStaysAsItIs)
{
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    writeAll(cfg, png);
    const QStringList show = {cfg, QStringLiteral("--defs"), defs};
    for (const QStringList& arguments : {show, show + QStringList{QStringLiteral("ships=on")}}) {
        // The three-argument list runs show; the one with a change added runs set.
        const CommandRun r = run(arguments.size() == 3 ? runShowCommand : runSetCommand, arguments);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("does not look like a ZRVPatch configuration file")))
            << r.err.toStdString();
        EXPECT_EQ(readAll(cfg), png);
    }
}

TEST_F(CliFilesTest, TellsSectionFromPlainFormAsUsersWriteThemAndRefusesWhatIsNoText)
{
    struct Case {
        const char* what;
        QByteArray file;
        int code;
        // What the file holds after `set multihead=40`; empty: exactly what it held.
        std::vector<QByteArray> after;
        // Whether set leaves a .plain.bak copy, which only a plain-form file gets.
        bool plainKept;
    } cases[] = {
        {"section form without a ships line, another tool's section first",
            "[other tool]\r\nkey=1\r\n[zrvxconfig]\r\nmultihead=35\r\n", 0,
            {"[other tool]\r\nkey=1\r\n", "multihead=40\r\n"}, false},
        {"a UTF-8 mark before the section header", "\xEF\xBB\xBF[zrvxconfig]\r\nships=on\r\nmultihead=35\r\n", 0,
            {"\xEF\xBB\xBF[zrvxconfig]\r\n", "\r\nships=1\r\n", "multihead=40\r\n"}, false},
        {"a UTF-8 mark before a plain file's first line", "\xEF\xBB\xBFships 1\r\nmultihead 35\r\n", 0,
            {"[zrvxconfig]\r\n", "\r\nships=1\r\n", "multihead=40\r\n"}, true},
        {"a UTF-16 file", utf16WithMark(QStringLiteral("[zrvxconfig]\r\nships=on\r\nmultihead=35\r\n")), 2, {}, false},
        {"a NUL byte in a section file", QByteArray("[zrvxconfig]\r\nships=on\r\n\0\r\n", 26), 2, {}, false},
    };
    for (const Case& c : cases) {
        writeAll(cfg, c.file);
        // Removed before each case so the check sees only what this run made.
        QFile::remove(cfg + QStringLiteral(".plain.bak"));
        const CommandRun r = run(runSetCommand, {cfg, QStringLiteral("--defs"), defs, QStringLiteral("multihead=40")});
        EXPECT_EQ(r.code, c.code) << c.what << ": " << r.err.toStdString();
        const QByteArray after = readAll(cfg);
        // A refused file has to stay exactly as it was, byte for byte.
        if (c.after.empty()) {
            EXPECT_EQ(after, c.file) << c.what;
        }
        // Accepted files are checked by parts: another tool's section and the UTF-8 mark survive,
        // ships is written as ships=1, and a plain file gains the section header.
        for (const QByteArray& part : c.after)
            EXPECT_TRUE(after.contains(part))
                << c.what << ": no " << part.toStdString() << " in " << after.toStdString();
        EXPECT_EQ(QFile::exists(cfg + QStringLiteral(".plain.bak")), c.plainKept) << c.what;
    }
}

TEST_F(CliFilesTest, NothingIsWrittenAndTheExitIsOneWhenTheDefinitionsWereNotReadWhole)
{
    // The switches of the definitions read would make the save drop the rest.
    const QString partial = dir.filePath(QStringLiteral("partial.xml"));
    writeAll(partial,
        "<switches version='1'><category name='basic'><range name='multihead' desc='x' min='0' max='100'/>"
        "</category></switches>");
    const QByteArray before = readAll(cfg);
    const CommandRun r = run(runSetCommand, {cfg, QStringLiteral("--defs"), partial, QStringLiteral("multihead=40")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("could not be read completely"))) << r.err.toStdString();
    EXPECT_EQ(readAll(cfg), before);

    // Reading commands show what was read and end non-zero after the error report.
    const CommandRun show = run(runShowCommand, {cfg, QStringLiteral("--defs"), partial});
    EXPECT_EQ(show.code, 1);
    EXPECT_TRUE(show.out.startsWith(QStringLiteral("multihead\ton\t35"))) << show.out.toStdString();
    // switches also exits 1 on the partial file but 0 on the full sample, so the exit code comes
    // from the incomplete read.
    EXPECT_EQ(run(runSwitchesCommand, {partial}).code, 1);
    EXPECT_EQ(run(runSwitchesCommand, {defs}).code, 0);
}

TEST_F(CliFilesTest, AFileThatCannotBeWrittenIsToldWithWhy)
{
    // With the file read-only for everyone the save fails, and the message names the file and why.
    QFile::setPermissions(cfg, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const CommandRun r = run(runSetCommand, {cfg, QStringLiteral("--defs"), defs, QStringLiteral("multihead=40")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("cannot write ") + cfg + QStringLiteral(": ") + cfg + QStringLiteral(" is read only")))
        << r.err.toStdString();
}

TEST_F(CliFilesTest, ThePlainOriginalIsKeptTheFirstTimeItIsReplaced)
{
    writeAll(cfg, "// my settings\r\nships 1\r\nmultihead = 35\r\n");
    const QString original = cfg + QStringLiteral(".plain.bak");
    CommandRun r = run(runSetCommand, {cfg, QStringLiteral("--defs"), defs, QStringLiteral("multihead=40")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The first set on a plain file copies its bytes, comment included, to .plain.bak and names
    // the copy on standard error.
    EXPECT_EQ(readAll(original), QByteArray("// my settings\r\nships 1\r\nmultihead = 35\r\n"));
    EXPECT_TRUE(r.err.contains(original)) << r.err.toStdString();
    EXPECT_TRUE(readAll(cfg).contains("multihead=40\r\n"));

    // The next run reads the section form and leaves the original alone.
    r = run(runSetCommand, {cfg, QStringLiteral("--defs"), defs, QStringLiteral("multihead=50")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // After the second set the copy still holds the plain original, not the section form the first
    // set wrote.
    EXPECT_EQ(readAll(original), QByteArray("// my settings\r\nships 1\r\nmultihead = 35\r\n"));
}

} // namespace

#include "app/cli_files.h"

#include "support/test_files.h"

#include <QDir>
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
    CliFilesTest() { writeAll(cfg, readAll(fixturePath(QStringLiteral("cfg/section.cfg")))); }

    // The line `show` prints for a switch.
    QString shown(const char* name)
    {
        const CommandRun r = run(runShowCommand, {cfg, QStringLiteral("--defs"), defs});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        for (const QString& line : r.out.split(u'\n'))
            if (line.startsWith(QString::fromLatin1(name) + u'\t'))
                return line;
        return {};
    }

    QTemporaryDir dir;
    QString cfg = dir.filePath(QStringLiteral("zrvpatch.cfg"));
    QString defs = fixturePath(QStringLiteral("defs/switches.xml"));
};

TEST_F(CliFilesTest, SetRefusesWhatIsNoValueOfTheSwitchAndWritesNothing)
{
    const QByteArray before = readAll(cfg);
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
    EXPECT_TRUE(readAll(cfg).contains("multihead=100\r\n"));
}

TEST_F(CliFilesTest, ShowFillsDisplayTemplatesWithTheValueOfSwitchesThatAreOn)
{
    EXPECT_EQ(shown("multihead"), QStringLiteral("multihead\ton\t35\ttop speed increase: 35%"));
    ASSERT_EQ(run(runSetCommand, {cfg, QStringLiteral("--defs"), defs, QStringLiteral("multihead=off")}).code, 0);
    EXPECT_EQ(shown("multihead"), QStringLiteral("multihead\toff\t-1\t")) << "nothing to fill while it is off";
}

TEST_F(CliFilesTest, AFileThatIsNoConfigurationIsAnErrorAndStaysAsItIs)
{
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    writeAll(cfg, png);
    const QStringList show = {cfg, QStringLiteral("--defs"), defs};
    for (const QStringList& arguments : {show, show + QStringList{QStringLiteral("ships=on")}}) {
        const CommandRun r = run(arguments.size() == 3 ? runShowCommand : runSetCommand, arguments);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("does not look like a ZRVPatch configuration file")))
            << r.err.toStdString();
        EXPECT_EQ(readAll(cfg), png);
    }
}

TEST_F(CliFilesTest, ThePlainOriginalIsKeptTheFirstTimeItIsReplaced)
{
    writeAll(cfg, "// my settings\r\nships 1\r\nmultihead = 35\r\n");
    const QString original = cfg + QStringLiteral(".plain.bak");
    CommandRun r = run(runSetCommand, {cfg, QStringLiteral("--defs"), defs, QStringLiteral("multihead=40")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(original), QByteArray("// my settings\r\nships 1\r\nmultihead = 35\r\n"));
    EXPECT_TRUE(r.err.contains(original)) << r.err.toStdString();
    EXPECT_TRUE(readAll(cfg).contains("multihead=40\r\n"));

    // The next run reads the section form and leaves the original alone.
    r = run(runSetCommand, {cfg, QStringLiteral("--defs"), defs, QStringLiteral("multihead=50")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(original), QByteArray("// my settings\r\nships 1\r\nmultihead = 35\r\n"));
}

} // namespace

/*
 * Runs the built veriz-grfinfo program (path from VERIZ_GRFINFO) on GRF files written with the
 * grf_builder helpers and checks its exit code, standard error and standard output. runGrfInfo
 * captures one run; verizView feeds the raw output to parseGrfInfoOutput, the same parser the
 * program uses, and also scans the lines for the header and the sprite line. Cases cover both
 * containers and both text encodings, a floor of 256 output bytes, the version printed in decimal,
 * each failure message, and the help, version and usage answers.
 */
#include "grf/grf_file_reader.h"
#include "grf/grf_info_parse.h"
#include "grf/grfinfo_output.h"
#include "platform/program_identity.h"

#include "support/grf_builder.h"
#include "support/test_files.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

using namespace veriz;
using namespace veriz::test;

namespace {

struct ToolRun {
    // Stays -1 when the process times out or does not exit normally, so every exit-code check
    // fails.
    int code = -1;
    QByteArray out;
    QString err;

    // Output ending in '\n' gives a last, empty element.
    QStringList lines() const { return QString::fromUtf8(out).split(u'\n'); }
};

ToolRun runGrfInfo(const QStringList& arguments, const QString& workingFolder = {})
{
    QProcess tool;
    // Set only when given, so a relative file argument resolves inside that folder.
    if (!workingFolder.isEmpty())
        tool.setWorkingDirectory(workingFolder);
    tool.start(QStringLiteral(VERIZ_GRFINFO), arguments);
    ToolRun run;
    // Waits up to 30 s; on timeout or crash the run comes back with code -1 and empty output.
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit)
        return run;
    run.code = tool.exitCode();
    run.out = tool.readAllStandardOutput();
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// What VERIZ takes from the output (its own reader of the tool's output),
// with the description line by line, and the sprite line that ends it.
struct VerizView {
    bool found = false;
    // True when a line before the first "Action 8" line contains "GRF ID".
    bool headerMentionsAction8 = false;
    std::string id;
    std::string version;
    std::string name;
    std::vector<std::string> description;
    std::string spriteLine;
};

VerizView verizView(const ToolRun& run)
{
    VerizView view;
    const QStringList lines = run.lines();
    qsizetype i = 0;
    // Stops at the first line containing "Action 8"; i then marks the Action 8 line, or
    // lines.size() when there is none.
    while (i < lines.size() && !lines[i].contains(QLatin1String("Action 8")))
        view.headerMentionsAction8 |= lines[i++].contains(QLatin1String("GRF ID"));
    // Parsing works on the raw bytes, not on the split lines.
    const std::optional<GrfInfoFacts> facts = parseGrfInfoOutput(run.out);
    if (!facts)
        return view;
    view.found = true;
    view.id = facts->id.toStdString();
    view.version = facts->version.toStdString();
    view.name = facts->name.toStdString();
    // The emptiness check keeps an empty description as an empty vector, since splitting "" gives
    // one empty string.
    if (!facts->description.isEmpty())
        for (const QString& line : facts->description.split(u'\n'))
            view.description.push_back(line.toStdString());
    // The description starts on the line after the name whatever it holds.
    for (i += 3; i < lines.size(); ++i)
        if (lines[i].contains(QLatin1String("sprite"), Qt::CaseInsensitive)) {
            // Only the first matching line is kept; the tests expect it to be the final line.
            view.spriteLine = lines[i].toStdString();
            break;
        }
    return view;
}

class GrfInfoToolTest : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, so the path is returned even when writing fails.
    QString write(const GrfContents& contents, const QString& name = QStringLiteral("set.grf"))
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeGrf(path, contents));
        return path;
    }

    // The folder and every file written into it are removed with the fixture.
    QTemporaryDir dir;
};

} // namespace

TEST_F(GrfInfoToolTest, PrintsAction8InTheShapeVerizReads)
{
    GrfContents utf8;
    // The tool prints these four bytes as upper-case hex: 4D470AFE.
    utf8.grfId = QByteArrayLiteral("\x4D\x47\x0A\xFE");
    utf8.version = 7;
    // The private-use character is dropped from the output, so the expected name reads
    // "Straßenbahnen der Stadt".
    utf8.name = grfUtf8(QStringLiteral("Straßenbahnen \uE088der Stadt"));
    // Each \r starts a new line and the private-use character is dropped, which leaves three
    // description lines.
    utf8.description = grfUtf8(QStringLiteral("Erste Zeile\r\uE08EZweite Zeile\r\rDritte Zeile"));
    utf8.before = {GrfRecord::pseudoSprite("\x14\x01"), GrfRecord::spriteReference(3)};
    // Printed padded as "Sprites:         1234 sprites".
    utf8.spriteCount = 1234;
    GrfContents oldEncoding;
    oldEncoding.container = 1;
    oldEncoding.grfId = QByteArrayLiteral("VZ\x00\x01");
    oldEncoding.version = 2;
    // Latin-1 \xE9 reads as é, and the \r inside a name becomes a space: "Café line one".
    oldEncoding.name = "Caf\xE9 line\rone";
    // \x8E and \x98 fall in the dropped control range, and \r splits the text into "Houses" and
    // "(c) the makers".
    oldEncoding.description = "\x8E"
                              "Houses\r\x98(c) the makers";
    GrfSprite packed;
    packed.info = 0x03;
    oldEncoding.before = {GrfRecord::sprite(GrfSprite{}), GrfRecord::sprite(packed)};
    // A count of 1 uses the singular: "1 sprite".
    oldEncoding.spriteCount = 1;
    struct Case {
        const char* what;
        GrfContents contents;
        const char* id;
        const char* version;
        const char* name;
        std::vector<std::string> description;
        const char* spriteLine;
    } cases[] = {
        {"container 2, UTF-8", utf8, "4D470AFE", "7", "Straßenbahnen der Stadt",
            // The blank line between paragraphs is left out on the page.
            {"Erste Zeile", "Zweite Zeile", "Dritte Zeile"}, "Sprites:         1234 sprites"},
        {"container 1, old encoding, sprites first", oldEncoding, "565A0001", "2", "Café line one",
            {"Houses", "(c) the makers"}, "Sprites:         1 sprite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = runGrfInfo({write(c.contents)});
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.err.toStdString(), "");
        EXPECT_GE(run.out.size(), 256);
        const VerizView view = verizView(run);
        ASSERT_TRUE(view.found) << run.out.toStdString();
        // "GRF ID" must not appear before the Action 8 section.
        EXPECT_FALSE(view.headerMentionsAction8);
        EXPECT_EQ(view.id, c.id);
        EXPECT_EQ(view.version, c.version);
        EXPECT_EQ(view.name, c.name);
        EXPECT_EQ(view.description, c.description);
        EXPECT_EQ(view.spriteLine, c.spriteLine);
        // The sprite line ends the output, newline included.
        EXPECT_TRUE(run.out.endsWith(QByteArray(c.spriteLine).append('\n')));
    }
}

TEST_F(GrfInfoToolTest, SmallestGrfStillGivesAtLeast256Bytes)
{
    GrfContents smallest;
    smallest.container = 1;
    // An ID of zeros is one the page passes over; the smallest a page shows.
    smallest.grfId = QByteArrayLiteral("\0\0\0\x01");
    smallest.version = 0;
    smallest.name = "A";
    smallest.description = "";
    write(smallest, QStringLiteral("a.grf"));
    // The relative name plus working folder gives the shortest path argument, and so the least
    // output.
    const ToolRun run = runGrfInfo({QStringLiteral("a.grf")}, dir.path());
    EXPECT_EQ(run.code, 0);
    EXPECT_GE(run.out.size(), 256) << run.out.toStdString();
    const VerizView view = verizView(run);
    EXPECT_EQ(view.name, "A");
    EXPECT_TRUE(view.description.empty());
    EXPECT_EQ(view.spriteLine, "Sprites:         1 sprite");

    // Even with the shortest path there is.
    const GrfReadResult read = readGrfFile(dir.filePath(QStringLiteral("a.grf")));
    ASSERT_TRUE(read.ok());
    // The program's own formatter also reaches 256 bytes when given the one-character path "/a".
    EXPECT_GE(grfInfoText(QStringLiteral("/a"), 1, read.info).toUtf8().size(), 256);
}

// 8, 9 and 10 would come out differently in octal or hex, and 255 is the largest value the byte
// can hold.
TEST_F(GrfInfoToolTest, PrintsTheVersionByteInDecimal)
{
    struct Case {
        quint8 version;
        const char* shown;
    } cases[]
        = {{0, "Version 0\n"}, {8, "Version 8\n"}, {9, "Version 9\n"}, {10, "Version 10\n"}, {255, "Version 255\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        GrfContents contents;
        contents.version = c.version;
        const ToolRun run = runGrfInfo({write(contents)});
        EXPECT_EQ(run.code, 0);
        // The version follows ", " in the output, e.g. ", Version 10\n".
        EXPECT_TRUE(run.out.contains(QByteArray(", ").append(c.shown))) << run.out.toStdString();
    }
}

TEST_F(GrfInfoToolTest, FailsWithAMessageOnStandardError)
{
    GrfContents withoutAction8;
    withoutAction8.action8 = false;
    // With no Action 8 the run still fails, but it prints its sprite total first: "Sprites:
    // 5 sprites".
    withoutAction8.spriteCount = 5;
    // A valid file that the cases below cut short or patch.
    const QByteArray whole = makeGrf(GrfContents{});
    struct Case {
        const char* what;
        std::optional<QByteArray> bytes; // none: no file
        const char* error;
        const char* lastLine; // nullptr: nothing on standard output
    } cases[] = {
        {"missing", std::nullopt, "cannot open it", nullptr},
        {"text", QByteArray("Not a GRF at all\n"), "not a GRF file", nullptr},
        {"zeros", QByteArray(4096, '\0'), "not a GRF file", nullptr},
        {"cut inside Action 8", whole.left(whole.size() - 12), "past the end", nullptr},
        {"size field past the end", whole.left(24) + QByteArrayLiteral("\x00\x00\x00\x10\xFF\x08"), "past the end",
            nullptr},
        {"cut inside a record", whole.left(26), "truncated", nullptr},
        {"no Action 8", makeGrf(withoutAction8), "no Action 8", "Sprites:         5 sprites"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("broken.grf"));
        // Each case starts with no file left by the previous one, which the "missing" case depends
        // on.
        QFile::remove(path);
        if (c.bytes)
            writeAll(path, *c.bytes);
        const ToolRun run = runGrfInfo({path});
        // Every failure here exits with code 1.
        EXPECT_EQ(run.code, 1);
        // Messages start with the program name and the path, e.g. "veriz-grfinfo:
        // /tmp/x/broken.grf: ".
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("veriz-grfinfo: ") + path + QStringLiteral(": ")))
            << run.err.toStdString();
        EXPECT_NE(run.err.indexOf(QLatin1String(c.error)), -1) << run.err.toStdString();
        // A null last line means standard output must stay empty.
        if (!c.lastLine) {
            EXPECT_EQ(run.out.toStdString(), "");
            continue;
        }
        EXPECT_TRUE(run.out.endsWith(QByteArray(c.lastLine).append('\n'))) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains("Action 8"));
        EXPECT_FALSE(run.out.contains("GRF ID"));
    }
}

TEST_F(GrfInfoToolTest, AnswersHelpVersionAndWrongUsage)
{
    const QString grf = write(GrfContents{});
    struct Case {
        QStringList arguments;
        int code;
        const char* out; // start of standard output
        const char* err; // start of standard error
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "Usage: veriz-grfinfo FILE.grf\n", ""},
        {{QStringLiteral("-h")}, 0, "Usage: veriz-grfinfo FILE.grf\n", ""},
        {{QStringLiteral("--version")}, 0, "veriz-grfinfo ", ""},
        {{}, 2, "", "Usage: veriz-grfinfo FILE.grf\n"},
        {{grf, grf}, 2, "", "Usage: veriz-grfinfo FILE.grf\n"},
        {{QStringLiteral("--all"), grf}, 2, "", "Usage: veriz-grfinfo FILE.grf\n"},
        {{QStringLiteral("--all")}, 2, "", "Usage: veriz-grfinfo FILE.grf\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun run = runGrfInfo(c.arguments);
        EXPECT_EQ(run.code, c.code);
        // Only the leading strlen bytes are compared; an empty expected prefix matches anything,
        // and the emptiness checks below cover that case.
        EXPECT_EQ(run.out.toStdString().substr(0, std::strlen(c.out)), c.out);
        EXPECT_EQ(run.err.toStdString().substr(0, std::strlen(c.err)), c.err);
        // A usage error (code 2) prints only on standard error; help and version print only on
        // standard output.
        if (c.code == 2) {
            EXPECT_TRUE(run.out.isEmpty());
        } else {
            EXPECT_TRUE(run.err.isEmpty());
        }
    }
    // The short -v form must print exactly the program name, programVersionText() and a newline.
    EXPECT_EQ(runGrfInfo({QStringLiteral("-v")}).out.toStdString(),
        "veriz-grfinfo " + programVersionText().toStdString() + "\n");
}

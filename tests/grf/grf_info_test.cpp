/*
 * Tests how grfinfo tool output becomes GRF facts, and how GrfInfo runs the tool and fills its
 * labels. parseGrfInfoOutput is tested directly on text built by output(). The other tests drive
 * GrfInfo through GrfTestEnv, which supplies the folders, a configurable tool and showAndWait to
 * run a lookup to its end. They check how often the tool runs and the .nfo information file kept
 * in the temp folder. They also check the status signals and the failure texts for short output, a
 * missing tool, the option turned off and an interrupted run.
 */
#include "grf_test_env.h"

#include "grf/grf_info_parse.h"
#include "support/grf_builder.h"
#include "support/test_files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace veriz;
using veriz::test::GrfTestEnv;
using veriz::test::readAll;
using veriz::test::writeAll;

namespace {

// Puts the two header lines the tool prints, with CR LF ends, in front of each body, so the parser
// sees a complete output and only the body varies between cases.
QByteArray output(const char* body)
{
    return QByteArrayLiteral("veriz-grfinfo: GRF information\r\nFile:            demo.grf\r\n") + body;
}

TEST(GrfInfoOutput, ReadsIdVersionNameAndDescriptionAsTheToolWritesThem)
{
    // One parse case: what labels the trace, body is the text after the header, and the last four
    // fields are the expected facts.
    struct Case {
        const char* what;
        const char* body;
        const char *id, *version, *name, *description;
    };
    const Case cases[] = {
        {"plain",
            "Action 8: GRF ID 4D470102  Version 7\nName:            Trams\nFirst line\nsecond line\nTotal: 12 "
            "sprites\n",
            "4D470102", "7", "Trams", "First line\nsecond line"},
        {"the zero ID is passed over",
            "Action 8: GRF ID 00000000  Version 1\nName:            none\n"
            "Action 8: GRF ID ABCDEF01  Version 2\nName:            Real\n\tTabbed  \nsprites\n",
            "ABCDEF01", "2", "Real", "Tabbed"},
        {"without Version the eighth character stands in", "Action 8 GRF ID 12345678\nName:            X\nD\n",
            "12345678", "8", "X", "D"},
        {"lines of one or two characters are left out",
            "Action 8 GRF ID 11111111 Version 3\nName:            N\nfirst\nab\nc\nthird line\nSPRITE count\nlater\n",
            "11111111", "3", "N", "first\nthird line"},
        {"only Info: in this case is removed",
            "Action 8 GRF ID 22222222 Version 4\nName:            N\nInfo: about\ninfo: stays\n12 Sprites\n",
            "22222222", "4", "N", "about\ninfo: stays"},
        {"CR LF line ends", "Action 8 GRF ID 33333333 Version 5\r\nName:            N\r\nD\r\nsprites\r\n", "33333333",
            "5", "N", "D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<GrfInfoFacts> facts = parseGrfInfoOutput(output(c.body));
        ASSERT_TRUE(facts.has_value());
        EXPECT_EQ(facts->id.toStdString(), c.id);
        EXPECT_EQ(facts->version.toStdString(), c.version);
        EXPECT_EQ(facts->name.toStdString(), c.name);
        EXPECT_EQ(facts->description.toStdString(), c.description);
    }
    // Output whose only Action 8 block carries the zero ID, or that has no Action 8 line at all,
    // yields no facts.
    EXPECT_FALSE(parseGrfInfoOutput(output("Action 8: GRF ID 00000000 Version 1\nName:            N\n")));
    EXPECT_FALSE(parseGrfInfoOutput(output("Total: 12 sprites\n")));
}

// Builds valid tool output exactly size bytes long: the parsable part, then dashes, then a final
// newline. The dash count is size minus the part's length minus one, so size must be larger than
// that part.
QByteArray paddedTo(qsizetype size)
{
    QByteArray out
        = output("Action 8: GRF ID 4D470102  Version 7\nName:            Trams\nDescription\nTotal: 3 sprites\n");
    out.append(QByteArray(size - out.size() - 1, '-')).append('\n');
    return out;
}

TEST(GrfInfo, OutputBelow256BytesIsAFailureAnd256BytesAreRead)
{
    // 255 and 256 bracket the size limit. The parsable text is identical and only the padding
    // differs, so the failure at 255 can come only from the length check.
    for (const qsizetype size : {255, 256}) {
        SCOPED_TRACE(size);
        GrfTestEnv env;
        env.addFiles({QStringLiteral("trams.grf")});
        env.useStandInTool(paddedTo(size));
        // The name is asked for upper-cased while the file on disk is lower-case, and the failure
        // text repeats the name as it was given.
        env.showAndWait(QStringLiteral("TRAMS.GRF"));
        const GrfInfoLabels& l = env.info->labels();
        if (size == 255) {
            EXPECT_EQ(l.description.toStdString(), "Failed to obtain info from TRAMS.GRF");
            EXPECT_TRUE(l.idLine.isEmpty());
        } else {
            EXPECT_EQ(l.idLine.toStdString(), "File ID:  4D470102 [Version 7]");
            EXPECT_EQ(l.name.toStdString(), "Trams");
            EXPECT_EQ(l.description.toStdString(), "Description");
        }
    }
}

TEST(GrfInfo, ParametersAreDroppedAndTheInformationFileIsKeptForTheNextLook)
{
    GrfTestEnv env;
    env.addFiles({QStringLiteral("abc.grf"), QStringLiteral("other.grf")});
    // A fixed UTC modification time lets the Modified label be compared exactly; the label shows
    // day/month/year.
    const QDateTime modified(QDate(2026, 5, 12), QTime(23, 30), QTimeZone::utc());
    {
        QFile grf(env.newgrf + QStringLiteral("abc.grf"));
        ASSERT_TRUE(grf.open(QIODevice::ReadWrite));
        ASSERT_TRUE(grf.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    env.useStandInTool(paddedTo(400));
    // Counts the status texts GrfInfo requests: one when the run starts and one when it ends.
    QSignalSpy status(env.info.get(), &GrfInfo::statusTextRequested);

    // The parameters after the name are dropped, so the tool runs once with only the full path of
    // abc.grf, as runs.txt records.
    env.showAndWait(QStringLiteral("ABC.GRF 1 2 3"));
    EXPECT_EQ(env.toolRuns(), 1);
    EXPECT_EQ(readAll(env.state.folder(QStringLiteral("tool")) + QStringLiteral("runs.txt")).trimmed(),
        (env.newgrf + QStringLiteral("abc.grf")).toUtf8());
    EXPECT_TRUE(QFileInfo::exists(env.temp + QStringLiteral("abc.grf.nfo")));
    EXPECT_EQ(env.info->labels().date.toStdString(), "Modified: 12/05/2026");
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(status[0][0].toString().toStdString(), "Please Wait...");
    EXPECT_EQ(status[1][0].toString().toStdString(), "Done.");

    // The same file again: nothing happens, the labels stay.
    env.info->showFile(QStringLiteral("ABC.GRF"), false);
    // Not busy, so no run was started for the file that is already shown.
    EXPECT_FALSE(env.info->isBusy());
    EXPECT_EQ(env.info->labels().name.toStdString(), "Trams");

    // Showing another file first means ABC.GRF is no longer the last shown, so it is looked up
    // again, this time from its .nfo.
    env.showAndWait(QStringLiteral("OTHER.GRF"));
    env.showAndWait(QStringLiteral("ABC.GRF"));
    EXPECT_EQ(env.toolRuns(), 2) << "the second look at ABC.GRF reads its information file";
    EXPECT_EQ(env.info->labels().name.toStdString(), "Trams");

    // The true argument marks the file as replaced, which forces a new tool run despite the kept
    // .nfo.
    env.showAndWait(QStringLiteral("ABC.GRF"), true);
    EXPECT_EQ(env.toolRuns(), 3) << "a replaced file is looked at anew";
}

TEST(GrfInfo, TheFrameShowsWhatTheRealToolFindsInAGrfFile)
{
    GrfTestEnv env;
    // Writes a real GRF and runs the real tool at VERIZ_GRFINFO, so the parser is checked against
    // genuine output rather than hand-written text.
    test::GrfContents contents;
    contents.grfId = QByteArrayLiteral("VZ\x05\xA0");
    contents.version = 3;
    contents.name = test::grfUtf8(QStringLiteral("Straßenbahnen"));
    // The description uses CR as its line break. The expected text shows each CR turned into a
    // newline, the empty line dropped, and the "Info:" line reduced to a line that starts with a
    // space.
    contents.description = "Trams for every town.\rInfo: \x8Fmade for a test\r\rSecond paragraph";
    ASSERT_TRUE(test::writeGrf(env.newgrf + QStringLiteral("trams.grf"), contents));
    env.info->setToolPath(QStringLiteral(VERIZ_GRFINFO));

    env.showAndWait(QStringLiteral("TRAMS.GRF 1 2"));
    const GrfInfoLabels& l = env.info->labels();
    // The four ID bytes come back as eight upper-case hex digits, followed by the version in
    // brackets.
    EXPECT_EQ(l.idLine.toStdString(), "File ID:  565A05A0 [Version 3]");
    EXPECT_EQ(l.name.toStdString(), "Straßenbahnen");
    EXPECT_EQ(l.description.toStdString(), "Trams for every town.\n made for a test\nSecond paragraph");
    EXPECT_TRUE(l.date.startsWith(QStringLiteral("Modified: ")));
}

TEST(GrfInfo, WithoutTheToolOrWithTheOptionOffNothingRuns)
{
    GrfTestEnv env;
    env.addFiles({QStringLiteral("abc.grf")});
    env.info->setToolPath(env.temp + QStringLiteral("no-such-tool"));
    // A missing tool path puts the not-found text into the description at once, before any file is
    // shown.
    EXPECT_EQ(
        env.info->labels().description.toStdString(), "GRFinfo.exe not found. Please reinstall VEVU Dedovezozora.");
    env.info->showFile(QStringLiteral("ABC.GRF"), false);
    EXPECT_FALSE(env.info->isBusy());
    // Nothing is recorded as shown, and showEmptyList below keeps the not-found text instead of
    // the empty-list warning.
    EXPECT_TRUE(env.info->lastShown().isEmpty());
    env.info->showEmptyList();
    EXPECT_EQ(
        env.info->labels().description.toStdString(), "GRFinfo.exe not found. Please reinstall VEVU Dedovezozora.");

    env.useStandInTool(paddedTo(300));
    // Even with a working tool, turning the option off means showFile neither starts nor counts a
    // run.
    env.info->setEnabled(false);
    env.info->showFile(QStringLiteral("ABC.GRF"), false);
    EXPECT_FALSE(env.info->isBusy());
    EXPECT_EQ(env.toolRuns(), 0);
}

TEST(GrfInfo, AToolThatFailsOrPrintsNoAction8GivesTheFailureText)
{
    GrfTestEnv env;
    env.addFiles({QStringLiteral("abc.grf")});
    // 600 bytes is past the size limit, so the failure comes only from the missing Action 8 line.
    env.useStandInTool(QByteArray(600, 'x'));
    env.showAndWait(QStringLiteral("ABC.GRF"));
    EXPECT_EQ(env.info->labels().description.toStdString(), "Failed to obtain info from ABC.GRF");
}

TEST(GrfInfo, ANewSelectionWhileTheToolRunsStopsItAndLeavesNoHalfFile)
{
    GrfTestEnv env;
    env.addFiles({QStringLiteral("slow.grf"), QStringLiteral("quick.grf")});
    const QString folder = env.state.folder(QStringLiteral("slowtool"));
    const QString tool = folder + QStringLiteral("tool.sh");
    // The script prints one valid line and then sleeps, so the lookup is still running when the
    // next file is chosen; it needs a POSIX shell.
    writeAll(tool, "#!/bin/sh\nprintf 'Action 8 GRF ID 11111111 Version 1\\n'\nsleep 30\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
    env.info->setToolPath(tool);
    env.info->showFile(QStringLiteral("SLOW.GRF"), false);
    EXPECT_TRUE(env.info->isBusy());
    // While the tool runs, the description shows the progress text with the name as it was given.
    EXPECT_EQ(env.info->labels().description.toStdString(), "Getting info from SLOW.GRF...");

    env.info->showFile(QStringLiteral("QUICK.GRF"), false);
    // Choosing another file stops the slow run, and no slow.grf.nfo is left in temp, so partial
    // output is never kept for reuse.
    EXPECT_FALSE(QFileInfo::exists(env.temp + QStringLiteral("slow.grf.nfo")));
    env.info.reset(); // stops the quick one too
}

} // namespace

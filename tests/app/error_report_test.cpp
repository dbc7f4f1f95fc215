/*
 * Covers how the error report is built and sent. buildErrorText formats a source, a code and a
 * description. reportFactsOf takes the environment facts from the document, and buildReportText
 * joins both with an operating-system name and a date into CR LF-terminated lines. reportError
 * shows only the first pending error through the prompts and then clears it. buildMailUrl turns a
 * report into a mailto link whose body survives percent-encoding.
 */
#include "app/error_report.h"
#include "platform/program_identity.h"
#include "support/fake_prompts.h"
#include "support/test_state.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace veriz;
using veriz::test::FakePrompts;

namespace {

// A report ends with CR LF, so splitting at CR LF leaves a trailing empty string; it is checked
// and then dropped, leaving only the real lines.
QStringList reportLines(const QString& report)
{
    QStringList lines = report.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.last(), QString()) << "every line ends with CR LF";
    lines.removeLast();
    return lines;
}

} // namespace

TEST(ErrorReport, LaysOutTheReportLineForLine)
{
    test::TestState t;
    t->doc.patchVersionText = QStringLiteral("ZRVPatch 2.5 beta 3");
    t->doc.currentFile = QStringLiteral("/games/zrv/zrvpatch.cfg");
    t->doc.gameFolder = QStringLiteral("/games/zrv/");
    t->doc.newgrfFolder = QStringLiteral("/games/zrv/newgrf/");
    t->doc.grfListName = QStringLiteral("newgrf.cfg");
    // The inactive second entry is still listed and counted, and both entries are expected
    // lower-cased under the newgrf folder with the trailing "1 2" kept.
    t->doc.grfList.setEntries({{QStringLiteral("ABC.GRF"), true}, {QStringLiteral("DEF.GRF 1 2"), false}});

    const QString text = buildErrorText(QStringLiteral("SaveSettings02"), 75, QStringLiteral("Path|file access error"));
    const QDate day(2026, 12, 12);
    const QStringList lines
        = reportLines(buildReportText(reportFactsOf(t->doc), text, QStringLiteral("Test OS 1"), day));

    // The product line uses programVersionText and the date uses the system locale's short format,
    // so neither is fixed here. The GRF list file is placed in the game folder, while each entry
    // goes under the newgrf folder.
    const QStringList expected = {
        QStringLiteral("----- Error Information -----"),
        QStringLiteral("Source: SaveSettings02"),
        QStringLiteral("Code: 75"),
        QStringLiteral("Description: Path"),
        QStringLiteral("file access error"), // a "|" in the description starts a line of its own
        QStringLiteral("----- Environment Information -----"),
        QStringLiteral("Product name: VEVU Dedovezozora v") + programVersionText(),
        QStringLiteral("Operating system: Test OS 1"),
        QStringLiteral("ZRVPatch version: ZRVPatch 2.5 beta 3"),
        QStringLiteral("CFG filename: /games/zrv/zrvpatch.cfg"),
        QStringLiteral("GRF filename: /games/zrv/newgrf.cfg"),
        QStringLiteral("Installed GRFs: 2"),
        QStringLiteral("  /games/zrv/newgrf/abc.grf"),
        QStringLiteral("  /games/zrv/newgrf/def.grf 1 2"),
        QStringLiteral("Report generated on: ") + QLocale::system().toString(day, QLocale::ShortFormat),
        QStringLiteral("----- End Report -----"),
    };
    EXPECT_EQ(lines, expected);
}

TEST(ErrorReport, EmptyGrfListHasCountZeroAndNoEntryLines)
{
    test::TestState t;
    const QStringList lines = reportLines(buildReportText(reportFactsOf(t->doc),
        buildErrorText(QStringLiteral("frmMain Load"), 5, QStringLiteral("x")), QString(), QDate::currentDate()));
    // A fresh TestState has an empty list, so the count line must be followed directly by the date
    // line.
    const qsizetype at = lines.indexOf(QStringLiteral("Installed GRFs: 0"));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(lines.at(at + 1).startsWith(QStringLiteral("Report generated on: ")));
}

TEST(ErrorReport, ReportsOnlyAPendingErrorOnceAndClearsIt)
{
    test::TestState t;
    FakePrompts prompts;
    reportError(*t, prompts, QStringLiteral("ReadSettings-1"));
    EXPECT_TRUE(prompts.records.empty()) << "nothing pending, nothing shown";

    // Two errors are raised before the report; only the first one, code 53, may appear in it.
    t->err.raise(53, QStringLiteral("File not found"));
    t->err.raise(75, QStringLiteral("a second error is not the one reported"));
    reportError(*t, prompts, QStringLiteral("ReadSettings-1"));
    ASSERT_EQ(prompts.of(FakePrompts::Kind::ErrorReport).size(), 1u);
    const QString report = prompts.records.back().text;
    EXPECT_TRUE(
        report.contains(QStringLiteral("Source: ReadSettings-1\r\nCode: 53\r\nDescription: File not found\r\n")));
    // Clearing the pending flag means a second reportError would show nothing.
    EXPECT_FALSE(t->err.pending());
}

TEST(ErrorReport, MailLinkKeepsEveryCharacterOfTheReport)
{
    // Mixes characters that carry meaning in a URL query (&, #, %, ?, =) with CR LF breaks.
    const QString body = QStringLiteral("Source: a & b\r\nCode: 5 # 100% ?done=yes\r\nend");
    const QUrl url = buildMailUrl(QStringLiteral("veriz 2.2.6 error report"), body);
    const QByteArray encoded = url.toEncoded();
    EXPECT_TRUE(encoded.startsWith("mailto:"));
    EXPECT_TRUE(encoded.contains("subject=veriz%202.2.6%20error%20report&body="));
    EXPECT_TRUE(encoded.contains("%0A")) << "line breaks become %0A";
    // CR is dropped rather than encoded, so each CR LF becomes one encoded LF, and decoding gives
    // the original text with bare LF.
    EXPECT_FALSE(encoded.contains("%0D"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
        QStringLiteral("Source: a & b\nCode: 5 # 100% ?done=yes\nend"));
}

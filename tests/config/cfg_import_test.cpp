/*
 * Tests the import of plain-form configuration files, where each line is a name, a separator and a
 * value, into the section form: a [zrvxconfig] header followed by name=value lines ending in CRLF.
 * importLine converts one line and importedText converts a whole text. The ConfigTest fixture
 * tests check that readConfiguration imports a document marked importedFile in memory, leaving the
 * source file and the temp folder untouched.
 */
#include "config/cfg_import.h"
#include "config/cfg_reader.h"
#include "config_test_env.h"
#include "support/test_files.h"

#include <QDir>

using namespace veriz;
using namespace veriz::test;

TEST(ImportLine, TurnsEveryPlainLineShapeIntoNameEqualsValue)
{
    // imported is nullopt where a line gives nothing: comments, lines of blanks and empty text.
    struct Case {
        QByteArray line;
        std::optional<QByteArray> imported;
    } cases[] = {
        {"ships on", "ships=on"},
        {"multihead:35", "multihead=35"},
        {"multihead=35", "multihead=35"},
        {"multihead = 35", "multihead=35"},
        {"multihead\t:  35", "multihead=35"},
        {"  servint 250   // days between services", "servint=250"},
        {"servint 250//no blank before the comment", "servint=250"},
        {"newgrfcfg my list.cfg", "newgrfcfg=my list.cfg"},
        {"a:b:c", "a=b:c"},
        {"x == 3", "x== 3"}, // one "=" belongs to the separator, the next to the value
        {"ships", "ships="},
        {"caf\xe9 1", "caf\xe9=1"},
        {"// comment", std::nullopt},
        {"   //indented comment", std::nullopt},
        {" \t ", std::nullopt},
        {"", std::nullopt},
    };
    // Only the first separator splits the line, so "a:b:c" gives a=b:c. Blanks around the
    // separator and a trailing // comment are dropped, while blanks inside the value and non-ASCII
    // bytes pass through unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(importLine(c.line), c.imported) << c.line.toStdString();
}

TEST(ImportLine, EndsLinesAtCrLfLoneLfAndLoneCr)
{
    // Each of the three line endings ends a line, and the output writes every line with CRLF.
    EXPECT_EQ(importedText("a 1\r\nb 2\nc 3\rd 4"), QByteArray("[zrvxconfig]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\n"));
}

class ImportCfgTest : public ConfigTest { };

TEST_F(ImportCfgTest, TranslatesAPlainFileInMemoryAndLeavesItAsItIs)
{
    useFixture("plain.cfg");
    const QString original = state.doc.currentFile;
    const QByteArray before = readAll(original);
    state.doc.importedFile = true;
    const ProfileFile cfg = readConfiguration(state, prompts);
    EXPECT_EQ(cfg.toBytes().toStdString(),
        "[zrvxconfig]\r\nships=on\r\nmultihead=35\r\nservint=250\r\ndisasters=5\r\n"
        "newgrfcfg=mygrf.cfg\r\nunknownswitch=7\r\nbigtowns=on\r\n");
    EXPECT_EQ(state.doc.currentFile, original);
    EXPECT_EQ(readAll(original), before);
    EXPECT_TRUE(QDir(state.folders.temp).isEmpty()) << "no working copy is written";
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(ImportCfgTest, AnImportedNameBlankEqualsBlankLineKeepsItsValue)
{
    useFixture("plain.cfg");
    setSwitches(fixtureSwitches());
    state.doc.importedFile = true;
    readCfg();
    const int multihead = state.doc.switches.indexOf(QStringLiteral("multihead"));
    EXPECT_TRUE(state.doc.switches.check(multihead));
    EXPECT_EQ(state.doc.switches[multihead].value, 35);
    EXPECT_EQ(state.doc.grfListName.toStdString(), "mygrf.cfg");
}

TEST_F(ImportCfgTest, AnUnreadableSourceIsReportedAndGivesAnEmptyConfiguration)
{
    // A missing source gives one error report naming the import routine and an output holding only
    // the header, with no error left pending in state.err.
    state.doc.currentFile = gameFile(QStringLiteral("missing.cfg"));
    state.doc.importedFile = true;
    const ProfileFile cfg = readConfiguration(state, prompts);
    const auto reports = prompts.of(FakePrompts::Kind::ErrorReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].text.contains(QStringLiteral("modMain ImportCFG")));
    EXPECT_EQ(cfg.toBytes().toStdString(), "[zrvxconfig]\r\n");
    EXPECT_FALSE(state.err.pending());
}

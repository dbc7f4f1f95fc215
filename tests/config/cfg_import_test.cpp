#include "config/cfg_import.h"
#include "config/cfg_reader.h"
#include "config_test_env.h"
#include "support/test_files.h"

using namespace veriz;
using namespace veriz::test;

TEST(ImportLine, TurnsEveryPlainLineShapeIntoNameEqualsValue)
{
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
    for (const Case& c : cases)
        EXPECT_EQ(ImportLine(c.line), c.imported) << c.line.toStdString();
}

TEST(ImportLine, EndsLinesAtCrLfLoneLfAndLoneCr)
{
    EXPECT_EQ(ImportedText("a 1\r\nb 2\nc 3\rd 4"), QByteArray("[zrvxconfig]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\n"));
}

class ImportCfgTest : public ConfigTest {};

TEST_F(ImportCfgTest, CopiesAPlainFileIntoTheTemporaryFolderAndMakesItCurrent)
{
    useFixture("plain.cfg");
    const QString original = state.CurrentFile;
    ImportCFG(state, prompts);
    EXPECT_EQ(state.ImportSource, original);
    EXPECT_EQ(state.ImportTempFile, state.TempFolder + QStringLiteral("zrvpatch.cfg.tmp"));
    EXPECT_EQ(state.CurrentFile, state.ImportTempFile);
    EXPECT_EQ(readAll(state.CurrentFile).toStdString(),
              "[zrvxconfig]\r\nships=on\r\nmultihead=35\r\nservint=250\r\ndisasters=5\r\n"
              "newgrfcfg=mygrf.cfg\r\nunknownswitch=7\r\nbigtowns=on\r\n");
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(ImportCfgTest, AnImportedNameBlankEqualsBlankLineKeepsItsValue)
{
    useFixture("plain.cfg");
    setSwitches(fixtureSwitches());
    ImportCFG(state, prompts);
    ReadCFG(state, prompts);
    const int multihead = state.Switches.indexOf(QStringLiteral("multihead"));
    EXPECT_TRUE(state.Switches.check(multihead));
    EXPECT_EQ(state.Switches[multihead].Value, 35);
    EXPECT_EQ(state.GrfListName.toStdString(), "mygrf.cfg");
}

TEST_F(ImportCfgTest, AnUnreadableSourceIsReportedAndLeavesAnEmptyCopy)
{
    state.CurrentFile = gameFile(QStringLiteral("missing.cfg"));
    ImportCFG(state, prompts);
    const auto reports = prompts.of(FakePrompts::Kind::ErrorReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].text.contains(QStringLiteral("modMain ImportCFG")));
    EXPECT_EQ(readAll(state.CurrentFile).toStdString(), "[zrvxconfig]\r\n");
    EXPECT_FALSE(state.err.pending());
}

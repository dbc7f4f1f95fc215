/*
 * Tests reading switch values from section-form configuration files into the document's switch
 * table. ReadSwitchTest parses a file in memory and calls readSwitchFromCfg on the first switch.
 * ReadCfgTest writes real files and goes through readCfg and readConfiguration, which also clamp
 * out-of-range values, set the GRF list name and record files that could not be read. The cases
 * fix the number rule for value texts, bit switches read from per-bit lines, how the two sections
 * combine, and which reads mark the document modified.
 */
#include "config/cfg_reader.h"
#include "config/profile_file.h"
#include "config_test_env.h"
#include "support/test_files.h"

#include <QDir>

using namespace veriz;
using namespace veriz::test;

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Flattens a SwitchState and the found flag into plain fields so cases can compare on, value and
// found directly. text stays unset unless the switch carries text.
struct Read {
    int on;
    qint32 value;
    bool found;
    std::optional<QString> text = {};
};

} // namespace

class ReadSwitchTest : public ConfigTest {
protected:
    // Always reads switch 0 of the table the test set up. With secondSection the additionalc
    // section is read, as the last check of the next test shows. found reports whether a usable
    // line was seen.
    Read read(const QByteArray& file, bool secondSection = false)
    {
        const ProfileFile cfg = ProfileFile::fromBytes(file);
        bool found = false;
        const SwitchState read
            = readSwitchFromCfg(state.doc.switches[0], cfg, secondSection, state.doc.bitNamesInCfg, found);
        return {read.on ? 1 : 0, read.value, found, read.text};
    }
};

TEST_F(ReadSwitchTest, ReadsValueTextsByTheNumberRule)
{
    // The bounds given here are where the out-of-range cases land: 3000000000 becomes 2147483647
    // and -3000000000 becomes -2147483646.
    setSwitches({numberSwitch("x", -2147483646, 2147483647)});
    const QByteArray digits250(250, '1');
    const QByteArray digits251(251, '1');
    // "off" reads as on 0 with value -1, and "on" gives value 0. The &H prefix is hex, so &H10 is
    // 16, and " 2.5 " truncates to 2. 250 digits clamp to the maximum. 251 digits, an empty value,
    // another name, or a line found only in additionalc all count as not found.
    struct Case {
        QByteArray file;
        Read expected;
    } cases[] = {
        {"[zrvxconfig]\r\nx=off", {0, -1, true}},
        {"[zrvxconfig]\r\nx=on", {1, 0, true}},
        {"[zrvxconfig]\r\nx=OFF", {1, 0, true}}, // only "off" in lower case means off
        {"[zrvxconfig]\r\nx=&H10", {1, 16, true}},
        {"[zrvxconfig]\r\nx= 2.5 ", {1, 2, true}},
        {"[zrvxconfig]\r\nx=3000000000", {1, 2147483647, true}},
        {"[zrvxconfig]\r\nx=-3000000000", {1, -2147483646, true}},
        {"[zrvxconfig]\r\nx=" + digits250, {1, 2147483647, true}},
        {"[zrvxconfig]\r\nx=" + digits251, {0, -1, false}},
        {"[zrvxconfig]\r\nx=", {0, -1, false}},
        {"[zrvxconfig]\r\ny=5", {0, -1, false}},
        {"[additionalc]\r\nx=7", {0, -1, false}},
    };
    for (const Case& c : cases) {
        const Read r = read(c.file);
        EXPECT_EQ(r.on, c.expected.on) << c.file.toStdString();
        EXPECT_EQ(r.value, c.expected.value) << c.file.toStdString();
        EXPECT_EQ(r.found, c.expected.found) << c.file.toStdString();
    }
    // The key match ignores case: X in additionalc matches switch x when the second section is
    // read.
    const Read second = read("[additionalc]\r\nX=7", true);
    EXPECT_EQ(second.on, 1);
    EXPECT_EQ(second.value, 7);
}

TEST_F(ReadSwitchTest, ReadsBitSwitchesFromTheirBitLinesWhenThereAreAny)
{
    setSwitches({bitSwitch("d", "a|b|c|")});
    state.doc.bitNamesInCfg = true;
    // With bitNamesInCfg set, the lines d.a, d.b and d.c set bits 1, 2 and 4. For example, d=on,
    // d.a=off, d.c=on gives 4. A d=0 line wins over any bit lines, all bits off reads as off, and
    // without bit lines the d line is read as a mask.
    struct Case {
        const char* what;
        QByteArray lines;
        int on;
        qint32 value;
    } cases[] = {
        {"bit lines only", "d.b=on", 1, 2},
        {"bit lines beside an \"on\" line", "d=on\r\nd.a=off\r\nd.c=on", 1, 4},
        {"\"0\" wins over stale bit lines", "d=0\r\nd.a=on", 1, 0},
        {"all bits off", "d=on\r\nd.a=off\r\nd.b=off", 0, 0},
        {"\"on\" is case-sensitive, the key is not", "D.A=ON\r\nd.c=on", 1, 4},
        {"a mask without bit lines", "d=127", 1, 127},
        {"off without bit lines", "d=off", 0, -1},
        {"no line at all", "other=1", 0, -1},
        {"unknown bit lines do not count", "d=6\r\nd.z=on", 1, 6},
    };
    for (const Case& c : cases) {
        const Read r = read("[zrvxconfig]\r\n" + c.lines);
        EXPECT_EQ(r.on, c.on) << c.what;
        EXPECT_EQ(r.value, c.value) << c.what;
    }

    // With bitNamesInCfg clear, the bit lines are ignored and d=5 stands.
    state.doc.bitNamesInCfg = false;
    EXPECT_EQ(read("[zrvxconfig]\r\nd=5\r\nd.b=on").value, 5);
}

TEST_F(ReadSwitchTest, TakesATextSwitchsWholeValue)
{
    setSwitches({textSwitch("newgrfcfg")});
    // Blanks around the separator and at both ends of the value are trimmed; the blank inside the
    // value stays.
    const Read r = read("[zrvxconfig]\r\nnewgrfcfg =  my list.cfg ");
    EXPECT_EQ(r.on, 1);
    EXPECT_EQ(r.text, QStringLiteral("my list.cfg"));
}

class ReadCfgTest : public ConfigTest {
protected:
    // These helpers look a switch up by name in the table that readCfg fills.
    int index(const char* name) const { return state.doc.switches.indexOf(s(name)); }
    bool on(const char* name) const { return state.doc.switches.check(index(name)); }
    qint32 value(const char* name) const { return state.doc.switches[index(name)].value; }
};

TEST_F(ReadCfgTest, ReadsASectionFormFile)
{
    useFixture("section.cfg");
    setSwitches(fixtureSwitches());
    state.doc.bitNamesInCfg = true;
    readCfg();

    EXPECT_TRUE(on("ships")); // "off" in additionalc does not count: zrvxconfig has it
    EXPECT_EQ(value("multihead"), 35);
    EXPECT_FALSE(on("servint"));
    EXPECT_EQ(value("servint"), -1);
    EXPECT_TRUE(on("disasters"));
    EXPECT_EQ(value("disasters"), 5);
    EXPECT_TRUE(on("bigtowns")); // only in additionalc
    EXPECT_TRUE(on("newgrfcfg"));
    EXPECT_EQ(state.doc.grfListName.toStdString(), "custom.cfg");
    // A read that needs no correction leaves the document unmodified.
    EXPECT_FALSE(state.doc.isModified());
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(ReadCfgTest, RemembersAConfigurationItCouldNotRead)
{
    // A folder in the file's place cannot be read, even by a privileged user.
    setSwitches(fixtureSwitches());
    QDir().mkpath(state.doc.currentFile);
    // Both the plain and the section form record the unreadable path in readIncompletely.
    // state.err is cleared so one pass's error does not carry into the next pass.
    for (const bool plain : {false, true}) {
        state.doc.readIncompletely.clear();
        state.doc.importedFile = plain;
        readConfiguration(state, prompts);
        EXPECT_EQ(state.doc.readIncompletely, state.doc.currentFile) << (plain ? "plain form" : "section form");
        state.err.clear();
    }
    QDir().rmdir(state.doc.currentFile);
    // Once the folder is removed and a readable file is in place, a read leaves readIncompletely
    // empty.
    useFixture("section.cfg");
    state.doc.readIncompletely.clear();
    state.doc.importedFile = false;
    readConfiguration(state, prompts);
    EXPECT_TRUE(state.doc.readIncompletely.isEmpty());
}

TEST_F(ReadCfgTest, KeepsTheBuildsGrfListUnlessTheSwitchNamesOne)
{
    setSwitches(fixtureSwitches());
    // An off newgrfcfg line, an empty one, and no line at all each leave the list name that was
    // already set.
    for (const char* line : {"newgrfcfg=off", "newgrfcfg=", "ships=on"}) {
        state.doc.grfListName = s("newgrf.cfg");
        writeAll(state.doc.currentFile, QByteArray("[zrvxconfig]\r\n") + line);
        readCfg();
        EXPECT_EQ(state.doc.grfListName.toStdString(), "newgrf.cfg") << line;
    }
}

TEST_F(ReadCfgTest, ClampsOutOfRangeValuesAndWarnsOnce)
{
    setSwitches(fixtureSwitches());
    // multihead 300 and servint -5 land at 100 and 0, the ends of their ranges, and both are
    // flagged corrected.
    writeAll(state.doc.currentFile, "[zrvxconfig]\r\nmultihead=300\r\nservint=-5\r\nships=on\r\n");
    readCfg();
    EXPECT_EQ(value("multihead"), 100);
    EXPECT_EQ(value("servint"), 0);
    EXPECT_TRUE(state.doc.switches[index("multihead")].corrected);
    EXPECT_FALSE(state.doc.switches[index("ships")].corrected);
    // One warning, naming each switch corrected with its value before and after.
    EXPECT_EQ(prompts.messageTexts(),
        QStringList{state.uiText(Text::SwitchesCorrected)
            + QStringLiteral("\n\nmultihead: 300 \u2192 100\nservint: -5 \u2192 0")});
    // Correcting values marks the document modified, unlike a clean read.
    EXPECT_TRUE(state.doc.isModified());
}

TEST_F(ReadCfgTest, OnOffAndTextSwitchesWithNumbersAreNeitherCorrectedNorWarnedAbout)
{
    setSwitches(fixtureSwitches());
    // Number text on on/off and text switches reads as on without any correction, and 40 lies
    // inside multihead's range.
    writeAll(state.doc.currentFile, "[zrvxconfig]\r\nships=1\r\nbigtowns=7\r\nnewgrfcfg=2.cfg\r\nmultihead=40\r\n");
    readCfg();
    for (const char* name : {"ships", "bigtowns", "newgrfcfg", "multihead"}) {
        EXPECT_TRUE(on(name)) << name;
        EXPECT_FALSE(state.doc.switches[index(name)].corrected) << name;
    }
    EXPECT_TRUE(prompts.records.empty()) << prompts.messageTexts().join(u'|').toStdString();
    EXPECT_FALSE(state.doc.isModified());
}

TEST(IsConfiguratorFile, RecognisesTheSectionFormByItsSection)
{
    // The section-form file gives true, while both the plain file and a missing file give false.
    EXPECT_TRUE(isConfiguratorFile(fixturePath(s("cfg/section.cfg"))));
    EXPECT_FALSE(isConfiguratorFile(fixturePath(s("cfg/plain.cfg"))));
    EXPECT_FALSE(isConfiguratorFile(fixturePath(s("cfg/missing.cfg"))));
}

/*
 * Tests writing the document's switches back to configuration files and the save flow around that.
 * addPatchSetting and writeBitLines write single switches into an in-memory ProfileFile.
 * writeConfigurationFile and saveSettingsFile write the real file in the game folder: they put the
 * info section first, turn plain files into section form, keep untouched bytes and line endings,
 * ask before overwriting a file not read whole, retry failed writes, and write, rename or delete
 * the GRF list file. Answers are queued in FakePrompts before each save, and boxes() returns the
 * message boxes recorded.
 */
#include "app/error_report.h"
#include "config/cfg_import.h"
#include "config/cfg_reader.h"
#include "config/cfg_writer.h"
#include "config/profile_file.h"
#include "config_test_env.h"
#include "platform/file_routines.h"
#include "platform/program_identity.h"
#include "platform/system_name.h"
#include "support/test_files.h"

#include <QFile>
#include <QFileInfo>

using namespace veriz;
using namespace veriz::test;

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Builds an on/off switch and changes its kind to hidden; in the cases below a hidden switch
// leaves its existing line as it stands.
SwitchInfo hiddenSwitch(const char* name)
{
    SwitchInfo sw = onOffSwitch(name);
    sw.kind = KindHidden;
    return sw;
}

void makeReadOnly(const QString& path)
{
    // Read permission only, so writing the file fails.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

void makeWritable(const QString& path)
{
    // Restores owner write so the file can be written, read back and removed.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

class WriterTest : public ConfigTest {
protected:
    void set(int i, bool on, qint32 value, const char* text = "")
    {
        // Sets the value before the check, and sets text only for text switches. i indexes the
        // table set up by setSwitches.
        SwitchTable& table = state.doc.switches;
        table.setValue(i, value);
        if (table[i].kind == KindText)
            table.setText(i, s(text));
        table.setCheck(i, on);
    }
    QByteArray infoSection() const
    {
        // Builds the info section a save puts first: the program version, the patch version and
        // the system name, each behind //.
        return "[info]\r\n//zrvxcversion=" + programVersionText().toLatin1() + "\r\n//zrvpversion="
            + state.doc.patchVersionText.toLatin1() + "\r\n//winversion=" + windowsVersionName().toLatin1() + "\r\n";
    }
    // The plain fixture loaded as a load does it: imported, read, and the
    // original file current again.
    void loadPlainFixture()
    {
        useFixture("plain.cfg");
        setSwitches(fixtureSwitches());
        state.doc.importedFile = true;
        readCfg();
        // Marking the document modified gives the save something to write.
        state.doc.setModified(true);
    }
};

TEST_F(WriterTest, WritesEachKindOfSwitch)
{
    // Each case writes switch 1 over an existing x=old line. An off switch writes "off", except a
    // text switch, whose line is removed. An on number writes its value. A bit switch writes its
    // mask, or "on" when written by name. A hidden switch leaves "old" untouched.
    struct Case {
        const char* what;
        SwitchInfo sw;
        bool on;
        qint32 value;
        const char* text;
        bool bitNames;
        std::optional<QString> written; // null: no line
    } cases[] = {
        {"on/off, off", onOffSwitch("x"), false, -1, "", false, s("off")},
        {"number, off", numberSwitch("x", 0, 9), false, -1, "", false, s("off")},
        {"bits, off", bitSwitch("x", "a|"), false, -1, "", false, s("off")},
        {"text, off", textSwitch("x"), false, -1, "t", false, std::nullopt},
        {"on/off, on", onOffSwitch("x"), true, 0, "", false, s("on")},
        {"number, on", numberSwitch("x", -9, 9), true, -7, "", false, s("-7")},
        {"bits, empty mask", bitSwitch("x", "a|"), true, 0, "", true, s("0")},
        {"bits, mask", bitSwitch("x", "a|b|c|"), true, 5, "", false, s("5")},
        {"bits, by name", bitSwitch("x", "a|b|c|"), true, 5, "", true, s("on")},
        {"text, on", textSwitch("x"), true, 0, "my list.cfg", false, s("my list.cfg")},
        {"hidden", hiddenSwitch("x"), true, 3, "", false, s("old")},
    };
    for (const Case& c : cases) {
        // A hidden switch sits at index 0 so that writing the switch under test does not start the
        // section afresh.
        setSwitches({hiddenSwitch("first"), c.sw});
        set(1, c.on, c.value, c.text);
        state.doc.bitNamesInCfg = c.bitNames;
        ProfileFile cfg = ProfileFile::fromBytes("[zrvxconfig]\r\nx=old\r\n");
        addPatchSetting(state.doc, cfg, 1);
        EXPECT_EQ(cfg.value(s("zrvxconfig"), s("x")), c.written) << c.what;
    }
}

TEST_F(WriterTest, WritesBitSwitchesBitByBitFromTheHighestBit)
{
    // Bits are written from the highest down, so 5 gives d.c=on, d.b=off, d.a=on, and an off
    // switch writes every bit off. A bit named reserved-bit in any case gets no line, so
    // "a|reserved-bit 1|c|" with 3 writes only d.c=off and d.a=on.
    struct Case {
        const char* bitNames;
        bool on;
        qint32 value;
        QByteArray lines;
    } cases[] = {
        {"a|b|c|", true, 5, "d.c=on\r\nd.b=off\r\nd.a=on\r\n"},
        {"a|b|c|", false, 5, "d.c=off\r\nd.b=off\r\nd.a=off\r\n"},
        {"a|Reserved-Bit 1|c|", true, 7, "d.c=on\r\nd.a=on\r\n"},
        {"a|reserved-bit 1|c|", true, 3, "d.c=off\r\nd.a=on\r\n"},
    };
    for (const Case& c : cases) {
        setSwitches({bitSwitch("d", c.bitNames)});
        set(0, c.on, c.value);
        ProfileFile cfg = ProfileFile::fromBytes("[zrvxconfig]\r\n");
        writeBitLines(state.doc, cfg, 0);
        EXPECT_EQ(cfg.toBytes().toStdString(), QByteArray("[zrvxconfig]\r\n" + c.lines).toStdString()) << c.bitNames;
    }
}

TEST_F(WriterTest, ABitSwitchKeepsOnlyTheLinesOfItsLastSave)
{
    // What each save leaves of switch d, and what a read then gives.
    struct Step {
        // ownLine says whether a plain d line remains after the save; bitLines says whether the
        // d.a, d.b and d.c lines remain.
        bool on;
        qint32 value;
        bool ownLine;
        bool bitLines;
    } steps[] = {
        {true, 5, false, true},
        {true, 0, true, false}, // "0" is one line
        {true, 2, false, true},
        {false, -1, true, false}, // "off" too
        {true, 6, false, true},
    };
    // A hidden or bit switch first in the table does not start the section afresh.
    for (const char* first : {"bits first", "hidden first"}) {
        SCOPED_TRACE(first);
        const bool hiddenFirst = QLatin1String(first) == QLatin1String("hidden first");
        // Each pass starts from a file with stale d=0 and d.a=on lines, which the first save must
        // drop.
        writeAll(state.doc.currentFile, "[zrvxconfig]\r\nd=0\r\nd.a=on\r\n");
        if (hiddenFirst)
            setSwitches({hiddenSwitch("first"), bitSwitch("d", "a|b|c|")});
        else
            setSwitches({bitSwitch("d", "a|b|c|"), onOffSwitch("z")});
        const int d = state.doc.switches.indexOf(s("d"));
        state.doc.bitNamesInCfg = true;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.value);
            set(d, step.on, step.value);
            // After each save the file is read back to check which lines are left and that reading
            // them gives the same on and value.
            ASSERT_TRUE(writeConfigurationFile(state.doc));
            ProfileFile cfg;
            ASSERT_TRUE(cfg.load(state.doc.currentFile));
            EXPECT_EQ(cfg.contains(s("zrvxconfig"), s("d")), step.ownLine);
            for (const char* bit : {"d.a", "d.b", "d.c"})
                EXPECT_EQ(cfg.contains(s("zrvxconfig"), s(bit)), step.bitLines) << bit;
            // Reading with bit names on uses the bit lines when present, as in the reader tests.
            const SwitchState read = readSwitchStates(state.doc.switches, cfg, true)[static_cast<size_t>(d)];
            EXPECT_EQ(read.on, step.on);
            EXPECT_EQ(read.value, step.value);
        }
    }
}

TEST_F(WriterTest, SaveKeepsEveryUntouchedByte)
{
    // The saved file must equal the original byte for byte except for three changes: the three
    // info lines, the multihead value, and bigtowns inserted after newgrfcfg. The changed line
    // keeps its blanks around "=", because the hidden switch first in the table keeps the section
    // from being rewritten afresh.
    useFixture("section.cfg");
    const QByteArray original = readAll(state.doc.currentFile);
    std::vector<SwitchInfo> records = fixtureSwitches();
    records.insert(records.begin(), hiddenSwitch("secret"));
    setSwitches(std::move(records));
    state.doc.bitNamesInCfg = true;
    readCfg();
    state.doc.switches.setValue(state.doc.switches.indexOf(s("multihead")), 40);

    saveSettingsFile(state, prompts);

    QByteArray expected = original;
    expected.replace("//zrvxcversion=2.2.5", QByteArray("//zrvxcversion=" + programVersionText().toLatin1()));
    expected.replace(
        "//zrvpversion=2.0.1 beta 3", QByteArray("//zrvpversion=" + state.doc.patchVersionText.toLatin1()));
    expected.replace("//winversion=Windows XP", QByteArray("//winversion=" + windowsVersionName().toLatin1()));
    expected.replace("multihead = 35", "multihead = 40");
    expected.replace("newgrfcfg=custom.cfg\r\n", "newgrfcfg=custom.cfg\r\nbigtowns=on\r\n");
    EXPECT_EQ(readAll(state.doc.currentFile).toStdString(), expected.toStdString());
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(WriterTest, AFileWhoseLinesEndInLineFeedsKeepsThem)
{
    useFixture("section.cfg");
    QByteArray original = readAll(state.doc.currentFile);
    // Switching the file to LF endings means the save must reuse LF for both the kept lines and
    // the added ones.
    original.replace("\r\n", "\n");
    writeAll(state.doc.currentFile, original);
    setSwitches(fixtureSwitches());
    state.doc.bitNamesInCfg = true;
    readCfg();
    state.doc.switches.setValue(state.doc.switches.indexOf(s("multihead")), 40);

    saveSettingsFile(state, prompts);

    const QByteArray saved = readAll(state.doc.currentFile);
    // The lone CR of one fixture line is a line end of its own and stays.
    EXPECT_FALSE(saved.contains("\r\n")) << QByteArray(saved).replace("\r", "<CR>").toStdString();
    // Here the section is rewritten, so multihead loses the blanks it had around "=".
    EXPECT_TRUE(saved.contains("\nmultihead=40\n"));
    EXPECT_TRUE(saved.contains("\nbigtowns=on\n")) << "a line the save adds";
}

TEST_F(WriterTest, TheFirstSwitchStartsTheSectionAfreshUnlessItIsNotWrittenAsOneLine)
{
    // staleKept says whether the stale line survives the save. It is dropped after an on/off
    // switch or an unticked text switch, and kept after a hidden switch or a bit switch written
    // bit by bit. b=on is written in every case.
    struct Case {
        const char* what;
        SwitchInfo first;
        bool on;
        qint32 value;
        bool staleKept;
    } cases[] = {
        {"on/off switch", onOffSwitch("a"), true, 0, false},
        {"unticked text switch", textSwitch("a"), false, -1, false},
        {"hidden switch", hiddenSwitch("a"), true, 0, true},
        {"bit switch written bit by bit", bitSwitch("a", "x|y|"), true, 1, true},
    };
    for (const Case& c : cases) {
        writeAll(state.doc.currentFile, "[zrvxconfig]\r\nstale=1\r\nb=off\r\n");
        setSwitches({c.first, onOffSwitch("b")});
        set(0, c.on, c.value);
        set(1, true, 0);
        state.doc.bitNamesInCfg = true;
        saveSettingsFile(state, prompts);
        const ProfileFile saved = ProfileFile::fromBytes(readAll(state.doc.currentFile));
        EXPECT_EQ(saved.contains(s("zrvxconfig"), s("stale")), c.staleKept) << c.what;
        EXPECT_EQ(saved.value(s("zrvxconfig"), s("b")), s("on")) << c.what;
    }
}

TEST_F(WriterTest, APlainFileBecomesASectionFormFile)
{
    loadPlainFixture();
    saveSettingsFile(state, prompts);
    // The info section comes first, and the unknownswitch line from the import is not in the saved
    // file.
    EXPECT_EQ(readAll(state.doc.currentFile).toStdString(),
        QByteArray(infoSection()
            + "[zrvxconfig]\r\nships=on\r\nmultihead=35\r\nservint=250\r\ndisasters=5\r\n"
              "newgrfcfg=mygrf.cfg\r\nbigtowns=on\r\n")
            .toStdString());
    // A successful save clears importedFile and the modified flag, and sets savedSinceLoad.
    EXPECT_FALSE(state.doc.importedFile);
    EXPECT_FALSE(state.doc.isModified());
    EXPECT_TRUE(state.doc.savedSinceLoad);
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(WriterTest, AFailedSaveLeavesThePlainFileWholeAndAsksToRetry)
{
    struct Case {
        const char* what;
        // breakIt makes writing fail in one of two ways. It returns a guard, which the inner scope
        // keeps alive for the duration of the save.
        std::function<std::unique_ptr<FileSizeLimit>(const QString&)> breakIt;
    } cases[] = {
        {"read-only file",
            [](const QString& path) {
                makeReadOnly(path);
                return nullptr;
            }},
        {"write refused part way", [](const QString&) { return std::make_unique<FileSizeLimit>(64); }},
    };
    for (const Case& c : cases) {
        prompts.records.clear();
        loadPlainFixture();
        const QByteArray original = readAll(state.doc.currentFile);
        // Retry then Cancel: the first failure shows a box, Retry writes again and fails, and
        // Cancel ends the save, so two boxes appear.
        prompts.answers = {Prompts::Answer::Retry, Prompts::Answer::Cancel};
        {
            const auto broken = c.breakIt(state.doc.currentFile);
            saveSettingsFile(state, prompts);
        }
        // Restores write permission so the file can be read back and cleaned up.
        makeWritable(state.doc.currentFile);

        EXPECT_EQ(readAll(state.doc.currentFile), original) << c.what;
        const auto boxes = this->boxes();
        ASSERT_EQ(boxes.size(), 2u) << c.what;
        // Both kinds of failure show the same read-only message, with Retry and Cancel.
        EXPECT_EQ(boxes[0].message.text, s("Cannot save %1, file is read only.").arg(state.doc.currentFile)) << c.what;
        EXPECT_EQ(boxes[0].message.title.toStdString(), "Warning");
        EXPECT_EQ(boxes[0].message.icon, Prompts::Icon::Critical);
        EXPECT_EQ(boxes[0].message.buttons, Prompts::Buttons::RetryCancel);
        // The failed save leaves the document as it was loaded: still imported, still modified,
        // and not saved since load.
        EXPECT_TRUE(state.doc.importedFile) << c.what;
        EXPECT_TRUE(state.doc.isModified()) << c.what;
        EXPECT_FALSE(state.doc.savedSinceLoad) << c.what;
    }
}

TEST_F(WriterTest, ASaveOverAFileNotReadWholeAsksFirstAndNoKeepsTheFile)
{
    useFixture("section.cfg");
    setSwitches(fixtureSwitches());
    readCfg();
    const QByteArray original = readAll(state.doc.currentFile);
    // Marking the file as not read whole makes the next save ask first, and answering No leaves
    // the file byte for byte.
    state.doc.readIncompletely = s("/games/zrv/switches.xml");
    state.doc.switches.setValue(state.doc.switches.indexOf(s("multihead")), 40);

    prompts.answers = {Prompts::Answer::No};
    saveSettingsFile(state, prompts);
    EXPECT_EQ(readAll(state.doc.currentFile), original);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].message.text.toStdString(),
        "VERIZ could not read /games/zrv/switches.xml completely. Saving now replaces the configuration file with the "
        "values shown, which may lack what could not be read. Save anyway?");
    EXPECT_EQ(boxes()[0].message.buttons, Prompts::Buttons::YesNo);
    // defaultButton 1 is the second button, No.
    EXPECT_EQ(boxes()[0].message.defaultButton, 1) << "No is the default";
    EXPECT_TRUE(state.doc.isModified());

    // Yes writes the file and clears readIncompletely.
    prompts.answers = {Prompts::Answer::Yes};
    saveSettingsFile(state, prompts);
    EXPECT_TRUE(readAll(state.doc.currentFile).contains("multihead=40"));
    EXPECT_TRUE(state.doc.readIncompletely.isEmpty()) << "the file now holds what the user chose";
    EXPECT_FALSE(state.doc.isModified());
}

TEST_F(WriterTest, RetryWritesAgain)
{
    loadPlainFixture();
    makeReadOnly(state.doc.currentFile);
    // beforeAnswer lifts the read-only state while the box is up, so the single Retry succeeds.
    prompts.beforeAnswer = [this] { makeWritable(state.doc.currentFile); };
    prompts.answers = {Prompts::Answer::Retry};
    saveSettingsFile(state, prompts);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(readAll(state.doc.currentFile).startsWith(QByteArray(infoSection() + "[zrvxconfig]\r\n")));
    EXPECT_FALSE(state.doc.isModified());
}

TEST_F(WriterTest, ClearsCorrectedFlags)
{
    setSwitches({numberSwitch("a", 0, 9)});
    // 12 lies outside 0..9, so clampToRanges sets corrected, and the save then clears it.
    state.doc.switches.loadStates({{true, 12, {}}});
    state.doc.switches.clampToRanges();
    ASSERT_TRUE(state.doc.switches[0].corrected);
    saveSettingsFile(state, prompts);
    EXPECT_FALSE(state.doc.switches[0].corrected);
}

TEST_F(WriterTest, WritesOrDeletesTheGrfList)
{
    setSwitches({onOffSwitch("ships")});
    const QString list = gameFile(s("newgrf.cfg"));
    writeAll(list, "newgrf/OLD.GRF\r\n");
    // Enabled entries get a newgrf/ prefix and disabled ones get #DISABLED# before that prefix,
    // each ending in CRLF. A second save with an empty list deletes the file.
    state.doc.grfList.setEntries({{s("ABC.GRF"), true}, {s("DEF.GRF 1 2"), false}});
    saveSettingsFile(state, prompts);
    EXPECT_EQ(readAll(list).toStdString(), "newgrf/ABC.GRF\r\n#DISABLED#newgrf/DEF.GRF 1 2\r\n");

    state.doc.grfList.clear();
    saveSettingsFile(state, prompts);
    EXPECT_FALSE(QFileInfo::exists(list));
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(WriterTest, AGrfListThatCannotBeWrittenIsToldAndForgiven)
{
    setSwitches({onOffSwitch("ships")});
    // A list name ending in a slash cannot be written as a file. The save warns with the
    // exclamation icon but files no error report and leaves no error pending.
    state.doc.grfListName = s("lists/");
    state.doc.grfList.setEntries({{s("ABC.GRF"), true}});
    saveSettingsFile(state, prompts);
    const auto boxes = this->boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message.text, s("Cannot save %1, file is read only.").arg(gameFile(s("lists/"))));
    EXPECT_EQ(boxes[0].message.icon, Prompts::Icon::Exclamation);
    EXPECT_EQ(boxes[0].message.title.toStdString(), "Warning");
    EXPECT_TRUE(prompts.of(FakePrompts::Kind::ErrorReport).empty());
    EXPECT_FALSE(state.err.pending());
}

TEST_F(WriterTest, TheGrfListFileFollowsTheNewgrfcfgSwitch)
{
    // Each case starts from an empty game folder. An off switch returns the list to the build's
    // default name, newgrf.cfg or newgrfw.cfg depending on patchBuild, and renames the file with
    // an information box. An on switch renames to its text unless the name is unchanged or no list
    // file exists yet. If the target name is taken, an exclamation box appears and the old name is
    // kept.
    struct Case {
        const char* what;
        quint8 patchKind;
        const char* listName;
        bool on;
        const char* text;
        QStringList present;
        const char* nameAfter;
        QStringList presentAfter;
        Prompts::Icon box; // None: no box
    } cases[] = {
        {"off, DOS build", 2, "custom.cfg", false, "custom.cfg", {s("custom.cfg")}, "newgrf.cfg", {s("newgrf.cfg")},
            Prompts::Icon::Information},
        {"off, Windows build", 1, "custom.cfg", false, "custom.cfg", {s("custom.cfg")}, "newgrfw.cfg",
            {s("newgrfw.cfg")}, Prompts::Icon::Information},
        {"on, new name", 2, "newgrf.cfg", true, "mine.cfg", {s("newgrf.cfg")}, "mine.cfg", {s("mine.cfg")},
            Prompts::Icon::Information},
        {"on, same name", 2, "mine.cfg", true, "mine.cfg", {s("mine.cfg")}, "mine.cfg", {s("mine.cfg")},
            Prompts::Icon::None},
        {"on, no list file yet", 2, "newgrf.cfg", true, "mine.cfg", {}, "newgrf.cfg", {s("newgrf.cfg")},
            Prompts::Icon::None},
        {"on, target taken", 2, "newgrf.cfg", true, "mine.cfg", {s("newgrf.cfg"), s("mine.cfg")}, "newgrf.cfg",
            {s("mine.cfg"), s("newgrf.cfg")}, Prompts::Icon::Exclamation},
    };
    for (const Case& c : cases) {
        QDir(state.doc.gameFolder).removeRecursively();
        QDir().mkpath(state.doc.gameFolder);
        prompts.records.clear();
        for (const QString& name : c.present)
            writeAll(gameFile(name), "newgrf/" + name.toLatin1() + "\r\n");
        state.doc.patchBuild = static_cast<PatchBuild>(c.patchKind);
        state.doc.grfListName = s(c.listName);
        state.doc.grfList.setEntries({{s("ABC.GRF"), true}});
        setSwitches({textSwitch("newgrfcfg")});
        set(0, c.on, 0, c.text);

        saveSettingsFile(state, prompts);

        EXPECT_EQ(state.doc.grfListName.toStdString(), c.nameAfter) << c.what;
        QStringList after = QDir(state.doc.gameFolder).entryList({s("*.cfg")}, QDir::Files, QDir::Name);
        // The settings file is also a .cfg in the folder, so it is left out of the comparison.
        after.removeAll(s("zrvpatch.cfg"));
        EXPECT_EQ(after, c.presentAfter) << c.what;
        const auto boxes = this->boxes();
        if (c.box == Prompts::Icon::None) {
            EXPECT_TRUE(boxes.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0].message.icon, c.box) << c.what;
        const QString expected = c.box == Prompts::Icon::Information
            ? s("The new GRF file has been renamed to:\n\n%1").arg(gameFile(s(c.nameAfter)))
            : state.uiText(Text::GrfListRenameFailed);
        EXPECT_EQ(boxes[0].message.text, expected) << c.what;
        // Whatever became of the name, the list is written as its single entry under the name in
        // force afterwards.
        EXPECT_EQ(readAll(gameFile(state.doc.grfListName)).toStdString(), "newgrf/ABC.GRF\r\n") << c.what;
    }
}

/*
 * Tests reading and writing of the NewGRF list file in a real temporary game folder. Each test
 * lays out files under NewgrfFolder (or the temp folder) and writes a list file. It then calls
 * readGrfList to fill doc.grfList and compares the result through shown(). Many tests also write
 * the list back with writeGrfList and check the exact bytes. A parameterised suite sets up ways
 * the write must fail, then checks the error number, a non-empty description, the untouched old
 * file and that no temporary file is left. TearDown restores write permission so QTemporaryDir can
 * remove the folder.
 */
#include "config/grf_list_file.h"

#include "app/program_state.h"
#include "config/settings_store.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace veriz;
using veriz::test::fixturePath;
using veriz::test::readAll;
using veriz::test::writeAll;

namespace {

using Shown = std::vector<std::string>;

// "+NAME" for a checked entry, "-NAME" for an unchecked one.
Shown shown(const GrfListModel& list)
{
    // Entries keep their stored text, so the upper-case expectations below show that reading folds
    // names and parameters to upper case.
    Shown out;
    for (const GrfEntry& e : list.entries())
        out.push_back((e.active ? "+" : "-") + e.text.toStdString());
    return out;
}

class GrfListFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Every folder path ends in '/', because the tests and helpers build file paths by plain
        // concatenation.
        state.doc.gameFolder = dir.path() + QStringLiteral("/game/");
        state.doc.newgrfFolder = state.doc.gameFolder + QStringLiteral("newgrf/");
        state.folders.temp = dir.path() + QStringLiteral("/temp/");
        state.doc.grfListName = QStringLiteral("newgrf.cfg");
        state.doc.patchBuild = PatchBuild::Dos;
        resetFolders();
    }

    void resetFolders()
    {
        // Removing the whole game folder also drops any list file, so each table case starts with
        // no list and an empty newgrf folder.
        QDir(state.doc.gameFolder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(state.doc.newgrfFolder));
        ASSERT_TRUE(QDir().mkpath(state.folders.temp));
    }

    // Empty files under NewgrfFolder; a name may include a subfolder.
    void addFiles(const std::vector<const char*>& names, const QString& folder = {})
    {
        // An empty folder argument means NewgrfFolder. The files are written empty because only
        // their names matter to the list.
        for (const char* name : names)
            writeAll((folder.isEmpty() ? state.doc.newgrfFolder : folder) + QString::fromLatin1(name), {});
    }

    QString gamePath(const char* name) const { return state.doc.gameFolder + QString::fromLatin1(name); }

    QTemporaryDir dir;
    // Members are built in declaration order, so dir exists before the store and state that take
    // paths from it.
    SettingsStore store{dir.path() + QStringLiteral("/settings.ini")};
    ProgramState state{store};
};

TEST_F(GrfListFileTest, ReadsEntryPrefixesInAnyCaseAndWritesThemBackInOneForm)
{
    addFiles({"abc.grf"});
    struct Case {
        const char* line;
        Shown expected;
        const char* written;
    } cases[] = {
        {"#disabled#newgrf/abc.grf", {"-ABC.GRF"}, "#DISABLED#newgrf/ABC.GRF\r\n"},
        {"#DISABLED#NEWGRF/ABC.GRF", {"-ABC.GRF"}, "#DISABLED#newgrf/ABC.GRF\r\n"},
        {"#Disabled#NewGrf/Abc.Grf", {"-ABC.GRF"}, "#DISABLED#newgrf/ABC.GRF\r\n"},
        {"NewGRF/aBc.grf", {"+ABC.GRF"}, "newgrf/ABC.GRF\r\n"},
        {"abc.grf", {"+ABC.GRF"}, "newgrf/ABC.GRF\r\n"},
        {"  newgrf/abc.grf\t", {"+ABC.GRF"}, "newgrf/ABC.GRF\r\n"},
        // Only a line that begins with "#" is inactive.
        {"newgrf/#DISABLED#abc.grf", {"+ABC.GRF"}, "newgrf/ABC.GRF\r\n"},
        {"newgrf/abc.grf 12 /Opt x", {"+ABC.GRF 12 /OPT X"}, "newgrf/ABC.GRF 12 /OPT X\r\n"},
        {"#disabled#newgrf/abc.grf pal=dos", {"-ABC.GRF PAL=DOS"}, "#DISABLED#newgrf/ABC.GRF PAL=DOS\r\n"},
        // Lines naming no present file are dropped; the folder file then
        // comes back unchecked.
        {"# newgrf/abc.grf", {"-ABC.GRF"}, "#DISABLED#newgrf/ABC.GRF\r\n"},
        {"newgrf/", {"-ABC.GRF"}, "#DISABLED#newgrf/ABC.GRF\r\n"},
        {"newgrf/abc.grfx", {"-ABC.GRF"}, "#DISABLED#newgrf/ABC.GRF\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case writes one line, ended with CRLF, over the list file left by the previous
        // case.
        writeAll(gamePath("newgrf.cfg"), QByteArray(c.line) + "\r\n");
        readGrfList(state.doc, state.folders.temp, state.err);
        EXPECT_EQ(shown(state.doc.grfList), c.expected);
        // ASSERT stops the loop on a failed write, because the file read next would otherwise
        // still hold the previous case's output.
        ASSERT_TRUE(writeGrfList(state.doc, state.err));
        EXPECT_EQ(readAll(gamePath("newgrf.cfg")).toStdString(), c.written);
        EXPECT_FALSE(state.err.pending());
    }
}

TEST_F(GrfListFileTest, RealisticListSurvivesReadAndWrite)
{
    addFiles({"abc.grf", "TOTALA.GRF", "sub/TRAMS.GRF", "signals.grf", "extra.grf", "Zed.grf"});
    // QFile::copy does not overwrite, which works here because the fresh folder from SetUp has no
    // list file yet.
    QFile::copy(fixturePath(QStringLiteral("grf/newgrf.cfg")), gamePath("newgrf.cfg"));

    readGrfList(state.doc, state.folders.temp, state.err);
    // missing.grf and the comment are gone; the two files the list misses
    // follow, unchecked, in folder order.
    const Shown expected
        = {"+ABC.GRF", "-TOTALA.GRF 1 2 3", "-SUB/TRAMS.GRF", "+SIGNALS.GRF -P 5", "-EXTRA.GRF", "-ZED.GRF"};
    EXPECT_EQ(shown(state.doc.grfList), expected);

    ASSERT_TRUE(writeGrfList(state.doc, state.err));
    EXPECT_EQ(readAll(gamePath("newgrf.cfg")).toStdString(),
        "newgrf/ABC.GRF\r\n"
        "#DISABLED#newgrf/TOTALA.GRF 1 2 3\r\n"
        "#DISABLED#newgrf/SUB/TRAMS.GRF\r\n"
        "newgrf/SIGNALS.GRF -P 5\r\n"
        "#DISABLED#newgrf/EXTRA.GRF\r\n"
        "#DISABLED#newgrf/ZED.GRF\r\n");

    // Reading the written file back must give the same list, so the write loses no entry, flag or
    // parameter.
    readGrfList(state.doc, state.folders.temp, state.err);
    EXPECT_EQ(shown(state.doc.grfList), expected);
}

TEST_F(GrfListFileTest, AppendsUnlistedFolderFilesOnlyWhenTheListIsShorter)
{
    // The rows show that appending depends on counts, not names: two entries for a.grf against two
    // folder files leave b.grf out. With patchKind 0 the list is ignored and every folder file
    // comes back unchecked.
    struct Case {
        const char* what;
        std::vector<const char*> files;
        const char* list; // nullptr: no list file
        quint8 patchKind;
        Shown expected;
    } cases[] = {
        {"shorter list", {"a.grf", "b.grf", "c.grf"}, "newgrf/b.grf", 2, {"+B.GRF", "-A.GRF", "-C.GRF"}},
        {"as many entries as files", {"a.grf", "b.grf"}, "newgrf/a.grf\r\n#disabled#newgrf/a.grf 1", 2,
            {"+A.GRF", "-A.GRF 1"}},
        {"entry with parameters covers its file", {"abc.grf", "x.grf"}, "newgrf/abc.grf 5", 1,
            {"+ABC.GRF 5", "-X.GRF"}},
        {"empty list file", {"b.grf", "a.grf"}, "", 2, {"-A.GRF", "-B.GRF"}},
        {"no list file", {"b.grf", "A.GRF", "c.Grf", "readme.txt", ".hidden.grf"}, nullptr, 2,
            {"-A.GRF", "-B.GRF", "-C.GRF"}},
        {"patch build unknown", {"a.grf", "b.grf"}, "newgrf/b.grf", 0, {"-A.GRF", "-B.GRF"}},
        {"names differing only in case", {"a.grf", "A.GRF"}, nullptr, 2, {"-A.GRF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetFolders();
        addFiles(c.files);
        if (c.list)
            writeAll(gamePath("newgrf.cfg"), c.list);
        state.doc.patchBuild = static_cast<PatchBuild>(c.patchKind);
        readGrfList(state.doc, state.folders.temp, state.err);
        EXPECT_EQ(shown(state.doc.grfList), c.expected);
    }
}

TEST_F(GrfListFileTest, FindsListedFilesAndTheListFileWhateverTheirCaseOnDisk)
{
    addFiles({"Abc.Grf", "XYZ.GRF", "Sub/Trams.GRF"});
    // The list uses lower case and a backslash inside sub, while the disk holds other cases.
    // Matching therefore ignores case, and the backslash stays in the entry text.
    writeAll(gamePath("NEWGRF.CFG"), "newgrf/abc.grf\r\n#disabled#newgrf/xyz.grf 1\r\nnewgrf/sub\\trams.grf\r\n");

    readGrfList(state.doc, state.folders.temp, state.err);
    EXPECT_EQ(shown(state.doc.grfList), (Shown{"+ABC.GRF", "-XYZ.GRF 1", "+SUB\\TRAMS.GRF"}));

    ASSERT_TRUE(writeGrfList(state.doc, state.err));
    // The write goes to the existing NEWGRF.CFG instead of creating a second file in lower case.
    EXPECT_FALSE(QFileInfo::exists(gamePath("newgrf.cfg")));
    EXPECT_EQ(readAll(gamePath("NEWGRF.CFG")).toStdString(),
        "newgrf/ABC.GRF\r\n#DISABLED#newgrf/XYZ.GRF 1\r\nnewgrf/SUB\\TRAMS.GRF\r\n");
}

TEST_F(GrfListFileTest, FolderFilesAreGrfFilesInNameOrderFromTempFolderWhenNewgrfIsMissing)
{
    addFiles({"b.grf", "A.GRF", "c.Grf", "notes.txt"});
    // A directory whose name ends in .grf does not count as a folder file.
    QDir().mkpath(state.doc.newgrfFolder + QStringLiteral("folder.grf"));
    EXPECT_EQ(grfFolderFiles(state.doc, state.folders.temp),
        (QStringList{QStringLiteral("A.GRF"), QStringLiteral("b.grf"), QStringLiteral("c.Grf")}));

    // Once NewgrfFolder is gone, grfFolderFiles lists the temp folder instead.
    QDir(state.doc.newgrfFolder).removeRecursively();
    addFiles({"t.grf"}, state.folders.temp);
    EXPECT_EQ(grfFolderFiles(state.doc, state.folders.temp), QStringList{QStringLiteral("t.grf")});
    // The list may only name files of NewgrfFolder, so here it keeps none.
    writeAll(gamePath("newgrf.cfg"), "newgrf/t.grf\r\n");
    readGrfList(state.doc, state.folders.temp, state.err);
    EXPECT_EQ(shown(state.doc.grfList), Shown{"-T.GRF"});
}

TEST_F(GrfListFileTest, WritesEntriesInListOrderToTheListName)
{
    state.doc.grfListName = QStringLiteral("custom.cfg");
    // Entries are written in list order, not sorted, and inactive ones get the #DISABLED# prefix.
    state.doc.grfList.setEntries({{QStringLiteral("Z.GRF"), false}, {QStringLiteral("A.GRF 1 2"), true}});
    ASSERT_TRUE(writeGrfList(state.doc, state.err));
    EXPECT_EQ(readAll(gamePath("custom.cfg")).toStdString(), "#DISABLED#newgrf/Z.GRF\r\nnewgrf/A.GRF 1 2\r\n");
}

TEST_F(GrfListFileTest, EmptyListDeletesTheListFile)
{
    writeAll(gamePath("NEWGRF.CFG"), "newgrf/a.grf\r\n");
    // An empty list removes the list file even when its name on disk differs in case from
    // grfListName.
    state.doc.grfList.clear();
    EXPECT_TRUE(writeGrfList(state.doc, state.err));
    EXPECT_FALSE(QFileInfo::exists(gamePath("NEWGRF.CFG")));
    EXPECT_TRUE(writeGrfList(state.doc, state.err)) << "nothing to delete is no failure";
    EXPECT_FALSE(state.err.pending());
}

// A way the list file cannot be replaced. `arrange` writes the old list file
// and returns false when this system would let the write through anyway (file
// permissions do not bind the superuser).
struct WriteFault {
    const char* name;
    std::function<bool(ProgramState&, const QByteArray& old)> arrange;
    // The number state.err must hold after the failed write.
    int error;
    bool emptyList = false; // the save would delete the file
};

void PrintTo(const WriteFault& fault, std::ostream* os)
{
    *os << fault.name;
}

class GrfListWriteFault : public GrfListFileTest, public ::testing::WithParamInterface<WriteFault> {
protected:
    void TearDown() override
    {
        // Gives back write permission on the game folder so QTemporaryDir can delete it after a
        // read-only case.
        QFile::setPermissions(state.doc.gameFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

bool canCreateFileIn(const QString& folder)
{
    // A real create-and-remove probe shows whether this process may write the folder, whether or
    // not it runs as superuser.
    QFile probe(folder + QStringLiteral("probe"));
    const bool created = probe.open(QIODevice::WriteOnly);
    probe.remove();
    return created;
}

TEST_P(GrfListWriteFault, FailsWithErrorAndLeavesTheOldFile)
{
    const QByteArray old = "newgrf/OLD.GRF\r\n";
    if (!GetParam().arrange(state, old))
        GTEST_SKIP() << "this system lets the write through";
    // Unless emptyList is set, one entry makes the save replace the file rather than delete it.
    if (!GetParam().emptyList)
        state.doc.grfList.setEntries({{QStringLiteral("NEW.GRF"), true}});

    EXPECT_FALSE(writeGrfList(state.doc, state.err));
    EXPECT_EQ(state.err.number(), GetParam().error);
    EXPECT_FALSE(state.err.description().isEmpty());
    // An empty list name falls back to newgrf.cfg here, which is where the EmptyListName case puts
    // the old file.
    const QString listFile = state.doc.gameFolder
        + (state.doc.grfListName.isEmpty() ? QStringLiteral("newgrf.cfg") : state.doc.grfListName);
    EXPECT_EQ(readAll(listFile), old);
    // Counting plain files catches a temporary file left beside the list after the failure; the
    // newgrf subfolder is not counted.
    EXPECT_EQ(QDir(state.doc.gameFolder).entryList(QDir::Files).size(), 1) << "no temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(GrfListFile, GrfListWriteFault,
    ::testing::Values(WriteFault{"ReadOnlyFolder",
                          [](ProgramState& s, const QByteArray& old) {
                              writeAll(s.doc.gameFolder + s.doc.grfListName, old);
                              // Read and execute without write keep existing files reachable, but
                              // no entry can be created, renamed or removed.
                              QFile::setPermissions(s.doc.gameFolder, QFile::ReadOwner | QFile::ExeOwner);
                              return !canCreateFileIn(s.doc.gameFolder);
                          },
                          ErrPathAccess},
        WriteFault{"ReadOnlyFolderKeepsFileOfEmptyList",
            [](ProgramState& s, const QByteArray& old) {
                writeAll(s.doc.gameFolder + s.doc.grfListName, old);
                QFile::setPermissions(s.doc.gameFolder, QFile::ReadOwner | QFile::ExeOwner);
                return !canCreateFileIn(s.doc.gameFolder);
            },
            ErrPathAccess, true},
        WriteFault{"ReadOnlyFile",
            [](ProgramState& s, const QByteArray& old) {
                const QString file = s.doc.gameFolder + s.doc.grfListName;
                writeAll(file, old);
                // Only the file is made read-only; the folder stays writable.
                QFile::setPermissions(file, QFile::ReadOwner);
                // A file nobody may write is kept even by the superuser.
                return true;
            },
            ErrPathAccess},
        // The name fits the file system's limit but its temporary neighbour's
        // does not, so the write fails before anything is replaced.
        WriteFault{"NoRoomForTheTemporaryName",
            [](ProgramState& s, const QByteArray& old) {
                // 250 letters plus .cfg make a 254-character name.
                s.doc.grfListName = QString(250, u'l') + QStringLiteral(".cfg");
                writeAll(s.doc.gameFolder + s.doc.grfListName, old);
                return true;
            },
            ErrPathAccess},
        WriteFault{"EmptyListName",
            [](ProgramState& s, const QByteArray& old) {
                writeAll(s.doc.gameFolder + QStringLiteral("newgrf.cfg"), old);
                // With no list name the write must fail with ErrBadFileName and leave the old
                // newgrf.cfg as it was.
                s.doc.grfListName.clear();
                return true;
            },
            ErrBadFileName}),
    [](const ::testing::TestParamInfo<WriteFault>& test) { return std::string(test.param.name); });

} // namespace

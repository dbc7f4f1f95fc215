/*
 * Tests the GRF list editing logic: grfControlsFor, which decides which toolbar buttons are
 * usable, and GrfListEditor, which moves, ticks, edits, installs, accepts dropped files and
 * removes entries in the document's GRF list. GrfTestEnv owns the document state, the newgrf and
 * temp folders, and FakePrompts, whose queued answers reply to the editor's dialogs and whose
 * records show what was asked. shown() lists each entry as "+" when active or "-" when inactive,
 * followed by its text. Each test checks the list, the selection, the document's modified flag and
 * the files on disk.
 */
#include "grf_test_env.h"

#include "config/config_document.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace veriz;
using veriz::test::FakePrompts;
using veriz::test::GrfTestEnv;
using veriz::test::readAll;
using veriz::test::writeAll;
using Button = GrfListEditor::Button;
using Shown = std::vector<std::string>;

namespace {

TEST(GrfControls, ButtonsFollowTheEntriesAndTheSelection)
{
    struct Case {
        int count, selected;
        bool up, down, parameters, remove, warning;
    };
    // Each row gives the entry count, the selected index, then the expected moveUp, moveDown,
    // parameters, remove and no-GRF warning; addFile is checked true in every row. With no entries
    // only the warning is on, the first entry cannot move up and the last cannot move down.
    const Case cases[] = {
        {0, -1, false, false, false, false, true},
        {1, 0, false, false, true, true, false},
        {3, 0, false, true, true, true, false},
        {3, 1, true, true, true, true, false},
        {3, 2, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        const GrfControls got = grfControlsFor(c.count, c.selected);
        SCOPED_TRACE(testing::Message() << c.count << " entries, entry " << c.selected << " selected");
        EXPECT_EQ(got.moveUp, c.up);
        EXPECT_EQ(got.moveDown, c.down);
        EXPECT_EQ(got.parameters, c.parameters);
        EXPECT_TRUE(got.addFile);
        EXPECT_EQ(got.remove, c.remove);
        EXPECT_EQ(got.noGrfWarning, c.warning);
    }
}

// A move swaps whole entries, so the active mark and the parameters travel with the file name.
TEST(GrfListEditor, MovesKeepEachEntrysMarkAndFollowTheSelection)
{
    GrfTestEnv env;
    env.setEntries(
        {{QStringLiteral("A.GRF"), true}, {QStringLiteral("B.GRF 1 2"), false}, {QStringLiteral("C.GRF"), true}});
    env.editor->select(1);
    // B at index 1 swaps with A, and the selection follows it to 0.
    env.editor->toolbarClicked(Button::MoveUp);
    EXPECT_EQ(env.shown(), (Shown{"-B.GRF 1 2", "+A.GRF", "+C.GRF"}));
    EXPECT_EQ(env.editor->selected(), 0);
    EXPECT_TRUE(env.state->doc.isModified());

    // Index 1 now holds C; moving it down puts it last, and the selection follows to 2.
    env.editor->select(1);
    env.editor->toolbarClicked(Button::MoveDown);
    EXPECT_EQ(env.shown(), (Shown{"-B.GRF 1 2", "+C.GRF", "+A.GRF"}));
    EXPECT_EQ(env.editor->selected(), 2);
    // The last entry cannot go further down.
    env.editor->toolbarClicked(Button::MoveDown);
    EXPECT_EQ(env.shown(), (Shown{"-B.GRF 1 2", "+C.GRF", "+A.GRF"}));
}

TEST(GrfListEditor, ParametersAreUpperCasedAndACancelledEditChangesNothingButCounts)
{
    GrfTestEnv env;
    env.setEntries({{QStringLiteral("ABC.GRF"), true}});
    // fileAnswers also answers text input; the lower-case reply is stored upper-cased as "ABC.GRF
    // 3".
    env.prompts.fileAnswers = {QStringLiteral("abc.grf 3")};
    env.editor->toolbarClicked(Button::Parameters);
    EXPECT_EQ(env.shown(), (Shown{"+ABC.GRF 3"}));
    ASSERT_EQ(env.prompts.of(FakePrompts::Kind::Input).size(), 1u);

    // The flag is cleared first, so the check below shows that the cancelled edit sets it again
    // although the text is unchanged.
    env.state->doc.setModified(false);
    env.editor->toolbarClicked(Button::Parameters); // cancelled
    EXPECT_EQ(env.shown(), (Shown{"+ABC.GRF 3"}));
    EXPECT_TRUE(env.state->doc.isModified());
}

TEST(GrfListEditor, TickingAnEntryMarksTheFileModified)
{
    GrfTestEnv env;
    env.setEntries({{QStringLiteral("ABC.GRF"), true}});
    // Unticking through setEntryActive flips the mark to "-" and counts as a change to the
    // document.
    env.editor->setEntryActive(0, false);
    EXPECT_EQ(env.shown(), (Shown{"-ABC.GRF"}));
    EXPECT_TRUE(env.state->doc.isModified());
}

TEST(GrfListEditor, InstallingANewFileStoresItLowerCasedAndAppendsItEnabled)
{
    GrfTestEnv env;
    env.addFiles({QStringLiteral("old.grf")});
    env.setEntries({{QStringLiteral("OLD.GRF"), false}});
    // The source name has a space and mixed case; its copy in newgrf is stored as "fancy
    // trams.grf", while the list shows it upper-cased.
    const QString source = env.state.folder(QStringLiteral("downloads")) + QStringLiteral("Fancy Trams.GRF");
    writeAll(source, "new graphics");
    env.prompts.fileAnswers = {source};

    // AddFile opens a file dialog limited to .grf files, starting in the game folder, then
    // installs the chosen file.
    env.editor->toolbarClicked(Button::AddFile);

    const auto dialogs = env.prompts.of(FakePrompts::Kind::OpenFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialog.filter, QStringLiteral("GRF graphic files (*.grf)|*.grf"));
    EXPECT_EQ(dialogs[0].dialog.initialFolder, env.state->doc.gameFolder);
    EXPECT_EQ(readAll(env.newgrf + QStringLiteral("fancy trams.grf")), QByteArray("new graphics"));
    // The new entry is appended active, and the old inactive entry keeps its mark.
    EXPECT_EQ(env.shown(), (Shown{"-OLD.GRF", "+FANCY TRAMS.GRF"}));
    EXPECT_EQ(env.prompts.messageTexts(),
        QStringList{QStringLiteral("New GRF file installed successfully.\n\nFANCY TRAMS.GRF")});
    EXPECT_TRUE(env.state->doc.isModified());
}

TEST(GrfListEditor, InstallingAListedNameAsksThenReplacesTheFileWhateverItsCaseAndShowsItAnew)
{
    GrfTestEnv env;
    env.addFiles({QStringLiteral("Trams.grf"), QStringLiteral("other.grf")});
    // On disk the name is "Trams.grf" in mixed case, so a replacement must find that file by name
    // in any letter case rather than create "trams.grf" next to it.
    env.setEntries({{QStringLiteral("OTHER.GRF"), true}, {QStringLiteral("TRAMS.GRF 4"), false}});
    // The tool comes after the list, whose first entry it would otherwise show.
    env.useStandInTool(QByteArray(300, 'x'));
    // Showing the entry first makes it the last shown, so the re-show after the replacement has to
    // run the tool again instead of being skipped.
    env.showAndWait(QStringLiteral("TRAMS.GRF 4"));
    ASSERT_EQ(env.toolRuns(), 1);
    const QString source = env.state.folder(QStringLiteral("downloads")) + QStringLiteral("trams.grf");
    writeAll(source, "newer");

    // Answering Cancel to the overwrite question leaves the old contents "GRF" in place.
    env.prompts.answers = {Prompts::Answer::Cancel};
    env.editor->installGrfFile(source);
    EXPECT_EQ(readAll(env.newgrf + QStringLiteral("Trams.grf")), QByteArray("GRF"));

    // Waits for the finished signal from the re-show the replacement starts.
    QSignalSpy shownAgain(env.info.get(), &GrfInfo::finished);
    env.editor->installGrfFile(source);
    EXPECT_EQ(env.prompts.messageTexts().constFirst(),
        QStringLiteral("TRAMS.GRF is already in the GRF list. Overwrite existing file?"));
    EXPECT_EQ(readAll(env.newgrf + QStringLiteral("Trams.grf")), QByteArray("newer"));
    EXPECT_FALSE(QFileInfo::exists(env.newgrf + QStringLiteral("trams.grf")));
    // No duplicate entry is added; TRAMS.GRF keeps its parameter and inactive mark, and it becomes
    // the selected entry.
    EXPECT_EQ(env.shown(), (Shown{"+OTHER.GRF", "-TRAMS.GRF 4"}));
    EXPECT_EQ(env.editor->selected(), 1);
    ASSERT_TRUE(shownAgain.wait(10000));
    EXPECT_EQ(env.toolRuns(), 2) << "the replaced file's information is got anew";
}

TEST(GrfListEditor, AFailedCopyLeavesTheListAsItWas)
{
    GrfTestEnv env;
    env.setEntries({{QStringLiteral("A.GRF"), true}});
    // The source does not exist, so the copy fails, and the failure message is the only effect.
    env.editor->installGrfFile(env.state.folder(QStringLiteral("downloads")) + QStringLiteral("missing.grf"));
    EXPECT_EQ(env.shown(), (Shown{"+A.GRF"}));
    EXPECT_EQ(env.prompts.messageTexts(),
        QStringList{QStringLiteral("Failed to install the new GRF file. Please copy it manually to the new GRF folder "
                                   "and restart VERIZ to load it.")});
}

TEST(GrfListEditor, DropsInstallGrfFilesOnlyAndDoNotMarkTheFileModified)
{
    GrfTestEnv env;
    const QString downloads = env.state.folder(QStringLiteral("downloads"));
    // Each file holds its own name as contents, so a copied file can be traced to its source.
    for (const char* name : {"x.GRF", "x.grf.bak", "readme.txt"})
        writeAll(downloads + QString::fromLatin1(name), name);
    // Only the name ending in .GRF, in any letter case, is installed; x.grf.bak and readme.txt are
    // left out.
    env.editor->installDropped({downloads + QStringLiteral("x.GRF"), downloads + QStringLiteral("x.grf.bak"),
        downloads + QStringLiteral("readme.txt")});
    EXPECT_EQ(env.shown(), (Shown{"+X.GRF"}));
    EXPECT_EQ(readAll(env.newgrf + QStringLiteral("x.grf")), QByteArray("x.GRF"));
    EXPECT_EQ(QDir(env.newgrf).entryList(QDir::Files), QStringList{QStringLiteral("x.grf")});
    // Unlike AddFile, a drop leaves the document unmodified. The new entry, the only one here,
    // becomes selected.
    EXPECT_FALSE(env.state->doc.isModified());
    EXPECT_EQ(env.editor->selected(), 0);
}

TEST(GrfListEditor, RemovingAsksThenDeletesTheFileAndItsInformation)
{
    GrfTestEnv env;
    env.addFiles({QStringLiteral("a.grf"), QStringLiteral("B.grf")});
    // The information file is named after the lower-cased entry while the GRF on disk is "B.grf",
    // so removal has to match both names in any letter case.
    writeAll(env.temp + QStringLiteral("b.grf.nfo"), "info");
    env.setEntries({{QStringLiteral("A.GRF"), true}, {QStringLiteral("B.GRF 7"), true}});
    env.editor->select(1);

    // Answering No keeps both the entry and its file.
    env.prompts.answers = {Prompts::Answer::No};
    env.editor->toolbarClicked(Button::RemoveFile);
    EXPECT_EQ(env.shown(), (Shown{"+A.GRF", "+B.GRF 7"}));
    EXPECT_TRUE(QFileInfo::exists(env.newgrf + QStringLiteral("B.grf")));

    env.state->doc.setModified(false);
    // This time the removal goes ahead. The entry, B.grf and b.grf.nfo are deleted, a.grf stays,
    // and the selection moves to the remaining entry.
    env.editor->toolbarClicked(Button::RemoveFile);
    EXPECT_EQ(env.shown(), (Shown{"+A.GRF"}));
    EXPECT_FALSE(QFileInfo::exists(env.newgrf + QStringLiteral("B.grf")));
    EXPECT_FALSE(QFileInfo::exists(env.temp + QStringLiteral("b.grf.nfo")));
    EXPECT_TRUE(QFileInfo::exists(env.newgrf + QStringLiteral("a.grf")));
    EXPECT_EQ(env.editor->selected(), 0);
    EXPECT_TRUE(env.state->doc.isModified());
}

TEST(GrfListEditor, RemovingIsRefusedWhileADownloadRuns)
{
    GrfTestEnv env;
    env.addFiles({QStringLiteral("a.grf")});
    env.setEntries({{QStringLiteral("A.GRF"), true}});
    // With downloading set, deleteGrf only shows an exclamation warning and leaves both the list
    // and the file alone.
    env.downloading = true;
    env.editor->deleteGrf(0, false);
    EXPECT_EQ(env.shown(), (Shown{"+A.GRF"}));
    EXPECT_TRUE(QFileInfo::exists(env.newgrf + QStringLiteral("a.grf")));
    ASSERT_EQ(env.prompts.records.size(), 1u);
    EXPECT_EQ(env.prompts.records[0].message.icon, Prompts::Icon::Exclamation);
    EXPECT_TRUE(env.prompts.records[0].message.text.startsWith(QStringLiteral("This action is currently blocked")));
}

TEST(GrfListEditor, AddingAnUnpackedFileListsItOnceAndMarksOnlyANewEntry)
{
    GrfTestEnv env;
    env.addFiles({QStringLiteral("a.grf"), QStringLiteral("b.grf")});
    env.setEntries({{QStringLiteral("A.GRF"), false}});
    // Adding a name that is already listed keeps the single entry with its inactive mark and does
    // not set modified; a new name is appended active and does set it.
    env.editor->addGrfFile(QStringLiteral("A.GRF"));
    EXPECT_EQ(env.shown(), (Shown{"-A.GRF"}));
    EXPECT_FALSE(env.state->doc.isModified());
    env.editor->addGrfFile(QStringLiteral("B.GRF"));
    EXPECT_EQ(env.shown(), (Shown{"-A.GRF", "+B.GRF"}));
    EXPECT_TRUE(env.state->doc.isModified());
}

TEST(GrfListEditor, AListReadAnewSelectsItsFirstEntry)
{
    GrfTestEnv env;
    env.setEntries({{QStringLiteral("A.GRF"), true}, {QStringLiteral("B.GRF"), true}});
    env.editor->select(1);
    // Replacing the whole list resets the selection to the first entry, or to -1 when the list is
    // empty. An empty list also makes the info labels show the warning.
    env.setEntries({{QStringLiteral("C.GRF"), true}});
    EXPECT_EQ(env.editor->selected(), 0);
    env.setEntries({});
    EXPECT_EQ(env.editor->selected(), -1);
    EXPECT_EQ(env.info->labels().name.toStdString(),
        "No GRF graphic set is currently installed. Certain ZRVPatch features might not work.");
}

} // namespace

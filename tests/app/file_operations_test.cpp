/*
 * Runs Session's file operations against a real temporary game folder. It covers loading a
 * plain-form configuration and saving it in section form, Save As, refusing files that must not be
 * read, the recent-files list, and creating a settings file for a folder. GameFolderFixture wires
 * a TestState, FakePrompts, FakeChooser, a RecordingView and live-update hooks into one Session.
 * Each test queues dialog answers ahead of time, then checks the document, the disk, and what the
 * view and prompts recorded.
 */
#include "app/file_operations.h"
#include "app/live_update_hooks.h"
#include "app/main_view.h"
#include "app/session.h"
#include "config/cfg_import.h"
#include "platform/program_identity.h"
#include "support/fake_chooser.h"
#include "support/fake_prompts.h"
#include "support/standin.h"
#include "support/test_files.h"
#include "support/test_state.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace veriz;
using veriz::test::FakePrompts;

namespace {

// Records what the operations asked of the window.
class RecordingView : public NullMainView {
public:
    void enableControls(bool enable) override { enabled = enable; }
    void setStatusBar(const QString& text) override { status = text; }
    void showLoadedFile() override { ++shown; }
    // Starts true, so an operation that disables the controls and never re-enables them shows up
    // as false.
    bool enabled = true;
    QString status;
    // Counts showLoadedFile calls; a refused open must leave it at 0, and one load raises it to 1.
    int shown = 0;
};

// A game folder with the DOS game, the stand-in playing a patch that writes
// its own definitions, a plain-form configuration file and two graphics files.
struct GameFolderFixture {
    test::TestState t;
    FakePrompts prompts;
    test::FakeChooser chooser;
    RecordingView view;
    LiveUpdateHooks liveUpdate;
    // Must stay after the members it is given, because members are initialised in declaration
    // order; moving it up would hand Session objects not yet constructed.
    Session session{*t, prompts, view, chooser, liveUpdate};
    // The paths below are built by plain concatenation onto this value, so it must end in a
    // separator.
    QString game = t.folder(QStringLiteral("game"));

    GameFolderFixture()
    {
        test::touch(game + QStringLiteral("dida.exe"));
        test::installStandin(game, QStringLiteral("zrvpatch.exe"), 331401);
        // Uses four line forms: a // comment, "name value", "name = value", and "name:value" with
        // a trailing comment. The load test expects multihead 35 and servint 250 from them.
        test::writeAll(cfg(), "// my settings\r\nships 1\r\nmultihead = 35\r\nservint:250 // days\r\n");
        test::touch(game + QStringLiteral("newgrf/abc.grf"));
        test::touch(game + QStringLiteral("newgrf/def.grf"));
        // The second entry carries the #DISABLED# marker and the parameters "1 2", and must read
        // back as inactive.
        test::writeAll(game + QStringLiteral("newgrf.cfg"), "newgrf/abc.grf\r\n#DISABLED#newgrf/def.grf 1 2\r\n");
    }
    QString cfg() const { return game + QStringLiteral("zrvpatch.cfg"); }
    void load()
    {
        test::loadAndWait(t->doc, [this] { readSettings(session, cfg(), false); });
    }
    // Returns -1 when no switch has that name, which is why the first test asserts on it before
    // use.
    int index(const char* name) const { return t.state->doc.switches.indexOf(QString::fromLatin1(name)); }
};

} // namespace

TEST(FileOperations, LoadsAPlainFormFileEndToEnd)
{
    GameFolderFixture f;
    const QByteArray before = test::readAll(f.cfg());
    f.load();

    ProgramState& st = *f.t;
    EXPECT_EQ(st.doc.patchBuild, PatchBuild::Dos);
    EXPECT_EQ(st.doc.patchExe, f.game + QStringLiteral("zrvpatch.exe"));
    EXPECT_EQ(st.doc.switchFilePath, f.game + QStringLiteral("switches.xml"));
    EXPECT_TRUE(st.doc.bitNamesInCfg);
    EXPECT_GT(st.doc.switches.size(), 200);
    EXPECT_TRUE(st.doc.importedFile);
    EXPECT_EQ(st.doc.currentFile, f.cfg()) << "the working copy is never the file in use";
    // No temporary copy of the file may be left in the temp folder after loading.
    EXPECT_FALSE(QFile::exists(st.folders.temp + QStringLiteral("zrvpatch.cfg.tmp")));
    EXPECT_EQ(test::readAll(f.cfg()), before) << "loading changes nothing on disk";

    const int multihead = f.index("multihead");
    ASSERT_GE(multihead, 0);
    EXPECT_TRUE(st.doc.switches.check(multihead));
    EXPECT_EQ(st.doc.switches[multihead].value, 35) << "a 'name = value' line keeps its value";

    ASSERT_EQ(st.doc.grfList.count(), 2);
    // On reading, the folder prefix is removed and the name is upper-cased.
    EXPECT_EQ(st.doc.grfList.entries()[0].text, QStringLiteral("ABC.GRF"));
    EXPECT_FALSE(st.doc.grfList.entries()[1].active);
    EXPECT_EQ(st.settings.recentFiles[0], f.cfg());
    EXPECT_EQ(f.view.status, QStringLiteral("Loaded settings from file ") + f.cfg());
    EXPECT_TRUE(f.view.enabled);
    EXPECT_EQ(f.view.shown, 1);
}

TEST(FileOperations, SavingAnImportedFileWritesTheSectionForm)
{
    GameFolderFixture f;
    f.load();
    ProgramState& st = *f.t;
    const int multihead = f.index("multihead");
    // Changed so the read-back can prove that the value 60 came from disk.
    st.doc.switches.setValue(multihead, 60);

    // Drops the records left by loading, so any record after saving is an unexpected message,
    // listed joined by '|' on failure.
    f.prompts.records.clear();
    saveSettings(f.session);
    EXPECT_TRUE(f.prompts.records.empty()) << f.prompts.messageTexts().join(u'|').toStdString();

    const QString saved = QString::fromLatin1(test::readAll(f.cfg()));
    // The imported plain file is rewritten in section form. It starts with an [info] header
    // carrying the program version, then a [zrvxconfig] section of name=value lines, and the
    // comment lines are gone.
    EXPECT_TRUE(
        saved.startsWith(QStringLiteral("[info]\r\n//zrvxcversion=") + programVersionText() + QStringLiteral("\r\n")));
    EXPECT_TRUE(saved.contains(QStringLiteral("\r\n[zrvxconfig]\r\n")));
    EXPECT_TRUE(saved.contains(QStringLiteral("\r\nmultihead=60\r\n")));
    EXPECT_TRUE(saved.contains(QStringLiteral("\r\nservint=250\r\n")));
    EXPECT_FALSE(saved.contains(QStringLiteral("my settings"))) << "the plain file's comments are gone";
    EXPECT_FALSE(st.doc.importedFile);
    EXPECT_FALSE(st.doc.isModified());
    // Saving also rewrites the GRF list, keeping the upper-cased names under newgrf/ and the
    // disabled marker with its parameters.
    EXPECT_EQ(test::readAll(f.game + QStringLiteral("newgrf.cfg")),
        QByteArray("newgrf/ABC.GRF\r\n#DISABLED#newgrf/DEF.GRF 1 2\r\n"));

    // Read back, the saved file gives the same values.
    f.load();
    // The second load reads the section form, so the file no longer counts as imported.
    EXPECT_FALSE(st.doc.importedFile);
    EXPECT_EQ(st.doc.switches[f.index("multihead")].value, 60);
}

TEST(FileOperations, SaveAsWritesANewFileAndKeepsTheOld)
{
    GameFolderFixture f;
    f.load();
    const QByteArray original = test::readAll(f.cfg());
    // The dialog answer has no extension; the expected path below shows that .cfg is appended.
    f.prompts.fileAnswers.push_back(f.game + QStringLiteral("second"));

    saveSettingsAs(f.session);

    const QString second = f.game + QStringLiteral("second.cfg");
    EXPECT_EQ(f.t->doc.currentFile, second);
    EXPECT_TRUE(test::readAll(second).contains("[zrvxconfig]"));
    EXPECT_EQ(test::readAll(f.cfg()), original);
    EXPECT_EQ(f.t->settings.recentFiles[0], second);
    // The new file takes the first recent slot, and the previous file moves to the second.
    EXPECT_EQ(f.t->settings.recentFiles[1], f.cfg());
    const auto dialogs = f.prompts.of(FakePrompts::Kind::SaveFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialog.filter, QStringLiteral("ZRVPatch config files (CFG)|*.cfg"));
    EXPECT_EQ(dialogs[0].dialog.initialName, QStringLiteral("zrvpatch.cfg"));
}

TEST(FileOperations, RefusesFilesItMustNotReadAndLeavesTheOpenFileAsItWas)
{
    // Binary bytes under a .cfg name. Subtracting one from sizeof drops only the terminating zero
    // and keeps the embedded zero bytes, which a QByteArray built from a bare char pointer would
    // cut off.
    static const char pngStart[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10";
    const QByteArray png(pngStart, sizeof pngStart - 1);
    struct Case {
        const char* name;
        // Prepares the folder; the file to open.
        std::function<QString(GameFolderFixture&)> arrange;
        // Builds the message the refused open must show; some cases substitute the path for %FN.
        std::function<QString(GameFolderFixture&, const QString&)> expected;
    } cases[] = {
        {"a GRF list", [](GameFolderFixture& f) -> QString { return f.game + QStringLiteral("NEWGRF.CFG"); },
            [](GameFolderFixture& f, const QString&) { return f.t->uiText(Text::GrfListNotOpened); }},
        {"a missing file", [](GameFolderFixture& f) -> QString { return f.game + QStringLiteral("gone.cfg"); },
            [](GameFolderFixture& f, const QString& path) -> QString {
                return path + QStringLiteral("\r\n") + f.t->uiText(Text::FileNotFound);
            }},
        {"a picture renamed",
            [&png](GameFolderFixture& f) -> QString {
                test::writeAll(f.game + QStringLiteral("picture.cfg"), png);
                return f.game + QStringLiteral("picture.cfg");
            },
            [](GameFolderFixture& f, const QString& path) {
                return QString(f.t->uiText(Text::NotAConfigurationFile)).replace(QStringLiteral("%FN"), path);
            }},
        {"a text that names no switch",
            [](GameFolderFixture& f) -> QString {
                // Text with an "=" line but no known switch name, so it must not pass as a plain
                // configuration.
                test::writeAll(f.game + QStringLiteral("notes.cfg"), "Remember to buy milk\r\nand bread = 2\r\n");
                return f.game + QStringLiteral("notes.cfg");
            },
            [](GameFolderFixture& f, const QString& path) {
                return QString(f.t->uiText(Text::NotAConfigurationFile)).replace(QStringLiteral("%FN"), path);
            }},
        {"a UTF-16 text",
            [](GameFolderFixture& f) -> QString {
                // Valid section-form text, but in the encoding produced by utf16WithMark, which
                // must be refused.
                test::writeAll(f.game + QStringLiteral("wide.cfg"),
                    test::utf16WithMark(QStringLiteral("[zrvxconfig]\r\nships=on\r\n")));
                return f.game + QStringLiteral("wide.cfg");
            },
            [](GameFolderFixture& f, const QString& path) {
                return QString(f.t->uiText(Text::NotAConfigurationFile)).replace(QStringLiteral("%FN"), path);
            }},
        {"during detection",
            [](GameFolderFixture& f) {
                // The file named is the fixture's valid configuration, so the flag alone causes
                // the refusal.
                f.t->doc.detecting = true;
                return f.cfg();
            },
            [](GameFolderFixture& f, const QString&) { return f.t->uiText(Text::DetectingVersion); }},
        {"during a download",
            [](GameFolderFixture& f) {
                f.t->downloadRunning = true;
                return f.cfg();
            },
            [](GameFolderFixture& f, const QString&) { return f.t->uiText(Text::BlockedByDownload); }},
    };
    // Each case gets a fresh fixture with a preset current file. This proves that a refused open
    // shows exactly one critical message, loads no switches, shows nothing, and leaves both the
    // current file and the file's bytes unchanged.
    for (const Case& c : cases) {
        GameFolderFixture f;
        f.t->doc.currentFile = QStringLiteral("/games/zrv/open-before.cfg");
        const QString path = c.arrange(f);
        // A missing file has no bytes; the final byte check runs only when the path exists.
        const QByteArray before = QFile::exists(path) ? test::readAll(path) : QByteArray();
        readSettings(f.session, path, false);
        ASSERT_EQ(f.prompts.records.size(), 1u) << c.name;
        EXPECT_EQ(f.prompts.records[0].message.text, c.expected(f, path)) << c.name;
        EXPECT_EQ(f.prompts.records[0].message.icon, Prompts::Icon::Critical) << c.name;
        EXPECT_EQ(f.view.shown, 0) << c.name;
        EXPECT_TRUE(f.t->doc.switches.isEmpty()) << c.name;
        EXPECT_EQ(f.t->doc.currentFile, QStringLiteral("/games/zrv/open-before.cfg")) << c.name;
        if (QFile::exists(path)) {
            EXPECT_EQ(test::readAll(path), before) << c.name;
        }
    }
}

TEST(FileOperations, APlainFileNamingKnownSwitchesIsOpened)
{
    // Each text names a known switch in a different form: after a comment line, in mixed case with
    // a bare LF, and after a tab with a form feed before CR LF.
    for (const QByteArray& text :
        {QByteArray("// mine\r\nships 1\r\n"), QByteArray("MultiHead = 35\n"), QByteArray("\tservint:250\f\r\n")}) {
        EXPECT_TRUE(looksLikePlainConfiguration(text)) << text.toStdString();
    }
}

TEST(FileOperations, RecentListPutsTheFileFirstAndDropsRepeats)
{
    GameFolderFixture f;
    const QString a = f.cfg();
    const QString b = f.game + QStringLiteral("b.cfg");
    test::touch(b);
    ProgramState& st = *f.t;

    // updateRecentList reads the document's current file, so each step sets it first.
    st.doc.currentFile = a;
    updateRecentList(st);
    st.doc.currentFile = b;
    updateRecentList(st);
    EXPECT_EQ(st.settings.recentFiles[0], b);
    EXPECT_EQ(st.settings.recentFiles[1], a);
    // The list is also written to the settings store, with the first slot under Recent1.
    EXPECT_EQ(f.t.store->get(QStringLiteral("Recent1")), b);

    st.doc.currentFile = b;
    updateRecentList(st);
    EXPECT_EQ(st.settings.recentFiles[1], a) << "the same file again changes nothing";

    st.doc.currentFile = f.game + QStringLiteral("./b.cfg");
    updateRecentList(st);
    EXPECT_EQ(st.settings.recentFiles[1], QString()) << "the same file under another spelling collapses";
}

TEST(FileOperations, CreatesASettingsFileForAFolder)
{
    GameFolderFixture f;
    const QString empty = f.t.folder(QStringLiteral("nopatch"));
    test::touch(empty + QStringLiteral("dida.exe"));

    // The folder dialog returns a folder that has the game but no patch, and the question that
    // follows is answered No.
    f.prompts.fileAnswers.push_back(empty);
    f.prompts.answers.push_back(Prompts::Answer::No);
    createSettingsFile(f.session);
    ASSERT_EQ(f.prompts.of(FakePrompts::Kind::Message).size(), 1u);
    EXPECT_EQ(f.prompts.records.back().message.text, f.t->uiText(Text::CreateWithoutPatchQuestion));
    EXPECT_EQ(f.view.shown, 0) << "No ends it";

    f.prompts.records.clear();
    // The fixture's folder has a patch, so no question is asked and no answer is queued. The new
    // file is zrvpatch.cfg in that folder and is not marked as imported.
    f.prompts.fileAnswers.push_back(f.game);
    test::loadAndWait(f.t->doc, [&f] { createSettingsFile(f.session); });
    EXPECT_TRUE(f.prompts.of(FakePrompts::Kind::Message).empty()) << "a folder with a patch asks nothing";
    EXPECT_EQ(f.t->doc.currentFile, f.game + QStringLiteral("zrvpatch.cfg"));
    EXPECT_EQ(f.view.shown, 1);
    EXPECT_FALSE(f.t->doc.importedFile);
}

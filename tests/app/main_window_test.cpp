/*
 * GoogleTest cases that drive the main window through its real widgets, found by object name,
 * while fake prompts and a fake file chooser record every dialog and answer from queues filled
 * beforehand. WindowFixture builds the test state and the fakes, and creates the window only when
 * open() runs, so a test can first seed settings, the store or the document that the window reads
 * when it is built. Answers and chosen file paths must be queued before the action that asks for
 * them. A modal editor or dialog is answered from a timer set up before the trigger, because the
 * triggering call does not return until that dialog closes. The cases cover the welcome state,
 * menus and links, closing, opening, editing and saving files, the value panel and bit editor,
 * keyboard use, language changes, the first run and the Wine control panel.
 */
#include "app/main_window.h"
#include "app/startup.h"
#include "config/settings_store.h"
#include "editing/switch_pages.h"
#include "i18n/language.h"
#include "i18n/text_table.h"
#include "platform/program_identity.h"
#include "support/fake_chooser.h"
#include "support/fake_prompts.h"
#include "support/standin.h"
#include "support/test_files.h"
#include "support/test_state.h"
#include "support/wine_prefix.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace veriz;
using veriz::test::FakePrompts;

namespace {

// Members are destroyed in reverse order, so the window goes first, before the prompts, the
// chooser and the state it was given. Tests that seed state before open() rely on the window not
// existing yet.
struct WindowFixture {
    test::TestState t;
    FakePrompts prompts;
    test::FakeChooser chooser;
    // Held by pointer so construction can wait until open() and the window can be dropped before
    // the objects it refers to.
    std::unique_ptr<MainWindow> window;

    void open()
    {
        // Dereferencing the test state yields the ProgramState the window works on; the same
        // object is reached through t-> everywhere else in the tests.
        window = std::make_unique<MainWindow>(*t, prompts, &chooser);
        window->show();
        // Waiting for exposure makes later checks of visibility, geometry, focus and mouse
        // positions run against a window that is really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Returns null when no action has that object name; tests that depend on the result guard it
    // with ASSERT_NE first.
    QAction* action(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    // The status bar text is read from the label stbMainText, which is dereferenced unchecked, so
    // that label must exist in every window.
    QString status() const { return window->findChild<QLabel*>(QStringLiteral("stbMainText"))->text(); }

    // Opens a game folder with the stand-in patch through the Open button.
    QString openGameFolder(const QByteArray& cfg)
    {
        // File names are appended straight onto this path, so the folder path ends with a
        // separator.
        const QString game = t.folder(QStringLiteral("game"));
        test::touch(game + QStringLiteral("dida.exe"));
        test::installStandin(game, QStringLiteral("zrvpatch.exe"), 331401);
        test::writeAll(game + QStringLiteral("zrvpatch.cfg"), cfg);
        // The fake prompts hand this path back when the Open button asks for a file, so it has to
        // be queued before the click.
        prompts.fileAnswers.push_back(game + QStringLiteral("zrvpatch.cfg"));
        open();
        // The click runs inside loadAndWait, which is given the document, so the returned fixture
        // holds a loaded file.
        test::loadAndWait(t->doc, [this] {
            window->findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
            // While the patch is asked, the version shows nothing of the document's placeholder.
            if (t->doc.detecting) {
                EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QString());
            }
        });
        // The game folder is returned so callers can read back the files a save writes there.
        return game;
    }
    // The box of a switch, its page shown.
    QCheckBox* showBox(const char* name)
    {
        // indexOf gives the switch's row in the table and is used unchecked, so the name must
        // exist.
        const int i = t->doc.switches.indexOf(QString::fromLatin1(name));
        // Categories count from 1 and tabs from 0: a category-1 switch shows on tab 0. Each box is
        // named "check" plus the switch's row.
        window->findChild<QTabBar*>(QStringLiteral("tabMain"))->setCurrentIndex(t->doc.switches[i].category - 1);
        return window->findChild<QCheckBox*>(QStringLiteral("check%1").arg(i));
    }
};

} // namespace

// A fresh window shows only the welcome frame; the page tabs already exist but stay hidden until a
// file is opened.
TEST(MainWindow, OpensWithTheWelcomeFrameAndNoPages)
{
    WindowFixture f;
    f.open();
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("VEVU Dedovezozora ") + programVersionText());
    EXPECT_TRUE(f.window->findChild<QFrame*>(QStringLiteral("fraWelcome"))->isVisible());
    auto* tabs = f.window->findChild<QTabBar*>(QStringLiteral("tabMain"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_FALSE(tabs->isVisible());
    // All eight tabs are built up front; index 5 is the New Graphics page that later tests select
    // by number.
    EXPECT_EQ(tabs->count(), 8);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(tabs->tabText(5), QStringLiteral("New Graphics"));
    EXPECT_EQ(f.status(), f.t->uiText(Text::WelcomeStatus));
    EXPECT_TRUE(f.window->findChild<QLabel*>(QStringLiteral("lblCreate"))
                    ->text()
                    .contains(QStringLiteral("Create settings file")));
}

TEST(MainWindow, EveryLinkInTheHelpMenuOpensAPageOfItsSite)
{
    WindowFixture f;
    // Saved before open() so the window reads this host when it builds the forum link.
    f.t.store->save(QStringLiteral("HostForum"), QStringLiteral("http://127.0.0.1:8080"));
    f.open();
    auto* help = f.window->findChild<QMenu*>(QStringLiteral("mnuHelp"));
    ASSERT_NE(help, nullptr);
    // Items with their own dialog or one that comes with updating.
    const QStringList notLinks = {QStringLiteral("mnuAbout"), QStringLiteral("mnuCheckVERIZ")};
    int links = 0;
    // Every plain leaf item is tried: separators, submenus and the two excluded items are skipped.
    for (QAction* item : help->findChildren<QAction*>()) {
        if (item->isSeparator() || item->menu() || notLinks.contains(item->objectName()))
            continue;
        // Counting URL records before and after each trigger shows that this item alone opened
        // exactly one page.
        const size_t before = f.prompts.of(FakePrompts::Kind::Url).size();
        item->trigger();
        const auto urls = f.prompts.of(FakePrompts::Kind::Url);
        ASSERT_EQ(urls.size(), before + 1) << item->objectName().toStdString();
        EXPECT_TRUE(QUrl(urls.back().text).isValid()) << item->objectName().toStdString();
        ++links;
    }
    // Guards against the loop passing because it found almost no items.
    EXPECT_GE(links, 15);
    // The forum's host comes from the settings.
    f.action("mnuForums")->trigger();
    EXPECT_TRUE(f.prompts.records.back().text.startsWith(QStringLiteral("http://127.0.0.1:8080")))
        << f.prompts.records.back().text.toStdString();
}

TEST(MainWindow, TheLinksOfTheOpenZrvAndNewGraphicsPagesOpenTheirPages)
{
    WindowFixture f;
    f.open();
    // Each label is paired with the URL path its link must open; only the path is compared, not
    // the host.
    const struct {
        const char* label;
        const char* path;
    } links[] = {
        {"lblAboutFeatures", "/en/about"},
        {"lblGetOZRVM1", "/openzrv-manager/"},
        {"lblGetOZRVM2", "/openzrv-manager/"},
        {"lblGetgrfs", "/newgrf.html"},
    };
    for (const auto& link : links) {
        auto* label = f.window->findChild<QLabel*>(QString::fromLatin1(link.label));
        ASSERT_NE(label, nullptr) << link.label;
        EXPECT_TRUE(label->textInteractionFlags() & Qt::LinksAccessibleByKeyboard) << link.label;
        // The signal is emitted directly, so the test needs no mouse click on the text, and the
        // link text passed is never used for the check.
        Q_EMIT label->linkActivated(QStringLiteral("link"));
        EXPECT_EQ(QUrl(f.prompts.records.back().text).path().toStdString(), link.path) << link.label;
    }
    EXPECT_EQ(f.window->findChild<QLabel*>(QStringLiteral("lblGet1"))->text().toStdString(),
        "You can install and update OpenZRV directly using OpenZRV Manager.");
}

// A new user with nothing stored gets HIDETGR on and the other two display options off.
TEST(MainWindow, DisplayOptionsStartAsStoredForANewUser)
{
    WindowFixture f;
    f.open();
    EXPECT_TRUE(f.action("mnuHidetgr")->isChecked()) << "HIDETGR is on for a new user";
    EXPECT_FALSE(f.action("mnuRemark")->isChecked());
    EXPECT_FALSE(f.action("mnuSwnames")->isChecked());
}

TEST(MainWindow, WebLinkItemsOpenTheirPages)
{
    WindowFixture f;
    f.open();
    f.action("mnuDownloadZRV")->trigger();
    // Exactly one URL must be recorded, and it must end with the topic path.
    ASSERT_EQ(f.prompts.of(FakePrompts::Kind::Url).size(), 1u);
    EXPECT_TRUE(f.prompts.records.back().text.endsWith(QStringLiteral("/viewtopic.php?t=3407")));
}

// Two fixtures are used: one with an empty recent list, one with a single entry in slot 0.
TEST(MainWindow, RecentFileItemsShowOnlyWhatIsThere)
{
    WindowFixture none;
    none.open();
    EXPECT_FALSE(none.action("mnuQuickLoad0")->isVisible());
    EXPECT_FALSE(none.action("mnuQuickLoad1")->isVisible());
    // The separator brk00 is hidden along with the items when no recent file exists.
    EXPECT_FALSE(none.action("brk00")->isVisible());

    WindowFixture one;
    // Set before open() because the window fills the quick-load items when it is built.
    one.t->settings.recentFiles[0] = QStringLiteral("/games/zrv/zrvpatch.cfg");
    one.open();
    EXPECT_TRUE(one.action("mnuQuickLoad0")->isVisible());
    EXPECT_EQ(one.action("mnuQuickLoad0")->text(), QStringLiteral("/games/zrv/zrvpatch.cfg"));
    EXPECT_FALSE(one.action("mnuQuickLoad1")->isVisible());
    // One recent entry is enough to show the separator, while slot 1 stays hidden.
    EXPECT_TRUE(one.action("brk00")->isVisible());
}

TEST(MainWindow, CloseWithUnsavedChangesAndCancelKeepsTheWindow)
{
    WindowFixture f;
    f.open();
    f.t->doc.setModified(true);
    // The Cancel answer is queued before close so the fake returns it to the save-changes
    // question; QWidget::close then returns false.
    f.prompts.answers.push_back(Prompts::Answer::Cancel);
    EXPECT_FALSE(f.window->close());
    EXPECT_TRUE(f.window->isVisible());
    EXPECT_EQ(f.prompts.records.back().message.text, f.t->uiText(Text::SaveChangesQuestion));
}

TEST(MainWindow, CloseIsRefusedWhileDetectionRuns)
{
    WindowFixture f;
    f.open();
    // The flag is set on the document directly, without starting a real detection.
    f.t->doc.detecting = true;
    // Close is refused with a critical message instead of the save question.
    EXPECT_FALSE(f.window->close());
    EXPECT_EQ(f.prompts.records.back().message.text, f.t->uiText(Text::DetectingVersion));
    EXPECT_EQ(f.prompts.records.back().message.icon, Prompts::Icon::Critical);
}

TEST(MainWindow, CloseStoresTheDisplayOptions)
{
    WindowFixture f;
    f.open();
    // Only SWNAMES is changed; the other stored values show that closing writes every display
    // option and the current tab, as "1" or "0".
    f.action("mnuSwnames")->setChecked(true);
    EXPECT_TRUE(f.window->close());
    EXPECT_EQ(f.t.store->get(QStringLiteral("SWNAMES")), QStringLiteral("1"));
    EXPECT_EQ(f.t.store->get(QStringLiteral("HIDETGR")), QStringLiteral("1"));
    EXPECT_EQ(f.t.store->get(QStringLiteral("REMARK")), QStringLiteral("0"));
    EXPECT_EQ(f.t.store->get(QStringLiteral("Tab")), QStringLiteral("0"));
}

TEST(MainWindow, OpenRefusesGraphicsListsAndSoundSettings)
{
    // Refusal is decided by the file name or its folder: NEWGRF.CFG, a zrvpatch.cfg inside a
    // NewGRF folder, and SOUND.CFG each give their own message.
    const std::pair<const char*, Text> cases[] = {
        {"/games/zrv/NEWGRF.CFG", Text::GrfListNotOpened},
        {"/games/NewGRF/zrvpatch.cfg", Text::GrfListNotOpened},
        {"/games/zrv/SOUND.CFG", Text::SoundSettingsNotOpened},
    };
    for (const auto& [path, text] : cases) {
        // A fresh fixture per case keeps one case's records and answers out of the next.
        WindowFixture f;
        f.open();
        f.prompts.fileAnswers.push_back(QString::fromLatin1(path));
        f.window->findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
        ASSERT_FALSE(f.prompts.of(FakePrompts::Kind::Message).empty()) << path;
        EXPECT_EQ(f.prompts.records.back().message.text, f.t->uiText(text)) << path;
    }
}

namespace {

// Clicks the centre of the area the style says toggles the box, rather than the widget's centre,
// which on a wide box can fall outside that area.
void clickBox(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect target = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, target.center());
}

} // namespace

TEST(MainWindow, OpenTickEditAndSaveFromTheWindow)
{
    WindowFixture f;
    // The config is in the plain form: space- or equals-separated pairs, with ships and multihead
    // set.
    const QString game = f.openGameFolder("ships 80\r\nmultihead = 35\r\n");

    auto* tabs = f.window->findChild<QTabBar*>(QStringLiteral("tabMain"));
    ASSERT_TRUE(tabs->isVisible());
    EXPECT_FALSE(f.window->findChild<QFrame*>(QStringLiteral("fraWelcome"))->isVisible());
    ProgramState& st = *f.t;
    const int morenews = st.doc.switches.indexOf(QStringLiteral("morenews"));
    const int multihead = st.doc.switches.indexOf(QStringLiteral("multihead"));
    ASSERT_GE(morenews, 0);
    ASSERT_GE(multihead, 0);

    tabs->setCurrentIndex(st.doc.switches[morenews].category - 1);
    auto* box = f.window->findChild<QCheckBox*>(QStringLiteral("check%1").arg(morenews));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isChecked());
    // A mouse click on the box sets the switch in the document and marks it modified.
    clickBox(box);
    EXPECT_TRUE(st.doc.switches.check(morenews));
    EXPECT_TRUE(st.doc.isModified());

    tabs->setCurrentIndex(st.doc.switches[multihead].category - 1);
    auto* multiheadBox = f.window->findChild<QCheckBox*>(QStringLiteral("check%1").arg(multihead));
    // Hovering the multihead box shows the value panel; the slider appears through events, so
    // QTRY_VERIFY polls until it is visible.
    QTest::mouseMove(multiheadBox, QPoint(40, multiheadBox->height() / 2));
    auto* slider = f.window->findChild<QSlider*>(QStringLiteral("sldValue0"));
    ASSERT_NE(slider, nullptr);
    QTRY_VERIFY(slider->isVisible());
    // The slider starts at 35, the value read from the file.
    EXPECT_EQ(slider->value(), 35);
    slider->setValue(50);
    // Moving the slider writes into the document at once, with no confirm step.
    EXPECT_EQ(st.doc.switches[multihead].value, 50);

    f.window->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    const QByteArray saved = test::readAll(game + QStringLiteral("zrvpatch.cfg"));
    // Saving rewrites each switch as name=value with CRLF; the CRLF on both sides shows these are
    // not the first line.
    EXPECT_TRUE(saved.contains("\r\nmorenews=on\r\n")) << saved.constData();
    EXPECT_TRUE(saved.contains("\r\nmultihead=50\r\n")) << saved.constData();
    EXPECT_FALSE(st.doc.isModified());
    // The file was in plain form: its first replacement keeps the original beside it, once.
    const QString original = game + QStringLiteral("zrvpatch.cfg.plain.bak");
    // The first save keeps the plain-form original beside the file as zrvpatch.cfg.plain.bak, and
    // the status names that path.
    EXPECT_EQ(test::readAll(original), QByteArray("ships 80\r\nmultihead = 35\r\n"));
    EXPECT_EQ(f.status(), QStringLiteral("Your original file was kept as ") + original + u'.');

    // A second change and save must leave the backup as it was and show the normal saved message
    // instead.
    clickBox(box);
    f.window->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    EXPECT_EQ(test::readAll(original), QByteArray("ships 80\r\nmultihead = 35\r\n")) << "a later save keeps it";
    EXPECT_TRUE(f.status().startsWith(QStringLiteral("Saved settings to file ")));
}

TEST(MainWindow, ResetAndRestoreAskFirstNamingHowManySwitchesChange)
{
    WindowFixture f;
    // Three switches are on in the file: ships, multihead and morenews, so a reset turns off
    // three.
    f.openGameFolder("ships 80\r\nmultihead = 35\r\nmorenews 1\r\n");
    ProgramState& st = *f.t;
    const int ships = st.doc.switches.indexOf(QStringLiteral("ships"));

    f.prompts.answers.push_back(Prompts::Answer::No);
    f.action("mnuResetSettings")->trigger();
    // of() filters records by kind; a single message means one question was asked.
    ASSERT_EQ(f.prompts.of(FakePrompts::Kind::Message).size(), 1u);
    EXPECT_EQ(f.prompts.records.back().message.text, QStringLiteral("This changes 3 switches. Do you want to go on?"));
    // Button index 1 is No, so Enter on the question keeps the settings.
    EXPECT_EQ(f.prompts.records.back().message.defaultButton, 1) << "No is the default";
    EXPECT_TRUE(st.doc.switches.check(ships)) << "No changes nothing";
    EXPECT_FALSE(st.doc.isModified());

    // Yes is queued before the second reset, which then clears ships.
    f.prompts.answers.push_back(Prompts::Answer::Yes);
    f.action("mnuResetSettings")->trigger();
    EXPECT_FALSE(st.doc.switches.check(ships));

    // Records are cleared so the check below sees only what this third reset does.
    f.prompts.records.clear();
    f.action("mnuResetSettings")->trigger();
    // After the reset nothing is on, so no switch changes and no question is shown.
    EXPECT_TRUE(f.prompts.records.empty()) << "with nothing on, nothing changes and nothing is asked";

    f.prompts.answers.push_back(Prompts::Answer::No);
    f.action("mnuRestoreSettings")->trigger();
    // The records were cleared and the third reset added none, so this one message is the restore
    // question.
    ASSERT_EQ(f.prompts.of(FakePrompts::Kind::Message).size(), 1u);
    EXPECT_TRUE(f.prompts.records.back().message.text.startsWith(QStringLiteral("This changes ")));
    EXPECT_FALSE(st.doc.switches.check(st.doc.switches.indexOf(QStringLiteral("servint"))))
        << "No keeps servint off, which is on by default";
}

TEST(MainWindow, AValueIsSetWithTheKeyboardAlone)
{
    WindowFixture f;
    const QString game = f.openGameFolder("ships 80\r\nmultihead = 35\r\n");
    ProgramState& st = *f.t;
    const int multihead = st.doc.switches.indexOf(QStringLiteral("multihead"));
    QCheckBox* box = f.showBox("multihead");
    ASSERT_NE(box, nullptr);
    // The window has to be active for key clicks to go to the focused widget.
    f.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    box->setFocus();

    // Enter opens the value panel with the focus on its slider.
    QTest::keyClick(box, Qt::Key_Return);
    auto* panel = f.window->findChild<QWidget*>(QStringLiteral("picValue"));
    auto* slider = f.window->findChild<QSlider*>(QStringLiteral("sldValue0"));
    ASSERT_TRUE(panel->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), slider);
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right);
    // Each Right press adds one: 35, 36, 37.
    EXPECT_EQ(st.doc.switches[multihead].value, 37);

    // Escape closes it and gives the focus back to the switch.
    QTest::keyClick(slider, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);

    // The arrows walk the page; the menu key opens the switch's pop-up menu.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_NE(QApplication::focusWidget(), box);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), box);
    auto* popup = f.window->findChild<QMenu*>(QStringLiteral("mnuPopMenu"));
    // The spy counts aboutToShow, so one menu key press must show the pop-up exactly once.
    QSignalSpy shown(popup, &QMenu::aboutToShow);
    QTest::keyClick(box, Qt::Key_Menu);
    EXPECT_EQ(shown.count(), 1);
    popup->close();

    // The standard Save shortcut writes the value chosen by keyboard.
    QTest::keySequence(f.window.get(), QKeySequence::Save);
    EXPECT_TRUE(test::readAll(game + QStringLiteral("zrvpatch.cfg")).contains("\r\nmultihead=37\r\n"));
}

TEST(MainWindow, RunButtonTellsWhatItWillStart)
{
    WindowFixture f;
    f.open();
    // The status text is built from the document's patch version text.
    f.t->doc.patchVersionText = QStringLiteral("ZRVPatch 2.6");
    // An Enter event is sent straight to the button, giving hover without moving the mouse.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(f.window->findChild<QPushButton*>(QStringLiteral("cmdRun")), &enter);
    EXPECT_EQ(f.status(), QStringLiteral("Run ZRVPatch 2.6 and close VERIZ."));
    // Hovering a command button leaves no switch current.
    EXPECT_EQ(f.window->findChild<SwitchPages*>()->currentSwitch(), SwitchPages::NoSwitch);
}

// disasters is a bit switch: ticking it opens the modal bit editor instead of setting a value.
TEST(MainWindow, TickingABitSwitchOpensTheBitEditor)
{
    WindowFixture f;
    f.openGameFolder("ships 80\r\n");
    QCheckBox* box = f.showBox("disasters");
    ASSERT_NE(box, nullptr);
    QString seen;
    int items = 0;
    // The editor is modal: answer it from the event loop it runs.
    QTimer::singleShot(0, [&] {
        QWidget* editor = QApplication::activeModalWidget();
        ASSERT_NE(editor, nullptr);
        seen = editor->objectName();
        items = editor->findChild<QListWidget*>(QStringLiteral("lstBits"))->count();
        editor->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    // clickBox returns only after the editor closes; the timer queued above runs inside the
    // editor's event loop, reads its name and list size, and presses OK with no bit chosen.
    clickBox(box);
    EXPECT_EQ(seen, QStringLiteral("frmBitswitch"));
    EXPECT_GT(items, 0);
    EXPECT_FALSE(box->isChecked()) << "no bit chosen clears the box";
    // No bit chosen leaves the box clear and stores -1 as the value.
    EXPECT_EQ(f.t->doc.switches[f.t->doc.switches.indexOf(QStringLiteral("disasters"))].value, -1);
}

TEST(MainWindow, TheValuePanelCoversNoSwitchAtAnySize)
{
    WindowFixture f;
    f.openGameFolder("ships 80\r\n");
    const SwitchTable& table = f.t->doc.switches;
    auto* tabs = f.window->findChild<QTabBar*>(QStringLiteral("tabMain"));
    auto* viewport = f.window->findChild<QWidget*>(QStringLiteral("picSwitches"));
    auto* panel = f.window->findChild<QWidget*>(QStringLiteral("picValue"));
    int checked = 0;
    // The smallest window the layout allows, a small screen, and a large one.
    for (const QSize size : {QSize(1, 1), QSize(800, 600), QSize(1600, 1000)}) {
        f.window->resize(size);
        QApplication::processEvents();
        // Tabs 0 to 4 hold switch boxes; tab 5 is the New Graphics list.
        for (int tab = 0; tab < 5; ++tab) {
            tabs->setCurrentIndex(tab);
            QApplication::processEvents();
            // The boxes the page shows: those in the part of the page not cut off.
            std::vector<QCheckBox*> shown;
            for (QCheckBox* box : viewport->findChildren<QCheckBox*>()) {
                // The page's mask clips boxes that are cut off, so a box counts only if its centre
                // lies inside the mask.
                if (box->isVisible() && viewport->mask().contains(box->geometry().center()))
                    shown.push_back(box);
            }
            for (QCheckBox* box : shown) {
                // Object names are "check" plus the row, five letters first: "check12" gives row
                // 12.
                const int i = box->objectName().mid(5).toInt();
                // Only number and text switches open the value panel.
                if (table[i].kind != KindNumber && table[i].kind != KindText)
                    continue;
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Return);
                ASSERT_TRUE(panel->isVisible()) << table[i].name.toStdString();
                // Rectangles are mapped into window coordinates so boxes and the panel are
                // compared in one space; the panel may not cover any shown box, its own included.
                const QRect at(panel->mapTo(f.window.get(), QPoint(0, 0)), panel->size());
                for (QCheckBox* other : shown) {
                    const QRect otherAt(other->mapTo(f.window.get(), QPoint(0, 0)), other->size());
                    EXPECT_FALSE(at.intersects(otherAt))
                        << size.width() << "x" << size.height() << ": the panel of " << table[i].name.toStdString()
                        << " covers " << other->text().toStdString();
                }
                // The panel must also fit fully inside its parent page.
                EXPECT_TRUE(panel->parentWidget()->rect().contains(panel->geometry()))
                    << size.width() << "x" << size.height() << " page " << panel->parentWidget()->width() << "x"
                    << panel->parentWidget()->height() << " panel " << panel->x() << "," << panel->y() << " "
                    << panel->width() << "x" << panel->height();
                // Escape goes to the focused slider and closes the panel before the next box is
                // tried.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                ++checked;
            }
        }
    }
    // Guards against the loops passing with almost nothing checked.
    EXPECT_GT(checked, 10);
}

TEST(MainWindow, CtrlFReachesTheFindBoxFromAnywhereAndEscapeGoesOnToTheMatch)
{
    WindowFixture f;
    f.openGameFolder("ships 80\r\n");
    f.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    auto* open = f.window->findChild<QPushButton*>(QStringLiteral("cmdOpen"));
    // Focus starts on a command button, outside the switch pages.
    open->setFocus();
    QTest::keySequence(f.window.get(), QKeySequence::Find);
    auto* txtFind = f.window->findChild<QLineEdit*>(QStringLiteral("txtFind"));
    ASSERT_EQ(QApplication::focusWidget(), txtFind) << "from a command button, outside the pages";

    QTest::keyClicks(txtFind, QStringLiteral("disasters"));
    // Return runs the search for the typed name; Escape then leaves the find box for the matched
    // switch's box.
    QTest::keyClick(txtFind, Qt::Key_Return);
    QTest::keyClick(txtFind, Qt::Key_Escape);
    const int disasters = f.t->doc.switches.indexOf(QStringLiteral("disasters"));
    EXPECT_EQ(QApplication::focusWidget(), f.window->findChild<QCheckBox*>(QStringLiteral("check%1").arg(disasters)));
}

TEST(MainWindow, EditBitsInThePopupMenuOpensTheBitEditorOfATickedBitSwitch)
{
    WindowFixture f;
    f.openGameFolder("ships 80\r\n");
    QCheckBox* box = f.showBox("disasters");
    ASSERT_NE(box, nullptr);
    const int disasters = f.t->doc.switches.indexOf(QStringLiteral("disasters"));
    auto* popup = f.window->findChild<QMenu*>(QStringLiteral("mnuPopMenu"));
    QAction* editBits = f.action("rmnuEditBits");
    ASSERT_NE(editBits, nullptr);
    EXPECT_EQ(editBits->text(), QStringLiteral("Edit bits..."));
    box->setFocus();
    // Shift+F10 opens the switch's pop-up menu, like the menu key.
    QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(editBits->isVisible());
    // The item is shown for a bit switch but disabled while the switch is off.
    EXPECT_FALSE(editBits->isEnabled()) << "an unticked switch is ticked to edit its bits";
    popup->close();

    // The switch is ticked with value 3 in the document directly; the box follows the document.
    f.t->doc.switches.setCheck(disasters, true);
    f.t->doc.switches.setValue(disasters, 3);
    QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(editBits->isEnabled());
    QString seen;
    // Queued before the trigger, which blocks until the modal editor closes; the timer presses OK
    // in it.
    QTimer::singleShot(0, [&] {
        QWidget* editor = QApplication::activeModalWidget();
        ASSERT_NE(editor, nullptr);
        seen = editor->objectName();
        editor->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    editBits->trigger();
    popup->close();
    EXPECT_EQ(seen, QStringLiteral("frmBitswitch"));
    EXPECT_TRUE(box->isChecked());
    // OK without changes leaves value 3 and the box ticked.
    EXPECT_EQ(f.t->doc.switches[disasters].value, 3) << "OK keeps the bits it showed";

    // Other switches have no bits to edit.
    QCheckBox* ships = f.showBox("ships");
    ships->setFocus();
    // For ships, a switch that is not a bit switch, the menu hides Edit bits.
    QTest::keyClick(ships, Qt::Key_Menu);
    EXPECT_FALSE(editBits->isVisible());
    popup->close();
}

TEST(MainWindow, TitleNamesTheProgramOnceAndTheOpenFileWithItsModifiedMarker)
{
    WindowFixture f;
    f.open();
    EXPECT_EQ(f.window->windowTitle(), programTitle() + u' ' + programVersionText());
    f.openGameFolder("ships 80\r\n");
    // After opening, the title adds the file name and Qt's [*] marker, which shows only while the
    // window is marked modified.
    EXPECT_EQ(
        f.window->windowTitle(), programTitle() + u' ' + programVersionText() + QStringLiteral(" - zrvpatch.cfg[*]"));
    // The program title appears once, not repeated by the file part.
    EXPECT_EQ(f.window->windowTitle().count(programTitle()), 1);
    EXPECT_FALSE(f.window->isWindowModified());
    // Changing a switch in the document is enough to set the window's modified state.
    f.t->doc.switches.setCheck(f.t->doc.switches.indexOf(QStringLiteral("ships")), false);
    EXPECT_TRUE(f.window->isWindowModified());
}

TEST(MainWindow, RestoreAndResetFromTheOptionsMenu)
{
    WindowFixture f;
    f.openGameFolder("ships 80\r\n");
    ProgramState& st = *f.t;
    const int ships = st.doc.switches.indexOf(QStringLiteral("ships"));
    ASSERT_TRUE(st.doc.switches.check(ships));

    // Two Yes answers: the reset takes the first and the restore the second.
    f.prompts.answers = {Prompts::Answer::Yes, Prompts::Answer::Yes};
    f.action("mnuResetSettings")->trigger();
    EXPECT_FALSE(st.doc.switches.check(ships));
    // The box on the page follows the reset.
    EXPECT_FALSE(f.showBox("ships")->isChecked());

    f.action("mnuRestoreSettings")->trigger();
    EXPECT_EQ(f.status(), st.uiText(Text::Done));
    EXPECT_TRUE(st.doc.isModified());
    const int servint = st.doc.switches.indexOf(QStringLiteral("servint"));
    EXPECT_TRUE(st.doc.switches.check(servint)) << "servint is on by default";
    // Restore leaves the document modified and turns servint back on with value 150.
    EXPECT_EQ(st.doc.switches[servint].value, 150);
}

TEST(MainWindow, TheNewGraphicsPageEditsTheGrfListThatASaveWrites)
{
    WindowFixture f;
    const QString game = f.t.folder(QStringLiteral("game"));
    // Three graphics files, with the list file disabling houses and giving it the parameters "1
    // 2".
    QDir().mkpath(game + QStringLiteral("newgrf"));
    for (const char* name : {"trams.grf", "houses.grf", "ships.grf"})
        test::writeAll(game + QStringLiteral("newgrf/") + QString::fromLatin1(name), "GRF");
    test::writeAll(game + QStringLiteral("newgrf.cfg"),
        "newgrf/trams.grf\r\n#DISABLED#newgrf/houses.grf 1 2\r\nnewgrf/ships.grf\r\n");
    f.openGameFolder("ships 80\r\n");

    f.window->findChild<QTabBar*>(QStringLiteral("tabMain"))->setCurrentIndex(5);
    auto* list = f.window->findChild<QListWidget*>(QStringLiteral("lstGRF"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 0);
    // By keyboard: the first file goes down one place and is switched off.
    list->setFocus();
    // Alt+Down moves trams from first to second, giving houses, trams, ships; Space then switches
    // trams off.
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(f.t->doc.isModified());

    f.window->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    // The saved list keeps that order, writes both disabled entries with the #DISABLED# prefix,
    // keeps houses' parameters and writes the file names in capitals.
    EXPECT_EQ(test::readAll(game + QStringLiteral("newgrf.cfg")),
        QByteArray("#DISABLED#newgrf/HOUSES.GRF 1 2\r\n#DISABLED#newgrf/TRAMS.GRF\r\nnewgrf/SHIPS.GRF\r\n"));
}

TEST(MainWindow, AnotherLanguageChangesTheWholeWindowAndQtsOwnTexts)
{
    WindowFixture f;
    f.openGameFolder("ships 80\r\n");
    auto* tabs = f.window->findChild<QTabBar*>(QStringLiteral("tabMain"));
    tabs->setCurrentIndex(1);

    LanguageState& lang = f.t->lang;
    // The language is switched outside the window; translate() then applies it.
    chooseStoredLanguage(lang, QStringLiteral("GERMAN"));
    loadLanguageTexts(lang, TextTable::builtIn());
    // Makes sure the German text differs from English, so the checks below prove something
    // changed.
    ASSERT_NE(lang.uiText(Text::OpenCfg), QStringLiteral("Open CFG..."));
    f.window->translate();

    const auto text = [&](Text t) { return lang.uiText(t).toStdString(); };
    EXPECT_EQ(f.action("mnuOpen")->text().toStdString(), text(Text::OpenCfg));
    // Some items add a fixed suffix such as "..." or " (UK)" to the table text.
    EXPECT_EQ(f.action("mnuSettings")->text().toStdString(), text(Text::GeneralSettings) + "...");
    EXPECT_EQ(f.action("mnuPatchUk")->text().toStdString(), text(Text::Website) + " (UK)");
    EXPECT_EQ(f.window->findChild<QMenu*>(QStringLiteral("mnuHelp"))->title().toStdString(), text(Text::MenuHelp));
    EXPECT_EQ(f.window->findChild<QPushButton*>(QStringLiteral("cmdSave"))->text().toStdString(), text(Text::Save));
    EXPECT_EQ(tabs->tabText(5).toStdString(), text(Text::NewGraphicsTab));
    EXPECT_EQ(
        f.window->findChild<QLabel*>(QStringLiteral("lblTop0"))->text().toStdString(), lang.uiText(81).toStdString());
    EXPECT_EQ(f.window->findChild<QLabel*>(QStringLiteral("lblGet1"))->text().toStdString(),
        text(Text::OtherGameManagerInstalls));
    EXPECT_EQ(f.window->findChild<QLabel*>(QStringLiteral("lblTop1"))->text().toStdString(), text(Text::GrfPageTitle));
    // Qt's own dialog texts are switched too, shown through the platform theme's Cancel.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Abbrechen")
        << "Qt's own texts follow (qt6-translations-l10n)";

    // Switching back to English restores both the window's texts and Qt's own.
    chooseStoredLanguage(lang, QStringLiteral("ENGLISH"));
    loadLanguageTexts(lang, TextTable::builtIn());
    f.window->translate();
    EXPECT_EQ(f.action("mnuOpen")->text().toStdString(), "Open CFG...");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancel");
}

TEST(MainWindow, GeneralSettingsOpensTheOptionsWhereAChosenLanguageTranslatesTheWindow)
{
    WindowFixture f;
    f.open();
    QAction* item = f.action("mnuSettings");
    ASSERT_TRUE(item->isEnabled());
    QString seen;
    // Queued before the trigger, which blocks in the modal options dialog; the timer picks the
    // fourth language row's text in the combo box and closes the dialog.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        seen = dialog->objectName();
        auto* languages = dialog->findChild<QComboBox*>(QStringLiteral("cboLanguage"));
        languages->setCurrentIndex(languages->findText(f.t->lang.languageTable[3][3]));
        dialog->close();
    });
    item->trigger();
    EXPECT_EQ(seen, QStringLiteral("frmOptions"));
    const TextTable& table = TextTable::builtIn();
    // After the dialog closes, the window shows the built-in table's texts for the chosen
    // language.
    EXPECT_EQ(f.window->findChild<QPushButton*>(QStringLiteral("cmdOpen"))->text(), table.text(3002));
    EXPECT_EQ(f.window->findChild<QTabBar*>(QStringLiteral("tabMain"))->tabText(1), table.text(3117));
}

TEST(MainWindow, TheFirstRunShowsTheOptionsOnceAfterTheWindowAndTheNextStartDoesNot)
{
    test::TestState t;
    FakePrompts prompts;
    test::FakeChooser chooser;
    QWidget* window = nullptr;
    int shown = 0;
    bool windowFirst = false;
    // A repeating timer is used because the dialog appears some time after the window shows; each
    // tick looks for frmOptions, counts it, records whether the window was already visible, and
    // presses OK.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != QLatin1String("frmOptions"))
            return;
        ++shown;
        windowFirst = window && window->isVisible();
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    answer.start();
    // Two starts share one store, as two runs of the program would.
    for (int start = 1; start <= 2; ++start) {
        ProgramState state(*t.store);
        state.folders = t->folders;
        state.settings = loadSettings(*t.store, prompts);
        // Only the first start, with no language stored yet, is a first run; it stores the
        // language, so the second start is not.
        const bool firstRun = chooseLanguage(state, TextTable::builtIn(), QStringLiteral("German"));
        EXPECT_EQ(firstRun, start == 1);
        MainWindow main(state, prompts, &chooser);
        window = &main;
        // Set before show() so the options dialog follows the window's showing.
        main.setFirstRun(firstRun);
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
        if (start == 1) {
            // Up to five seconds for the first run's dialog to appear.
            EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 1; }, 5000));
            EXPECT_TRUE(windowFirst);
        }
        // Time enough for a second dialog to appear, were one to come.
        QTest::qWait(100);
        // Cleared before main is destroyed at the end of the iteration, so a later timer tick
        // never reads a destroyed window.
        window = nullptr;
    }
    EXPECT_EQ(shown, 1);
    // The first start stored the language as GERMAN, upper case.
    EXPECT_EQ(t.store->get(SettingKey::Language), QStringLiteral("GERMAN"));
}

TEST(MainWindow, TheGameControlPanelIsForTheWindowsBuildAndNeedsWine)
{
    WindowFixture f;
    f.open();
    QAction* panel = f.action("mnuZRVSettings");
    // The panel item is enabled only for the Windows build; patchKindChanged() is called after
    // each change so the window reads the new build.
    for (PatchBuild build : {PatchBuild::Undetermined, PatchBuild::Dos, PatchBuild::Windows}) {
        f.t->doc.patchBuild = build;
        f.window->patchKindChanged();
        EXPECT_EQ(panel->isEnabled(), build == PatchBuild::Windows) << static_cast<int>(build);
    }

    // With no wine on the PATH a message says why nothing opens.
    const QByteArray path = qgetenv("PATH");
    // PATH points at an empty folder so no wine program is found; it is restored right after the
    // trigger, before any assertion can end the test.
    qputenv("PATH", f.t.folder(QStringLiteral("empty")).toLocal8Bit());
    panel->trigger();
    qputenv("PATH", path);
    ASSERT_EQ(f.prompts.records.size(), 1u);
    EXPECT_EQ(f.prompts.records[0].message.text, f.t->uiText(Text::WineMissing));
    EXPECT_EQ(f.prompts.records[0].message.title, programTitle());
    EXPECT_EQ(f.prompts.records[0].message.icon, Prompts::Icon::Exclamation);
    // With wine missing, only the message appears and the panel is not marked as showing.
    EXPECT_FALSE(f.t->controlPanelShowing);
}

namespace {

// An empty subclass that gives TEST_F a fixture name; prefix() and gameKeyListing() come from the
// Wine prefix fixture.
class MainWindowWineTest : public test::WinePrefixTest { };

} // namespace

TEST_F(MainWindowWineTest, TheGameControlPanelReportsARegistryErrorAndWritesTheDefaults)
{
    WindowFixture f;
    // The prefix, game folder and build are set before open() so the window starts with them.
    f.t->store.save(SettingKey::WinePrefix, prefix());
    f.t->doc.gameFolder = prefix() + QStringLiteral("/drive_c/Zarvella/");
    QDir().mkpath(f.t->doc.gameFolder);
    f.t->doc.patchBuild = PatchBuild::Windows;
    f.open();

    // The panel finds no key, reports, writes the defaults and closes by itself.
    f.action("mnuZRVSettings")->trigger();
    const auto reports = f.prompts.of(FakePrompts::Kind::ErrorReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].registryVariant);
    EXPECT_TRUE(reports[0].text.contains(QStringLiteral("Source: frmControlPanel Activate\r\nCode: 1001\r\n")));
    EXPECT_FALSE(f.t->controlPanelShowing);
    const QStringList listing = gameKeyListing();
    // The defaults give eleven values; HDPath is the game folder in Windows form, with drive_c
    // shown as C:.
    ASSERT_EQ(listing.size(), 11);
    EXPECT_EQ(listing[0], QStringLiteral("    DisplayModeNumber    REG_DWORD    0x4"));
    EXPECT_EQ(listing[3], QStringLiteral("    HDPath    REG_SZ    C:\\Zarvella\\"));
}

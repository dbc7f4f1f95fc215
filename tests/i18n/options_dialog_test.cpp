/*
 * Drives the options dialog through its named child widgets and checks what it does to the shared
 * settings, language state, settings file and prompts. DialogFixture builds a test state, fakes
 * the prompts and records each hook the dialog calls. A test first sets settings and the text
 * table, then calls open, then clicks and reads controls by object name. Changes made in the
 * dialog reach the in-memory settings at once, and only OK writes them to the settings file, which
 * stored reads back under the VERIZ group.
 */
#include "i18n/options_dialog.h"

#include "app/error_report.h"
#include "config/app_settings.h"
#include "config/settings_store.h"
#include "i18n/language.h"
#include "support/fake_prompts.h"
#include "support/test_files.h"
#include "support/test_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace veriz;
using veriz::test::FakePrompts;

namespace {

// Russian is language index 11, so its texts sit from id 11000 upward.
constexpr int Russian = 11;

// The built-in table, with the languages at `incomplete` lacking one text each.
TextTable tableLacking(std::initializer_list<int> incomplete)
{
    QHash<int, QString> entries;
    // Copies every built-in entry of the English block and of each language block, ids 1 to
    // (LanguageCount + 1) * 1000 - 1, skipping ids the built-in table lacks.
    for (int id = 1; id < (LanguageState::LanguageCount + 1) * 1000; ++id) {
        if (const auto text = TextTable::builtIn().lookup(id))
            entries.insert(id, *text);
    }
    for (int language : incomplete)
        entries.remove(language * 1000 + 5);
    return TextTable(entries);
}

struct DialogFixture {
    test::TestState t;
    FakePrompts prompts;
    TextTable table = TextTable::builtIn();
    QString systemLanguage = QStringLiteral("English");
    // This initialiser uses t, which is ready only because t is declared above it; moving t below
    // this member would read it before construction.
    QString translatorFolder = t.folder(QStringLiteral("documents"));
    bool grfPageShown = false;
    // Counts calls of the first hook, which tests treat as putting the language into the main
    // window; opening and each language change add one.
    int translations = 0;
    int grfRefreshes = 0;
    int grfClears = 0;
    QStringList reportLabels; // labels under which an error was pending
    std::unique_ptr<OptionsDialog> dialog;

    explicit DialogFixture(int languageIndex = 0)
    {
        // Built here so that the index set just below points into a filled table; open builds it
        // again because tests may replace table after construction.
        buildLanguageTable(t->lang, table);
        t->lang.languageIndex = languageIndex;
    }

    void open()
    {
        buildLanguageTable(t->lang, table);
        OptionsContext context{
            t->settings, t->lang, table, *t.store, t->err, prompts, t->folders.temp, translatorFolder, systemLanguage};
        OptionsHooks hooks{
            [this] { ++translations; },
            [this] { return grfPageShown; },
            [this] { ++grfRefreshes; },
            [this] { ++grfClears; },
            [this](const QString& label) {
                // A label is recorded only when an error is actually pending, so reportLabels
                // lists real failures, while reportError is still called every time.
                if (t->err.pending())
                    reportLabels << label;
                reportError(*t, prompts, label);
            },
        };
        dialog = std::make_unique<OptionsDialog>(context, hooks);
        dialog->show();
        // Waiting for exposure makes the later visibility checks and key clicks act on a window
        // that is really shown.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    template <typename T>
    T* child(const char* name) const
    {
        // Every lookup goes by object name, so renaming a widget breaks these tests; a missing
        // child fails the test and returns null.
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QCheckBox* box(const char* name) const { return child<QCheckBox>(name); }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    void showTab(int index) const { child<QTabWidget>("tabOptions")->setCurrentIndex(index); }
    void chooseLanguage(int row)
    {
        auto* combo = child<QComboBox>("cboLanguage");
        // Column 3 of a language table row is the name shown in the combo box, so choosing by row
        // selects by that text.
        combo->setCurrentIndex(combo->findText(t->lang.languageTable[static_cast<size_t>(row)][3]));
    }
    void ok() const { child<QPushButton>("cmdOK")->click(); }
    QString stored(const char* key)
    {
        // Reads the settings file directly, so it sees only what the dialog wrote and never the
        // in-memory settings.
        QSettings file(t.dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        return file.value(QStringLiteral("VERIZ/") + QString::fromLatin1(key)).toString();
    }
};

} // namespace

TEST(OptionsDialog, OpensWithEveryControlShowingTheOptionsInTheCurrentLanguage)
{
    // Index 3 is German, so each translated text checked below is German text n at id 3000 + n.
    DialogFixture f(3);
    f.t->settings.autoLoadLast = false;
    f.t->settings.engInfo = true;
    f.t->settings.connectionType = 1;
    f.t->settings.proxyAddress = QStringLiteral("proxy.example");
    f.t->settings.proxyPort = 3128;
    f.open();
    const auto german = [&](int n) { return f.table.text(3000 + n); };
    EXPECT_EQ(f.t->lang.languageName, QStringLiteral("GERMAN"));
    EXPECT_EQ(f.dialog->windowTitle(), german(145));
    EXPECT_EQ(f.child<QComboBox>("cboLanguage")->count(), LanguageState::LanguageCount);
    EXPECT_EQ(f.child<QComboBox>("cboLanguage")->currentText(), f.t->lang.languageTable[3][3]);
    // Group titles carry one blank on each side of the text.
    EXPECT_EQ(f.child<QGroupBox>("fraGeneral")->title(), u' ' + german(116) + u' ');
    EXPECT_EQ(f.child<QGroupBox>("fraConnection")->title(), u' ' + german(430) + u' ');
    // The updates group title and the add-translation tooltip are expected in English even with
    // German chosen.
    EXPECT_EQ(f.child<QGroupBox>("fraUpdates")->title(), QStringLiteral(" Updates "));
    EXPECT_EQ(f.box("chkEngInfo")->text(), german(268));
    EXPECT_EQ(f.child<QRadioButton>("optConnection2")->text(), german(433));
    EXPECT_EQ(f.child<QToolButton>("imgAddLanguage")->toolTip(), QStringLiteral("Add Translation..."));
    EXPECT_EQ(f.edit("txtPass")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(f.box("chkEngInfo")->isChecked());
    EXPECT_FALSE(f.box("chkAutoload")->isChecked());
    EXPECT_TRUE(f.box("chkGrfinfo")->isChecked());
    // Connection type 1 checks the second option, and the proxy fields are disabled yet still show
    // the stored address and port.
    EXPECT_TRUE(f.child<QRadioButton>("optConnection1")->isChecked());
    EXPECT_EQ(f.edit("txtAddress")->text(), QStringLiteral("proxy.example"));
    EXPECT_EQ(f.edit("txtPort")->text(), QStringLiteral("3128"));
    EXPECT_FALSE(f.edit("txtAddress")->isEnabled());
    EXPECT_EQ(f.translations, 1) << "opening puts the language into the main window";
}

TEST(OptionsDialog, ChoosingALanguageShowsTheCompletionLinkExactlyForAnIncompleteOne)
{
    const struct {
        int row;
        const char* name;
        bool incomplete;
    } cases[] = {
        {1, "SPANISH", true},
        {3, "GERMAN", false},
        {Russian, "RUSSIAN", true},
        {0, "ENGLISH", false},
    };
    DialogFixture f;
    // Spanish and Russian each lack one text, so only they should show the completion link.
    f.table = tableLacking({1, Russian});
    f.open();
    auto* complete = f.child<QLabel>("lblComplete");
    // English is chosen at open and is complete, so the link starts hidden.
    EXPECT_FALSE(complete->isVisible());
    for (const auto& c : cases) {
        const int before = f.translations;
        f.chooseLanguage(c.row);
        EXPECT_EQ(complete->isVisible(), c.incomplete) << c.name;
        EXPECT_EQ(f.t->lang.languageName.toStdString(), c.name);
        EXPECT_EQ(f.t->lang.languageIndex, c.row) << c.name;
        // Text::OpenCfg must read text 2 of the newly chosen block, which shows the texts were
        // reloaded on the change.
        EXPECT_EQ(f.t->lang.uiText(Text::OpenCfg), f.table.text(c.row * 1000 + 2)) << c.name;
        EXPECT_EQ(f.dialog->windowTitle(), f.table.text(c.row * 1000 + 145)) << c.name;
        EXPECT_EQ(f.translations, before + 1) << c.name;
    }
    // Chosen but not confirmed: nothing is stored.
    EXPECT_FALSE(f.t.store->contains(SettingKey::Language));
}

TEST(OptionsDialog, OptionBoxesChangeTheOptionsAtOnce)
{
    const struct {
        const char* name;
        // A pointer to member lets one loop check each box against its own flag.
        bool AppSettings::*flag;
    } boxes[] = {
        {"chkEngInfo", &AppSettings::engInfo},
        {"chkAutoload", &AppSettings::autoLoadLast},
        {"chkVersionget", &AppSettings::versionGet},
        {"chkGrfinfo", &AppSettings::grfInfo},
    };
    DialogFixture f;
    f.open();
    for (const auto& b : boxes) {
        const bool before = f.t->settings.*b.flag;
        // Each click must flip the flag in memory at once, and a second click must restore it.
        f.box(b.name)->click();
        EXPECT_NE(f.t->settings.*b.flag, before) << b.name;
        f.box(b.name)->click();
        EXPECT_EQ(f.t->settings.*b.flag, before) << b.name;
    }
}

TEST(OptionsDialog, OnlyTheProxyOptionEnablesTheProxyControlsAndTheOthersClearAuthentication)
{
    const struct {
        const char* option;
        bool proxy;
    } cases[] = {{"optConnection1", false}, {"optConnection0", false}, {"optConnection2", true}};
    DialogFixture f;
    f.t->settings.connectionType = 2;
    // Starts on the proxy option with authentication, user and password set, so switching away
    // shows what is cleared.
    f.t->settings.useProxyAuth = 1;
    f.t->settings.proxyUser = QStringLiteral("ann");
    f.t->settings.proxyPassword = QStringLiteral("secret");
    f.open();
    f.showTab(1);
    EXPECT_TRUE(f.box("chkAuth")->isChecked());
    EXPECT_TRUE(f.edit("txtUser")->isEnabled());
    EXPECT_EQ(f.edit("txtPass")->text(), QStringLiteral("secret"));
    for (const auto& c : cases) {
        f.child<QRadioButton>(c.option)->click();
        // "optConnection" has 13 characters, so character 13 is the option's digit; for
        // "optConnection2" it is '2', and minus '0' gives connection type 2.
        EXPECT_EQ(f.t->settings.connectionType, c.option[13] - '0') << c.option;
        for (const char* name : {"lblAddress", "lblPort", "txtAddress", "txtPort", "chkAuth"})
            EXPECT_EQ(f.child<QWidget>(name)->isEnabled(), c.proxy) << c.option << " " << name;
        // Any option but the proxy unchecks authentication, sets useProxyAuth to 0, and empties
        // and disables the user and password boxes.
        if (!c.proxy) {
            EXPECT_FALSE(f.box("chkAuth")->isChecked()) << c.option;
            EXPECT_EQ(f.t->settings.useProxyAuth, 0) << c.option;
            EXPECT_TRUE(f.edit("txtUser")->text().isEmpty()) << c.option;
            EXPECT_TRUE(f.edit("txtPass")->text().isEmpty()) << c.option;
            EXPECT_FALSE(f.edit("txtUser")->isEnabled()) << c.option;
        }
    }
    // With the proxy chosen, authentication enables the user and password boxes.
    f.box("chkAuth")->click();
    EXPECT_EQ(f.t->settings.useProxyAuth, 1);
    for (const char* name : {"lblUser", "lblPass", "txtUser", "txtPass"})
        EXPECT_TRUE(f.child<QWidget>(name)->isEnabled()) << name;
}

TEST(OptionsDialog, ThePortBoxTakesDigitsOnlyTypedOrPasted)
{
    DialogFixture f;
    f.t->settings.connectionType = 2;
    f.open();
    f.showTab(1);
    QLineEdit* port = f.edit("txtPort");
    port->setFocus();
    // Selecting everything first makes the typed keys replace the old port.
    port->selectAll();
    // Letters, signs and blanks are dropped key by key, so typing "8a0-8 0x" leaves 8080.
    QTest::keyClicks(port, QStringLiteral("8a0-8 0x"));
    EXPECT_EQ(port->text(), QStringLiteral("8080"));
    QTest::keyClick(port, Qt::Key_Backspace);
    EXPECT_EQ(port->text(), QStringLiteral("808"));
    QApplication::clipboard()->setText(QStringLiteral("9o"));
    // A paste holding any non-digit is dropped whole rather than filtered: "9o" leaves 808
    // unchanged, while pasting "1" then gives 8081.
    QTest::keyClick(port, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(port->text(), QStringLiteral("808"));
    QApplication::clipboard()->setText(QStringLiteral("1"));
    QTest::keyClick(port, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(port->text(), QStringLiteral("8081"));
}

TEST(OptionsDialog, ResetRestoresTheDefaultsAndTheSystemsLanguageButNotTheProxy)
{
    const struct {
        int language;
        const char* system;
        bool engInfo;
        const char* languageAfter;
    } cases[] = {
        {Russian, "Russian", true, "RUSSIAN"},
        {0, "German", false, "GERMAN"},
        {Russian, "English", true, "ENGLISH"},
    };
    for (const auto& c : cases) {
        DialogFixture f(c.language);
        f.systemLanguage = QString::fromLatin1(c.system);
        f.t->settings.autoLoadLast = false;
        f.t->settings.versionGet = false;
        f.t->settings.grfInfo = false;
        f.t->settings.engInfo = !c.engInfo;
        f.t->settings.autoLiveUpdate = 0;
        f.t->settings.connectionType = 1;
        f.t->settings.proxyAddress = QStringLiteral("proxy.example");
        f.t->settings.proxyPort = 3128;
        f.open();
        const int before = f.translations;
        f.child<QPushButton>("cmdReset")->click();
        EXPECT_EQ(f.box("chkEngInfo")->isChecked(), c.engInfo) << c.system;
        EXPECT_EQ(f.t->settings.engInfo, c.engInfo) << c.system;
        for (const char* name : {"chkAutoload", "chkVersionget", "chkGrfinfo", "chkUpdatePatch", "chkUpdateVERIZ"})
            EXPECT_TRUE(f.box(name)->isChecked()) << c.system << " " << name;
        // Value 3 checks both update boxes, as the next test maps it.
        EXPECT_EQ(f.t->settings.autoLiveUpdate, 3);
        EXPECT_TRUE(f.child<QRadioButton>("optConnection0")->isChecked()) << c.system;
        EXPECT_EQ(f.t->settings.connectionType, 0);
        EXPECT_EQ(f.t->lang.languageName.toStdString(), c.languageAfter);
        EXPECT_EQ(f.child<QComboBox>("cboLanguage")->currentText(),
            f.t->lang.languageTable[static_cast<size_t>(f.t->lang.languageIndex)][3]);
        EXPECT_GT(f.translations, before) << c.system;
        // Reset leaves the proxy address and port as they were.
        EXPECT_EQ(f.edit("txtAddress")->text(), QStringLiteral("proxy.example"));
        EXPECT_EQ(f.edit("txtPort")->text(), QStringLiteral("3128"));
        // Reset changes memory only; nothing reaches the store until OK.
        EXPECT_FALSE(f.t.store->contains(SettingKey::AutoLiveUpdate)) << "Reset stores nothing";
    }
}

TEST(OptionsDialog, AutomaticUpdateChecksShowAsTheirTwoBoxes)
{
    const struct {
        quint8 autoLu;
        bool patch;
        bool veriz;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {7, false, false}};
    for (const auto& c : cases) {
        DialogFixture f;
        f.t->settings.autoLiveUpdate = c.autoLu;
        f.open();
        EXPECT_EQ(f.box("chkUpdatePatch")->isChecked(), c.patch) << static_cast<int>(c.autoLu);
        EXPECT_EQ(f.box("chkUpdateVERIZ")->isChecked(), c.veriz) << static_cast<int>(c.autoLu);
    }
}

TEST(OptionsDialog, OkStoresEveryOptionInItsOrder)
{
    DialogFixture f;
    // A getver.bat in the temp folder lets the test see whether OK removes it.
    test::writeAll(f.t->folders.temp + QStringLiteral("getver.bat"), "@echo off\r\n");
    f.open();
    // Chooses German, turns off autoload and GRF information, fills in a proxy with authentication
    // and turns off the patch check.
    f.chooseLanguage(3);
    f.box("chkAutoload")->click();
    f.box("chkGrfinfo")->click();
    f.showTab(1);
    f.child<QRadioButton>("optConnection2")->click();
    QTest::keyClicks(f.edit("txtAddress"), QStringLiteral("proxy.example"));
    f.edit("txtPort")->clear();
    QTest::keyClicks(f.edit("txtPort"), QStringLiteral("8080"));
    f.box("chkAuth")->click();
    QTest::keyClicks(f.edit("txtUser"), QStringLiteral("ann"));
    QTest::keyClicks(f.edit("txtPass"), QStringLiteral("secret"));
    // With the patch check off only the VERIZ check remains, which stores AutoLU as 2.
    f.box("chkUpdatePatch")->click();
    f.ok();

    // editedOptions must list the keys in exactly this order, and each value must appear in the
    // settings file.
    const std::pair<const char*, const char*> expected[] = {
        {"Language", "GERMAN"},
        {"AutoLoadLast", "0"},
        {"VersionGet", "1"},
        {"GrfInfo", "0"},
        {"ENGINFO", "0"},
        {"CONNECTIONTYPE", "2"},
        {"USEPROXYAUTH", "1"},
        {"PROXYADDRESS", "proxy.example"},
        {"PROXYPORT", "8080"},
        {"PROXYUSER", "ann"},
        {"PROXYPASS", "secret"},
        {"AutoLU", "2"},
    };
    const auto written = editedOptions(f.t->settings);
    ASSERT_EQ(written.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        // settingName turns each key into the name used in the file.
        EXPECT_EQ(settingName(written[static_cast<qsizetype>(i)].first).toStdString(), expected[i].first);
        EXPECT_EQ(f.stored(expected[i].first).toStdString(), expected[i].second) << expected[i].first;
    }
    EXPECT_FALSE(f.dialog->isVisible());
    EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
    // GRF information starts on in the fixture, as the first test shows its box checked, so
    // turning it off calls the clear hook once.
    EXPECT_EQ(f.grfClears, 1) << "without GRF information its labels are emptied";
    // The batch file is expected gone after OK with a new language chosen.
    EXPECT_FALSE(QFileInfo::exists(f.t->folders.temp + QStringLiteral("getver.bat")));
    EXPECT_TRUE(f.reportLabels.isEmpty());
    EXPECT_TRUE(f.prompts.of(FakePrompts::Kind::ErrorReport).empty());
}

TEST(OptionsDialog, APortThatIsNoSixteenBitNumberKeepsTheOldPortAndIsReportedOnce)
{
    const struct {
        const char* typed;
        const char* portAfter;
        bool reported;
    } cases[] = {{"", "3128", true}, {"40000", "3128", true}, {"32768", "3128", true}, {"32767", "32767", false}};
    for (const auto& c : cases) {
        DialogFixture f;
        f.t->settings.engInfo = true;
        f.t->settings.proxyPort = 3128;
        test::writeAll(f.t->folders.temp + QStringLiteral("getver.bat"), "@echo off\r\n");
        f.open();
        f.showTab(1);
        f.child<QRadioButton>("optConnection2")->click();
        f.edit("txtPort")->clear();
        QTest::keyClicks(f.edit("txtPort"), QString::fromLatin1(c.typed));
        QTest::keyClicks(f.edit("txtAddress"), QStringLiteral("proxy.example"));
        f.box("chkUpdateVERIZ")->click();
        // The other options are still stored even when the port is rejected.
        f.ok();
        EXPECT_EQ(f.stored("PROXYPORT").toStdString(), c.portAfter) << c.typed;
        EXPECT_EQ(f.stored("PROXYADDRESS"), QStringLiteral("proxy.example")) << c.typed;
        EXPECT_EQ(f.stored("AutoLU"), QStringLiteral("1")) << c.typed;
        EXPECT_EQ(f.stored("CONNECTIONTYPE"), QStringLiteral("2")) << c.typed;
        const auto reports = f.prompts.of(FakePrompts::Kind::ErrorReport);
        if (c.reported) {
            // The failure is pending under "frmOptions cmdOK" when the report hook runs, and the
            // report text names that label.
            EXPECT_EQ(f.reportLabels, QStringList{QStringLiteral("frmOptions cmdOK")}) << c.typed;
            ASSERT_EQ(reports.size(), 1u) << c.typed;
            EXPECT_TRUE(reports[0].text.contains(QStringLiteral("frmOptions cmdOK"))) << c.typed;
        } else {
            EXPECT_TRUE(reports.empty()) << c.typed;
        }
        // After reporting, no error may stay pending.
        EXPECT_FALSE(f.t->err.pending());
        EXPECT_FALSE(f.dialog->isVisible()) << c.typed;
        // The language stays English here, and unlike after choosing German the batch file is
        // expected to remain.
        EXPECT_TRUE(QFileInfo::exists(f.t->folders.temp + QStringLiteral("getver.bat")))
            << "patch information in English keeps its batch file";
    }
}

TEST(OptionsDialog, ClosingRefreshesTheGrfPageOnlyWhenItIsShownWithInformationOn)
{
    const struct {
        bool grfInfo;
        bool pageShown;
        int refreshes;
    } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}, {false, false, 0}};
    for (const auto& c : cases) {
        DialogFixture f;
        f.t->settings.grfInfo = c.grfInfo;
        f.grfPageShown = c.pageShown;
        f.open();
        f.box("chkEngInfo")->click();
        // Closing without OK keeps the in-memory change but stores nothing and clears no GRF
        // labels.
        f.dialog->close();
        EXPECT_EQ(f.grfRefreshes, c.refreshes) << c.grfInfo << c.pageShown;
        // Closed without OK: the change stays in memory and nothing is stored.
        EXPECT_TRUE(f.t->settings.engInfo);
        EXPECT_FALSE(f.t.store->contains(SettingKey::EngInfo));
        EXPECT_EQ(f.grfClears, 0);
    }
}

TEST(OptionsDialog, TranslatorFilesAreWrittenAnnouncedAndOpenedInTheEditor)
{
    const struct {
        const char* control;
        int message;
        const char* file;
    } cases[] = {
        {"imgAddLanguage", 654, "_english.txt"},
        {"lblComplete", 653, "_spanish.txt"},
    };
    for (const auto& c : cases) {
        DialogFixture f(1);
        f.table = tableLacking({1});
        f.open();
        QWidget* control = f.child<QWidget>(c.control);
        // The right button is pressed here and the left button in the next test, so either button
        // is expected to start the write.
        QTest::mousePress(control, Qt::RightButton, {}, QPoint(4, 4));
        const auto urls = f.prompts.of(FakePrompts::Kind::Url);
        ASSERT_EQ(urls.size(), 1u) << c.control;
        // The written file is opened through a URL prompt whose text is a local file URL.
        const QString path = QUrl(urls[0].text).toLocalFile();
        EXPECT_TRUE(path.startsWith(f.translatorFolder)) << path.toStdString();
        EXPECT_TRUE(path.endsWith(QString::fromLatin1(c.file))) << path.toStdString();
        EXPECT_TRUE(QFileInfo(path).size() > 0) << c.control;
        const auto messages = f.prompts.of(FakePrompts::Kind::Message);
        ASSERT_EQ(messages.size(), 1u) << c.control;
        EXPECT_EQ(messages[0].message.icon, Prompts::Icon::Information);
        // The message starts with the control's own text and names the file with native
        // separators.
        EXPECT_TRUE(messages[0].message.text.startsWith(f.table.text(c.message))) << c.control;
        EXPECT_TRUE(messages[0].message.text.contains(QDir::toNativeSeparators(path))) << c.control;
        EXPECT_TRUE(f.child<QLabel>("lblComplete")->isEnabled());
        // The busy pointer set while writing must be removed afterwards.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy pointer is gone";
    }
}

TEST(OptionsDialog, ATranslatorFileThatCannotBeWrittenIsReportedUnderItsControlsName)
{
    for (const char* control : {"imgAddLanguage", "lblComplete"}) {
        DialogFixture f(1);
        f.table = tableLacking({1});
        // A plain file sits where a folder would have to be, so the translator folder cannot be
        // created and writing fails.
        const QString blocker = f.t.dir.filePath(QStringLiteral("a-file"));
        test::writeAll(blocker, "x");
        f.translatorFolder = blocker + QStringLiteral("/translations/");
        f.open();
        QTest::mousePress(f.child<QWidget>(control), Qt::LeftButton, {}, QPoint(4, 4));
        // The failure is reported under the control's object name, and no editor is opened.
        EXPECT_EQ(f.reportLabels, QStringList{QString::fromLatin1(control)});
        EXPECT_TRUE(f.prompts.of(FakePrompts::Kind::Url).empty()) << control;
        EXPECT_TRUE(f.child<QLabel>("lblComplete")->isEnabled()) << "the dialog stays usable";
        EXPECT_TRUE(f.dialog->isVisible());
    }
}

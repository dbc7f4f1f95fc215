/*
 * Tests the ControlPanel dialog against a real Wine prefix. Each test fills the game's key with
 * reg, opens the panel, works its widgets by object name, and reads the key back with reg query.
 * The fixture passes the panel a callback that records each error report and clears the ErrorTrap,
 * and a FakePrompts that records prompts and answers them. The panel reads the key only after it
 * is shown, so open waits until the mode combo has an item selected.
 */
#include "platform/error_trap.h"
#include "support/fake_prompts.h"
#include "support/test_state.h"
#include "support/wine_prefix.h"
#include "system/control_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace veriz;
using veriz::test::FakePrompts;

namespace {

// One error report from the panel: the number and description taken from the ErrorTrap, and the
// label naming where the error happened.
struct Report {
    int number;
    QString description;
    QString label;
};

class ControlPanelTest : public test::WinePrefixTest {
protected:
    test::TestState t;
    FakePrompts prompts;
    // Built when the fixture is constructed, which happens after SetUpTestSuite has set the prefix
    // path.
    WineRegistry reg = registry();
    std::vector<Report> reports;
    // Held by pointer so a test can open the panel more than once; each open replaces and destroys
    // the previous panel.
    std::unique_ptr<ControlPanel> panel;

    void SetUp() override
    {
        WinePrefixTest::SetUp();
        QDir().mkpath(prefix() + QStringLiteral("/drive_c/Games/Zar"));
    }

    // Values are passed as text in reg's own form. HDPath also takes its type, so a test can store
    // it with a type the panel cannot read.
    void fillGameKey(const char* mode, const char* midi, const char* safe, const char* hdPathType, const char* hdPath)
    {
        addGameValue(QStringLiteral("DisplayModeNumber"), QStringLiteral("REG_DWORD"), QString::fromLatin1(mode));
        addGameValue(QStringLiteral("MidiType"), QStringLiteral("REG_DWORD"), QString::fromLatin1(midi));
        addGameValue(QStringLiteral("SafeMode"), QStringLiteral("REG_DWORD"), QString::fromLatin1(safe));
        addGameValue(QStringLiteral("HDPath"), QString::fromLatin1(hdPathType), QString::fromLatin1(hdPath));
    }

    // Opens the panel and waits until it has read the game's key.
    void open(const QString& gameFolder = {})
    {
        panel = std::make_unique<ControlPanel>(
            t->lang, prompts, reg, gameFolder, [this](ErrorTrap& err, const QString& label) {
                reports.push_back({err.number(), err.description(), label});
                err.clear();
            });
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        // Combo1 has no current index until the registry has been read, so a selected index means
        // loading has finished. The wait allows 20 seconds because every read runs wine.
        QTRY_VERIFY_WITH_TIMEOUT(combo("Combo1")->currentIndex() >= 0, 20000);
    }
    template <typename W = QWidget>
    W* child(const char* name) const
    {
        return panel->findChild<W*>(QString::fromLatin1(name));
    }
    QComboBox* combo(const char* name) const { return child<QComboBox>(name); }
    QStringList description() const
    {
        QStringList shown;
        // Only visible description labels count, so a mode with three lines gives three entries
        // and Mode 5 gives four.
        for (const char* name : {"lblMisc4", "lblMisc5", "lblMisc6", "lblMisc7"})
            if (child<QLabel>(name)->isVisible())
                shown << child<QLabel>(name)->text();
        return shown;
    }
    static QString dword(const char* name, int value)
    {
        // Builds a value line the way reg query prints a REG_DWORD, with four-space indents and
        // separators. The number goes in as decimal digits after 0x, which matches reg's
        // hexadecimal output for the single-digit values these tests use; for example, 3 gives
        // 0x3.
        return QStringLiteral("    %1    REG_DWORD    0x%2").arg(QString::fromLatin1(name)).arg(value);
    }
};

} // namespace

TEST_F(ControlPanelTest, ShowsTheGameKeyWithItsTexts)
{
    // Sets mode index 0, MIDI type 1 and safe mode on. The stored Windows folder is expected back
    // as the prefix's Linux path.
    fillGameKey("0", "1", "1", "REG_SZ", "C:\\Games\\Zar\\");
    open();
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("ZRV Main Configuration"));
    EXPECT_EQ(combo("Combo1")->currentText(), QStringLiteral("Mode 1 - Windowed - Windows mouse pointer"));
    EXPECT_EQ(combo("Combo2")->currentText(), QStringLiteral("General MIDI"));
    EXPECT_EQ(combo("Combo2")->itemText(0), QStringLiteral("Disable music"));
    EXPECT_TRUE(child<QCheckBox>("chkSafe")->isChecked());
    EXPECT_EQ(child<QLineEdit>("txtHDPath")->text(), prefix() + QStringLiteral("/drive_c/Games/Zar/"));
    EXPECT_EQ(description(),
        QStringList(
            {QStringLiteral("Desktop window display system."), QStringLiteral("Using the Windows mouse pointer."),
                QStringLiteral("The Windows mouse pointer is more responsive.")}));
    EXPECT_EQ(child<QPushButton>("cmdReset")->text(), QStringLiteral("Load Optimal Settings"));
    EXPECT_EQ(child<QLabel>("lblMisc9")->text(), QStringLiteral("Select your ZRV folder."));

    // Index 4 is Mode 5. Its description has a fourth line about the clean screen update, and the
    // separator Line4 shows with it.
    combo("Combo1")->setCurrentIndex(4);
    EXPECT_EQ(description().size(), 4);
    EXPECT_EQ(description().last(), QStringLiteral("With 'clean' screen update system."));
    EXPECT_TRUE(child<QFrame>("Line4")->isVisible());
    EXPECT_TRUE(reports.empty());
}

TEST_F(ControlPanelTest, OkWritesEveryValueForTheChosenMode)
{
    // Each case gives a mode index and the four values the panel is expected to write for it. Mode
    // 2 is index 1 and Mode 5 is index 4.
    const struct {
        int mode;
        int forceDib, fullscreen, pointer, update;
    } cases[] = {
        {1, 1, 0, 0, 1}, // Mode 2
        {4, 0, 1, 0, 2}, // Mode 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The key is refilled and the panel reopened each round, so both cases start from the same
        // values.
        fillGameKey("0", "1", "1", "REG_SZ", "C:\\Games\\Zar\\");
        open();
        combo("Combo1")->setCurrentIndex(c.mode);
        combo("Combo2")->setCurrentIndex(3);
        child<QCheckBox>("chkSafe")->setChecked(false);
        QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
        EXPECT_FALSE(panel->isVisible());
        // OK writes all eleven values, including Installed 3, Language 0 and RetraceSync 0, which
        // fillGameKey never set. HDPath is written back as it was read.
        EXPECT_EQ(gameKeyListing(),
            QStringList({dword("DisplayModeNumber", c.mode), dword("ForceDIBSection", c.forceDib),
                dword("Fullscreen", c.fullscreen), QStringLiteral("    HDPath    REG_SZ    C:\\Games\\Zar\\"),
                dword("Installed", 3), dword("Language", 0), dword("MidiType", 3), dword("MousePointer", c.pointer),
                dword("RetraceSync", 0), dword("SafeMode", 0), dword("UpdateMode", c.update)}));
    }
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(ControlPanelTest, OptimalSettingsAndBrowseWaitForOk)
{
    fillGameKey("0", "0", "1", "REG_SZ", "C:\\Games\\Zar\\");
    open();
    const QStringList before = gameKeyListing();
    const QString picked = t.folder(QStringLiteral("other game"));
    // The fake folder dialog answers with the picked folder minus its trailing slash, and the
    // panel is expected to show it with the slash.
    prompts.fileAnswers.push_back(picked.chopped(1));

    // Load Optimal Settings and Browse change only the widgets. The registry listing stays as it
    // was until OK is clicked.
    QTest::mouseClick(child<QPushButton>("cmdReset"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("cmdBrowse"), Qt::LeftButton);
    // Optimal settings choose index 3, FM Synth, and safe mode off.
    EXPECT_EQ(combo("Combo1")->currentIndex(), 3);
    EXPECT_EQ(combo("Combo2")->currentText(), QStringLiteral("FM Synth / SoundBlaster"));
    EXPECT_FALSE(child<QCheckBox>("chkSafe")->isChecked());
    ASSERT_EQ(prompts.of(FakePrompts::Kind::Folder).size(), 1u);
    EXPECT_EQ(prompts.of(FakePrompts::Kind::Folder)[0].text, QStringLiteral("Select your ZRV folder."));
    EXPECT_EQ(child<QLineEdit>("txtHDPath")->text(), picked);
    EXPECT_EQ(gameKeyListing(), before);

    QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
    const QStringList after = gameKeyListing();
    ASSERT_EQ(after.size(), 11);
    EXPECT_EQ(after[0], dword("DisplayModeNumber", 3));
    // A folder outside the prefix's drive_c is written under Z: as its full Linux path, with each
    // slash turned into a backslash.
    EXPECT_EQ(after[3], QStringLiteral("    HDPath    REG_SZ    Z:") + QString(picked).replace(u'/', u'\\'));
    // MidiType 2 is what OK writes for the FM Synth choice.
    EXPECT_EQ(after[6], dword("MidiType", 2));
}

TEST_F(ControlPanelTest, AnUnreadableKeyWritesTheDefaultsReportsAndCloses)
{
    // Passing the game folder gives the panel the HDPath it writes when the key cannot be read.
    const QString gameFolder = prefix() + QStringLiteral("/drive_c/Games/Zar/");
    const struct {
        const char* what;
        const char* hdPathType; // null: no key at all
    } cases[] = {
        {"missing key", nullptr},
        {"HDPath stored as REG_BINARY", "REG_BINARY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the 32-bit view is cleared here, because SetUp already emptied both views before
        // the first round.
        wine({QStringLiteral("reg"), QStringLiteral("delete"), QStringLiteral("HKLM\\") + gameRegistryKey,
            QStringLiteral("/f"), QStringLiteral("/reg:32")});
        reports.clear();
        if (c.hdPathType)
            fillGameKey("1", "0", "1", c.hdPathType, "433a5c00");
        panel = std::make_unique<ControlPanel>(
            t->lang, prompts, reg, gameFolder, [this](ErrorTrap& err, const QString& label) {
                // The report comes while the panel is still on screen.
                EXPECT_TRUE(panel->isVisible());
                reports.push_back({err.number(), err.description(), label});
                err.clear();
            });
        panel->show();
        // The panel reads the key, reports, writes the defaults and hides itself, so waiting for
        // it to hide covers all of these steps.
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), 20000);

        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].number, 1001);
        EXPECT_EQ(reports[0].description, QStringLiteral("Unsupported value type or key not found"));
        EXPECT_EQ(reports[0].label, QStringLiteral("frmControlPanel Activate"));
        // The defaults are mode 4, MIDI type 2, safe mode off and HDPath from the given folder,
        // whichever way the read failed.
        EXPECT_EQ(gameKeyListing(),
            QStringList({dword("DisplayModeNumber", 4), dword("ForceDIBSection", 0), dword("Fullscreen", 1),
                QStringLiteral("    HDPath    REG_SZ    C:\\Games\\Zar\\"), dword("Installed", 3), dword("Language", 0),
                dword("MidiType", 2), dword("MousePointer", 0), dword("RetraceSync", 0), dword("SafeMode", 0),
                dword("UpdateMode", 2)}));
    }
    EXPECT_TRUE(prompts.records.empty());
}

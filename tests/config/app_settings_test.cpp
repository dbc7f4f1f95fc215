/*
 * Tests how loadSettings turns the text held in a SettingsStore into an AppSettings value. Each
 * test builds a fresh store in its own temporary folder and a FakePrompts that records every box
 * shown. The cases cover the defaults for an empty store, the conversion rule for each key's
 * stored text, a single error box for several bad values, and dropping recent-file entries whose
 * files are gone.
 */
#include "config/app_settings.h"
#include "config/settings_store.h"
#include "support/fake_prompts.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veriz;
using veriz::test::FakePrompts;

namespace {

// Pairs a temporary folder with a store whose settings.ini lives inside it. dir is declared first
// so it already exists when store's initializer calls dir.filePath, and the file goes away with
// the struct.
struct Store {
    QTemporaryDir dir;
    SettingsStore store{dir.filePath(QStringLiteral("settings.ini"))};
};

} // namespace

TEST(AppSettings, FreshUserGetsTheDefaults)
{
    Store s;
    FakePrompts prompts;
    const AppSettings a = loadSettings(s.store, prompts);
    EXPECT_EQ(a.language, QStringLiteral("---"));
    EXPECT_TRUE(a.autoLoadLast);
    EXPECT_TRUE(a.versionGet);
    EXPECT_TRUE(a.grfInfo);
    EXPECT_TRUE(a.hideTgr);
    EXPECT_FALSE(a.remark);
    EXPECT_FALSE(a.swNames);
    EXPECT_FALSE(a.engInfo);
    // An empty store gives 3, the same value that an old stored "1" is read as in the next test.
    EXPECT_EQ(a.autoLiveUpdate, 3);
    EXPECT_EQ(a.proxyPort, 80);
    EXPECT_EQ(a.connectionType, 0);
    EXPECT_TRUE(a.recentFiles[0].isEmpty());
    EXPECT_TRUE(a.recentFiles[1].isEmpty());
    // Reading the defaults raises no box at all.
    EXPECT_TRUE(prompts.records.empty());
}

TEST(AppSettings, ConvertsStoredTextByEachKeysRule)
{
    // Each case writes one key's text into an otherwise empty store and reads the settings back.
    // It then checks the field through read, and checks that exactly one box appeared when
    // errorBox is set and none otherwise.
    struct Case {
        const char* key;
        const char* stored;
        std::function<int(const AppSettings&)> read;
        int expected;
        bool errorBox;
    } cases[] = {
        {"REMARK", "1", [](const AppSettings& a) { return int(a.remark); }, 1, false},
        {"HIDETGR", "yes", [](const AppSettings& a) { return int(a.hideTgr); }, 0, false}, // no number reads as 0
        {"HIDETGR", " 1 ", [](const AppSettings& a) { return int(a.hideTgr); }, 1, false},
        {"AutoLU", "1", [](const AppSettings& a) { return int(a.autoLiveUpdate); }, 3, false}, // an old "1" means both
        {"AutoLU", "2", [](const AppSettings& a) { return int(a.autoLiveUpdate); }, 2, false},
        {"AutoLU", "abc", [](const AppSettings& a) { return int(a.autoLiveUpdate); }, 0, true},
        {"AutoLU", "300", [](const AppSettings& a) { return int(a.autoLiveUpdate); }, 0, true},
        {"CONNECTIONTYPE", "2", [](const AppSettings& a) { return int(a.connectionType); }, 2, false},
        {"USEPROXYAUTH", "-1", [](const AppSettings& a) { return int(a.useProxyAuth); }, 0, true},
        {"PROXYPORT", "8080", [](const AppSettings& a) { return int(a.proxyPort); }, 8080, false},
        {"PROXYPORT", "70000", [](const AppSettings& a) { return int(a.proxyPort); }, 0, true},
    };
    // A new Store and FakePrompts for each case keep one case's key and boxes out of the next
    // case.
    for (const Case& c : cases) {
        Store s;
        FakePrompts prompts;
        s.store.save(QString::fromLatin1(c.key), QString::fromLatin1(c.stored));
        const AppSettings a = loadSettings(s.store, prompts);
        EXPECT_EQ(c.read(a), c.expected) << c.key << "=" << c.stored;
        EXPECT_EQ(prompts.records.size(), c.errorBox ? 1u : 0u) << c.key << "=" << c.stored;
        if (c.errorBox) {
            // The box text is the same fixed message whichever key failed to convert.
            EXPECT_EQ(prompts.records[0].message.text, QStringLiteral("Error reading settings from registry."));
        }
    }
}

// Two unreadable keys each fall back to 0, but the box is shown only once, with the exclamation
// icon.
TEST(AppSettings, SeveralBadValuesShowTheBoxOnce)
{
    Store s;
    FakePrompts prompts;
    s.store.save(QStringLiteral("AutoLU"), QStringLiteral("x"));
    s.store.save(QStringLiteral("PROXYPORT"), QStringLiteral("y"));
    const AppSettings a = loadSettings(s.store, prompts);
    EXPECT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(a.autoLiveUpdate, 0);
    EXPECT_EQ(a.proxyPort, 0);
    EXPECT_EQ(prompts.records[0].message.icon, Prompts::Icon::Exclamation);
}

TEST(AppSettings, KeepsOnlyRecentFilesThatExist)
{
    Store s;
    FakePrompts prompts;
    const QString present = s.dir.filePath(QStringLiteral("zrvpatch.cfg"));
    test::writeAll(present, "[zrvxconfig]\r\n");
    // Recent1 names a file that is never created, so it is emptied, while Recent2 points at the
    // file written just above and is kept. The slots keep their positions rather than shifting up.
    s.store.save(QStringLiteral("Recent1"), s.dir.filePath(QStringLiteral("deleted.cfg")));
    s.store.save(QStringLiteral("Recent2"), present);
    const AppSettings a = loadSettings(s.store, prompts);
    EXPECT_TRUE(a.recentFiles[0].isEmpty());
    EXPECT_EQ(a.recentFiles[1], present);
}

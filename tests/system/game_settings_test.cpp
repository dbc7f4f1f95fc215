/*
 * Tests the display-mode descriptions and GameRegistry, which reads and writes the game's settings
 * in the Wine prefix's registry. displayModeDescription is checked without Wine. The GameRegistry
 * tests share the suite's prefix: they set values with reg, call read or write, and compare the
 * key's listing or the settings read back. Reading uses the game's 32-bit view and fills any value
 * that view lacks from the 64-bit view. It stops with an error on a missing key or on a value it
 * cannot take.
 */
#include "platform/error_trap.h"
#include "support/fake_prompts.h"
#include "support/test_state.h"
#include "support/wine_prefix.h"
#include "system/game_settings.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace veriz;
using veriz::test::FakePrompts;

TEST(GameSettings, DescribesEachDisplayMode)
{
    // Even indices below 4 use the Windows pointer, while odd indices and 4 use the game's
    // pointer. Indices from 2 up are fullscreen, and 4 adds the clean update line.
    const struct {
        int mode;
        QList<Text> lines;
    } cases[] = {
        {0, {Text::DesktopWindowDisplay, Text::WindowsMousePointer, Text::WindowsPointerResponsive}},
        {1, {Text::DesktopWindowDisplay, Text::GameMousePointer, Text::GamePointerAnimated}},
        {2, {Text::FullscreenDisplay, Text::WindowsMousePointer, Text::WindowsPointerResponsive}},
        {3, {Text::FullscreenDisplay, Text::GameMousePointer, Text::GamePointerAnimated}},
        {4, {Text::FullscreenDisplay, Text::GameMousePointer, Text::GamePointerAnimated, Text::CleanScreenUpdate}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(displayModeDescription(c.mode), c.lines) << "mode index " << c.mode;
}

namespace {

class GameRegistryTest : public test::WinePrefixTest {
protected:
    test::TestState t;
    FakePrompts prompts;
    WineRegistry reg = registry();
    // Declared after reg, which it is built from, so reg is initialized first.
    GameRegistry game{reg, prompts, t->lang};

    // The listing of the game's key after writing `s`, its folder as given.
    static QStringList listingFor(int mode, int midi, bool safe, const QString& hdPath, const char* fourModeValues)
    {
        // The four mode values arrive as one space-separated string; for example, "0 1 0 2" gives
        // ForceDIBSection 0, Fullscreen 1, MousePointer 0 and UpdateMode 2.
        const QStringList modeValues = QString::fromLatin1(fourModeValues).split(u' ');
        auto dword = [](const char* name, const QString& value) {
            return QStringLiteral("    %1    REG_DWORD    0x%2").arg(QString::fromLatin1(name), value);
        };
        // Values follow in name order. Installed 3, Language 0 and RetraceSync 0 are fixed
        // whatever the settings.
        return {dword("DisplayModeNumber", QString::number(mode)), dword("ForceDIBSection", modeValues[0]),
            dword("Fullscreen", modeValues[1]), QStringLiteral("    HDPath    REG_SZ    ") + hdPath,
            dword("Installed", QStringLiteral("3")), dword("Language", QStringLiteral("0")),
            dword("MidiType", QString::number(midi)), dword("MousePointer", modeValues[2]),
            dword("RetraceSync", QStringLiteral("0")),
            dword("SafeMode", safe ? QStringLiteral("1") : QStringLiteral("0")), dword("UpdateMode", modeValues[3])};
    }
};

} // namespace

TEST_F(GameRegistryTest, WritesEveryValueWithTheModesFourValues)
{
    // A folder inside the prefix's drive_c, expected to be written as C:\Zarvella\.
    const QString folder = prefix() + QStringLiteral("/drive_c/Zarvella/");
    QDir().mkpath(folder);
    // ForceDIBSection is 1 only in the windowed modes 0 and 1, and Fullscreen is the opposite.
    // MousePointer is 1 for modes 0 and 2, and UpdateMode is 2 only for mode 4.
    const struct {
        int mode;
        const char* fourModeValues; // ForceDIBSection, Fullscreen, MousePointer, UpdateMode
    } cases[] = {
        {0, "1 0 1 1"},
        {1, "1 0 0 1"},
        {2, "0 1 1 1"},
        {3, "0 1 0 1"},
        {4, "0 1 0 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Safe mode is on for even modes, so both states get written. The key is never cleared
        // between cases, so each write must replace every earlier value.
        game.write(GameSettings{c.mode, 3, c.mode % 2 == 0, folder});
        EXPECT_EQ(gameKeyListing(),
            listingFor(c.mode, 3, c.mode % 2 == 0, QStringLiteral("C:\\Zarvella\\"), c.fourModeValues));
    }
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(GameRegistryTest, ReadsTheGamesViewAndShowsTheFolderAsALinuxFolder)
{
    QDir().mkpath(prefix() + QStringLiteral("/drive_c/Games/Zar"));
    addGameValue(QStringLiteral("DisplayModeNumber"), QStringLiteral("REG_DWORD"), QStringLiteral("2"));
    addGameValue(QStringLiteral("MidiType"), QStringLiteral("REG_DWORD"), QStringLiteral("1"));
    addGameValue(QStringLiteral("SafeMode"), QStringLiteral("REG_DWORD"), QStringLiteral("1"));
    addGameValue(QStringLiteral("HDPath"), QStringLiteral("REG_SZ"), QStringLiteral("C:\\Games\\Zar\\"));

    ErrorTrap err;
    GameSettings read;
    game.read(read, err);
    EXPECT_FALSE(err.pending()) << err.description().toStdString();
    EXPECT_EQ(read, (GameSettings{2, 1, true, prefix() + QStringLiteral("/drive_c/Games/Zar/")}));
}

TEST_F(GameRegistryTest, TakesWhatTheGamesViewLacksFromThe64BitView)
{
    // Only DisplayModeNumber is set in the 32-bit view. The other three values come from the
    // 64-bit view, while the 64-bit DisplayModeNumber of 4 loses to the 32-bit value of 1.
    addGameValue(QStringLiteral("DisplayModeNumber"), QStringLiteral("REG_DWORD"), QStringLiteral("1"));
    for (const auto& [name, type, data] :
        {std::tuple{"DisplayModeNumber", "REG_DWORD", "4"}, std::tuple{"MidiType", "REG_DWORD", "3"},
            std::tuple{"SafeMode", "REG_DWORD", "0"}, std::tuple{"HDPath", "REG_SZ", "D:\\"}})
        wine({QStringLiteral("reg"), QStringLiteral("add"), QStringLiteral("HKLM\\") + gameRegistryKey,
            QStringLiteral("/v"), QString::fromLatin1(name), QStringLiteral("/t"), QString::fromLatin1(type),
            QStringLiteral("/d"), QString::fromLatin1(data), QStringLiteral("/f"), QStringLiteral("/reg:64")});

    ErrorTrap err;
    GameSettings read;
    game.read(read, err);
    EXPECT_FALSE(err.pending()) << err.description().toStdString();
    EXPECT_EQ(read.displayMode, 1);
    EXPECT_EQ(read.midiType, 3);
    EXPECT_FALSE(read.safeMode);
}

TEST_F(GameRegistryTest, AValueItCannotTakeEndsTheRead)
{
    // A missing key, a binary value or an expanded-string value gives ErrApplication. A DWORD out
    // of range gives ErrInvalidPropertyValue, and text where a number belongs gives
    // ErrTypeMismatch.
    const struct {
        const char* name;
        const char* type; // null: the key is missing
        const char* data;
        int error;
    } cases[] = {
        {"", nullptr, "", ErrApplication},
        {"HDPath", "REG_BINARY", "433a5c00", ErrApplication},
        {"MidiType", "REG_BINARY", "02000000", ErrApplication},
        {"SafeMode", "REG_EXPAND_SZ", "1", ErrApplication},
        {"DisplayModeNumber", "REG_DWORD", "5", ErrInvalidPropertyValue},
        {"MidiType", "REG_SZ", "two", ErrTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the 32-bit view each round so that no value from the previous case remains; with
        // a null type the key stays missing.
        wine({QStringLiteral("reg"), QStringLiteral("delete"), QStringLiteral("HKLM\\") + gameRegistryKey,
            QStringLiteral("/f"), QStringLiteral("/reg:32")});
        if (c.type) {
            // A full set of valid values is written first, then the case's value overwrites one of
            // them, so only that one value is unreadable.
            addGameValue(QStringLiteral("DisplayModeNumber"), QStringLiteral("REG_DWORD"), QStringLiteral("0"));
            addGameValue(QStringLiteral("MidiType"), QStringLiteral("REG_DWORD"), QStringLiteral("0"));
            addGameValue(QStringLiteral("SafeMode"), QStringLiteral("REG_DWORD"), QStringLiteral("0"));
            addGameValue(QStringLiteral("HDPath"), QStringLiteral("REG_SZ"), QStringLiteral("C:\\"));
            addGameValue(QString::fromLatin1(c.name), QString::fromLatin1(c.type), QString::fromLatin1(c.data));
        }
        ErrorTrap err;
        GameSettings read;
        game.read(read, err);
        EXPECT_EQ(err.number(), c.error);
        // Only the ErrApplication cases share one fixed description; the other cases' texts are
        // not checked.
        if (c.error == ErrApplication) {
            EXPECT_EQ(err.description(), QStringLiteral("Unsupported value type or key not found"));
        }
    }
    EXPECT_TRUE(prompts.records.empty());
}

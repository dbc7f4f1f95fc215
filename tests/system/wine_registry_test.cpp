/*
 * Tests WineRegistry in three areas: parsing reg query output recorded from wine, reading and
 * writing the game's key in the 32-bit view of a real prefix, and converting folders between Linux
 * paths and the prefix's Windows paths. The parser test needs no Wine, and the others use the
 * suite's prefix from WinePrefixTest.
 */
#include "support/wine_prefix.h"
#include "system/game_settings.h"
#include "system/wine_registry.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace veriz;

namespace {

// What `wine reg query` printed for a key with a subkey.
const QByteArray recordedListing = "\r\n"
                                   "HKEY_LOCAL_MACHINE\\Software\\Pellmark\\Zarvella\r\n"
                                   "    Big    REG_DWORD    0xffffffff\r\n"
                                   "    Bin    REG_BINARY    0A0B\r\n"
                                   "    Empty    REG_SZ    \r\n"
                                   "    Fullscreen    REG_DWORD    0x1\r\n"
                                   "    Sp ace    REG_SZ     a  b \r\n"
                                   "    Path    REG_EXPAND_SZ    %TEMP%\r\n"
                                   "\r\n"
                                   "HKEY_LOCAL_MACHINE\\Software\\Pellmark\\Zarvella\\Sub\r\n"
                                   "    Inner    REG_SZ    no\r\n"
                                   "\r\n";

// One expected value: its name, parsed type, the text after the type, and the number. The number
// holds the parsed DWORD and is 0 for every other type in this table.
struct Listed {
    const char* name;
    RegistryValue::Type type;
    const char* text;
    quint32 number;
};

} // namespace

TEST(WineRegistry, ParsesTheKeysOwnValuesFromRegQuery)
{
    // Only the first key's six values come back, because the subkey header ends them and Inner is
    // left out. For example, 0xffffffff parses to the largest quint32, and REG_EXPAND_SZ becomes
    // Type::Other with its text left unexpanded.
    const QList<RegistryValue> values = parseRegQueryOutput(recordedListing);
    // Sp ace keeps one leading and one trailing space in its data, since only four of the five
    // spaces after REG_SZ are taken as the separator.
    const Listed expected[] = {
        {"Big", RegistryValue::Type::Dword, "0xffffffff", 0xffffffffu},
        {"Bin", RegistryValue::Type::Binary, "0A0B", 0},
        {"Empty", RegistryValue::Type::String, "", 0},
        {"Fullscreen", RegistryValue::Type::Dword, "0x1", 1},
        {"Sp ace", RegistryValue::Type::String, " a  b ", 0},
        {"Path", RegistryValue::Type::Other, "%TEMP%", 0},
    };
    ASSERT_EQ(values.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        const RegistryValue& v = values[static_cast<qsizetype>(i)];
        EXPECT_EQ(v.name.toStdString(), expected[i].name);
        EXPECT_EQ(v.type, expected[i].type);
        EXPECT_EQ(v.text.toStdString(), expected[i].text);
        EXPECT_EQ(v.number, expected[i].number);
    }
}

class WineRegistryTest : public test::WinePrefixTest { };

// The game is a 32-bit program: in a 64-bit prefix it reads
// Software\Wow6432Node, which reg reaches with /reg:32.
TEST_F(WineRegistryTest, WritesWhereThe32BitGameReads)
{
    const WineRegistry reg = registry();
    // The suite's prefix is expected to be 64-bit, so the game's view is the 32-bit one.
    ASSERT_TRUE(reg.is64Bit());
    ASSERT_EQ(reg.gameView(), RegistryView::Bits32);
    // ran being true while found is false separates a missing key from a failure to run reg.
    const RegistryKeyRead none = reg.query(gameRegistryKey, RegistryView::Bits32);
    EXPECT_TRUE(none.ran);
    EXPECT_FALSE(none.found);

    ASSERT_TRUE(reg.addDword(gameRegistryKey, QStringLiteral("Fullscreen"), 1, reg.gameView()));
    ASSERT_TRUE(
        reg.addString(gameRegistryKey, QStringLiteral("HDPath"), QStringLiteral("C:\\Games\\Zar\\"), reg.gameView()));

    // gameKeyListing reads the redirected Wow6432Node path, which shows what the game itself sees.
    EXPECT_EQ(gameKeyListing(),
        QStringList({QStringLiteral("    Fullscreen    REG_DWORD    0x1"),
            QStringLiteral("    HDPath    REG_SZ    C:\\Games\\Zar\\")}));
    // The 64-bit view stays empty, which shows the writes went only to the 32-bit view.
    EXPECT_FALSE(reg.query(gameRegistryKey, RegistryView::Bits64).found);
    const RegistryKeyRead read = reg.query(gameRegistryKey, RegistryView::Bits32);
    // Value names are matched without regard to case, so hdpath finds HDPath.
    ASSERT_TRUE(read.found);
    // Stored with its closing NUL, read without it.
    EXPECT_EQ(read.value(QStringLiteral("hdpath"))->text, QStringLiteral("C:\\Games\\Zar\\"));
}

TEST_F(WineRegistryTest, TurnsFoldersIntoThePrefixsWindowsPathsAndBack)
{
    const WineRegistry reg = registry();
    QDir().mkpath(prefix() + QStringLiteral("/drive_c/Games/Zar"));
    // A folder under the prefix's drive_c maps to C:, and one outside it maps to Z: with its full
    // Linux path, spaces kept.
    const struct {
        QString folder;
        QString windows;
    } cases[] = {
        {prefix() + QStringLiteral("/drive_c/Games/Zar/"), QStringLiteral("C:\\Games\\Zar\\")},
        {QStringLiteral("/srv/zar vella/"), QStringLiteral("Z:\\srv\\zar vella\\")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        EXPECT_EQ(reg.windowsPath(c.folder).toStdString(), c.windows.toStdString());
        // Each case is converted both ways, so unixPath must restore the trailing slash.
        EXPECT_EQ(reg.unixPath(c.windows).toStdString(), c.folder.toStdString());
    }
}

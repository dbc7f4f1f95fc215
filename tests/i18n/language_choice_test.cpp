/*
 * Tests buildLanguageTable, which splits each "CODEPAGE-&HLOCALE-NAME" list entry into columns 0
 * code page, 1 locale ID in decimal, 2 NAME and 3 display name, and the functions that choose a
 * row index from that table. chooseStoredLanguage matches a stored setting, detectSystemLanguage
 * matches a system language name, englishLanguageNameOf produces that name from a QLocale, and
 * findLanguageInList finds a row's display name in a list of items. Each test starts from a fresh
 * state built from the built-in text table.
 */
#include "i18n/language.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace veriz;

namespace {

// Returns a new state each call, so no test sees another's index changes.
LanguageState builtLanguages()
{
    LanguageState lang;
    buildLanguageTable(lang, TextTable::builtIn());
    return lang;
}

} // namespace

TEST(LanguageTable, SplitsTheBuiltInLanguageList)
{
    struct Case {
        int row;
        const char* codePage;
        const char* localeId;
        const char* name;
        int charset;
    } cases[] = {
        {0, "1252", "2057", "ENGLISH", 0},
        {1, "1252", "3082", "SPANISH", 0},
        {4, "1250", "1038", "HUNGARIAN", 238},
        {6, "1252", "1044", "NORWEGIAN", 0},
        {11, "1251", "1049", "RUSSIAN", 204},
        {13, "949", "1042", "KOREAN", 129},
        {15, "936", "2052", "SCHINESE", 134},
        {16, "950", "1028", "TCHINESE", 136},
        {19, "1251", "31770", "SERBIAN", 204},
    };
    const LanguageState lang = builtLanguages();
    for (const Case& c : cases) {
        const auto& row = lang.languageTable[static_cast<size_t>(c.row)];
        EXPECT_EQ(row[0].toStdString(), c.codePage) << c.row;
        EXPECT_EQ(row[1].toStdString(), c.localeId) << c.row;
        EXPECT_EQ(row[2].toStdString(), c.name) << c.row;
        // Maps a code page to a charset number, e.g. 1250 gives 238 and 1252 gives 0.
        EXPECT_EQ(charsetForCodePage(row[0].toInt()), c.charset) << c.row;
    }
}

// Every display name must be non-empty, and the set size equals LanguageCount only if no two rows
// share one.
TEST(LanguageTable, NamesEveryLanguageDistinctlyByItsLocale)
{
    const LanguageState lang = builtLanguages();
    QSet<QString> names;
    for (const auto& row : lang.languageTable) {
        EXPECT_FALSE(row[3].isEmpty()) << row[2].toStdString();
        names.insert(row[3]);
    }
    EXPECT_EQ(names.size(), LanguageState::LanguageCount);
    EXPECT_EQ(lang.languageTable[0][3].toStdString(), "English (United Kingdom)");
    EXPECT_EQ(lang.languageTable[19][3].toStdString(), "Serbian");
}

TEST(LanguageTable, UnknownLocaleGetsItsNameInProperCase)
{
    // Only IDs 600 and 601 are present. The hex locale &H0409 is stored as decimal 1033, and its
    // known locale names it "English". The unknown &H1234 falls back to the NAME in proper case:
    // "New Language".
    const TextTable table(
        {{600, QStringLiteral("1252-&H0409-ENGLISH")}, {601, QStringLiteral("1252-&H1234-NEW LANGUAGE")}});
    LanguageState lang;
    buildLanguageTable(lang, table);
    EXPECT_EQ(lang.languageTable[0][1].toStdString(), "1033");
    EXPECT_EQ(lang.languageTable[0][3].toStdString(), "English");
    EXPECT_EQ(lang.languageTable[1][3].toStdString(), "New Language");
}

// The index becomes the last row whose NAME contains the stored text, case-sensitively. With no
// match the index is left as it was. In every case here languageName is set to the stored text,
// even when it is empty.
TEST(LanguageChoice, StoredSettingPicksTheLastRowContainingIt)
{
    struct Case {
        const char* stored;
        int startIndex;
        int expectedIndex;
    } cases[] = {
        {"CHINESE", 0, 16}, // SCHINESE and TCHINESE both contain it
        {"SCHINESE", 0, 15},
        {"SERBIAN", 0, 19},
        {"ENGLISH", 5, 0},
        {"KLINGON", 0, 0},
        {"KLINGON", 5, 5},
        {"chinese", 3, 3}, // case-sensitive
        {"", 3, 3},
    };
    for (const Case& c : cases) {
        LanguageState lang = builtLanguages();
        // A non-zero start index shows that a failed match leaves the index untouched.
        lang.languageIndex = c.startIndex;
        chooseStoredLanguage(lang, QString::fromLatin1(c.stored));
        EXPECT_EQ(lang.languageIndex, c.expectedIndex) << c.stored;
        EXPECT_EQ(lang.languageName.toStdString(), c.stored);
    }
}

// The cases show a case-insensitive match where a row's NAME must lead the system name: "Norwegian
// Bokmål" matches, "Low German" does not. With no match the name becomes the given default
// "ENGLISH", but the index stays where it was (start 3 gives 3).
TEST(LanguageChoice, FirstRunFollowsTheSystemLanguageName)
{
    struct Case {
        const char* systemName;
        int startIndex;
        const char* expectedName;
        int expectedIndex;
    } cases[] = {
        {"Norwegian", 0, "NORWEGIAN", 6},
        {"Norwegian Bokmål", 0, "NORWEGIAN", 6},
        {"portuguese", 0, "PORTUGUESE", 8},
        {"Serbian", 0, "SERBIAN", 19},
        {"Chinese", 0, "ENGLISH", 0}, // neither SCHINESE nor TCHINESE
        {"Chinese", 3, "ENGLISH", 3},
        {"Low German", 0, "ENGLISH", 0}, // a NAME inside the system name is no match
        {"Klingon", 0, "ENGLISH", 0},
        {"", 0, "ENGLISH", 0},
    };
    for (const Case& c : cases) {
        LanguageState lang = builtLanguages();
        lang.languageIndex = c.startIndex;
        detectSystemLanguage(lang, QStringLiteral("ENGLISH"), QString::fromUtf8(c.systemName));
        EXPECT_EQ(lang.languageName.toStdString(), c.expectedName) << c.systemName;
        EXPECT_EQ(lang.languageIndex, c.expectedIndex) << c.systemName;
    }
}

// Chinese locales map to "SChinese" or "TChinese" by region, so they match the list's NAMEs. The C
// locale gives an empty name, which falls back to the default.
TEST(LanguageChoice, TheUsersLocaleNamesItsLanguageAsTheListDoes)
{
    const struct {
        const char* locale;
        const char* name;
        const char* chosen;
    } cases[] = {
        {"zh_CN", "SChinese", "SCHINESE"},
        {"zh_SG", "SChinese", "SCHINESE"},
        {"zh_TW", "TChinese", "TCHINESE"},
        {"zh_HK", "TChinese", "TCHINESE"},
        {"ko_KR", "Korean", "KOREAN"},
        {"ru_RU", "Russian", "RUSSIAN"},
        {"de_DE", "German", "GERMAN"},
        {"nb_NO", "Norwegian Bokmal", "NORWEGIAN"},
        {"sr_RS", "Serbian", "SERBIAN"},
        {"C", "", "ENGLISH"},
    };
    for (const auto& c : cases) {
        const QString name = englishLanguageNameOf(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(name.toStdString(), c.name) << c.locale;
        LanguageState lang = builtLanguages();
        detectSystemLanguage(lang, QStringLiteral("ENGLISH"), name);
        EXPECT_EQ(lang.languageName.toStdString(), c.chosen) << c.locale;
    }
}

// The items list the display names in reverse, so row k sits at position 19 - k: row 6 is found at
// 13, row 19 at 0 and row 0 at 19.
TEST(LanguageChoice, FindsTheDisplayNameAmongTheFirstTwentyItems)
{
    const LanguageState lang = builtLanguages();
    QStringList items;
    for (int k = LanguageState::LanguageCount - 1; k >= 0; --k)
        items.append(lang.languageTable[static_cast<size_t>(k)][3]);
    EXPECT_EQ(findLanguageInList(lang, 6, items), 13);
    EXPECT_EQ(findLanguageInList(lang, 19, items), 0);
    EXPECT_EQ(findLanguageInList(lang, 0, items), 19);

    // Twenty filler items push the name to position 20, beyond the twenty searched, and the result
    // is 0.
    QStringList late(20, QStringLiteral("other"));
    late.append(lang.languageTable[6][3]);
    EXPECT_EQ(findLanguageInList(lang, 6, late), 0);
}

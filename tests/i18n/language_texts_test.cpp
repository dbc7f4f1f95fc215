/*
 * Checks the built-in English text table and how a chosen language's texts are loaded over it.
 * Each language keeps its texts in a block of ids starting at its index times 1000, with English
 * at 1 upward. loadLanguageTexts fills LanguageState so that uiText(n) reads the chosen block and
 * falls back to English text n wherever the block lacks it. It returns whether the block was
 * complete.
 */
#include "i18n/language.h"

#include <gtest/gtest.h>

using namespace veriz;

namespace {

// The built-in English block plus the given entries of other languages.
TextTable englishWith(std::initializer_list<std::pair<int, const char*>> extra)
{
    // Copies English ids 1 to TextCount, then lets each extra entry add an id of another block or
    // replace an English one.
    QHash<int, QString> entries;
    for (int i = 1; i <= LanguageState::TextCount; ++i)
        entries.insert(i, TextTable::builtIn().text(i));
    for (const auto& [id, text] : extra)
        entries.insert(id, QString::fromUtf8(text));
    return TextTable(entries);
}

} // namespace

TEST(EnglishTexts, HoldEveryTextOnceWithItsBlanksAndLineFeeds)
{
    const TextTable& table = TextTable::builtIn();
    for (int i = 1; i <= LanguageState::TextCount; ++i)
        EXPECT_TRUE(table.contains(i)) << i;
    EXPECT_FALSE(table.contains(0));

    // Text 112 is a single blank, and the lists below must keep exactly one leading or trailing
    // blank, so nothing may trim texts.
    EXPECT_EQ(table.text(112).toStdString(), " ");
    for (int id : {61, 62, 107, 124})
        EXPECT_TRUE(table.text(id).startsWith(u' ') && !table.text(id).startsWith(QStringLiteral("  "))) << id;
    for (int id : {65, 106, 137, 138, 156, 157, 160, 161, 237, 238, 271, 297, 298, 299, 339})
        EXPECT_TRUE(table.text(id).endsWith(u' ') && !table.text(id).endsWith(QStringLiteral("  "))) << id;
    for (int id : {120, 144, 386, 387}) {
        // The table must hold real line feeds, not the two characters backslash and n.
        EXPECT_TRUE(table.text(id).contains(QStringLiteral("\n\n"))) << id;
        EXPECT_FALSE(table.text(id).contains(QStringLiteral("\\n"))) << id;
    }
}

TEST(LanguageTexts, FallBackToEnglishTextByText)
{
    struct Case {
        const char* label;
        int index;
        TextTable table;
        bool complete;
        std::vector<std::pair<int, const char*>> expected;
    };
    QHash<int, QString> fullFrench;
    for (int i = 1; i <= LanguageState::TextCount; ++i)
        fullFrench.insert(2000 + i, QStringLiteral("fr %1").arg(i));
    // Spanish is index 1, so 1001 stands for text 1 and 1513 for text 513; texts 2, 512 and 516
    // have no Spanish entry, come out in English with the placeholder left as it is, and make the
    // load report false.
    const Case cases[] = {
        {"English", 0, TextTable::builtIn(), true, {{1, "&File"}, {112, " "}}},
        {"partial Spanish", 1, englishWith({{1001, "&Archivo"}, {1513, "Descargue"}}), false,
            {{1, "&Archivo"}, {2, "Open CFG..."}, {512, "Download OpenZRV Manager"}, {513, "Descargue"},
                {516, "This changes %VAL switches. Do you want to go on?"}}},
        {"full French", 2, TextTable(fullFrench), true, {{1, "fr 1"}, {516, "fr 516"}}},
    };
    for (const Case& c : cases) {
        LanguageState lang;
        lang.languageIndex = c.index;
        EXPECT_EQ(loadLanguageTexts(lang, c.table), c.complete) << c.label;
        for (const auto& [n, text] : c.expected)
            EXPECT_EQ(lang.uiText(n).toStdString(), text) << c.label << " text " << n;
    }
}

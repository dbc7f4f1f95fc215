/*
 * Checks the two files written for translators. The completion file lists the English texts a
 * language lacks under that language's ids, and the new-language template lists every English text
 * under "##" ids. Each test builds a table, loads a LanguageState from it with loadLanguageTexts,
 * and writes into a temporary folder. It then reads the file back as UTF-8 with CR LF line ends
 * and parses the lines back with TextTable::parse.
 */
#include "i18n/language.h"

#include "support/test_files.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veriz;

namespace {

// The built-in English block and file headers, with English text 2 made
// non-ASCII so the files show their encoding.
TextTable translatorTable(std::initializer_list<std::pair<int, const char*>> translated)
{
    QHash<int, QString> entries;
    // Ids 1 to 679 cover the English block and the header texts the files copy, 661 to 668 and 671
    // to 679.
    for (int id = 1; id <= 679; ++id) {
        if (const auto text = TextTable::builtIn().lookup(id))
            entries.insert(id, *text);
    }
    entries.insert(2, QStringLiteral("Öffnen CFG…"));
    for (const auto& [id, text] : translated)
        entries.insert(id, QString::fromUtf8(text));
    return TextTable(entries);
}

LanguageState loadedLanguage(const TextTable& table, int index, const QString& name)
{
    LanguageState lang;
    lang.languageIndex = index;
    lang.languageName = name;
    // Whether the load was complete is ignored; only the filled texts are needed.
    loadLanguageTexts(lang, table);
    return lang;
}

QStringList linesOf(const QString& content)
{
    QStringList lines = content.split(QStringLiteral("\r\n"));
    // The content must end with CR LF, so splitting leaves an empty last piece, which is dropped.
    EXPECT_TRUE(lines.last().isEmpty()) << "last line lacks CR LF";
    lines.removeLast();
    return lines;
}

} // namespace

TEST(TranslatorFiles, CompletionFileListsWhatTheLanguageLacks)
{
    QTemporaryDir dir;
    const TextTable table = translatorTable({{1001, "&Archivo"}, {1003, "Guardar"}, {1513, "Descargue"}});
    const LanguageState spanish = loadedLanguage(table, 1, QStringLiteral("SPANISH"));

    // The three numbers form the version: 2, 2, 6 gives "2.2.6" in the header and "226" in the
    // file name.
    const QString path = writeCompletionFile(spanish, table, dir.path(), 2, 2, 6);
    EXPECT_EQ(QFileInfo(path).fileName().toStdString(), "veriz_226_spanish.txt");
    const QString content = QString::fromUtf8(test::readAll(path));
    // Every line feed must belong to a CR LF pair.
    EXPECT_EQ(content.count(u'\n'), content.count(QStringLiteral("\r\n")));

    const QStringList lines = linesOf(content);
    // Every text but the three translated.
    ASSERT_EQ(lines.size(), 11 + LanguageState::TextCount - 3);
    EXPECT_EQ(lines.at(0).toStdString(), "VEVU Dedovezozora 2.2.6 translation file");
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(lines.at(i), table.text(660 + i)) << i;
    EXPECT_EQ(lines.at(9).toStdString(), "Language: SPANISH");
    EXPECT_TRUE(lines.at(10).isEmpty());
    // Each entry pairs the Spanish id with the English text: 1002 carries text 2, and 1003 is
    // skipped as translated, so 1004 follows.
    EXPECT_EQ(lines.at(11).toStdString(), "1002, \"Öffnen CFG…\"");
    EXPECT_EQ(lines.at(12).toStdString(), "1004, \"Save As...\"");

    // Filled in by a translator, the file drops back in as a data file.
    const QHash<int, QString> parsed = TextTable::parse(content);
    // Parsing yields one entry per untranslated text, each equal to the English text under its
    // Spanish id.
    EXPECT_EQ(parsed.size(), LanguageState::TextCount - 3);
    for (int i = 1; i <= LanguageState::TextCount; ++i) {
        if (!table.contains(1000 + i)) {
            EXPECT_EQ(parsed.value(1000 + i), table.text(i)) << i;
        }
    }
}

TEST(TranslatorFiles, CompletionFileOfACompleteLanguageListsNothing)
{
    QTemporaryDir dir;
    const TextTable table = translatorTable({});
    const LanguageState english = loadedLanguage(table, 0, QStringLiteral("ENGLISH"));

    // With 3, 10, 0 the digits run together as "3100" in the name, while the header keeps
    // "3.10.0".
    const QString path = writeCompletionFile(english, table, dir.path(), 3, 10, 0);
    EXPECT_EQ(QFileInfo(path).fileName().toStdString(), "veriz_3100_english.txt");
    const QStringList lines = linesOf(QString::fromUtf8(test::readAll(path)));
    // English lacks nothing, so only the 11 header lines remain.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.at(0).toStdString(), "VEVU Dedovezozora 3.10.0 translation file");
    EXPECT_EQ(lines.at(9).toStdString(), "Language: ENGLISH");
}

TEST(TranslatorFiles, NewLanguageTemplateHoldsEveryEnglishText)
{
    QTemporaryDir dir;
    const TextTable table = translatorTable({{1001, "&Archivo"}});
    const LanguageState spanish = loadedLanguage(table, 1, QStringLiteral("SPANISH"));

    // The template is named for English whatever language is loaded.
    const QString path = writeNewLanguageFile(spanish, table, dir.path(), 2, 2, 6);
    EXPECT_EQ(QFileInfo(path).fileName().toStdString(), "veriz_226_english.txt");
    const QString content = QString::fromUtf8(test::readAll(path));
    EXPECT_EQ(content.count(u'\n'), content.count(QStringLiteral("\r\n")));

    const QStringList lines = linesOf(content);
    ASSERT_EQ(lines.size(), 12 + LanguageState::TextCount);
    EXPECT_EQ(lines.at(0).toStdString(), "VEVU Dedovezozora 2.2.6 new language file");
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(lines.at(i), table.text(670 + i)) << i;
    EXPECT_TRUE(lines.at(10).isEmpty() && lines.at(11).isEmpty());
    EXPECT_EQ(lines.at(12).toStdString(), "##001, \"&File\"");
    EXPECT_EQ(lines.at(12 + 111).toStdString(), "##112, \" \"");
    // left(7) takes "##", a three-digit id and ", ".
    EXPECT_EQ(lines.last().left(7).toStdString(), QStringLiteral("##%1, ").arg(LanguageState::TextCount).toStdString());

    // "##" stands for the new language's number; without it the lines are the English block.
    const QHash<int, QString> parsed = TextTable::parse(QString(content).remove(QStringLiteral("##")));
    // Once "##" is removed, padded ids such as "001" parse as 1 upward, one entry per English
    // text.
    EXPECT_EQ(parsed.size(), LanguageState::TextCount);
    for (int i = 1; i <= LanguageState::TextCount; ++i)
        EXPECT_EQ(parsed.value(i), table.text(i)) << i;
}

TEST(TranslatorFiles, UnwritableFolderGivesNoPath)
{
    QTemporaryDir dir;
    const TextTable table = translatorTable({});
    const LanguageState english = loadedLanguage(table, 0, QStringLiteral("ENGLISH"));
    // The folder is not created, so both writers return an empty path.
    const QString missing = dir.path() + QStringLiteral("/missing/");
    EXPECT_TRUE(writeCompletionFile(english, table, missing, 2, 2, 6).isEmpty());
    EXPECT_TRUE(writeNewLanguageFile(english, table, missing, 2, 2, 6).isEmpty());
}

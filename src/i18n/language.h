#pragma once

#include "text_ids.h"
#include "text_table.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace veriz {

// The interface language in use and its texts.
struct LanguageState {
    static constexpr int TextCount = 525;
    static constexpr int LanguageCount = 20;

    // Per language: code page, locale ID (decimal), NAME, display name.
    std::array<std::array<QString, 4>, LanguageCount> languageTable;
    int languageIndex = 0;
    QString languageName = QStringLiteral("---");
    // Entry i (1..TextCount) holds text i of the current language or its English text.
    std::vector<QString> uiTextTable = std::vector<QString>(TextCount + 1);
    // Font character set of the user's code page (Qt fonts are Unicode, so
    // applying it changes nothing here).
    int charset = 0;

    // UI text n of the current language.
    const QString& uiText(int n) const { return uiTextTable.at(static_cast<size_t>(n)); }
    const QString& uiText(Text text) const { return uiText(static_cast<int>(text)); }
};

// Loads the current language's texts with the English fallback; true when the
// language had every text.
bool loadLanguageTexts(LanguageState& lang, const TextTable& table);

void buildLanguageTable(LanguageState& lang, const TextTable& table);

// Chooses the language from the system's English language name (for example
// "Norwegian"); `systemLanguageName` empty means the system did not say.
void detectSystemLanguage(LanguageState& lang, const QString& defaultName, const QString& systemLanguageName);

// The English name of a locale's language ("Norwegian Bokmal"); for Chinese
// "SChinese" or "TChinese" by its script, as the language list names them.
QString englishLanguageNameOf(const QLocale& locale);
// The same for the user's language as the system gives it.
QString systemEnglishLanguageName();

// Applies a stored "Language" setting: it becomes `languageName`, and the last
// row whose NAME contains it the current language (none keeps the current one).
void chooseStoredLanguage(LanguageState& lang, const QString& storedName);

int charsetForCodePage(int codePage);

// Position (0..19) of row `index`'s display name among the first 20 items; 0 when absent.
int findLanguageInList(const LanguageState& lang, int index, const QStringList& items);

// Where the translator files go: the user's documents folder, where a
// translator finds the file again to send it (the working folder is hidden
// among caches); the working folder when there is no documents folder.
QString translatorFilesFolder(const QString& workingFolder);

// Translator files in `folder`; both return the path written (empty on failure).
QString writeCompletionFile(
    const LanguageState& lang, const TextTable& table, const QString& folder, int major, int minor, int revision);
QString writeNewLanguageFile(
    const LanguageState& lang, const TextTable& table, const QString& folder, int major, int minor, int revision);

} // namespace veriz

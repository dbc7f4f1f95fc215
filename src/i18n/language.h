#pragma once

#include "text_ids.h"
#include "text_table.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace veriz {

// The interface language in use and its texts.
struct LanguageState {
    static constexpr int TextCount = 513;
    static constexpr int LanguageCount = 20;

    // Per language: code page, locale ID (decimal), NAME, display name.
    std::array<std::array<QString, 4>, LanguageCount> LanguageTable;
    int LanguageIndex = 0;
    QString LanguageName = QStringLiteral("---");
    // Entry i (1..513) holds text i of the current language or its English text.
    std::vector<QString> UiTextTable = std::vector<QString>(TextCount + 1);
    // Font character set of the user's code page (Qt fonts are Unicode, so
    // applying it changes nothing here).
    int Charset = 0;

    // UI text n of the current language.
    const QString& UiText(int n) const { return UiTextTable.at(static_cast<size_t>(n)); }
    const QString& UiText(Text text) const { return UiText(static_cast<int>(text)); }
};

// Loads the current language's texts with the English fallback; true when the
// language had every text.
bool LoadLanguageTexts(LanguageState& lang, const TextTable& table);

void BuildLanguageTable(LanguageState& lang, const TextTable& table);

// Chooses the language from the system's English language name (for example
// "Norwegian"); `systemLanguageName` empty means the system did not say.
void DetectSystemLanguage(LanguageState& lang, const QString& defaultName, const QString& systemLanguageName);

// The English name of the user's language as the system gives it.
QString SystemEnglishLanguageName();

// Applies a stored "Language" setting: it becomes `LanguageName`, and the last
// row whose NAME contains it the current language (none keeps the current one).
void ChooseStoredLanguage(LanguageState& lang, const QString& storedName);

int CharsetForCodePage(int codePage);

// Position (0..19) of row `index`'s display name among the first 20 items; 0 when absent.
int FindLanguageInList(const LanguageState& lang, int index, const QStringList& items);

// Translator files in `folder`; both return the path written (empty on failure).
QString WriteCompletionFile(const LanguageState& lang, const TextTable& table, const QString& folder,
                            int major, int minor, int revision);
QString WriteNewLanguageFile(const LanguageState& lang, const TextTable& table, const QString& folder,
                             int major, int minor, int revision);

} // namespace veriz

#pragma once

#include <QLocale>

namespace veriz {

struct LanguageState;

// The locale of the interface language in use (C when none matches).
QLocale localeOfLanguage(const LanguageState& lang);

// Makes Qt's own texts (standard buttons, file dialogs) speak the interface
// language, in place of the ones installed before. Returns whether Qt has
// texts in that language on this system.
bool installQtTranslations(const LanguageState& lang);

} // namespace veriz

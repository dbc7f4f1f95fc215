#include "qt_translations.h"

#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace veriz {

QLocale localeOfLanguage(const LanguageState& lang)
{
    // The list names languages in English capitals ("GERMAN", "SCHINESE");
    // a locale whose language has that English name (or begins with it, as
    // "Norwegian Bokmal" does) is the one.
    const QString name = lang.languageTable[static_cast<size_t>(lang.languageIndex)][2];
    if (name.isEmpty())
        return QLocale::c();
    for (const QLocale& locale :
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        if (englishLanguageNameOf(locale).startsWith(name, Qt::CaseInsensitive))
            return locale;
    return QLocale::c();
}

bool installQtTranslations(const LanguageState& lang)
{
    static std::unique_ptr<QTranslator> installed;
    if (installed)
        QCoreApplication::removeTranslator(installed.get());
    installed = std::make_unique<QTranslator>();
    const QLocale locale = localeOfLanguage(lang);
    if (locale.language() == QLocale::C
        || !installed->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installed.reset();
        return false;
    }
    QCoreApplication::installTranslator(installed.get());
    return true;
}

} // namespace veriz

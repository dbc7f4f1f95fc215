/*
 * Turns the text table into the interface language's state and writes the files translators work
 * from. buildLanguageTable parses list entries 600 to 619 into rows of code page, locale ID, NAME
 * and display name. detectSystemLanguage or chooseStoredLanguage then picks a row, and
 * loadLanguageTexts fills the interface texts for that row's index, where text i of language k
 * sits at id k*1000+i and an absent one falls back to the English text at id i. The two writers
 * build a header from table ids 660 or 670 onward, list texts as "id, "text"" lines and save them
 * under a name made of the program version and a language.
 */
#include "language.h"

#include "platform/file_routines.h"
#include "platform/number_rule.h"

#include <QDir>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>

namespace veriz {

namespace {

// Entries 600 to 619 hold one language row each, as "codepage-localeid-NAME".
constexpr int LanguageListId = 600;
// The completion file's header is 660 with %VER replaced, then 661 to 668, then 669 followed by
// the language name.
constexpr int CompletionHeaderId = 660;
// The new-language file's header is 670 with %VER replaced, then 671 to 679.
constexpr int NewLanguageHeaderId = 670;
constexpr int TranslatorFileWaitMs = 500;

// The Windows locale IDs of the language list and the locales that name them.
// Serbian's ID is the language-only one, so it has no territory.
struct LocaleName {
    int localeId;
    QLocale::Language language;
    QLocale::Territory territory;
};

// A row whose locale ID is listed here takes its display name from Qt's English names; any other
// row gets its NAME in proper case.
constexpr LocaleName KnownLocales[] = {
    {0x0809, QLocale::English, QLocale::UnitedKingdom},
    {0x0C0A, QLocale::Spanish, QLocale::Spain},
    {0x040C, QLocale::French, QLocale::France},
    {0x0407, QLocale::German, QLocale::Germany},
    {0x040E, QLocale::Hungarian, QLocale::Hungary},
    {0x0410, QLocale::Italian, QLocale::Italy},
    {0x0414, QLocale::NorwegianBokmal, QLocale::Norway},
    {0x041B, QLocale::Slovak, QLocale::Slovakia},
    {0x0816, QLocale::Portuguese, QLocale::Portugal},
    {0x0405, QLocale::Czech, QLocale::CzechRepublic},
    {0x0413, QLocale::Dutch, QLocale::Netherlands},
    {0x0419, QLocale::Russian, QLocale::Russia},
    {0x0406, QLocale::Danish, QLocale::Denmark},
    {0x0412, QLocale::Korean, QLocale::SouthKorea},
    {0x0415, QLocale::Polish, QLocale::Poland},
    {0x0804, QLocale::Chinese, QLocale::China},
    {0x0404, QLocale::Chinese, QLocale::Taiwan},
    {0x040B, QLocale::Finnish, QLocale::Finland},
    {0x041D, QLocale::Swedish, QLocale::Sweden},
    {0x7C1A, QLocale::Serbian, QLocale::AnyTerritory},
};

// The name the system gives a locale ID, in English; empty for an ID it does not know.
QString systemNameOfLocale(int localeId)
{
    // First matching entry wins; for example 0x0809 gives "English (United Kingdom)" and 0x7C1A,
    // having no territory, gives just "Serbian".
    for (const LocaleName& known : KnownLocales) {
        if (known.localeId != localeId)
            continue;
        const QString language = QLocale::languageToString(known.language);
        if (known.territory == QLocale::AnyTerritory)
            return language;
        return language + QStringLiteral(" (") + QLocale::territoryToString(known.territory) + u')';
    }
    return {};
}

// First letter of each word upper case, the rest lower case.
QString properCase(const QString& text)
{
    // Only whitespace starts a new word, so "NORWEGIAN BOKMAL" becomes "Norwegian Bokmal" but
    // "SERBO-CROAT" becomes "Serbo-croat".
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (c.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            c = c.toUpper();
            wordStart = false;
        }
    }
    return out;
}

QString versionDigits(int major, int minor, int revision)
{
    // Digits are joined with no separator, so version 1.2.3 gives "123" for the file name.
    return QString::number(major) + QString::number(minor) + QString::number(revision);
}

QString versionHeader(const TextTable& table, int id, int major, int minor, int revision)
{
    const QString version = QString::number(major) + u'.' + QString::number(minor) + u'.' + QString::number(revision);
    // Every "%VER" in the header text becomes the dotted version, for example "1.2.3".
    return table.text(id).replace(QStringLiteral("%VER"), version);
}

// A text as a data line wants it: a line feed becomes the two characters "\n",
// so the written file reads back as a language data file.
QString quotedText(const QString& text)
{
    QString escaped = text;
    // Only line feeds are escaped; every other character goes into the quotes as it is.
    escaped.replace(u'\n', QStringLiteral("\\n"));
    return u'"' + escaped + u'"';
}

QString writeTranslatorFile(const QString& path, const QStringList& lines)
{
    QString content;
    for (const QString& line : lines)
        content += line + QStringLiteral("\r\n");
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open or commit returns an empty path and leaves any earlier file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content.toUtf8());
    if (!file.commit())
        return {};
    // Leaves the file system a moment before the file is opened in an editor.
    waitMs(TranslatorFileWaitMs);
    return path;
}

} // namespace

// Runs over ids 1 to 525; for language index 3 and text 12 it looks up id 3012. One missing text
// is enough to return false, and index 0 looks up the English ids themselves.
bool loadLanguageTexts(LanguageState& lang, const TextTable& table)
{
    bool complete = true;
    for (int i = 1; i <= LanguageState::TextCount; ++i) {
        const std::optional<QString> text = table.lookup(lang.languageIndex * 1000 + i);
        if (text) {
            lang.uiTextTable[static_cast<size_t>(i)] = *text;
        } else {
            lang.uiTextTable[static_cast<size_t>(i)] = table.text(i);
            complete = false;
        }
    }
    return complete;
}

void buildLanguageTable(LanguageState& lang, const TextTable& table)
{
    for (int k = 0; k < LanguageState::LanguageCount; ++k) {
        // Missing fields are padded with empty strings so that parts 0 to 2 always exist.
        QStringList parts = table.text(LanguageListId + k).split(u'-');
        while (parts.size() < 3)
            parts.append(QString());
        auto& row = lang.languageTable[static_cast<size_t>(k)];
        // For "1252-2057-ENGLISH" the row becomes {"1252", "2057", "ENGLISH", "English (United
        // Kingdom)"}, since 2057 is 0x0809 in the known-locale list.
        row[0] = QString::number(static_cast<qint64>(leadingNumber(parts.at(0))));
        const int localeId = static_cast<int>(leadingNumber(parts.at(1)));
        row[1] = QString::number(localeId);
        row[2] = parts.at(2);
        const QString systemName = systemNameOfLocale(localeId);
        row[3] = systemName.isEmpty() ? properCase(row[2]) : systemName;
    }
}

void detectSystemLanguage(LanguageState& lang, const QString& defaultName, const QString& systemLanguageName)
{
    // The default name is set even when no row matches, and then languageIndex keeps its earlier
    // value.
    lang.languageName = defaultName;
    if (systemLanguageName.isEmpty())
        return;
    const QString upper = systemLanguageName.toUpper();
    for (int k = 0; k < LanguageState::LanguageCount; ++k) {
        const QString& name = lang.languageTable[static_cast<size_t>(k)][2];
        // The first row whose NAME begins the system name wins, ignoring case; "Norwegian Bokmal"
        // matches a row named "NORWEGIAN".
        if (!name.isEmpty() && upper.startsWith(name, Qt::CaseInsensitive)) {
            lang.languageName = name;
            lang.languageIndex = k;
            return;
        }
    }
}

QString englishLanguageNameOf(const QLocale& locale)
{
    const QLocale::Language language = locale.language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return {};
    // Chinese comes in two languages of the list, told apart by the script
    // (or, where the locale names none, by the territory).
    if (language == QLocale::Chinese) {
        // Traditional when the script says so, or when no script is given and the territory is
        // Taiwan, Hong Kong or Macao; every other Chinese locale counts as simplified.
        const bool traditional = locale.script() == QLocale::TraditionalHanScript
            || (locale.script() == QLocale::AnyScript
                && (locale.territory() == QLocale::Taiwan || locale.territory() == QLocale::HongKong
                    || locale.territory() == QLocale::Macao));
        return traditional ? QStringLiteral("TChinese") : QStringLiteral("SChinese");
    }
    return QLocale::languageToString(language);
}

QString systemEnglishLanguageName()
{
    return englishLanguageNameOf(QLocale::system());
}

void chooseStoredLanguage(LanguageState& lang, const QString& storedName)
{
    lang.languageName = storedName;
    if (storedName.isEmpty())
        return;
    // Uses a case-sensitive "contains", and later rows overwrite earlier matches, so the last row
    // whose NAME contains the stored text wins.
    for (int i = 0; i < LanguageState::LanguageCount; ++i) {
        if (lang.languageTable[static_cast<size_t>(i)][2].contains(storedName, Qt::CaseSensitive))
            lang.languageIndex = i;
    }
}

int charsetForCodePage(int codePage)
{
    // Maps Windows code pages to font character set numbers; any code page not listed gives 0.
    switch (codePage) {
    case 874: return 222;
    case 932: return 128;
    case 936: return 134;
    case 949: return 129;
    case 950: return 136;
    case 1250: return 238;
    case 1251: return 204;
    case 1253: return 161;
    case 1254: return 162;
    case 1255: return 177;
    case 1256: return 178;
    case 1257: return 186;
    case 1258: return 163;
    case 1361: return 130;
    default: return 0;
    }
}

int findLanguageInList(const LanguageState& lang, int index, const QStringList& items)
{
    // An index outside 0 to 19, or a display name not among the first 20 items, gives 0, the same
    // as a match at the first position.
    if (index < 0 || index >= LanguageState::LanguageCount)
        return 0;
    const QString& displayName = lang.languageTable[static_cast<size_t>(index)][3];
    const qsizetype count = qMin<qsizetype>(items.size(), LanguageState::LanguageCount);
    for (qsizetype i = 0; i < count; ++i) {
        if (items.at(i) == displayName)
            return static_cast<int>(i);
    }
    return 0;
}

QString translatorFilesFolder(const QString& workingFolder)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return workingFolder;
    // The documents path gets native separators and a trailing separator, so file names can be
    // appended directly.
    return withTrailingSeparator(QDir::toNativeSeparators(documents));
}

QString writeCompletionFile(
    const LanguageState& lang, const TextTable& table, const QString& folder, int major, int minor, int revision)
{
    // For version 1.2.3 and language FRENCH the file is "veriz_123_french.txt" in the given
    // folder.
    const QString path = withTrailingSeparator(folder) + QStringLiteral("veriz_")
        + versionDigits(major, minor, revision) + u'_' + lang.languageName.toLower() + QStringLiteral(".txt");
    QStringList lines{versionHeader(table, CompletionHeaderId, major, minor, revision)};
    for (int id = CompletionHeaderId + 1; id <= CompletionHeaderId + 8; ++id)
        lines.append(table.text(id));
    lines.append(table.text(CompletionHeaderId + 9) + lang.languageName);
    lines.append(QString());
    // Lists only the ids the table lacks for the current language, each with uiText(i), which
    // holds the English fallback once loadLanguageTexts has run.
    for (int i = 1; i <= LanguageState::TextCount; ++i) {
        const int id = lang.languageIndex * 1000 + i;
        if (!table.contains(id))
            lines.append(QString::number(id) + QStringLiteral(", ") + quotedText(lang.uiText(i)));
    }
    return writeTranslatorFile(path, lines);
}

QString writeNewLanguageFile(
    const LanguageState&, const TextTable& table, const QString& folder, int major, int minor, int revision)
{
    // The template always carries the English texts, whatever language is in use.
    const QString path = withTrailingSeparator(folder) + QStringLiteral("veriz_")
        + versionDigits(major, minor, revision) + QStringLiteral("_english.txt");
    // Two blank lines follow the header, then all 525 English texts as "##001, "..."", with ids
    // zero-padded to three digits.
    QStringList lines{versionHeader(table, NewLanguageHeaderId, major, minor, revision)};
    for (int id = NewLanguageHeaderId + 1; id <= NewLanguageHeaderId + 9; ++id)
        lines.append(table.text(id));
    lines.append(QString());
    lines.append(QString());
    for (int i = 1; i <= LanguageState::TextCount; ++i)
        lines.append(QStringLiteral("##") + QString::number(i).rightJustified(3, u'0') + QStringLiteral(", ")
            + quotedText(table.text(i)));
    return writeTranslatorFile(path, lines);
}

} // namespace veriz

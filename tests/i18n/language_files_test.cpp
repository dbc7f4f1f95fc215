#include "i18n/language.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>

using namespace veriz;

// Every translated language compiled into the program, checked against the
// English block: each problem is listed with its language and ID, all of a
// language's problems in one failure.

namespace {

constexpr int BlockSize = 1000;
constexpr int LanguageListId = 600;
const int MenuTitleIds[] = {1, 6, 11};

int blockFirst(int k)
{
    return k * BlockSize + 1;
}
int blockLast(int k)
{
    return k * BlockSize + LanguageState::TextCount;
}

// The language's NAME in the built-in language list ("SPANISH"); its data file
// is that name in lower case.
QString languageName(int k)
{
    return TextTable::builtIn().text(LanguageListId + k).section(u'-', 2);
}

QString dataFileName(int k)
{
    return languageName(k).toLower() + QStringLiteral(".txt");
}

struct Origin {
    QString file;
    int line;
};

// Where each ID of the compiled-in data files is written. The built-in table
// keeps one text per ID whatever file it came from, so an ID in the wrong file
// or given twice is only seen here.
const std::multimap<int, Origin>& idOrigins()
{
    static const std::multimap<int, Origin> origins = [] {
        std::multimap<int, Origin> out;
        const QDir dir(QStringLiteral(":/i18n"));
        for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QHash<int, QString> entry = TextTable::parse(lines.at(i));
                for (auto it = entry.cbegin(); it != entry.cend(); ++it)
                    out.emplace(it.key(), Origin{name, static_cast<int>(i + 1)});
            }
        }
        return out;
    }();
    return origins;
}

// "1003, 1010-1020": runs of consecutive IDs, so a missing file is one line.
QString idRuns(const QList<int>& ids)
{
    QStringList runs;
    for (qsizetype i = 0; i < ids.size();) {
        qsizetype j = i;
        while (j + 1 < ids.size() && ids.at(j + 1) == ids.at(j) + 1)
            ++j;
        runs << (i == j ? QString::number(ids.at(i)) : QStringLiteral("%1-%2").arg(ids.at(i)).arg(ids.at(j)));
        i = j + 1;
    }
    return runs.join(QStringLiteral(", "));
}

std::string report(int k, const QStringList& problems)
{
    return QStringLiteral("%1 (language %2, %3): %4 problem(s)\n  %5")
        .arg(languageName(k))
        .arg(k)
        .arg(dataFileName(k))
        .arg(problems.size())
        .arg(problems.join(QStringLiteral("\n  ")))
        .toStdString();
}

// Markers the program replaces in a text (%FN, %VAL%, #PVERSION#, %1): upper
// case, so ordinary words after a percent sign are not taken for one.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%[A-Z]+%?|#[A-Z]+#|%[0-9]+"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

QString leadingBlanks(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isSpace())
        ++n;
    return text.left(n);
}

QString trailingBlanks(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(text.size() - 1 - n).isSpace())
        ++n;
    return text.right(n);
}

QString shown(const QString& text)
{
    QString out = text;
    out.replace(u'\n', QStringLiteral("\\n"));
    return u'\'' + out + u'\'';
}

// Positions of access-key ampersands ("&&" would be a literal one).
QList<qsizetype> accessKeys(const QString& text)
{
    QList<qsizetype> keys;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (i + 1 < text.size() && text.at(i + 1) == u'&')
            ++i;
        else
            keys << i;
    }
    return keys;
}

// How a translation differs from its English text in what the program and the
// menus rely on; empty when it keeps all of it.
QStringList differences(const QString& english, const QString& translated)
{
    QStringList out;
    if (translated.trimmed().isEmpty() && !english.trimmed().isEmpty())
        out << QStringLiteral("empty text");

    const QStringList enMarkers = placeholders(english);
    const QStringList trMarkers = placeholders(translated);
    if (enMarkers != trMarkers)
        out << QStringLiteral("placeholders [%1] became [%2]").arg(enMarkers.join(u' '), trMarkers.join(u' '));

    if (english.count(u'\n') != translated.count(u'\n'))
        out << QStringLiteral("%1 line breaks instead of %2").arg(translated.count(u'\n')).arg(english.count(u'\n'));

    if (leadingBlanks(english) != leadingBlanks(translated))
        out << QStringLiteral("leading blanks %1 instead of %2")
                   .arg(shown(leadingBlanks(translated)), shown(leadingBlanks(english)));
    if (trailingBlanks(english) != trailingBlanks(translated))
        out << QStringLiteral("trailing blanks %1 instead of %2")
                   .arg(shown(trailingBlanks(translated)), shown(trailingBlanks(english)));

    const QList<qsizetype> keys = accessKeys(translated);
    if (keys.size() != accessKeys(english).size())
        out << QStringLiteral("%1 access-key & instead of %2").arg(keys.size()).arg(accessKeys(english).size());
    for (qsizetype at : keys) {
        if (at + 1 >= translated.size() || !translated.at(at + 1).isLetterOrNumber())
            out << QStringLiteral("access-key & not followed by a letter");
    }
    return out;
}

class LanguageFile : public ::testing::TestWithParam<int> { };

} // namespace

TEST_P(LanguageFile, HoldsEveryTextOfItsBlockAndNothingElse)
{
    const int k = GetParam();
    const QString file = dataFileName(k);
    const TextTable& table = TextTable::builtIn();
    QStringList problems;

    if (!QFile::exists(QStringLiteral(":/i18n/") + file))
        problems << QStringLiteral("no data file %1 compiled in").arg(file);

    QList<int> missing;
    for (int id = blockFirst(k); id <= blockLast(k); ++id) {
        if (!table.contains(id))
            missing << id;
    }
    if (!missing.isEmpty())
        problems << QStringLiteral("missing IDs %1").arg(idRuns(missing));

    const auto& origins = idOrigins();
    for (const auto& [id, origin] : origins) {
        const bool inBlock = id >= k * BlockSize && id < (k + 1) * BlockSize;
        const bool inFile = origin.file == file;
        const QString where = QStringLiteral("ID %1 (%2 line %3)").arg(id).arg(origin.file).arg(origin.line);
        if (inFile && (id < blockFirst(k) || id > blockLast(k)))
            problems << where + QStringLiteral(": outside %1..%2").arg(blockFirst(k)).arg(blockLast(k));
        else if (inBlock && !inFile)
            problems << where + QStringLiteral(": belongs in %1").arg(file);
        if ((inBlock || inFile) && origins.count(id) > 1)
            problems << where + QStringLiteral(": given %1 times, only one is kept").arg(origins.count(id));
    }

    LanguageState lang;
    lang.languageIndex = k;
    if (!loadLanguageTexts(lang, table))
        problems << QStringLiteral("LoadLanguageTexts reports the language incomplete");

    EXPECT_TRUE(problems.isEmpty()) << report(k, problems);
}

TEST_P(LanguageFile, TextsKeepWhatTheProgramReliesOnInTheirEnglishText)
{
    const int k = GetParam();
    const TextTable& table = TextTable::builtIn();
    QStringList problems;

    for (int i = 1; i <= LanguageState::TextCount; ++i) {
        const std::optional<QString> translated = table.lookup(k * BlockSize + i);
        if (!translated)
            continue; // listed by the block check
        const QStringList found = differences(table.text(i), *translated);
        if (!found.isEmpty())
            problems << QStringLiteral("ID %1: %2").arg(k * BlockSize + i).arg(found.join(QStringLiteral("; ")));
    }

    // The menu bar titles share one access-key space.
    std::map<QChar, int> titleByKey;
    for (int n : MenuTitleIds) {
        const int id = k * BlockSize + n;
        const QString title = table.text(id);
        const QList<qsizetype> keys = accessKeys(title);
        if (keys.size() != 1 || keys.first() + 1 >= title.size())
            continue; // reported above
        const QChar key = title.at(keys.first() + 1).toCaseFolded();
        const auto [it, fresh] = titleByKey.emplace(key, id);
        if (!fresh)
            problems << QStringLiteral("ID %1: access key %2 already taken by menu title %3 (%4)")
                            .arg(id)
                            .arg(key)
                            .arg(it->second)
                            .arg(shown(table.text(it->second)));
    }

    EXPECT_TRUE(problems.isEmpty()) << report(k, problems);
}

INSTANTIATE_TEST_SUITE_P(Translations, LanguageFile, ::testing::Range(1, LanguageState::LanguageCount),
    [](const ::testing::TestParamInfo<int>& test) {
        const QString name = languageName(test.param);
        static const QRegularExpression word(QStringLiteral("^[A-Za-z]+$"));
        return (word.match(name).hasMatch() ? name : QStringLiteral("Language%1").arg(test.param)).toStdString();
    });

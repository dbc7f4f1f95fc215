/*
 * Holds number-keyed texts in a hash and builds the program's table once from every ".txt"
 * resource under ":/i18n". Each file is parsed line by line, and the entries of all files are
 * merged in file-name order, so a later file's entry replaces an earlier one with the same number.
 */
#include "text_table.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace veriz {

TextTable::TextTable(QHash<int, QString> entries)
    : m_entries(std::move(entries))
{
}

std::optional<QString> TextTable::lookup(int id) const
{
    const auto it = m_entries.constFind(id);
    if (it == m_entries.constEnd())
        return std::nullopt;
    return *it;
}

QHash<int, QString> TextTable::parse(const QString& data, QString* error)
{
    // The greedy text capture runs to the last quote on the line, so inner quotes stay as they
    // are: `12, "say "hi""` gives `say "hi"`.
    static const QRegularExpression line(QStringLiteral("^\\s*(\\d+)\\s*,\\s*\"(.*)\"\\s*$"));
    QHash<int, QString> out;
    // CRLF is tried first so that a Windows line end counts as one break, which keeps the reported
    // line numbers right.
    const QStringList lines = data.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& l = lines.at(i);
        if (l.trimmed().isEmpty())
            continue;
        const auto m = line.match(l);
        if (!m.hasMatch()) {
            // Only the first bad line is reported; later ones are skipped silently.
            if (error && error->isEmpty())
                *error = QStringLiteral("line %1: %2").arg(i + 1).arg(l);
            continue;
        }
        QString text = m.captured(2);
        text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        // A repeated number replaces the earlier text.
        out.insert(m.captured(1).toInt(), text);
    }
    return out;
}

const TextTable& TextTable::builtIn()
{
    // Built on the first call only, then shared by every caller.
    static const TextTable table = [] {
        QHash<int, QString> all;
        const QDir dir(QStringLiteral(":/i18n"));
        for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            // Files that cannot be opened are skipped, and parse errors are not collected here.
            const QHash<int, QString> entries = parse(QString::fromUtf8(f.readAll()));
            for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
                all.insert(it.key(), it.value());
        }
        return TextTable(std::move(all));
    }();
    return table;
}

} // namespace veriz

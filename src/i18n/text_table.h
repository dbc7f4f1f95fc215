#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace veriz {

// The built-in string table: every text of every language keyed by number
// (English 1..516, language k at k*1000 + n, the language list 600..619, ...).
class TextTable {
public:
    TextTable() = default;
    explicit TextTable(QHash<int, QString> entries);

    // The table compiled into the program from the language data files.
    static const TextTable& builtIn();

    std::optional<QString> lookup(int id) const;
    bool contains(int id) const { return m_entries.contains(id); }
    // The entry or an empty text.
    QString text(int id) const { return m_entries.value(id); }

    // Parses one data file: lines `ID, "text"`, "\n" standing for a line feed.
    static QHash<int, QString> parse(const QString& data, QString* error = nullptr);

private:
    QHash<int, QString> m_entries;
};

} // namespace veriz

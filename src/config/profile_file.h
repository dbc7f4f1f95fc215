#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <unordered_map>
#include <vector>

namespace veriz {

// A profile file ("[section]" lines followed by "key=value" lines) held in
// memory. It is parsed once; lookups ignore the letter case of section and
// key names (taken as Latin-1) and return the first match. Edits follow the
// placement of the system's profile routines: a value is replaced in place, a
// new key goes to the end of its section, a new section to the end of the
// file. Every line an edit does not touch keeps its bytes and its line end,
// so a save changes nothing the user wrote beyond the values set; new lines
// end as the file's first line does.
class ProfileFile {
public:
    // The longest value a lookup returns.
    static constexpr int MaxValueLength = 254;

    ProfileFile() = default;
    static ProfileFile fromBytes(const QByteArray& bytes);
    // Whether a file of these bytes has the section, without parsing it whole.
    static bool hasSectionIn(const QByteArray& bytes, const QString& section);

    // Reads `path`. A missing file gives an empty profile; a file that exists
    // but cannot be read gives false and an empty profile.
    bool load(const QString& path);

    // The value of the first `key` line of the first `section`, trimmed and
    // cut to MaxValueLength characters; empty when there is no such line.
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    bool contains(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const { return findSection(section) != nullptr; }

    // Sets the value of `key` in `section`; a null value removes the key.
    void writeString(const QString& section, const QString& key, const std::optional<QString>& value);
    // Replaces every line of `section` by `lines` (the blank lines that
    // separate it from the next section stay).
    void writeSection(const QString& section, const QStringList& lines);

    QByteArray toBytes() const;

    // Writes the whole file through a temporary file renamed over `path`, so
    // a failed write leaves the old file whole. A file without any write
    // permission counts as read only and is not replaced.
    bool save(const QString& path, QString* error = nullptr) const;

private:
    // Names are short and the files the user's own: a plain FNV-1a hash is
    // several times faster here than the seeded one of Qt's containers.
    struct NameHash {
        size_t operator()(const QByteArray& name) const noexcept;
    };
    template <typename T>
    using NameMap = std::unordered_map<QByteArray, T, NameHash>;

    struct Line {
        QByteArray text;
        QByteArray end; // the line's own line end; empty only on the last line
        bool removed = false;
    };
    struct Section {
        QByteArray foldedName; // lower-cased name; empty for the lines before the first section
        bool hasHeader = false;
        std::vector<Line> lines; // the lines after the header line
        QByteArray header;
        QByteArray headerEnd;
        // Folded key -> indices into `lines` of the key's lines, in file order.
        NameMap<std::vector<int>> keys;
    };

    void indexKeys(Section& s);
    void addSection(Section s);
    const Section* findSection(const QString& section) const;
    Section& sectionForWrite(const QString& section);
    const Line* findLine(const QString& section, const QString& key) const;
    void ensureLastLineEnded();

    std::vector<Section> m_sections;
    NameMap<int> m_firstSection; // folded name -> index in m_sections
    bool m_byteOrderMark = false; // a UTF-8 mark before the first line, written back
    QByteArray m_lineEnd = QByteArrayLiteral("\r\n"); // of new lines: the file's first line end, CR LF for a new file
};

// One lookup in the profile file `file`, parsed for this call alone.
QString readIniString(const QString& section, const QString& key, const QString& fallback, const QString& file);

} // namespace veriz

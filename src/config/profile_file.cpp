/*
 * Reads an INI-style file into sections of verbatim lines, each with its own line end, so writing
 * it back reproduces every untouched byte. fromBytes splits the bytes with forEachLine, starts a
 * section at each "[" header, and indexes the keys of headed sections by their Latin-1 lower-cased
 * name. Lookups use the first section of a name and the first line of a key. writeString and
 * writeSection edit lines in place and mark removals instead of erasing, which keeps the stored
 * line indices valid. toBytes writes every line not removed, and save replaces the file whole.
 */
#include "profile_file.h"

#include "cfg_format.h"
#include "platform/file_routines.h"

#include <QFile>
#include <QFileInfo>

namespace veriz {

namespace {

// Shared, so that the line end of every parsed line costs no copy.
const QByteArray crlf = QByteArrayLiteral("\r\n");
// noEnd belongs to a last line that has no terminator.
const QByteArray lf = QByteArrayLiteral("\n");
const QByteArray cr = QByteArrayLiteral("\r");
const QByteArray noEnd;

bool isBlank(const QByteArray& line)
{
    return trimmedBlanks(line).isEmpty();
}

bool isSectionHeader(QByteArrayView line)
{
    const QByteArrayView t = trimmedBlanks(line);
    // Any line whose first non-blank byte is "[" is a header, even with no closing "]".
    return !t.isEmpty() && t.front() == '[';
}

QByteArrayView sectionNameOf(QByteArrayView header)
{
    // For "  [ZrvxConfig ]  ; x" this gives "ZrvxConfig": the "[" is dropped, the text is cut at
    // "]", and the rest is trimmed.
    QByteArrayView t = trimmedBlanks(header).sliced(1);
    const qsizetype close = t.indexOf(']');
    return trimmedBlanks(close < 0 ? t : t.first(close));
}

QByteArrayView valuePartOf(const QByteArray& line)
{
    // Without "=", eq is -1 and the whole trimmed line is returned; callers only pass lines
    // indexed as having a key.
    const qsizetype eq = line.indexOf('=');
    return trimmedBlanks(QByteArrayView(line).sliced(eq + 1));
}

// Lower case of Latin-1 text, done on the bytes: names are compared in the
// file's own single-byte encoding.
void foldInPlace(QByteArray& name)
{
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Shifts ASCII A–Z and Latin-1 0xC0–0xDE by 0x20, skipping the multiplication sign 0xD7,
        // so 0xC9 becomes 0xE9.
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            c = static_cast<char>(u + 0x20);
    }
}

QByteArray fold(QByteArrayView name)
{
    QByteArray out(name.data(), name.size());
    foldInPlace(out);
    return out;
}

QByteArray fold(const QString& name)
{
    QByteArray out = name.toLatin1();
    foldInPlace(out);
    return out;
}

// The folded key of a "key=value" line; empty for any other line.
std::optional<QByteArray> keyOf(const QByteArray& line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    // The key is the text before the first "=": "Name = x=y" gives key "name" with value "x=y".
    return fold(trimmedBlanks(QByteArrayView(line).first(eq)));
}

// Calls `take(text, end)` for each line of a file's bytes (after a UTF-8
// byte-order mark) until it returns false: CR LF, a lone LF and a lone CR
// each end a line.
template <typename Take>
void forEachLine(const QByteArray& bytes, Take take)
{
    // For "a\r\nb\rc" this yields "a" with CR LF, "b" with CR and "c" with no end; stepping by the
    // end's size consumes exactly the terminator.
    qsizetype pos = bytes.startsWith(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
    const qsizetype n = bytes.size();
    while (pos < n) {
        qsizetype stop = pos;
        while (stop < n && bytes[stop] != '\r' && bytes[stop] != '\n')
            ++stop;
        const QByteArray* end = &lf;
        if (stop == n)
            end = &noEnd;
        else if (bytes[stop] == '\r')
            end = stop + 1 < n && bytes[stop + 1] == '\n' ? &crlf : &cr;
        if (!take(QByteArrayView(bytes).sliced(pos, stop - pos), *end))
            return;
        pos = stop + end->size();
    }
}

} // namespace

size_t ProfileFile::NameHash::operator()(const QByteArray& name) const noexcept
{
    // FNV-1a over the bytes of the folded name, using the 64-bit offset basis and prime.
    size_t h = 14695981039346656037ull;
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

ProfileFile ProfileFile::fromBytes(const QByteArray& bytes)
{
    ProfileFile p;
    // Section 0 has no header and holds the lines before the first one; it is never indexed, so
    // its keys cannot be looked up.
    p.m_sections.emplace_back(); // the lines before the first section
    Section* current = &p.m_sections.back();
    QByteArray firstEnd;
    p.m_byteOrderMark = bytes.startsWith(Utf8ByteOrderMark);
    forEachLine(bytes, [&](QByteArrayView text, const QByteArray& end) {
        // A file whose only line has no terminator leaves firstEnd empty, and m_lineEnd keeps its
        // default.
        Line line{text.toByteArray(), end};
        // New lines take the line end the file uses.
        if (firstEnd.isEmpty())
            firstEnd = line.end;
        if (isSectionHeader(line.text)) {
            Section s;
            s.hasHeader = true;
            s.foldedName = fold(sectionNameOf(line.text));
            s.header = std::move(line.text);
            s.headerEnd = std::move(line.end);
            p.m_sections.push_back(std::move(s));
            // current is reset after each push_back because growing the vector may move the
            // sections.
            current = &p.m_sections.back();
        } else {
            current->lines.push_back(std::move(line));
        }
        return true;
    });
    if (!firstEnd.isEmpty())
        p.m_lineEnd = firstEnd;
    // emplace keeps the first index of a name, so for "[a]" followed by "[A]" every lookup goes to
    // the first section; the second is still written back unchanged.
    for (int i = 0; i < static_cast<int>(p.m_sections.size()); ++i) {
        Section& s = p.m_sections[static_cast<size_t>(i)];
        p.indexKeys(s);
        if (s.hasHeader)
            p.m_firstSection.emplace(s.foldedName, i);
    }
    return p;
}

bool ProfileFile::hasSectionIn(const QByteArray& bytes, const QString& section)
{
    const QByteArray wanted = fold(section);
    bool found = false;
    forEachLine(bytes, [&](QByteArrayView text, const QByteArray&) {
        // found is recomputed on each line, but the walk stops at the first match, so its last
        // value is the answer.
        found = isSectionHeader(text) && fold(sectionNameOf(text)) == wanted;
        return !found;
    });
    return found;
}

bool ProfileFile::load(const QString& path)
{
    QFile f(path);
    // A missing file gives an empty profile and true; an existing file that cannot be opened gives
    // an empty profile and false. Either way the old content is gone.
    const bool missing = !f.exists();
    const bool opened = !missing && f.open(QIODevice::ReadOnly);
    *this = fromBytes(opened ? f.readAll() : QByteArray());
    return missing || opened;
}

void ProfileFile::indexKeys(Section& s)
{
    // Each folded key maps to the indexes of its lines in file order; front() is the one read and
    // written.
    s.keys.clear();
    if (!s.hasHeader)
        return;
    s.keys.reserve(s.lines.size());
    for (int i = 0; i < static_cast<int>(s.lines.size()); ++i) {
        const Line& line = s.lines[static_cast<size_t>(i)];
        if (line.removed)
            continue;
        if (const auto key = keyOf(line.text))
            s.keys[*key].push_back(i);
    }
}

const ProfileFile::Section* ProfileFile::findSection(const QString& section) const
{
    const auto it = m_firstSection.find(fold(section));
    // The pointer stays valid only until a section is added, since sections are only ever appended
    // and the vector may reallocate.
    return it == m_firstSection.end() ? nullptr : &m_sections[static_cast<size_t>(it->second)];
}

const ProfileFile::Line* ProfileFile::findLine(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    if (!s)
        return nullptr;
    const auto it = s->keys.find(fold(key));
    if (it == s->keys.end() || it->second.empty())
        return nullptr;
    return &s->lines[static_cast<size_t>(it->second.front())];
}

std::optional<QString> ProfileFile::value(const QString& section, const QString& key) const
{
    const Line* line = findLine(section, key);
    if (!line)
        return std::nullopt;
    const QByteArrayView v = valuePartOf(line->text);
    // The value is cut to MaxValueLength bytes and read as Latin-1.
    return QString::fromLatin1(v.first(qMin<qsizetype>(v.size(), MaxValueLength)));
}

QString ProfileFile::readString(const QString& section, const QString& key, const QString& fallback) const
{
    return value(section, key).value_or(fallback);
}

bool ProfileFile::contains(const QString& section, const QString& key) const
{
    return findLine(section, key) != nullptr;
}

// Walks back to the last line or header still written and gives it a line end if it lacks one, so
// that appended text does not join the file's unterminated last line.
void ProfileFile::ensureLastLineEnded()
{
    for (auto s = m_sections.rbegin(); s != m_sections.rend(); ++s) {
        for (auto l = s->lines.rbegin(); l != s->lines.rend(); ++l) {
            if (l->removed)
                continue;
            if (l->end.isEmpty())
                l->end = m_lineEnd;
            return;
        }
        if (s->hasHeader) {
            if (s->headerEnd.isEmpty())
                s->headerEnd = m_lineEnd;
            return;
        }
    }
}

void ProfileFile::addSection(Section s)
{
    ensureLastLineEnded();
    const int index = static_cast<int>(m_sections.size());
    m_firstSection.emplace(s.foldedName, index);
    m_sections.push_back(std::move(s));
}

ProfileFile::Section& ProfileFile::sectionForWrite(const QString& section)
{
    // Turns the const pointer back into an index to get a mutable reference.
    if (const Section* found = findSection(section))
        return m_sections[static_cast<size_t>(found - m_sections.data())];
    Section s;
    s.hasHeader = true;
    s.foldedName = fold(section);
    // The header keeps the caller's spelling; only the lookup name is folded.
    s.header = '[' + section.toLatin1() + ']';
    s.headerEnd = m_lineEnd;
    addSection(std::move(s));
    return m_sections.back();
}

void ProfileFile::writeString(const QString& section, const QString& key, const std::optional<QString>& value)
{
    const QByteArray foldedKey = fold(key);
    // A null value removes only the first line of the key, so a duplicate line becomes the next
    // front. A missing section or key changes nothing, and no section is created.
    if (!value) {
        const Section* found = findSection(section);
        if (!found)
            return;
        Section& s = m_sections[static_cast<size_t>(found - m_sections.data())];
        const auto it = s.keys.find(foldedKey);
        if (it == s.keys.end() || it->second.empty())
            return;
        s.lines[static_cast<size_t>(it->second.front())].removed = true;
        it->second.erase(it->second.begin());
        return;
    }

    Section& s = sectionForWrite(section);
    const QByteArray newValue = value->toLatin1();
    std::vector<int>& lines = s.keys[foldedKey];
    if (!lines.empty()) {
        Line& line = s.lines[static_cast<size_t>(lines.front())];
        // Writing an equal value leaves the line untouched.
        if (valuePartOf(line.text) == QByteArrayView(newValue))
            return;
        // Keeps everything up to "=" and the blanks after it, and replaces the rest, trailing
        // comment included: "Foo = 1 // x" written with 2 becomes "Foo = 2".
        qsizetype start = line.text.indexOf('=') + 1;
        while (start < line.text.size() && isBlankChar(line.text[start]))
            ++start;
        line.text = line.text.left(start) + newValue;
        return;
    }

    // After the section's last line that holds something; only blank or
    // removed lines follow that point, and none of them is indexed.
    size_t at = s.lines.size();
    while (at > 0 && (s.lines[at - 1].removed || isBlank(s.lines[at - 1].text)))
        --at;
    // The line before the insertion point gets an end if it has none, so the new line does not
    // join it.
    QByteArray& previousEnd = at > 0 ? s.lines[at - 1].end : s.headerEnd;
    if (previousEnd.isEmpty())
        previousEnd = m_lineEnd;
    s.lines.insert(
        s.lines.begin() + static_cast<qsizetype>(at), Line{key.toLatin1() + '=' + newValue, m_lineEnd, false});
    // The index holds because only unindexed blank or removed lines lie after it.
    lines.push_back(static_cast<int>(at));
}

void ProfileFile::writeSection(const QString& section, const QStringList& lines)
{
    Section& s = sectionForWrite(section);
    // The given lines replace everything before the trailing blank lines, removed lines are
    // dropped, and the blanks are kept: "a=1","b=2","" with ["x=3"] becomes "x=3","".
    size_t keepFrom = s.lines.size();
    while (keepFrom > 0 && (s.lines[keepFrom - 1].removed || isBlank(s.lines[keepFrom - 1].text)))
        --keepFrom;
    std::vector<Line> replaced;
    replaced.reserve(static_cast<size_t>(lines.size()) + s.lines.size() - keepFrom);
    for (const QString& text : lines)
        replaced.push_back(Line{text.toLatin1(), m_lineEnd, false});
    for (size_t i = keepFrom; i < s.lines.size(); ++i)
        if (!s.lines[i].removed)
            replaced.push_back(std::move(s.lines[i]));
    // A header must end its line once lines follow it.
    if (!lines.isEmpty() && s.headerEnd.isEmpty())
        s.headerEnd = m_lineEnd;
    s.lines = std::move(replaced);
    // Indexes are rebuilt because every line position may have changed.
    indexKeys(s);
}

QByteArray ProfileFile::toBytes() const
{
    // The byte-order mark is written back only if the file had one.
    QByteArray out = m_byteOrderMark ? Utf8ByteOrderMark.toByteArray() : QByteArray();
    for (const Section& s : m_sections) {
        if (s.hasHeader)
            out += s.header + s.headerEnd;
        for (const Line& l : s.lines)
            if (!l.removed)
                out += l.text + l.end;
    }
    return out;
}

bool ProfileFile::save(const QString& path, QString* error) const
{
    return replaceFileWhole(path, toBytes(), error);
}

// A failed load leaves an empty profile, so the fallback is returned.
QString readIniString(const QString& section, const QString& key, const QString& fallback, const QString& file)
{
    ProfileFile profile;
    profile.load(file);
    return profile.readString(section, key, fallback);
}

} // namespace veriz

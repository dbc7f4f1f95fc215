/*
 * Reads a definition file and parses it with pugixml, choosing the encoding itself when the file
 * declares a single-byte one. parseDefinition looks for a byte-order mark first; without one, it
 * takes the encoding from the XML declaration and matches it against known names. Latin-1 names go
 * to pugixml's own Latin-1 reading, and windows-1252 names are converted to UTF-8 first. Anything
 * else is left to pugixml's detection.
 */
#include "definition_document.h"

#include <QFile>
#include <array>

namespace veriz {

namespace {

enum class SingleByte {
    None,
    Latin1,
    Windows1252
};

// Code points of windows-1252 bytes 0x80..0x9F; the five unassigned bytes
// keep their Latin-1 meaning.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

bool hasByteOrderMark(const QByteArray& b)
{
    return b.startsWith("\xEF\xBB\xBF") || b.startsWith("\xFE\xFF") || b.startsWith("\xFF\xFE")
        || b.startsWith(QByteArray("\x00\x00\xFE\xFF", 4));
}

// The encoding named in the XML declaration, lower-cased; empty without one.
QByteArray declaredEncoding(const QByteArray& b)
{
    // The declaration is recognised only at the very first byte, and only the text before the
    // first "?>" is searched. For <?xml version="1.0" encoding='Windows-1252'?> the result is
    // "windows-1252".
    if (!b.startsWith("<?xml"))
        return {};
    const qsizetype end = b.indexOf("?>");
    if (end < 0)
        return {};
    const QByteArray decl = b.left(end);
    qsizetype i = decl.indexOf("encoding");
    if (i < 0)
        return {};
    i += 8;
    const auto skipBlanks = [&decl](qsizetype k) {
        while (k < decl.size() && (decl[k] == ' ' || decl[k] == '\t' || decl[k] == '\r' || decl[k] == '\n'))
            ++k;
        return k;
    };
    i = skipBlanks(i);
    if (i >= decl.size() || decl[i] != '=')
        return {};
    i = skipBlanks(i + 1);
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
        return {};
    // The value ends at the next quote of the same kind it opened with.
    const qsizetype close = decl.indexOf(decl[i], i + 1);
    if (close < 0)
        return {};
    return decl.mid(i + 1, close - i - 1).toLower();
}

SingleByte singleByteEncoding(const QByteArray& name)
{
    // Names are matched exactly after lower-casing. The ASCII names count as Latin-1, which
    // contains ASCII.
    static const std::array<const char*, 10> latin1 = {
        "iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "latin-1", "l1", "iso-ir-100", "cp819", "us-ascii", "ascii"};
    static const std::array<const char*, 3> windows = {"windows-1252", "cp1252", "x-cp1252"};
    for (const char* n : latin1)
        if (name == n)
            return SingleByte::Latin1;
    for (const char* n : windows)
        if (name == n)
            return SingleByte::Windows1252;
    return SingleByte::None;
}

// windows-1252 text as UTF-8 (at most three bytes for each byte).
QByteArray windows1252ToUtf8(const QByteArray& bytes)
{
    // The output is sized for the worst case and trimmed afterwards, so it never grows inside the
    // loop.
    QByteArray out(bytes.size() * 3, Qt::Uninitialized);
    char* o = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            *o++ = ch;
            continue;
        }
        // Bytes 0x80 to 0x9F go through the table, while 0xA0 to 0xFF keep the same code point.
        // For example, byte 0xE9 becomes 0xC3 0xA9.
        const char16_t c = b < 0xA0 ? windows1252High[b - 0x80] : b;
        // Every result fits in 16 bits, so two or three output bytes always suffice.
        if (c < 0x800) {
            *o++ = static_cast<char>(0xC0 | (c >> 6));
        } else {
            *o++ = static_cast<char>(0xE0 | (c >> 12));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        *o++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    out.truncate(o - out.constData());
    return out;
}

} // namespace

std::optional<QByteArray> readDefinitionBytes(const QString& path)
{
    QFile file(path);
    // An empty path is refused before any open is tried.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool parseDefinition(const QByteArray& bytes, pugi::xml_document& doc)
{
    // A byte-order mark takes precedence over any declared encoding.
    const SingleByte single = hasByteOrderMark(bytes) ? SingleByte::None : singleByteEncoding(declaredEncoding(bytes));
    const auto size = static_cast<size_t>(bytes.size());
    pugi::xml_parse_result result;
    switch (single) {
    case SingleByte::None:
        result = doc.load_buffer(bytes.constData(), size, pugi::parse_default, pugi::encoding_auto);
        break;
    case SingleByte::Latin1:
        result = doc.load_buffer(bytes.constData(), size, pugi::parse_default, pugi::encoding_latin1);
        break;
    case SingleByte::Windows1252: {
        const QByteArray utf8 = windows1252ToUtf8(bytes);
        result = doc.load_buffer(
            utf8.constData(), static_cast<size_t>(utf8.size()), pugi::parse_default, pugi::encoding_utf8);
        break;
    }
    }
    return static_cast<bool>(result);
}

std::optional<QString> attributeText(const pugi::xml_node& node, const char* name)
{
    const pugi::xml_attribute a = node.attribute(name);
    // An absent attribute gives nothing, unlike a present but empty attribute, which gives an
    // empty string.
    if (!a)
        return std::nullopt;
    return xmlText(a.value());
}

} // namespace veriz

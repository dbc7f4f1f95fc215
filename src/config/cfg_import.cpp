/*
 * Recognises configuration text and turns a plain list of "name value" lines into section form. A
 * text with a NUL byte or a UTF-16 byte-order mark is never taken. Otherwise the text counts as
 * configuration if it already has the config section, or if it is plain: no control characters
 * besides tab, CR, LF and form feed, and at least one line naming a built-in switch. importedText
 * then writes the section header and each line rewritten by importLine, all ending in CR LF.
 */
#include "cfg_import.h"

#include "catalogue/built_in_names.h"
#include "cfg_format.h"
#include "profile_file.h"

namespace veriz {

namespace {

// Calls `visit` with every line of `bytes`; CR LF, lone LF and lone CR all
// end a line. A UTF-8 byte-order mark is not part of the first line.
template <typename Visit>
void forEachLine(const QByteArray& bytes, Visit visit)
{
    qsizetype pos = bytes.startsWith(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
    while (pos < bytes.size()) {
        qsizetype stop = pos;
        while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n')
            ++stop;
        visit(QByteArrayView(bytes).sliced(pos, stop - pos));
        // A CR followed by LF counts as one line end; without this step the LF would be visited as
        // an extra empty line.
        if (stop < bytes.size() && bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n')
            ++stop;
        pos = stop + 1;
    }
}

} // namespace

std::optional<QByteArray> importLine(QByteArrayView line)
{
    QByteArrayView t = trimmedBlanks(line);
    // Blank lines and whole-line comments give nothing, and a "//" later on cuts off a trailing
    // comment.
    if (t.isEmpty() || t.startsWith("//"))
        return std::nullopt;
    if (const qsizetype comment = t.indexOf("//"); comment >= 0)
        t = trimmedBlanks(t.first(comment));

    qsizetype nameEnd = 0;
    // The name ends at the first blank, "=" or ":". Example: "  speed : 12 // x" becomes
    // "speed=12", and a bare "foo" becomes "foo=".
    while (nameEnd < t.size() && !isBlankChar(t[nameEnd]) && t[nameEnd] != '=' && t[nameEnd] != ':')
        ++nameEnd;
    qsizetype valueStart = nameEnd;
    while (valueStart < t.size() && isBlankChar(t[valueStart]))
        ++valueStart;
    if (valueStart < t.size() && (t[valueStart] == '=' || t[valueStart] == ':'))
        ++valueStart;
    while (valueStart < t.size() && isBlankChar(t[valueStart]))
        ++valueStart;
    return t.first(nameEnd).toByteArray() + '=' + t.sliced(valueStart).toByteArray();
}

bool looksLikePlainConfiguration(const QByteArray& bytes)
{
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f')
            return false;
    }
    bool namesASwitch = false;
    forEachLine(bytes, [&namesASwitch](QByteArrayView line) {
        if (const auto imported = importLine(line)) {
            const QString name = QString::fromLatin1(imported->left(imported->indexOf('=')));
            // The lower-case form is tried as well, so a name that differs from a built-in name
            // only in case still counts; one such line is enough.
            namesASwitch = namesASwitch || isBuiltInName(name) || isBuiltInName(name.toLower());
        }
    });
    return namesASwitch;
}

QByteArray importedText(const QByteArray& plain)
{
    const QByteArray crlf = QByteArrayLiteral("\r\n");
    QByteArray out = '[' + QByteArray(ConfigSection.data(), ConfigSection.size()) + ']' + crlf;
    forEachLine(plain, [&out, &crlf](QByteArrayView line) {
        if (const auto imported = importLine(line))
            out += *imported + crlf;
    });
    return out;
}

bool isConfigurationText(const QByteArray& bytes)
{
    // UTF-16 text carries NUL bytes or starts with FF FE or FE FF, so all three checks keep it
    // out.
    return !bytes.contains('\0') && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF");
}

bool isSectionForm(const QByteArray& bytes)
{
    return ProfileFile::hasSectionIn(bytes, ConfigSection);
}

bool looksLikeConfiguration(const QByteArray& bytes)
{
    return isConfigurationText(bytes) && (isSectionForm(bytes) || looksLikePlainConfiguration(bytes));
}

} // namespace veriz

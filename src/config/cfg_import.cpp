#include "cfg_import.h"

#include "cfg_format.h"
#include "platform/file_routines.h"

namespace veriz {

std::optional<QByteArray> importLine(QByteArrayView line)
{
    QByteArrayView t = trimmedBlanks(line);
    if (t.isEmpty() || t.startsWith("//"))
        return std::nullopt;
    if (const qsizetype comment = t.indexOf("//"); comment >= 0)
        t = trimmedBlanks(t.first(comment));

    qsizetype nameEnd = 0;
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

QByteArray importedText(const QByteArray& plain)
{
    const QByteArray crlf = QByteArrayLiteral("\r\n");
    QByteArray out = '[' + QByteArray(ConfigSection.data(), ConfigSection.size()) + ']' + crlf;
    qsizetype pos = 0;
    while (pos < plain.size()) {
        qsizetype stop = pos;
        while (stop < plain.size() && plain[stop] != '\r' && plain[stop] != '\n')
            ++stop;
        if (const auto imported = importLine(QByteArrayView(plain).sliced(pos, stop - pos)))
            out += *imported + crlf;
        if (stop < plain.size() && plain[stop] == '\r' && stop + 1 < plain.size() && plain[stop + 1] == '\n')
            ++stop;
        pos = stop + 1;
    }
    return out;
}

} // namespace veriz

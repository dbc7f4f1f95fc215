#include "grf_text.h"

namespace veriz {

namespace {

const QByteArray Utf8Marker("\xC3\x9E");

// C0, DEL and C1 controls; in the old encoding 0x80-0x9F are its colour and
// formatting codes.
bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Where UTF-8 strings keep the colour and formatting codes.
bool isUtf8FormattingCode(char16_t c)
{
    return c >= 0xE080 && c <= 0xE09F;
}

} // namespace

GrfText decodeGrfText(const QByteArray& bytes)
{
    GrfText result;
    result.utf8 = bytes.startsWith(Utf8Marker);
    const QString decoded = result.utf8 ? QString::fromUtf8(bytes.mid(Utf8Marker.size())) : QString::fromLatin1(bytes);
    result.text.reserve(decoded.size());
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const char16_t c = decoded[i].unicode();
        if (c == u'\r') {
            result.text += u'\n';
            // A Windows line end is one break, not two.
            if (i + 1 < decoded.size() && decoded[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n' || c == u'\t' || !(isControl(c) || (result.utf8 && isUtf8FormattingCode(c)))) {
            result.text += QChar(c);
        }
    }
    return result;
}

} // namespace veriz

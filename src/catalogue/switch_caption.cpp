#include "switch_caption.h"

#include <QVarLengthArray>
#include <cstring>

namespace veriz {

namespace {

constexpr char Placeholder[] = "`%s' (%s) ";
constexpr qsizetype PlaceholderSize = sizeof(Placeholder) - 1;

// Where the next placeholder starts in [from, end), or end.
const char* nextPlaceholder(const char* from, const char* end)
{
    while (end - from >= PlaceholderSize) {
        const auto* grave
            = static_cast<const char*>(std::memchr(from, '`', static_cast<size_t>(end - from - PlaceholderSize + 1)));
        if (!grave)
            break;
        if (std::memcmp(grave, Placeholder, PlaceholderSize) == 0)
            return grave;
        from = grave + 1;
    }
    return end;
}

} // namespace

QString captionFromDescription(QByteArrayView desc)
{
    // The placeholder holds no "." (nor any byte of a longer UTF-8
    // character), so cutting first and working on the bytes give the same text.
    const char* begin = desc.data();
    const auto* stop = static_cast<const char*>(
        desc.isEmpty() ? nullptr : std::memchr(begin, '.', static_cast<size_t>(desc.size())));
    const char* end = stop ? stop + 1 : begin + desc.size();
    QVarLengthArray<char, 256> kept;
    for (const char* from = begin; from < end;) {
        const char* at = nextPlaceholder(from, end);
        kept.append(from, at - from);
        from = at == end ? end : at + PlaceholderSize;
    }
    QString caption = QString::fromUtf8(kept.constData(), kept.size());
    if (!caption.isEmpty())
        caption[0] = caption.at(0).toUpper();
    return caption;
}

} // namespace veriz

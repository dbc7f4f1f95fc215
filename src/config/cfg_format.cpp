/*
 * Helpers for the configuration format: a bit switch's names, the key of a bit's line, and
 * trimming of blanks.
 */
#include "cfg_format.h"

namespace veriz {

QStringList bitNamesOf(const SwitchInfo& s)
{
    QStringList names = s.text.split(u'|');
    // Example: "a|b|" splits into "a", "b" and "", and the last one is dropped; "a|b" keeps both
    // names.
    if (names.last().isEmpty())
        names.removeLast();
    return names;
}

QString bitLineKey(const SwitchInfo& s, const QString& bitName)
{
    return s.name + u'.' + bitName;
}

QByteArrayView trimmedBlanks(QByteArrayView v)
{
    qsizetype b = 0;
    qsizetype e = v.size();
    while (b < e && isBlankChar(v[b]))
        ++b;
    while (e > b && isBlankChar(v[e - 1]))
        --e;
    return v.sliced(b, e - b);
}

} // namespace veriz

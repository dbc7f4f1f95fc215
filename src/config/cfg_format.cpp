#include "cfg_format.h"

namespace veriz {

QStringList BitNamesOf(const SwitchInfo& s)
{
    QStringList names = s.Text.split(u'|');
    if (names.last().isEmpty())
        names.removeLast();
    return names;
}

QString BitLineKey(const SwitchInfo& s, const QString& bitName)
{
    return s.Name + u'.' + bitName;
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

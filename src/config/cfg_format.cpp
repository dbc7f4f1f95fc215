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

} // namespace veriz

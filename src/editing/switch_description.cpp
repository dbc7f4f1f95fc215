/*
 * Fills in a switch description's printf-like placeholders from the switch's name, its range and
 * its default.
 */
#include "switch_description.h"

#include <array>

namespace veriz {

namespace {

QString wholeNumber(double v)
{
    return QString::number(static_cast<qint64>(v));
}

} // namespace

QString shownDescription(const SwitchInfo& s, const QString& defaultValue)
{
    const std::array<QString, 3> numbers{wholeNumber(s.minValue), wholeNumber(s.maxValue), defaultValue};
    size_t nextNumber = 0;
    const QString& text = s.caption;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A lone '%' at the very end is copied as it is.
        if (c != u'%' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QStringView rest = QStringView(text).sliced(i + 1);
        if (rest.startsWith(u'%')) {
            out += u'%';
            i += 1;
        } else if (rest.startsWith(u's')) {
            out += s.name;
            i += 1;
        } else if (rest.startsWith(u"ld") || rest.startsWith(u"lu") || rest.startsWith(u'd') || rest.startsWith(u'u')) {
            // Numbers are used in order: minimum, maximum, default. For example, "%s from %d to
            // %d, default %u, 50%%" reads "name from 1 to 9, default 5, 50%". A fourth number
            // placeholder gives nothing.
            out += nextNumber < numbers.size() ? numbers.at(nextNumber++) : QString();
            i += rest.startsWith(u'l') ? 2 : 1;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace veriz

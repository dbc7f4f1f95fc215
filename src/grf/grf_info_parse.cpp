#include "grf_info_parse.h"

#include <QStringList>

namespace veriz {

namespace {

QStringList linesOf(const QByteArray& output)
{
    QStringList lines = QString::fromUtf8(output).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // The text after the last line end is a line only when it is not empty.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

std::optional<GrfInfoFacts> parseGrfInfoOutput(const QByteArray& output)
{
    const QStringList lines = linesOf(output);
    qsizetype i = 0;
    while (i < lines.size()
        && !(lines[i].contains(QLatin1String("Action 8")) && !lines[i].contains(QLatin1String("GRF ID 00000000"))))
        ++i;
    if (i == lines.size())
        return std::nullopt;

    GrfInfoFacts facts;
    const QString& action = lines[i];
    facts.id = action.mid(action.indexOf(QLatin1String("GRF ID")) + 7, 8);
    // Without "Version" the line's eighth character stands in, as a search
    // that finds nothing (position 0) would give.
    const qsizetype version = action.indexOf(QLatin1String("Version"));
    facts.version = action.mid(version < 0 ? 7 : version + 8, 1);
    ++i;
    if (i < lines.size())
        facts.name = lines[i].mid(17);
    ++i;
    if (i < lines.size()) {
        QString first = lines[i];
        facts.description = first.remove(u'\t').trimmed();
        ++i;
    }
    // Lines of one or two characters are what is left of blank lines.
    for (; i < lines.size() && !lines[i].contains(QLatin1String("sprite"), Qt::CaseInsensitive); ++i)
        if (lines[i].size() > 2)
            facts.description += u'\n' + lines[i];
    facts.description = facts.description.remove(QLatin1String("Info:")).trimmed();
    return facts;
}

} // namespace veriz

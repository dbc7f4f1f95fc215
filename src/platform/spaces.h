#pragma once

#include <QString>

namespace veriz {

// `text` without the spaces at its ends. Only spaces go, as the program's
// texts and what the user typed have always been trimmed: a tab or a line
// feed at an end is meant.
inline QString trimmedSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace veriz

#include "update_log.h"

namespace veriz {

namespace {

// Only spaces count, as tabs or line feeds in a message are meant.
qsizetype lengthWithoutOuterSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return last - first;
}

} // namespace

bool UpdateLog::add(const QString& text)
{
    if (lengthWithoutOuterSpaces(text) < 4)
        return false;
    m_lines.append(text);
    Q_EMIT lineAdded(text);
    return true;
}

void UpdateLog::clear()
{
    m_lines.clear();
    Q_EMIT cleared();
}

} // namespace veriz

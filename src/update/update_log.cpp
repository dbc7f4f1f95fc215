/*
 * Keeps the update's log lines in order, drops near-empty ones, and signals each append and each
 * clearing.
 */
#include "update_log.h"

#include "platform/spaces.h"

namespace veriz {

bool UpdateLog::add(const QString& text)
{
    if (trimmedSpaces(text).size() < 4)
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

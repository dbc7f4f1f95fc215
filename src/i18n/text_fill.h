#pragma once

#include <QString>

namespace veriz {

// A text of the text table with its "%FN" filled with a file's name or path.
inline QString withFileName(QString text, const QString& name)
{
    return text.replace(QLatin1String("%FN"), name);
}

} // namespace veriz

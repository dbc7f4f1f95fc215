#pragma once

#include <QString>

namespace veriz {

// Whether the program knows this switch by name (texts 750 to 863 of the
// built-in text table), letter case counting.
bool isBuiltInName(const QString& name);

} // namespace veriz

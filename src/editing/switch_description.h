#pragma once

#include "catalogue/switch_info.h"

#include <QString>

namespace veriz {

// A switch's description as the user reads it. The patch writes it as a
// format text: "%s" stands for the switch's name, "%ld", "%d" and "%u" for
// the range's minimum, maximum and default in turn, "%%" for a percent sign.
// What a description holds is unchanged; only what is shown is filled in.
QString shownDescription(const SwitchInfo& s, const QString& defaultValue);

} // namespace veriz

#pragma once

#include <QString>

namespace veriz {

struct LanguageState;
struct SwitchInfo;

// The UI text number of a switch's display name; 0 for a switch without one.
// The name is compared exactly, letter case included.
int displayNameText(const QString& switchName);

// The caption a box that now reads `current` gets when display names are
// shown: the display name where the switch has one, and a bit switch's
// caption always ends in "..." (the editor it opens follows).
QString displayCaption(const SwitchInfo& s, const QString& current, const LanguageState& lang);

} // namespace veriz

#pragma once

#include "catalogue/switch_info.h"

#include <QByteArray>
#include <vector>

namespace veriz::bench {

// A switch table of `count` switches of every kind, as a definition file of
// that size would give: mostly on/off and number switches, every tenth a bit
// switch of eight bits, every tenth a text switch.
std::vector<SwitchInfo> generatedSwitches(int count);

// A configuration file in section form for those switches, with values in
// range, bit switches written bit by bit, an "info" and a foreign section.
QByteArray generatedConfigFile(const std::vector<SwitchInfo>& switches);

} // namespace veriz::bench

#pragma once

#include "catalogue/switch_table.h"

#include <QString>
#include <vector>

namespace veriz {

class ProfileFile;

// Reads switch `sw` from the configuration `cfg` (section "additionalc" with
// `secondSection`, else "zrvxconfig"). `found` tells whether the switch's own
// line exists with a value of at most 250 characters. With `bitNamesInCfg` a
// bit switch may be written bit by bit.
SwitchState readSwitchFromCfg(
    const SwitchInfo& sw, const ProfileFile& cfg, bool secondSection, bool bitNamesInCfg, bool& found);

// Every switch's state and value as `cfg` gives them, one per record.
std::vector<SwitchState> readSwitchStates(const SwitchTable& table, const ProfileFile& cfg, bool bitNamesInCfg);

// The GRF list file a table names through its checked "newgrfcfg" switch;
// empty when it names none.
QString grfListNameOf(const SwitchTable& table);

// Whether `path` is a configuration file in section form: it has a
// "zrvxconfig" section (where every save writes "ships").
bool isConfiguratorFile(const QString& path);

} // namespace veriz

#pragma once

#include <QString>

namespace veriz {

class ConfigDocument;

// What following the "newgrfcfg" switch did to the GRF list file.
enum class GrfListRename {
    Unchanged,
    Renamed, // the document's list name is the new one
    Failed, // the old name and file stay
};

// Makes the GRF list file follow the "newgrfcfg" switch (index i): while the
// switch names a list it is renamed to that name, otherwise back to the
// build's default name.
GrfListRename followGrfListSwitch(ConfigDocument& doc, int i);

} // namespace veriz

#pragma once

#include "switch_info.h"

#include <QString>
#include <optional>
#include <vector>

namespace veriz {

struct LanguageState;

// A fault met reading a definition file: an error number and what is wrong.
struct DefinitionFault {
    int number = 0;
    QString text;
};

// What a definition file holds.
struct DefinitionRead {
    bool parsed = false; // false: the file could not be read or parsed
    std::vector<SwitchInfo> records; // sorted by name; at least one record
    std::optional<QString> version; // the root's version attribute, when asked for
    qint32 id = 0; // the release number; 0 when missing or bad
    bool noCategories = false; // every switch then goes on the last page
    std::vector<DefinitionFault> faults; // the first of each kind of element, in report order
};

// Reads the switch definitions in `path`. With `wantVersion` the root must
// carry a version, and its absence is a fault. Faults skip the step
// concerned; the records read are kept.
DefinitionRead readDefinitions(const QString& path, const LanguageState& lang, bool wantVersion);

} // namespace veriz

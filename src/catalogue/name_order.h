#pragma once

#include "switch_info.h"

#include <QString>
#include <vector>

namespace veriz {

// 1 when `a` sorts first, 2 when `b` sorts first, 0 when they are equal:
// character by character after upper-casing, a prefix before its extensions.
int compareNames(const QString& a, const QString& b);

// Sorts the table by `Name` with the program's exchange sort: records whose
// names compare equal are never swapped with each other directly, so their
// final order depends on this very algorithm.
void sortSwitches(std::vector<SwitchInfo>& table);

// The same order as `SortSwitches`, quickly where that can be proven: when
// no two names compare equal the sorted order is unique and a quick sort
// reaches it; otherwise the exchange sort runs.
void sortSwitchesQuick(std::vector<SwitchInfo>& table);

} // namespace veriz

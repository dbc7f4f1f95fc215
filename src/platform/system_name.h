#pragma once

#include <QString>

namespace veriz {

// The running system's name and version for reports and saved files.
QString windowsVersionName();
// Whether the system is of the NT line (always true outside Windows 9x).
bool isWindowsNT();

} // namespace veriz

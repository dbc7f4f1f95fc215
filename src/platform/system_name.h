#pragma once

#include <QString>

namespace veriz {

// The running system's name and version for reports and saved files.
QString WindowsVersionName();
// Whether the system is of the NT line (always true outside Windows 9x).
bool IsWindowsNT();

} // namespace veriz

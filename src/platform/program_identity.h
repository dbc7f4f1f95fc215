#pragma once

#include <QString>

namespace veriz {

// The program's name and version, as shown and as written into files.
inline QString programTitle()
{
    return QStringLiteral("VEVU Dedovezozora");
}
int programVersionMajor();
int programVersionMinor();
int programVersionRevision();
// "major.minor.revision"
QString programVersionText();

} // namespace veriz

/*
 * Takes the version numbers fixed at build time and joins them as dotted text, e.g. 1, 4 and 2
 * give "1.4.2".
 */
#include "program_identity.h"

namespace veriz {

int programVersionMajor()
{
    return VERIZ_VERSION_MAJOR;
}
int programVersionMinor()
{
    return VERIZ_VERSION_MINOR;
}
int programVersionRevision()
{
    return VERIZ_VERSION_REVISION;
}

QString programVersionText()
{
    return QStringLiteral("%1.%2.%3")
        .arg(programVersionMajor())
        .arg(programVersionMinor())
        .arg(programVersionRevision());
}

} // namespace veriz

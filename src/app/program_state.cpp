/*
 * Reports the version from the build's VERIZ_VERSION macros, and versionText joins the parts as
 * major.minor.revision, for example 1.2.3.
 */
#include "program_state.h"

namespace veriz {

int ProgramState::versionMajor() { return VERIZ_VERSION_MAJOR; }
int ProgramState::versionMinor() { return VERIZ_VERSION_MINOR; }
int ProgramState::versionRevision() { return VERIZ_VERSION_REVISION; }

QString ProgramState::versionText()
{
    return QStringLiteral("%1.%2.%3").arg(versionMajor()).arg(versionMinor()).arg(versionRevision());
}

} // namespace veriz

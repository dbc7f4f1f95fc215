#pragma once

#include <QStringList>

class QTextStream;

namespace veriz {

// `veriz-cli detect GAMEDIR [--force]` (`arguments` are those after "detect"):
// finds the patch build and release in a game folder the way loading a file
// there does, without windows, with the user's settings (the version cache)
// and working folder, and prints what it found. Messages go to `err`.
// Returns 0 when a patch was found, 1 when none was, 2 for a usage error.
int runDetectCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace veriz

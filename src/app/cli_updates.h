#pragma once

#include <QStringList>

class QTextStream;

namespace veriz {

// `veriz-cli check-updates GAMEDIR [--site URL] [--nightly-site URL]`: asks
// the patch project's sites (those of the settings, or the ones given) which
// releases there are and prints one tab-separated line per release found:
// kind, version, date, "new" or "seen" (since the last check, which this
// one becomes), and the archive an installation into GAMEDIR would fetch.
// Returns 0 when releases were found, 1 when none could be read, 2 for a
// usage error.
int runCheckUpdatesCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

// `veriz-cli install GAMEDIR stable|beta|nightly [--site URL] [--nightly-site
// URL]`: checks as above, then downloads that release (its progress on
// standard error) and unpacks it into GAMEDIR. Returns 0 when it is
// installed, 1 when it could not be, 2 for a usage error.
int runInstallCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace veriz

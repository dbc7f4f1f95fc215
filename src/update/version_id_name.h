#pragma once

#include <QString>

namespace veriz {

// The release a version code names, as the GRF updater lists them: the code's
// first two characters and its third give the version ("20" and "6" give
// "20.6", a fourth character "A" adds ".1"); its last four, read as
// hexadecimal, tell a nightly build (more than 1009: the build number is their
// leading decimal digits) from an alpha/beta (a tenth of the value).
// "20602233" is "ZRVPatch 20.6 nightly rev 2233", "206A0032" is
// "ZRVPatch 20.6.1 a/b 5". Empty for a code shorter than four characters or
// whose last four are not hexadecimal.
QString versionIdName(const QString& code);

} // namespace veriz

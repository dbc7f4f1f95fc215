#pragma once

#include "config/patch_build.h"
#include "patch_update_check.h"

#include <QString>
#include <QUrl>

namespace veriz {

class ProfileFile;

// What the live update installs; the numbers are those of the error reports
// ("LiveUpdateNow - ProductID #2").
enum class UpdateProduct : int {
    Stable = 0,
    AlphaBeta = 1,
    Nightly = 2,
    VersionRestore = 5, // an older patch release the user chose
    SubstituteDefinitions = 7, // the switch definitions for patch releases that cannot write them
};

// A patch release: unpacked into the game folder, replacing the patch.
bool isPatchRelease(UpdateProduct product);

// Where a release's archive comes from and where it is kept.
struct ReleaseArchive {
    QUrl url;
    QString localPath;
    QString releaseCode; // the versions file's "code" of a stable or alpha/beta release
};

// The archive's name in the working folder comes from the version: a stable
// "ZRVPatch 2.0 rev 1" is kept as "20r1", an alpha "2.6 alpha 5" as "26a5".
QString stableArchiveStem(const QString& stableVersion);
QString alphaArchiveStem(const QString& alphaVersion);

// The archive of a stable, alpha/beta or nightly release for the installed
// build: the stable and alpha/beta archives are named by the versions file
// and lie on the download site `downloadSite`; a nightly lies in its folder,
// "-dos.zip" for the DOS build and "-win32.zip" otherwise. `workingFolder`
// ends with the folder separator.
ReleaseArchive releaseArchive(UpdateProduct product, const ReleaseInfo& releases, const ProfileFile& versionsFile,
    PatchBuild build, const QString& downloadSite, const QString& workingFolder);

} // namespace veriz

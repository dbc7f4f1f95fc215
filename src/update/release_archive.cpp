/*
 * Works out, for an update product, where a release archive is downloaded from and under which
 * name it is kept. Nightly archives are named from the nightly folder and version. Stable and
 * alpha/beta archives take their file name and release code from a section of the versions file,
 * and their local name from a shortened version string.
 */
#include "release_archive.h"

#include "config/profile_file.h"

namespace veriz {

namespace {

void replaceFirst(QString& text, const QString& what, const QString& with)
{
    // Only the first match, ignoring case, is replaced; when there is no match the text is
    // unchanged.
    const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, what.size(), with);
}

QString withoutSpacesAndDots(QString text)
{
    text.remove(u' ');
    text.remove(u'.');
    return text;
}

} // namespace

bool isPatchRelease(UpdateProduct product)
{
    return product == UpdateProduct::Stable || product == UpdateProduct::AlphaBeta || product == UpdateProduct::Nightly
        || product == UpdateProduct::VersionRestore;
}

QString stableArchiveStem(const QString& stableVersion)
{
    QString stem = stableVersion;
    // Example: "ZRVPatch 2.0 rev 1" becomes "ZRVPatch 2.0 r 1", then " 2.0 r 1", and after spaces
    // and dots are removed, "20r1".
    replaceFirst(stem, QStringLiteral("rev"), QStringLiteral("r"));
    replaceFirst(stem, QStringLiteral("zrvpatch"), QString());
    return withoutSpacesAndDots(stem);
}

QString alphaArchiveStem(const QString& alphaVersion)
{
    QString stem = alphaVersion;
    // The patterns need a blank on both sides. For example, "2.6 alpha 5" gives "2.6a5" and then
    // "26a5", while a version ending in "alpha" keeps that word.
    replaceFirst(stem, QStringLiteral(" alpha "), QStringLiteral("a"));
    replaceFirst(stem, QStringLiteral(" beta "), QStringLiteral("b"));
    replaceFirst(stem, QStringLiteral(" rev "), QStringLiteral("r"));
    return withoutSpacesAndDots(stem);
}

ReleaseArchive releaseArchive(UpdateProduct product, const ReleaseInfo& releases, const ProfileFile& versionsFile,
    PatchBuild build, const QString& downloadSite, const QString& workingFolder)
{
    const bool dos = build == PatchBuild::Dos;
    ReleaseArchive archive;
    if (product == UpdateProduct::Nightly) {
        const QString suffix = dos ? QStringLiteral("-dos.zip") : QStringLiteral("-win32.zip");
        // The remote name carries a "ZRVPatch-nightly-" prefix that the local name lacks.
        archive.url
            = QUrl(releases.nightlyFolderUrl + QStringLiteral("ZRVPatch-nightly-") + releases.nightlyVersion + suffix);
        archive.localPath = workingFolder + releases.nightlyVersion + suffix;
        return archive;
    }
    const bool stable = product == UpdateProduct::Stable;
    // Every product other than Stable and Nightly uses the alpha/beta section and the alpha stem.
    const QString section = stable ? QStringLiteral("ZRVP Stable") : QStringLiteral("ZRVP Alpha-Beta");
    // A missing key yields "---", which then ends up in the URL or in the release code.
    const QString none = QStringLiteral("---");
    const QString fileName
        = versionsFile.readString(section, dos ? QStringLiteral("dosfilename") : QStringLiteral("winfilename"), none);
    archive.releaseCode = versionsFile.readString(section, QStringLiteral("code"), none);
    QString site = downloadSite;
    if (!site.endsWith(u'/'))
        site += u'/';
    archive.url = QUrl(site + fileName);
    archive.localPath = workingFolder
        + (stable ? stableArchiveStem(releases.stableVersion) : alphaArchiveStem(releases.alphaVersion))
        + QStringLiteral(".zip");
    return archive;
}

} // namespace veriz

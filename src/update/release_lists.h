#pragma once

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace veriz {

// What the patch project's versions file says: the stable and alpha/beta
// releases, the switches new in the newest release, the alpha/beta
// description lines, and the GRF files each release adds and removes.
struct VersionsFile {
    QString stableVersion;
    QString stableDate;
    QString alphaVersion;
    QString alphaDate;
    QString newestSwitchesVersion;
    QStringList descriptionLines; // of the alpha/beta "what's new" page
    QList<QPair<QString, QString>> grfAdditions; // release code, file names
    QList<QPair<QString, QString>> grfRemovals;
};

// Reads a versions file. The keys are looked up as a profile file's are;
// then the lines are passed through once, each "[" line ending the section
// it was in: the newest release's section names new switches (the text
// before a line's first blank; comment lines and lines without a blank are
// left out), which extend `newSwitchNames` (an empty last entry is taken
// first); "[Alpha/Beta Description]" gives the description lines;
// "[GRFUpdate]" and "[GRFRemoval]" give key = value pairs.
VersionsFile readVersionsFile(const QByteArray& bytes, QStringList& newSwitchNames);

// The alpha/beta "what's new" page: the page's head and foot, texts of the
// text table with "|" for a line break and "#TITLE#" for the title, around
// the description lines.
QByteArray whatsNewPage(
    const QString& head, const QString& foot, const QString& alphaVersion, const QStringList& descriptionLines);

// The folder of the newest nightly build named by the nightly page's base
// element; nothing when the page has none.
std::optional<QString> nightlyFolderOf(const QByteArray& page);
// The build's name: the last path segment of its folder URL, without
// slashes; nothing when the URL has no "/" before its last character.
std::optional<QString> nightlyVersionOf(const QString& folderUrl);

// The releases a check found, and those the user was told about at the
// last one (a kind never stored has no name).
struct ReleaseNames {
    QString stable;
    QString alpha;
    QString nightly;
};
struct StoredReleaseNames {
    std::optional<QString> stable;
    std::optional<QString> alpha;
    std::optional<QString> nightly;
};
enum class NewRelease {
    None,
    Stable, // asked about
    Alpha, // asked about
    Nightly, // only marked
};
// The first kind whose name differs from the stored one, stable first; a
// kind never stored counts as unchanged. Names are compared exactly: there
// is no order of versions.
NewRelease newReleaseOf(const ReleaseNames& found, const StoredReleaseNames& stored);

} // namespace veriz

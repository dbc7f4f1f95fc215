/*
 * Parses what the patch project publishes. The versions file's keys are read through ProfileFile,
 * and its section bodies through one pass over its lines. It also finds the nightly page's base
 * address and build name, builds the alpha/beta what's-new page, and compares found release names
 * with stored ones. Text is read and written as Latin-1.
 */
#include "release_lists.h"

#include "config/profile_file.h"

#include <QRegularExpression>

namespace veriz {

namespace {

enum class Section {
    Other,
    NewSwitches,
    Description,
    GrfAdditions,
    GrfRemovals,
};

QStringList linesOf(const QByteArray& bytes)
{
    // Release names and descriptions are written in the single-byte
    // encoding of the project's site; the page made from them says so.
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\n|\\r"));
    // CR LF is tried first, so it counts as a single break rather than two.
    return QString::fromLatin1(bytes).split(lineEnd);
}

std::optional<QPair<QString, QString>> keyValueOf(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    // Only the first "=" splits, so "a = b=c" gives "a" and "b=c".
    return QPair<QString, QString>{line.left(eq).trimmed(), line.mid(eq + 1).trimmed()};
}

Section headerOf(const QString& line, const QString& newestSwitchesVersion)
{
    // Each test finds its text anywhere in the line; the last that matches wins.
    Section section = Section::Other;
    if (line.contains(u'[' + newestSwitchesVersion + u']'))
        section = Section::NewSwitches;
    if (line.contains(QLatin1String("[Alpha/Beta Description]")))
        section = Section::Description;
    if (line.contains(QLatin1String("[GRFUpdate]")))
        section = Section::GrfAdditions;
    if (line.contains(QLatin1String("[GRFRemoval]")))
        section = Section::GrfRemovals;
    return section;
}

} // namespace

VersionsFile readVersionsFile(const QByteArray& bytes, QStringList& newSwitchNames)
{
    VersionsFile v;
    const ProfileFile keys = ProfileFile::fromBytes(bytes);
    const QString stable = QStringLiteral("ZRVP Stable");
    const QString alpha = QStringLiteral("ZRVP Alpha-Beta");
    v.stableVersion = keys.readString(stable, QStringLiteral("version"), QString());
    v.stableDate = keys.readString(stable, QStringLiteral("date"), QString());
    v.alphaVersion = keys.readString(alpha, QStringLiteral("version"), QString());
    v.alphaDate = keys.readString(alpha, QStringLiteral("date"), QString());
    v.newestSwitchesVersion
        = keys.readString(QStringLiteral("Latest Versions Switches"), QStringLiteral("newest"), QString());

    Section section = Section::Other;
    for (const QString& raw : linesOf(bytes)) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // A header line first resets the section to Other, so that the Other case below reads its
        // kind; body lines of a known section stay in it until the next header.
        if (line.startsWith(u'['))
            section = Section::Other;
        switch (section) {
        case Section::NewSwitches:
            // For example, "FOO turns on foo" adds "FOO".
            if (!line.startsWith(QLatin1String("//")) && line.contains(u' ')) {
                const QString name = line.left(line.indexOf(u' '));
                // An empty last entry is overwritten rather than followed by the new name.
                if (!newSwitchNames.isEmpty() && newSwitchNames.constLast().isEmpty())
                    newSwitchNames.last() = name;
                else
                    newSwitchNames.append(name);
            }
            break;
        case Section::Description: v.descriptionLines.append(line); break;
        case Section::GrfAdditions:
        case Section::GrfRemovals:
            if (const auto pair = keyValueOf(line))
                (section == Section::GrfAdditions ? v.grfAdditions : v.grfRemovals).append(*pair);
            break;
        // Lines read while in Other also pass through headerOf, so any line containing a header
        // text anywhere starts that section.
        case Section::Other: section = headerOf(line, v.newestSwitchesVersion); break;
        }
    }
    return v;
}

QByteArray whatsNewPage(
    const QString& head, const QString& foot, const QString& alphaVersion, const QStringList& descriptionLines)
{
    const QLatin1String lineEnd("\r\n");
    // Each "|" in the head and foot becomes CR LF, and each description line ends with <br> and CR
    // LF.
    QString page = QString(head)
                       .replace(u'|', lineEnd)
                       .replace(QLatin1String("#TITLE#"), QStringLiteral("What's new in ZRVPatch ") + alphaVersion)
        + lineEnd;
    for (const QString& line : descriptionLines)
        page += line + QStringLiteral("<br>") + lineEnd;
    page += QString(foot).replace(u'|', lineEnd) + lineEnd;
    // Characters outside Latin-1 cannot be kept in the bytes that toLatin1 returns.
    return page.toLatin1();
}

std::optional<QString> nightlyFolderOf(const QByteArray& page)
{
    const QString text = QString::fromLatin1(page);
    const QLatin1String base("<base href=");
    const qsizetype at = text.indexOf(base);
    if (at < 0)
        return std::nullopt;
    // The character after "=" opens the address, whatever quote it is.
    const qsizetype start = at + base.size() + 1;
    // For example, "<base href=\"a/b/\">" puts start just after the opening quote and end at the
    // next double quote, giving "a/b/".
    const qsizetype end = text.indexOf(u'"', start);
    // start can pass the end when the base text closes the page.
    if (start > text.size() || end < 0)
        return std::nullopt;
    return text.mid(start, end - start);
}

std::optional<QString> nightlyVersionOf(const QString& folderUrl)
{
    if (folderUrl.size() < 2)
        return std::nullopt;
    // The search begins before the last character, so a trailing slash is skipped: for "x/n/r12/"
    // it finds the slash before "r12", and removing slashes leaves "r12".
    const qsizetype slash = folderUrl.lastIndexOf(u'/', folderUrl.size() - 2);
    if (slash < 0)
        return std::nullopt;
    return folderUrl.mid(slash + 1).remove(u'/');
}

NewRelease newReleaseOf(const ReleaseNames& found, const StoredReleaseNames& stored)
{
    // A kind never stored never differs. The order of the checks sets priority, so a new stable
    // release hides a new alpha release.
    const auto differs = [](const QString& name, const std::optional<QString>& told) { return told && name != *told; };
    if (differs(found.stable, stored.stable))
        return NewRelease::Stable;
    if (differs(found.alpha, stored.alpha))
        return NewRelease::Alpha;
    if (differs(found.nightly, stored.nightly))
        return NewRelease::Nightly;
    return NewRelease::None;
}

} // namespace veriz

#include "grf_list_file.h"

#include "config_document.h"
#include "platform/error_trap.h"
#include "platform/file_routines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace veriz {

namespace {

const QLatin1String ActivePrefix("newgrf/");
const QLatin1String InactivePrefix("#DISABLED#newgrf/");
const QLatin1String DisabledMark("#disabled#");

// Directory listings read at most once per pass, so that finding many listed
// names without regard to case costs one read of each folder, not one per line.
class FolderIndex {
public:
    const QFileInfoList& entries(const QString& folder) { return listing(folder).entries; }

    // Whether `relative` (parts separated by "/" or "\", as lists written on
    // Windows have them) names an entry below `folder`, each part found
    // whatever its letter case on disk.
    bool exists(const QString& folder, const QString& relative)
    {
        QString path = relative;
        path.replace(u'\\', u'/');
        const QStringList parts = path.split(u'/');
        QString dir = folder;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString& part = parts[i];
            const bool last = i == parts.size() - 1;
            if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) {
                if (last)
                    return false;
                if (!part.isEmpty())
                    dir += part + folderSeparator();
                continue;
            }
            const QString onDisk = find(dir, part);
            if (onDisk.isEmpty())
                return false;
            if (last)
                return true;
            dir += onDisk + folderSeparator();
        }
        return false;
    }

private:
    struct Listing {
        QFileInfoList entries;
        QSet<QString> names;
        QHash<QString, QString> byFoldedName; // first entry of each spelling
    };

    const Listing& listing(const QString& folder)
    {
        const auto known = m_listings.find(folder);
        if (known != m_listings.end())
            return known->second;
        Listing l;
        if (!folder.isEmpty())
            l.entries = QDir(folder).entryInfoList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& fi : std::as_const(l.entries)) {
            const QString name = fi.fileName();
            l.names.insert(name);
            const QString folded = name.toCaseFolded();
            if (!l.byFoldedName.contains(folded))
                l.byFoldedName.insert(folded, name);
        }
        return m_listings.emplace(folder, std::move(l)).first->second;
    }

    // The name as on disk: the exact one when present, else one equal to it
    // without regard to case; empty when there is none.
    QString find(const QString& folder, const QString& name)
    {
        const Listing& l = listing(folder);
        if (l.names.contains(name))
            return name;
        return l.byFoldedName.value(name.toCaseFolded());
    }

    std::map<QString, Listing> m_listings;
};

QString shownFolder(const ConfigDocument& doc, const QString& tempFolder)
{
    if (!doc.newgrfFolder.isEmpty() && QFileInfo(doc.newgrfFolder).isDir())
        return doc.newgrfFolder;
    return tempFolder;
}

// What a "*.grf" file list shows: visible files only, in the listing's order.
QStringList grfFilesOf(const QFileInfoList& entries)
{
    QStringList files;
    for (const QFileInfo& fi : entries)
        if (fi.isFile() && !fi.isHidden() && fi.fileName().endsWith(QLatin1String(".grf"), Qt::CaseInsensitive))
            files << fi.fileName();
    return files;
}

// The list file whatever its letter case on disk; the game folder + list name
// when there is none.
QString listFilePath(const ConfigDocument& doc)
{
    return findNoCase(doc.gameFolder, doc.grfListName);
}

QStringList linesOf(const QByteArray& bytes)
{
    QString text = QString::fromLocal8Bit(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text.split(u'\n');
}

void readListFile(
    const ConfigDocument& doc, ErrorTrap& err, const QString& path, FolderIndex& index, std::vector<GrfEntry>& list)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err.raise(ErrPathAccess, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        return;
    }
    for (const QString& raw : linesOf(file.readAll())) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        QString entry = line.toLower();
        entry.remove(ActivePrefix);
        entry.remove(DisabledMark);
        const qsizetype blank = entry.indexOf(u' ');
        const QString filePart = blank < 0 ? entry : entry.left(blank);
        // The patch would fail on a file that is gone, so such lines (and
        // comment lines, which name none) are dropped.
        if (!index.exists(doc.newgrfFolder, filePart))
            continue;
        list.push_back({entry.toUpper(), !line.startsWith(u'#')});
    }
}

// An entry counts as listing a file when it starts with the file's name, so
// that an entry with parameters still covers its file.
void appendUnlisted(std::vector<GrfEntry>& list, const QStringList& files)
{
    for (const QString& file : files) {
        const QString upper = file.toUpper();
        const bool listed
            = std::any_of(list.begin(), list.end(), [&](const GrfEntry& e) { return e.text.startsWith(upper); });
        if (!listed)
            list.push_back({upper, false});
    }
}

bool fail(ErrorTrap& err, int number, const QString& description)
{
    err.raise(number, description);
    return false;
}

} // namespace

QStringList grfFolderFiles(const ConfigDocument& doc, const QString& tempFolder)
{
    return grfFilesOf(FolderIndex().entries(shownFolder(doc, tempFolder)));
}

void readGrfList(ConfigDocument& doc, const QString& tempFolder, ErrorTrap& err)
{
    FolderIndex index;
    std::vector<GrfEntry> list;
    bool haveListFile = false;
    if (doc.patchBuild != PatchBuild::Undetermined && !doc.grfListName.isEmpty()) {
        const QString path = listFilePath(doc);
        if (QFileInfo(path).isFile()) {
            haveListFile = true;
            readListFile(doc, err, path, index, list);
        }
    }
    const QStringList files = grfFilesOf(index.entries(shownFolder(doc, tempFolder)));
    if (!haveListFile || list.size() < static_cast<size_t>(files.size()))
        appendUnlisted(list, files);
    doc.grfList.setEntries(std::move(list));
}

bool writeGrfList(const ConfigDocument& doc, ErrorTrap& err)
{
    const QString& name = doc.grfListName;
    if (name.isEmpty() || name.endsWith(u'/') || name.endsWith(folderSeparator()))
        return fail(err, ErrBadFileName, QStringLiteral("Bad GRF list file name \"%1\"").arg(name));
    const QString path = listFilePath(doc);

    if (doc.grfList.count() == 0) {
        QFile file(path);
        if (file.exists() && !file.remove())
            return fail(err, ErrPathAccess, QStringLiteral("Cannot delete %1: %2").arg(path, file.errorString()));
        return true;
    }

    QByteArray bytes;
    for (const GrfEntry& e : doc.grfList.entries()) {
        bytes += (e.active ? ActivePrefix : InactivePrefix).latin1();
        bytes += e.text.toLocal8Bit();
        bytes += "\r\n";
    }
    QString error;
    if (!replaceFileWhole(path, bytes, &error))
        return fail(err, ErrPathAccess, QStringLiteral("Cannot write %1: %2").arg(path, error));
    return true;
}

} // namespace veriz

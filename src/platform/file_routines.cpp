#include "file_routines.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace veriz {

void waitMs(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(10, qMax<qint64>(0, deadline.remainingTime()))));
    }
}

void deleteFileIfExists(const QString& path, bool wait)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QFile::remove(path);
    if (!wait)
        return;
    QDeadlineTimer deadline(3000);
    while (QFileInfo::exists(path) && !deadline.hasExpired())
        waitMs(100);
}

qint64 fileSizeOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.size();
}

namespace {

// A save writes "<file><SaveInProgress>XXXXXX" beside the file and renames it
// over the file; a save cut short (the program killed) leaves it behind,
// and the next save of that file removes it.
constexpr QLatin1String SaveInProgress{".veriz-save-"};

void removeStaleSaves(const QFileInfo& target)
{
    QDir folder = target.absoluteDir();
    const QStringList stale = folder.entryList(
        {target.fileName() + SaveInProgress + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : stale)
        folder.remove(name);
}

// The new file is made by whoever runs the program: it gets the old one's
// permission bits (a new file gets what the system gives new files) and
// owner, so a user who runs the program as root still owns their file.
// Where the system does not allow the owner, the file is the writer's.
void takeOver(QTemporaryFile& replacement, const QFileInfo& old)
{
#ifdef Q_OS_UNIX
    if (!old.exists()) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        const int changed = ::fchmod(replacement.handle(), 0666 & ~mask);
        Q_UNUSED(changed);
        return;
    }
    if (old.ownerId() != ::geteuid() || old.groupId() != ::getegid()) {
        const int changed = ::fchown(replacement.handle(), old.ownerId(), old.groupId());
        Q_UNUSED(changed);
    }
#endif
    if (old.exists())
        replacement.setPermissions(old.permissions());
}

// Renames `from` over `to` in one step: `to` is the old file or the new
// one, never missing.
bool renameOver(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    return ::MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
               reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        != 0;
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

} // namespace

namespace {

// Makes the new content of `path` in a temporary file beside it with `fill`
// and renames that over the old file once it is complete and on the disk.
template <typename Fill>
bool replaceFileBy(const QString& path, QString* error, Fill fill)
{
    const QFileInfo existing(path);
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (existing.exists() && (!existing.isWritable() || !(existing.permissions() & anyWrite))) {
        if (error)
            *error = QStringLiteral("%1 is read only").arg(path);
        return false;
    }
    removeStaleSaves(existing);
    // Removed when it goes out of scope unless it became the file.
    QTemporaryFile replacement(path + SaveInProgress + QStringLiteral("XXXXXX"));
    const auto fail = [&replacement, error](const QString& why) {
        if (error)
            *error = why.isEmpty() ? replacement.errorString() : why;
        return false;
    };
    if (!replacement.open())
        return fail(QString());
    QString fillError;
    // The flush tells a write the system cut short (disk full, size limit).
    if (!fill(replacement, fillError) || !replacement.flush())
        return fail(fillError);
#ifdef Q_OS_UNIX
    // On the disk before it takes the old file's place.
    if (::fsync(replacement.handle()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
#endif
    takeOver(replacement, existing);
    replacement.close();
    if (!renameOver(replacement.fileName(), path))
        return fail(QStringLiteral("cannot replace %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    replacement.setAutoRemove(false);
    return true;
}

} // namespace

bool replaceFileWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    return replaceFileBy(path, error, [&bytes](QFile& out, QString&) { return out.write(bytes) == bytes.size(); });
}

bool copyFileOver(const QString& source, const QString& path, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(source, in.errorString());
        return false;
    }
    return replaceFileBy(path, error, [&in](QFile& out, QString& why) {
        // In pieces: a graphics file may be large.
        QByteArray chunk;
        while (!(chunk = in.read(1 << 20)).isEmpty())
            if (out.write(chunk) != chunk.size())
                return false;
        if (in.error() != QFileDevice::NoError) {
            why = QStringLiteral("cannot read %1: %2").arg(in.fileName(), in.errorString());
            return false;
        }
        return true;
    });
}

QString shortPathOf(const QString& path)
{
    return path;
}

QChar folderSeparator()
{
    return QDir::separator();
}

QString fileNameOf(const QString& path)
{
    const qsizetype i = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(folderSeparator()));
    return i < 0 ? QString() : path.mid(i + 1);
}

QString folderOf(const QString& path)
{
    const qsizetype i = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(folderSeparator()));
    return i < 0 ? QString() : path.left(i + 1);
}

QString withTrailingSeparator(const QString& folder)
{
    if (folder.endsWith(u'/') || folder.endsWith(folderSeparator()))
        return folder;
    return folder + folderSeparator();
}

QString findNoCase(const QString& folder, const QString& name)
{
    const QString exact = folder + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    return exact;
}

bool existsNoCase(const QString& folder, const QString& name)
{
    return QFileInfo::exists(findNoCase(folder, name));
}

} // namespace veriz

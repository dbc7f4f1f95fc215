#include "file_routines.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#ifdef Q_OS_UNIX
#include <unistd.h>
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

// The new file is made by whoever runs the program; a user who runs it as
// root must still own their file afterwards. (The permission bits are kept
// by QSaveFile.) Where the system does not allow it, the file is the
// writer's, as any new file would be.
void keepOwner(QSaveFile& replacement, const QFileInfo& old)
{
#ifdef Q_OS_UNIX
    if (old.ownerId() != ::geteuid() || old.groupId() != ::getegid()) [[maybe_unused]]
        const int ignored = ::fchown(replacement.handle(), old.ownerId(), old.groupId());
#else
    Q_UNUSED(replacement);
    Q_UNUSED(old);
#endif
}

} // namespace

bool replaceFileWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo existing(path);
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (existing.exists() && (!existing.isWritable() || !(existing.permissions() & anyWrite))) {
        if (error)
            *error = QStringLiteral("%1 is read only").arg(path);
        return false;
    }
    // Unbuffered, because a buffered write that the system cuts short (disk
    // full, size limit) still commits the truncated file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    if (existing.exists())
        keepOwner(f, existing);
    // Left uncommitted, the temporary file is discarded.
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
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

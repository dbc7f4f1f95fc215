/*
 * Takes one status snapshot of a file for change detection, and reads the system clock in the same
 * nanosecond unit. A path that is empty, missing or not a regular file yields a default stamp with
 * exists false and size -1. On Unix, stat supplies nanosecond times plus device and inode;
 * elsewhere QFileInfo gives millisecond times and leaves the identity at zero.
 */
#include "file_stamp.h"

#include <chrono>

#ifdef Q_OS_UNIX
#include <QFile>
#include <sys/stat.h>
#else
#include <QDateTime>
#include <QFileInfo>
#endif

namespace veriz {

qint64 nowNanoseconds()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

#ifdef Q_OS_UNIX

FileStamp fileStampOf(const QString& path)
{
    constexpr qint64 NsPerSecond = 1000000000;
    FileStamp s;
    struct stat st { };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.exists = true;
    s.size = static_cast<qint64>(st.st_size);
#ifdef Q_OS_DARWIN
    // Darwin names the timespec fields st_mtimespec and st_ctimespec.
    s.modified = st.st_mtimespec.tv_sec * NsPerSecond + st.st_mtimespec.tv_nsec;
    s.changed = st.st_ctimespec.tv_sec * NsPerSecond + st.st_ctimespec.tv_nsec;
#else
    s.modified = st.st_mtim.tv_sec * NsPerSecond + st.st_mtim.tv_nsec;
    s.changed = st.st_ctim.tv_sec * NsPerSecond + st.st_ctim.tv_nsec;
#endif
    s.device = static_cast<quint64>(st.st_dev);
    s.inode = static_cast<quint64>(st.st_ino);
    return s;
}

#else

FileStamp fileStampOf(const QString& path)
{
    constexpr qint64 NsPerMs = 1000000;
    FileStamp s;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return s;
    s.exists = true;
    s.size = info.size();
    s.modified = info.lastModified().toMSecsSinceEpoch() * NsPerMs;
    s.changed = info.birthTime().toMSecsSinceEpoch() * NsPerMs;
    return s;
}

#endif

} // namespace veriz

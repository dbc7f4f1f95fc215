#pragma once

#include <QString>
#include <QtGlobal>

namespace veriz {

// What one status call tells about a file, enough to notice that it changed:
// a rewrite changes its size or times, a replacement also its identity.
struct FileStamp {
    bool exists = false; // a regular file
    qint64 size = -1;
    qint64 modified = 0; // nanoseconds since the epoch
    qint64 changed = 0; // status change (creation where there is none), ns since the epoch
    quint64 device = 0;
    quint64 inode = 0; // 0 where the system has none

    bool operator==(const FileStamp&) const = default;
};

FileStamp fileStampOf(const QString& path);

// The system clock in the stamps' unit.
qint64 nowNanoseconds();

} // namespace veriz

#pragma once

#include <QString>
#include <chrono>

namespace veriz {

// Deletes `path` when it exists; with `wait` it then polls every 100 ms until
// the file is gone or 3 seconds have passed. A missing file is not an error.
void deleteFileIfExists(const QString& path, bool wait = false);

// Size of the file in bytes, -1 when it cannot be opened.
qint64 fileSizeOf(const QString& path);

// Waits that long while the event loop keeps running.
void waitMs(int milliseconds);

// Systems without short names give the path unchanged.
QString shortPathOf(const QString& path);

// The part after the last folder separator; "" when the path has none.
QString fileNameOf(const QString& path);

// The folder part of a path, up to and including its last separator.
QString folderOf(const QString& path);

// On a case-sensitive file system, the path of the entry `name` in `folder`
// whatever its letter case on disk (as Windows would find it): the exact name
// when it exists, else the first entry equal to it without regard to case,
// else folder + name unchanged.
QString findNoCase(const QString& folder, const QString& name);

// Whether an entry `name` exists in `folder` without regard to case.
bool existsNoCase(const QString& folder, const QString& name);

// Writes `bytes` as the whole new content of `path` through a temporary file
// in the same folder that replaces the old file only once it is complete, so
// a failed write leaves the old file whole. A file nobody may write (no
// write permission bit) is refused even for a privileged user. On failure
// `error` says why.
bool replaceFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Copies `source` over `path` the same way: the old file stays whole until
// the copy is complete.
bool copyFileOver(const QString& source, const QString& path, QString* error = nullptr);

// The separator that ends every folder value of the program.
QChar folderSeparator();

// `folder` with the separator appended when it does not end in one.
QString withTrailingSeparator(const QString& folder);

} // namespace veriz

#pragma once

#include <QString>
#include <QStringList>

namespace veriz {

// What an extraction did: the files it wrote (by the name they got in the
// folder) and the entries it left out (by their name in the archive).
struct UnzipResult {
    bool ok = false;
    QString error; // why it failed, when it failed
    QStringList written;
    QStringList skipped;
};

// Extracts every file of a ZIP archive flat into `targetFolder` (made when
// missing), overwriting files of the same name. An entry is named by the last
// part of its path ("a/b/c.txt" and "../c.txt" give "c.txt"), so nothing
// lands outside the folder; folders, links and entries whose name comes out
// empty, "." or ".." are skipped. Each file is written beside its final name
// and renamed to it once complete, so a failure never leaves half a file
// under an entry's name. Stops at the first entry that cannot be read or
// written, keeping the files written before it.
UnzipResult unzipArchive(const QString& archivePath, const QString& targetFolder);

} // namespace veriz

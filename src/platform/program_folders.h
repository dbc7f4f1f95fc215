#pragma once

#include <QString>

namespace veriz {

// The program's own folders, each ending with the folder separator, and the
// working files it keeps in its per-user working folder.
struct ProgramFolders {
    QString program;
    QString system; // what stands for the system components here: the program's folder
    QString temp; // per-user working folder, never a shared one

    QString patchUpdateFile() const { return temp + QStringLiteral("zrvpupd.tmp"); }
    QString nightlyUpdateFile() const { return temp + QStringLiteral("zrvpnupd.tmp"); }
    QString updateListFile() const { return temp + QStringLiteral("updates.tmp"); }
    QString selfUpdaterFile() const { return temp + QStringLiteral("updater1.exe"); }
};

} // namespace veriz

#pragma once

#include <QString>

namespace veriz {

// The switch definitions in use, set aside while a patch release is
// installed: the release brings its own, and if the installation fails the
// old ones come back.
class SwitchSetAside {
public:
    // Renames `switchFilePath` to its name + ".old" (replacing an older
    // ".old") and points `switchFilePath` there. The substitute definitions
    // in the working folder (`substitutePath`) stay where they are. A file
    // that cannot be renamed is removed, as the release replaces it anyway.
    void setAside(QString& switchFilePath, const QString& substitutePath);
    // Moves the set-aside file back under its name and points
    // `switchFilePath` at it again; nothing when none was set aside.
    void restore(QString& switchFilePath);

private:
    QString m_original; // the name it had; empty when nothing is set aside
};

} // namespace veriz

/*
 * Sets the switch definitions file aside under its name plus ".old" while a patch release is
 * installed, and brings it back if the installation fails. setAside records the original name in
 * m_original, so restore does anything only after a setAside that actually renamed the file.
 */
#include "switch_set_aside.h"

#include <QFile>

namespace veriz {

namespace {

QString oldNameOf(const QString& path)
{
    return path + QStringLiteral(".old");
}

} // namespace

void SwitchSetAside::setAside(QString& switchFilePath, const QString& substitutePath)
{
    m_original.clear();
    // Nothing is set aside for an empty path, a missing file, or a path that already is the
    // substitute definitions.
    if (switchFilePath.isEmpty() || !QFile::exists(switchFilePath) || switchFilePath == substitutePath)
        return;
    const QString old = oldNameOf(switchFilePath);
    // QFile::rename refuses an existing target, so an earlier ".old" is removed first.
    QFile::remove(old);
    if (!QFile::rename(switchFilePath, old)) {
        QFile::remove(switchFilePath);
        return;
    }
    m_original = switchFilePath;
    switchFilePath = old;
}

void SwitchSetAside::restore(QString& switchFilePath)
{
    if (m_original.isEmpty())
        return;
    const QString old = oldNameOf(m_original);
    if (QFile::exists(old)) {
        // Whatever the failed installation left under the name goes.
        QFile::remove(m_original);
        // The path points back only once the rename works; otherwise it keeps naming the ".old"
        // file.
        if (QFile::rename(old, m_original))
            switchFilePath = m_original;
    }
    m_original.clear();
}

} // namespace veriz

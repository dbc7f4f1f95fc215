/*
 * Names the running system for reports and saved files. On Windows the name comes from the version
 * numbers; elsewhere it is the system's own product name.
 */
#include "system_name.h"

#include <QOperatingSystemVersion>
#include <QSysInfo>

namespace veriz {

QString windowsVersionName()
{
#ifdef Q_OS_WIN
    const auto v = QOperatingSystemVersion::current();
    const int major = v.majorVersion();
    const int minor = v.minorVersion();
    // A negative major version means Qt could not tell the version, so the sentence itself stands
    // as the name.
    if (major < 0)
        return QStringLiteral("Unable to identify your version of Windows.");
    if (major == 5 && minor == 0)
        return QStringLiteral("Windows 2000");
    if (major == 5 && minor == 1)
        return QStringLiteral("Windows XP");
    if (major == 5 && minor == 2)
        return QStringLiteral("Windows Server 2003");
    if (major == 6 && minor == 0)
        return QStringLiteral("Windows Vista");
    if (major == 6 && minor == 1)
        return QStringLiteral("Windows 7");
    if (major == 6 && minor == 2)
        return QStringLiteral("Windows 8");
    // Any other version falls through to the generic name, e.g. major 10 gives "Windows NT".
    return QStringLiteral("Windows NT");
#else
    // An empty name tells the reader of a report nothing: give the system's own.
    return QSysInfo::prettyProductName();
#endif
}

bool isWindowsNT()
{
    // Answers true on every build, without looking at the system.
    return true;
}

} // namespace veriz

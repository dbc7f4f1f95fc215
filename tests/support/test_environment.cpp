/*
 * Picks the offscreen platform unless one is already set, and points the per-user folder variables
 * at subfolders of one temporary directory. The runtime folder gets owner-only permissions.
 */
#include "test_environment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace veriz::test {

void setUpTestEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives as long as the test program.
    static QTemporaryDir home;
    const QString root = home.path();
    for (const char* sub : {"runtime", "config", "cache", "data"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(
        root + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
}

} // namespace veriz::test

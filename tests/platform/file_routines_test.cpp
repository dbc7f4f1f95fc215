#include "platform/file_routines.h"

#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace veriz;

TEST(ReplaceFileWhole, TheReplacedFileKeepsItsPermissionBitsAndOwner)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zrvpatch.cfg"));
    test::writeAll(path, "old");
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    // Only a privileged user can give the file to someone else, as a user's
    // own file looks to a program run as root.
    bool foreignOwner = false;
#ifdef Q_OS_UNIX
    foreignOwner = ::geteuid() == 0 && ::chown(path.toLocal8Bit().constData(), 65534, 65534) == 0;
#endif

    ASSERT_TRUE(replaceFileWhole(path, "new"));
    EXPECT_EQ(test::readAll(path), QByteArray("new"));
    const QFileInfo replaced(path);
    // Owner, group and others; the "user" bits say what the one running the test may do.
    const auto bits = [](QFileDevice::Permissions p) { return p.toInt() & 0xF0FF; };
    EXPECT_EQ(bits(replaced.permissions()), bits(permissions));
    if (!foreignOwner)
        GTEST_SKIP() << "owner kept: needs a privileged user to test";
    EXPECT_EQ(replaced.ownerId(), 65534u);
    EXPECT_EQ(replaced.groupId(), 65534u);
}

TEST(ReplaceFileWhole, RemovesWhatSavesCutShortLeftAndNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zrvpatch.cfg"));
    test::writeAll(path, "old");
    // A save of this file killed before its rename, a user's own copy, and
    // another file's save in progress.
    for (const char* name : {"zrvpatch.cfg.veriz-save-AbC123", "zrvpatch.cfg.backup1", "newgrf.cfg.veriz-save-XyZ789"})
        test::writeAll(dir.filePath(QString::fromLatin1(name)), "x");

    ASSERT_TRUE(replaceFileWhole(path, "new"));
    EXPECT_EQ(test::readAll(path), QByteArray("new"));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left,
        (QStringList{QStringLiteral("newgrf.cfg.veriz-save-XyZ789"), QStringLiteral("zrvpatch.cfg"),
            QStringLiteral("zrvpatch.cfg.backup1")}));
}

#ifdef Q_OS_UNIX
TEST(ReplaceFileWhole, ANewFileGetsThePermissionsTheSystemGivesNewFiles)
{
    QTemporaryDir dir;
    const mode_t old = ::umask(022);
    const QString path = dir.filePath(QStringLiteral("fresh.cfg"));
    const bool written = replaceFileWhole(path, "new");
    ::umask(old);
    ASSERT_TRUE(written);
    const auto bits = [](QFileDevice::Permissions p) { return p.toInt() & 0xF0FF; };
    EXPECT_EQ(bits(QFileInfo(path).permissions()),
        bits(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
}
#endif

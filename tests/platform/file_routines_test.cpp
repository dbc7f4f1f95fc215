#include "platform/file_routines.h"

#include "support/test_files.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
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

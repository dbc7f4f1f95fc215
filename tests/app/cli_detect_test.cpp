#include "app/cli_detect.h"

#include "app/startup.h"
#include "config/settings_store.h"
#include "support/standin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;

namespace {

// The command works on the user's settings and working folder, which the
// test program keeps in folders of its own.
class CliDetect : public ::testing::Test {
protected:
    void SetUp() override
    {
        SettingsStore store;
        for (const char* key : {"PatchVersion", "PatchVersionSize", "ZRVPVERSIONID"})
            store.remove(QString::fromLatin1(key));
        QDir().mkpath(defaultTempFolder());
    }
    void TearDown() override { QFile::remove(substitute()); }

    static QString substitute() { return defaultTempFolder() + QStringLiteral("20rev1.xml"); }
    QString folder(const QString& name)
    {
        // The folder is created, and its path ends in a slash so file names can be appended
        // directly.
        QDir().mkpath(dir.filePath(name));
        return dir.filePath(name) + u'/';
    }
    int detect(const QStringList& args)
    {
        out.clear();
        err.clear();
        QTextStream o(&out), e(&err);
        return runDetectCommand(args, o, e);
    }

    QTemporaryDir dir;
    StandinLog log{dir.filePath(QStringLiteral("standin.log"))};
    QString out, err;
};

TEST_F(CliDetect, ReportsTheBuildReleaseAndDefinitionsOfAGameFolder)
{
    const QString game = folder(QStringLiteral("game"));
    touch(game + QStringLiteral("RuroZED.exe"));
    const QString exe = installStandin(game, QStringLiteral("zrvpatchw.exe"), 331401);

    EXPECT_EQ(detect({game}), 0) << err.toStdString();

    // PatchVersionId is printed in decimal and hexadecimal: 0x0E2007B6 = 236980150.
    const QStringList expected{QStringLiteral("Game folder: ") + game, QStringLiteral("Build: 1 (Windows ZRVPatch)"),
        QStringLiteral("PatchExe: ") + exe, QStringLiteral("PatchVersionText: ZRVPatch 2.6 beta 3 (r1974)"),
        QStringLiteral("PatchVersionId: 236980150 (0E2007B6)"),
        QStringLiteral("Definitions: ") + game + QStringLiteral("switches.xml")};
    EXPECT_EQ(out.toStdString(), QString(expected.join(u'\n') + u'\n').toStdString());
    EXPECT_EQ(log.argumentsOfStarts(), QStringList{QStringLiteral("-!S-")});
}

TEST_F(CliDetect, KeepsTheVersionInTheUsersCacheUnlessForced)
{
    const QString game = folder(QStringLiteral("game"));
    touch(game + QStringLiteral("zarvel.exe"));
    installStandin(game, QStringLiteral("zrvpatch.exe"), 200001);
    QFile::copy(patchFixture(QStringLiteral("old_switches.xml")), substitute());

    EXPECT_EQ(detect({game}), 0) << err.toStdString();
    // The second run is answered from the cache, so the start list still holds one entry.
    EXPECT_EQ(detect({game}), 0);
    EXPECT_EQ(log.argumentsOfStarts(), QStringList{QStringLiteral("-!S")});
    EXPECT_EQ(detect({game, QStringLiteral("--force")}), 0);
    EXPECT_EQ(log.argumentsOfStarts(), (QStringList{QStringLiteral("-!S"), QStringLiteral("-!S")}));

    EXPECT_TRUE(out.contains(QStringLiteral("Build: 2 (DOS ZRVPatch)\n")));
    EXPECT_TRUE(out.contains(QStringLiteral("PatchVersionText: ZRVPatch 2.6 r1234\n")));
    // With substitute definitions in the working folder, that file is reported instead of one in
    // the game folder.
    EXPECT_TRUE(out.contains(QStringLiteral("Definitions: ") + substitute() + u'\n'));
}

TEST_F(CliDetect, FolderWithoutGameOrPatchIsToldOnStandardError)
{
    const QString game = folder(QStringLiteral("empty"));

    // Exit 1 means detection ran and found nothing, unlike 2 for bad arguments.
    EXPECT_EQ(detect({game}), 1);

    EXPECT_TRUE(err.contains(QStringLiteral("Zarvella not found"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Failed to download XML info file."))) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Build: 0 (undetermined)\n")));
    EXPECT_TRUE(out.contains(QStringLiteral("PatchExe: ---\n")));
    EXPECT_TRUE(out.contains(QStringLiteral("PatchVersionText: none\n")));
    EXPECT_TRUE(out.contains(QStringLiteral("Definitions: (none)\n")));
}

TEST_F(CliDetect, RefusesWrongArguments)
{
    const QString game = folder(QStringLiteral("game"));
    // No arguments, two folders, an unknown option, and a folder that does not exist are each
    // refused with 2 and print only to standard error.
    for (const QStringList& args : {QStringList{}, QStringList{game, game}, QStringList{QStringLiteral("--fast"), game},
             QStringList{dir.filePath(QStringLiteral("no-such-folder"))}}) {
        EXPECT_EQ(detect(args), 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(out.isEmpty());
        EXPECT_FALSE(err.isEmpty());
    }
    EXPECT_TRUE(log.starts().empty());
}

} // namespace

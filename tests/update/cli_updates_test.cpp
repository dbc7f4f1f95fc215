/*
 * Runs the check-updates command against a local file server that serves a versions list, a
 * nightly page with a base link, and a release date, then checks the command's tab-separated
 * output and exit codes. The command records what it reports in the settings store, so a second
 * run finds nothing new.
 */
#include "app/cli_updates.h"

#include "config/settings_store.h"
#include "support/standin.h"
#include "test_servers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace veriz;

TEST(CliCheckUpdates, PrintsEachReleaseWithWhetherItIsNewAndItsArchive)
{
    // What an earlier test was told is no news to this one.
    for (SettingKey key : {SettingKey::LatestStable, SettingKey::LatestAlpha, SettingKey::LatestNightly})
        SettingsStore().remove(settingName(key));
    test::FileServer server;
    server.serve(QStringLiteral("_versions.txt"),
        "[ZRVP Stable]\nversion=ZRVPatch 2.5.1\ndate=1 March 2026\nwinfilename=zrvp251w.zip\n"
        "dosfilename=zrvp251d.zip\n[ZRVP Alpha-Beta]\nversion=2.6 beta 4\ndate=12 December 2026\n"
        "winfilename=zrvp26b4w.zip\ndosfilename=zrvp26b4d.zip\n");
    server.serve(
        QStringLiteral("nightly/latest/"), "<base href=\"" + server.url(QStringLiteral("b/r9/")).toEncoded() + "\">");
    server.serve(QStringLiteral("b/r9/released.txt"), "13 December 2026");
    // With 2.6 beta 3 stored as the latest alpha, the served 2.6 beta 4 is expected to be reported
    // as new.
    SettingsStore().save(SettingKey::LatestAlpha, QStringLiteral("2.6 beta 3"));
    QTemporaryDir game;
    // The game folder holds only zrvpatch.exe, and the nightly line is expected to name the
    // -dos.zip archive.
    test::touch(game.filePath(QStringLiteral("zrvpatch.exe")));

    QString out, err;
    QTextStream o(&out), e(&err);
    const QStringList args = {game.path(), QStringLiteral("--site"), server.url(QString()).toString(),
        QStringLiteral("--nightly-site"), server.url(QStringLiteral("nightly")).toString()};
    ASSERT_EQ(runCheckUpdatesCommand(args, o, e), 0) << err.toStdString();
    const QStringList lines = out.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 3) << out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("stable\tZRVPatch 2.5.1\t1 March 2026\tseen\t")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("beta\t2.6 beta 4\t12 December 2026\tnew\t")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("nightly\tr9\t13 December 2026\tseen\t")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("-dos.zip"))) << "the game has the DOS build";

    // Told once: the next check finds nothing new.
    out.clear();
    ASSERT_EQ(runCheckUpdatesCommand(args, o, e), 0);
    EXPECT_FALSE(out.contains(QStringLiteral("\tnew\t")));

    // Exit code 2 is expected both with no arguments and with --site missing its value.
    EXPECT_EQ(runCheckUpdatesCommand({}, o, e), 2);
    EXPECT_EQ(runCheckUpdatesCommand({game.path(), QStringLiteral("--site")}, o, e), 2);
}

/*
 * Drives UpdateInstallation end to end against a FileServer on loopback. The fixture builds a game
 * folder with old switch definitions, a working folder holding a versions file that names the
 * stable archives and a graphics update, and settings that point the download hosts at the server.
 * Each test serves archives made by zipOf and runs one installation through run, which starts it
 * and waits for the finished signal. It then checks files, settings, log lines and recorded
 * prompts. The last test calls the command-line install entry point with its own server.
 */
#include "app/cli_updates.h"
#include "config/config_document.h"
#include "config/settings_store.h"
#include "i18n/language.h"
#include "i18n/text_table.h"
#include "platform/file_routines.h"
#include "platform/program_folders.h"
#include "support/fake_prompts.h"
#include "support/test_files.h"
#include "test_servers.h"
#include "update/download_progress.h"
#include "update/update_installation.h"
#include "update/update_log.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <gtest/gtest.h>
#include <zip.h>

using namespace veriz;
using namespace veriz::test;

namespace {

using Entries = std::vector<std::pair<QByteArray, QByteArray>>; // name, content

// A ZIP archive of these entries, written by libzip.
QByteArray zipOf(const Entries& entries)
{
    // The archive is built in a throwaway folder and read back as bytes. An empty array comes back
    // when libzip cannot open or write it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made.zip"));
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return {};
    for (const auto& [name, content] : entries) {
        zip_source_t* source
            = zip_source_buffer(archive, content.constData(), static_cast<zip_uint64_t>(content.size()), 0);
        // An entry libzip refuses is dropped and its source freed; the other entries are still
        // written.
        if (zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0)
            zip_source_free(source);
    }
    if (zip_close(archive) != 0)
        return {};
    return readAll(path);
}

// The graphics entry is keyed by the stable release code 2606, the code the graphics test expects
// to be stored.
const QByteArray versionsFile = "[ZRVP Stable]\r\n"
                                "version=ZRVPatch 2.6 rev 3\r\n"
                                "winfilename=zrvpatch-2.6r3-win.zip\r\n"
                                "dosfilename=zrvpatch-2.6r3-dos.zip\r\n"
                                "code=2606\r\n"
                                "[GRFUpdate]\r\n"
                                "2606=newbridges.zip\r\n";

// A game folder with its switch definitions, a working folder holding the
// versions file, and the download site on a loopback server.
class UpdateInstallationTest : public ::testing::Test {
protected:
    UpdateInstallationTest()
    {
        loadLanguageTexts(lang, TextTable::builtIn());
        // NoProxy stops any system proxy setting from routing the loopback requests elsewhere.
        network.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        // Folder paths end in '/' because game() and work() append names to them directly.
        folders.temp = dir.filePath(QStringLiteral("work")) + u'/';
        QDir().mkpath(folders.temp);
        writeAll(folders.patchUpdateFile(), versionsFile);
        doc.gameFolder = dir.filePath(QStringLiteral("game")) + u'/';
        doc.patchBuild = PatchBuild::Windows;
        doc.switchFilePath = game(QStringLiteral("switches.xml"));
        writeAll(doc.switchFilePath, "the old definitions");
        // The site is the server root with its trailing slash chopped, since archive URLs are
        // built as the site, a slash and the file name.
        QString site = server.url(QString()).toString();
        site.chop(1);
        store.save(QStringLiteral("HostPatchDownloads"), site);
        releases.stableVersion = QStringLiteral("ZRVPatch 2.6 rev 3");
        releases.nightlyVersion = QStringLiteral("2.6-r2233");
        // The nightly folder keeps its slash, so nightly archive names append straight onto the
        // server root.
        releases.nightlyFolderUrl = server.url(QString()).toString();
    }

    // Runs one installation to its end; false when it did not end.
    bool install(UpdateProduct product)
    {
        return run([&] { return installation.start(product, releases); });
    }
    bool restoreVersion(const QUrl& archiveUrl)
    {
        return run([&] { return installation.startVersionRestore(archiveUrl); });
    }
    template <typename Start>
    bool run(const Start& start)
    {
        // The spies exist before start, so a signal emitted during start is still counted.
        QSignalSpy finished(&installation, &UpdateInstallation::finished);
        QSignalSpy installedSpy(&installation, &UpdateInstallation::installed);
        // A start that returns false, or no finished signal within 20 seconds, counts as not
        // ended. succeeded and installedCount then keep their earlier values.
        if (!start() || !finished.wait(20000))
            return false;
        // The first argument of finished is the success flag; installed is only counted.
        succeeded = finished.at(0).at(0).toBool();
        installedCount = static_cast<int>(installedSpy.size());
        return true;
    }

    QString game(const QString& name) const { return doc.gameFolder + name; }
    QString work(const QString& name) const { return folders.temp + name; }
    QString text(Text id) const { return lang.uiText(id); }
    // Counts exact matches of the translated text, so a line with a substituted file name has to
    // be checked with contains instead.
    qsizetype logCount(Text id) const { return log.lines().count(text(id)); }

    QTemporaryDir dir;
    FileServer server;
    LanguageState lang;
    UpdateLog log;
    QNetworkAccessManager network;
    SettingsStore store{dir.filePath(QStringLiteral("settings.ini"))};
    FakePrompts prompts;
    ConfigDocument doc;
    ProgramFolders folders;
    ReleaseInfo releases;
    // Declared after everything it takes by reference, so those members are built first.
    UpdateInstallation installation{{network, lang, log, store, prompts, doc, folders}};
    bool succeeded = false;
    int installedCount = 0;
};

TEST_F(UpdateInstallationTest, StableReleaseInstalledTwiceIsDownloadedOnce)
{
    server.serve(QStringLiteral("zrvpatch-2.6r3-win.zip"),
        zipOf({{"zrvpatch.exe", "patch 2.6 r3"}, {"switches.xml", "<new/>"}}));

    ASSERT_TRUE(install(UpdateProduct::Stable));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(installedCount, 1);
    EXPECT_EQ(readAll(game(QStringLiteral("zrvpatch.exe"))), "patch 2.6 r3");
    // The archive stays in the working folder under its stable stem, and that lets the second
    // install skip the download.
    EXPECT_TRUE(QFileInfo::exists(work(QStringLiteral("26r3.zip"))));
    // The release brings its own switches.xml, and the old definitions are kept beside it with a
    // .old suffix.
    EXPECT_EQ(readAll(game(QStringLiteral("switches.xml.old"))), "the old definitions");
    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(prompts.records[0].message.text, text(Text::ReleaseInstalled) + QStringLiteral("\r\n") + doc.gameFolder);
    EXPECT_EQ(logCount(Text::ConnectingToServer), 1);

    // What the server has now would fail the installation if it were fetched.
    server.serve(QStringLiteral("zrvpatch-2.6r3-win.zip"), "not an archive");
    // Changing the installed file shows that the second install really extracted again, from the
    // kept archive.
    writeAll(game(QStringLiteral("zrvpatch.exe")), "changed since");
    ASSERT_TRUE(install(UpdateProduct::Stable));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(readAll(game(QStringLiteral("zrvpatch.exe"))), "patch 2.6 r3");
    // Still one connection logged in total.
    EXPECT_EQ(logCount(Text::ConnectingToServer), 1);
}

TEST_F(UpdateInstallationTest, StableInstallWithNewGraphicsStoresTheReleaseCode)
{
    server.serve(QStringLiteral("zrvpatch-2.6r3-win.zip"), zipOf({{"zrvpatch.exe", "patch"}}));
    ASSERT_TRUE(install(UpdateProduct::Stable));
    EXPECT_TRUE(succeeded);
    // The stable release code from the versions file is stored, and the unavailable graphics
    // updater is logged once.
    EXPECT_EQ(store.get(SettingKey::GrfCode).toStdString(), "2606");
    EXPECT_EQ(logCount(Text::GrfUpdaterNotAvailable), 1);
}

TEST_F(UpdateInstallationTest, NightlyOnDosInstallFetchesTheDosArchive)
{
    // The build set in the document, not what the server offers, decides which nightly archive is
    // fetched.
    doc.patchBuild = PatchBuild::Dos;
    server.serve(QStringLiteral("ZRVPatch-nightly-2.6-r2233-win32.zip"), zipOf({{"zrvpatchw.exe", "windows"}}));
    server.serve(QStringLiteral("ZRVPatch-nightly-2.6-r2233-dos.zip"), zipOf({{"zrvpatch.exe", "dos"}}));

    ASSERT_TRUE(install(UpdateProduct::Nightly));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(readAll(game(QStringLiteral("zrvpatch.exe"))), "dos");
    EXPECT_FALSE(QFileInfo::exists(game(QStringLiteral("zrvpatchw.exe"))));
    EXPECT_TRUE(QFileInfo::exists(work(QStringLiteral("2.6-r2233-dos.zip"))));
    EXPECT_EQ(store.get(SettingKey::GrfCode).toStdString(), "");
}

TEST_F(UpdateInstallationTest, EntriesLandFlatInTheGameFolder)
{
    server.serve(QStringLiteral("ZRVPatch-nightly-2.6-r2233-win32.zip"),
        zipOf({{"release/bin/zrvpatchw.exe", "patch"}, {"../evil", "outside"}, {"docs/", ""}}));

    ASSERT_TRUE(install(UpdateProduct::Nightly));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(readAll(game(QStringLiteral("zrvpatchw.exe"))), "patch");
    EXPECT_EQ(readAll(game(QStringLiteral("evil"))), "outside");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("evil"))));
    EXPECT_FALSE(QFileInfo::exists(game(QStringLiteral("release"))));
    EXPECT_TRUE(
        log.lines().contains(text(Text::EntryNotExtracted).replace(QStringLiteral("%FN"), QStringLiteral("docs/"))));
}

TEST_F(UpdateInstallationTest, CorruptArchiveOffersDeletionAndRestoresTheDefinitions)
{
    struct Case {
        Prompts::Answer answer;
        bool archiveKept;
    };
    // Answering Yes to the prompt deletes the bad archive, and No keeps it. Either way the
    // definitions stay as they were.
    for (const Case& c : {Case{Prompts::Answer::Yes, false}, Case{Prompts::Answer::No, true}}) {
        SCOPED_TRACE(c.archiveKept);
        server.serve(QStringLiteral("zrvpatch-2.6r3-win.zip"), "PK but not really an archive");
        // Removes the archive kept by the previous round, so this round downloads again.
        QFile::remove(work(QStringLiteral("26r3.zip")));
        prompts.records.clear();
        prompts.answers = {c.answer};

        ASSERT_TRUE(install(UpdateProduct::Stable));
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(installedCount, 0);
        EXPECT_EQ(QFileInfo::exists(work(QStringLiteral("26r3.zip"))), c.archiveKept);
        ASSERT_EQ(prompts.records.size(), 1u);
        EXPECT_EQ(prompts.records[0].message.text,
            text(Text::DecompressFailed).replace(QStringLiteral("%FN"), work(QStringLiteral("26r3.zip"))));
        EXPECT_EQ(prompts.records[0].message.buttons, Prompts::Buttons::YesNo);
        EXPECT_EQ(doc.switchFilePath, game(QStringLiteral("switches.xml")));
        EXPECT_EQ(readAll(doc.switchFilePath), "the old definitions");
        EXPECT_FALSE(QFileInfo::exists(game(QStringLiteral("switches.xml.old"))));
    }
    // One failure line for each round.
    EXPECT_EQ(logCount(Text::InstallFailed), 2);
}

TEST_F(UpdateInstallationTest, MissingArchiveFailsAndRestoresTheDefinitions)
{
    // Nothing is served, so the download ends with 404.
    ASSERT_TRUE(install(UpdateProduct::Stable));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(installedCount, 0);
    EXPECT_TRUE(log.lines().contains(httpErrorText(404, lang)));
    EXPECT_EQ(logCount(Text::InstallFailed), 1);
    EXPECT_TRUE(prompts.records.empty());
    EXPECT_FALSE(QFileInfo::exists(work(QStringLiteral("26r3.zip"))));
    // Neither the archive nor its .part name is left behind.
    EXPECT_FALSE(QFileInfo::exists(work(QStringLiteral("26r3.zip.part"))));
    EXPECT_EQ(doc.switchFilePath, game(QStringLiteral("switches.xml")));
    EXPECT_EQ(readAll(doc.switchFilePath), "the old definitions");
}

TEST_F(UpdateInstallationTest, VersionRestoreRemovesTheOtherBuildsPatch)
{
    // A DOS patch sits in the game folder, while the restored archive brings the Windows one.
    writeAll(game(QStringLiteral("zrvpatch.exe")), "a newer DOS patch");
    server.serve(QStringLiteral("zrvpatch-2.5.zip"), zipOf({{"zrvpatchw.exe", "patch 2.5"}}));

    ASSERT_TRUE(restoreVersion(server.url(QStringLiteral("zrvpatch-2.5.zip"))));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(installedCount, 1);
    EXPECT_EQ(readAll(game(QStringLiteral("zrvpatchw.exe"))), "patch 2.5");
    EXPECT_FALSE(QFileInfo::exists(game(QStringLiteral("zrvpatch.exe"))));
    EXPECT_TRUE(log.lines().contains(
        text(Text::RemovingFile).replace(QStringLiteral("%FN"), game(QStringLiteral("zrvpatch.exe")))));
    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(prompts.records[0].message.text, text(Text::VersionRestoreInstalled));
    // A version restore stores no graphics code.
    EXPECT_EQ(store.get(SettingKey::GrfCode).toStdString(), "");
}

TEST_F(UpdateInstallationTest, SubstituteDefinitionsBecomeTheDefinitionsInUse)
{
    QString site = server.url(QString()).toString();
    site.chop(1);
    store.save(QStringLiteral("HostProgramSite"), site);
    // Served under a folder path, so FileServer adds a route of its own for it; the URL starts
    // from HostProgramSite.
    server.serve(QStringLiteral("zrv/files/20rev1.zip"), zipOf({{"20rev1.xml", "<switches>\n</switches>"}}));

    ASSERT_TRUE(install(UpdateProduct::SubstituteDefinitions));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(installedCount, 0);
    EXPECT_EQ(doc.switchFilePath, work(QStringLiteral("20rev1.xml")));
    // Line ends are rewritten to CRLF, and a final one is added.
    EXPECT_EQ(readAll(doc.switchFilePath), "<switches>\r\n</switches>\r\n");
    // The downloaded zip is gone once the XML is extracted.
    EXPECT_FALSE(QFileInfo::exists(work(QStringLiteral("20rev1.zip"))));
    EXPECT_EQ(readAll(game(QStringLiteral("switches.xml"))), "the old definitions");
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(UpdateInstallationTest, SubstituteDefinitionsMissingOnTheServerLeaveTheDefinitionsAlone)
{
    QString site = server.url(QString()).toString();
    site.chop(1);
    store.save(QStringLiteral("HostProgramSite"), site);

    ASSERT_TRUE(install(UpdateProduct::SubstituteDefinitions));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(doc.switchFilePath, game(QStringLiteral("switches.xml")));
    // The missing download logs one retry message.
    EXPECT_EQ(logCount(Text::DownloadFailedRetry), 1);
}

#ifdef Q_OS_UNIX
TEST_F(UpdateInstallationTest, TextToolRunsInTheGameFolderWhenTheReleaseBringsItsData)
{
    const QString tool = game(QStringLiteral("mkpttxt.exe"));
    // A shell script under the tool's name writes a relative file, so that file's presence shows
    // both that the tool ran and that it ran in the game folder.
    writeAll(tool, "#!/bin/sh\necho ran > mkpttxt.ran\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    server.serve(QStringLiteral("zrvpatch-2.6r3-win.zip"), zipOf({{"zrvpttxt.dat", "texts"}}));

    ASSERT_TRUE(install(UpdateProduct::Stable));
    EXPECT_TRUE(succeeded);
    // The tool runs on its own; a bounded look for what it leaves behind.
    const QString ran = game(QStringLiteral("mkpttxt.ran"));
    // Up to 500 waits of 20 ms, about ten seconds in all.
    for (int i = 0; i < 500 && fileSizeOf(ran) <= 0; ++i)
        QThread::msleep(20);
    EXPECT_EQ(readAll(ran), "ran\n");
}
#endif

} // namespace

TEST(CliInstall, InstallsTheChosenReleaseIntoTheGameFolder)
{
    // What an earlier test was told is no news to this one.
    for (SettingKey key : {SettingKey::LatestStable, SettingKey::LatestAlpha, SettingKey::LatestNightly})
        SettingsStore().remove(settingName(key));
    FileServer server;
    // The versions file is served as _versions.txt at the root that --site names.
    server.serve(QStringLiteral("_versions.txt"), versionsFile);
    server.serve(QStringLiteral("zrvpatch-2.6r3-dos.zip"), zipOf({{"zrvpatch.exe", "the new patch"}}));
    QTemporaryDir game;
    writeAll(game.filePath(QStringLiteral("zrvpatch.exe")), "the old patch");
    QString out, err;
    QTextStream o(&out), e(&err);
    // --nightly-site points at a name the server does not serve, so no nightly build is found.
    const QStringList args
        = {game.path(), QStringLiteral("stable"), QStringLiteral("--site"), server.url(QString()).toString(),
            QStringLiteral("--nightly-site"), server.url(QStringLiteral("none")).toString()};
    // Exit code 0 means installed; on failure, the error stream is printed.
    ASSERT_EQ(runInstallCommand(args, o, e), 0) << err.toStdString();
    EXPECT_EQ(readAll(game.filePath(QStringLiteral("zrvpatch.exe"))), QByteArray("the new patch"));
    EXPECT_TRUE(out.startsWith(QStringLiteral("Installed stable into "))) << out.toStdString();

    EXPECT_EQ(runInstallCommand(
                  {game.path(), QStringLiteral("nightly"), QStringLiteral("--site"), server.url(QString()).toString(),
                      QStringLiteral("--nightly-site"), server.url(QStringLiteral("none")).toString()},
                  o, e),
        1)
        << "no nightly build is on offer";
    // "newest" with no site options ends with exit code 2, distinct from the 1 for a build that is
    // not on offer.
    EXPECT_EQ(runInstallCommand({game.path(), QStringLiteral("newest")}, o, e), 2);
}

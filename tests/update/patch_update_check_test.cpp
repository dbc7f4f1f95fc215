/*
 * Runs PatchUpdateCheck against a local FileServer serving a versions file, a nightly index page
 * and a build's release date. The check shares its DownloadTask and log with the fixture. The
 * fixture points the two host settings at the server. Each test changes settings or served files,
 * then calls check(), which starts the check and waits for its finished signal. Results are read
 * from releases(), the settings store, the new switch names and files in the temp folder.
 */
#include "update/patch_update_check.h"

#include "config/settings_store.h"
#include "support/test_files.h"
#include "support/test_state.h"
#include "test_servers.h"
#include "update/download_task.h"
#include "update/update_log.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace veriz;

namespace {

// Holds stable and alpha-beta versions with dates, the newest switch set, a switch line under that
// set, a description, and GRF files to add and remove per version. The tests expect the line under
// [2.6b4] to give the switch name trams.
const QByteArray versions = "[ZRVP Stable]\n"
                            "version=ZRVPatch 2.5.1\n"
                            "date=1 March 2026\n"
                            "[ZRVP Alpha-Beta]\n"
                            "version=2.6 beta 4\n"
                            "date=12 December 2026\n"
                            "[Latest Versions Switches]\n"
                            "newest=2.6b4\n"
                            "[2.6b4]\n"
                            "trams Trams on every road\n"
                            "[Alpha/Beta Description]\n"
                            "Faster trains.\n"
                            "[GRFUpdate]\n"
                            "2.6b4=trams.zip\n"
                            "[GRFRemoval]\n"
                            "2.6b4=oldtrams.grf\n";

class PatchUpdateCheckTest : public ::testing::Test {
protected:
    PatchUpdateCheckTest()
    {
        t.store->save(QStringLiteral("HostPatchDownloads"), server.url(QString()).toString());
        t.store->save(QStringLiteral("HostPatchNightly"), server.url(QStringLiteral("nightly")).toString());
        server.serve(QStringLiteral("_versions.txt"), versions);
        // The nightly version is the base href's last folder, 2.6-r2233, and its date comes from
        // released.txt in that folder.
        server.serve(QStringLiteral("nightly/latest/"),
            "<html><head><base href=\"" + server.url(QStringLiteral("builds/2.6-r2233/")).toEncoded()
                + "\"></head></html>");
        // The spaces and CRLF around the date must not reach nightlyDate.
        server.serve(QStringLiteral("builds/2.6-r2233/released.txt"), "  13 December 2026 \r\n");
    }

    // Runs a check to its end.
    NewRelease check()
    {
        QSignalSpy done(&updateCheck, &PatchUpdateCheck::finished);
        EXPECT_TRUE(updateCheck.start());
        EXPECT_TRUE(done.wait(20000));
        // The second argument of finished is the NewRelease result. If none came, None is returned
        // and the failed wait has already been reported.
        return done.isEmpty() ? NewRelease::None : done.last().at(1).value<NewRelease>();
    }

    test::TestState t;
    test::FileServer server;
    QNetworkAccessManager network;
    UpdateLog log;
    DownloadTask download{network, t->lang, log};
    QStringList newSwitchNames;
    // The check holds the store, settings, language, folders, network, task, log and name list it
    // is given. Declaring it last means it is destroyed first, before any of them.
    PatchUpdateCheck updateCheck{{*t.store, t->settings, t->lang, t->folders, network, download, log, newSwitchNames}};
};

TEST_F(PatchUpdateCheckTest, FindsEveryReleaseAndTellsANewOneOnce)
{
    // With 2.5.0 stored, the served 2.5.1 is new. The later identical check finds nothing new,
    // because this one stored what it saw, as LatestNightly shows.
    t.store->save(SettingKey::LatestStable, QStringLiteral("ZRVPatch 2.5.0"));
    EXPECT_EQ(check(), NewRelease::Stable);
    const ReleaseInfo& r = updateCheck.releases();
    EXPECT_TRUE(r.versionsRead);
    EXPECT_EQ(r.stableVersion.toStdString(), "ZRVPatch 2.5.1");
    EXPECT_EQ(r.alphaDate.toStdString(), "12 December 2026");
    EXPECT_TRUE(r.nightlyRead);
    EXPECT_EQ(r.nightlyVersion.toStdString(), "2.6-r2233");
    EXPECT_EQ(r.nightlyDate.toStdString(), "13 December 2026");
    EXPECT_EQ(newSwitchNames, QStringList{QStringLiteral("trams")});
    // GRF entries are stored by version in the groups VERIZ\GRF+ for files to add and VERIZ\GRF-
    // for files to remove.
    EXPECT_EQ(t.store->get(QStringLiteral("2.6b4"), {}, QStringLiteral("VERIZ\\GRF+")), QStringLiteral("trams.zip"));
    EXPECT_EQ(t.store->get(QStringLiteral("2.6b4"), {}, QStringLiteral("VERIZ\\GRF-")), QStringLiteral("oldtrams.grf"));
    // The description lines go into ablog.htm in the temp folder, each ending with a br tag.
    EXPECT_TRUE(test::readAll(t->folders.temp + QStringLiteral("ablog.htm")).contains("Faster trains.<br>"));
    EXPECT_TRUE(QFileInfo::exists(t->folders.patchUpdateFile())) << "the installation takes its names from it";
    EXPECT_FALSE(QFileInfo::exists(t->folders.temp + QStringLiteral("nreleased.tmp")));
    EXPECT_EQ(t.store->get(SettingKey::LatestNightly), QStringLiteral("2.6-r2233"));

    // The same releases again: nothing new.
    EXPECT_EQ(check(), NewRelease::None);
}

TEST_F(PatchUpdateCheckTest, WithoutAVersionsFileOnlyTheNightlyBuildIsKnown)
{
    // An empty versions file and a host path that serves nothing leave versions unread and
    // LatestStable unset. The stored nightly 2.6-r2200 differs from the served 2.6-r2233, so the
    // nightly build is new.
    server.serve(QStringLiteral("_versions.txt"), QByteArray());
    test::FileServer empty;
    t.store->save(QStringLiteral("HostPatchDownloads"), empty.url(QStringLiteral("gone")).toString());
    t.store->save(SettingKey::LatestNightly, QStringLiteral("2.6-r2200"));
    EXPECT_EQ(check(), NewRelease::Nightly);
    EXPECT_FALSE(updateCheck.releases().versionsRead);
    EXPECT_TRUE(updateCheck.releases().nightlyRead);
    EXPECT_FALSE(QFileInfo::exists(t->folders.patchUpdateFile()));
    EXPECT_FALSE(t.store->contains(SettingKey::LatestStable));
}

TEST_F(PatchUpdateCheckTest, ANightlyBuildWhoseDateCannotBeFetchedShowsNA)
{
    // The base href points at a folder with no released.txt, so the version is r1 and the date
    // falls back to N/A.
    server.serve(QStringLiteral("nightly/latest/"),
        "<base href=\"" + server.url(QStringLiteral("missing/r1/")).toEncoded() + "\">");
    check();
    EXPECT_EQ(updateCheck.releases().nightlyVersion.toStdString(), "r1");
    EXPECT_EQ(updateCheck.releases().nightlyDate.toStdString(), "N/A");
}

} // namespace

/*
 * Runs an update check from the main window against a local FileServer. The server holds a
 * versions file, a nightly page whose base href points at a build folder, and that build's release
 * date. The settings point both hosts at the server and record 2.5.0 as the latest stable, so
 * 2.5.1 counts as new. The single prompt is answered No. The test then checks the radio buttons,
 * the date label, the new-release image, the status list and the prompt text.
 */
#include "app/main_window.h"
#include "config/settings_store.h"
#include "support/fake_chooser.h"
#include "support/fake_prompts.h"
#include "support/test_state.h"
#include "test_servers.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace veriz;

TEST(LiveUpdateWindow, CheckForUpdatesShowsTheReleasesAndOffersTheNewStableOne)
{
    test::TestState t;
    test::FakePrompts prompts;
    test::FakeChooser chooser;
    test::FileServer server;
    server.serve(QStringLiteral("_versions.txt"),
        "[ZRVP Stable]\nversion=ZRVPatch 2.5.1\ndate=1 March 2026\n"
        "[ZRVP Alpha-Beta]\nversion=2.6 beta 4\ndate=12 December 2026\n");
    server.serve(QStringLiteral("nightly/latest/"),
        "<base href=\"" + server.url(QStringLiteral("builds/r2233/")).toEncoded() + "\">");
    server.serve(QStringLiteral("builds/r2233/released.txt"), "13 December 2026");
    t.store->save(QStringLiteral("HostPatchDownloads"), server.url(QString()).toString());
    t.store->save(QStringLiteral("HostPatchNightly"), server.url(QStringLiteral("nightly")).toString());
    t.store->save(SettingKey::LatestStable, QStringLiteral("ZRVPatch 2.5.0"));

    MainWindow window(*t, prompts, &chooser);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("cmdLU"));
    ASSERT_TRUE(button->isEnabled());
    // The only expected prompt is the offer of the new stable release. It is answered No, and the
    // test ends with no download running.
    prompts.answers = {Prompts::Answer::No};
    button->click();
    EXPECT_TRUE(button->isEnabled()) << "it stops the download that runs";
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("cmdOpen"))->isEnabled());
    auto* stable = window.findChild<QRadioButton*>(QStringLiteral("optGet0"));
    // The check is done once the stable option appears and the button is enabled again; each wait
    // is bounded at 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!stable->isHidden(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);

    EXPECT_EQ(stable->text().toStdString(), "ZRVPatch stable 2.5.1");
    EXPECT_TRUE(stable->isChecked()) << "the new release is the one selected";
    EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("imgNew"))->isHidden());
    EXPECT_EQ(
        window.findChild<QRadioButton*>(QStringLiteral("optGet2"))->text().toStdString(), "ZRVPatch r2233 (nightly)");
    EXPECT_EQ(
        window.findChild<QLabel*>(QStringLiteral("lblDate2"))->text().toStdString(), "Release date: 13 December 2026");
    EXPECT_TRUE(window.findChild<QListWidget*>(QStringLiteral("lstStatus"))->count() > 0);
    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_TRUE(prompts.records[0].message.text.contains(QStringLiteral("ZRVPatch 2.5.1")));
    EXPECT_TRUE(prompts.records[0].message.text.endsWith(QStringLiteral("Would you like to download it now?")));
    EXPECT_EQ(prompts.records[0].message.buttons, Prompts::Buttons::YesNo);
    // Once a new release is found, the button offers to install it.
    EXPECT_EQ(button->text().toStdString(), "Install Now");
    EXPECT_FALSE(t->downloadRunning);
}

/*
 * Checks that web link URLs join a host read from the settings store with a fixed path for each
 * link, and that the program page carries the version in its query.
 */
#include "config/web_links.h"
#include "support/test_state.h"

#include <gtest/gtest.h>

using namespace veriz;

TEST(WebLinks, PathsAreFixedAndHostsComeFromSettings)
{
    test::TestState t;
    t.store->save(QStringLiteral("HostForum"), QStringLiteral("http://127.0.0.1:8080/"));
    EXPECT_EQ(webLinkUrl(*t.store, WebLink::GameDownload).toString(),
        QStringLiteral("http://127.0.0.1:8080/viewtopic.php?t=3407"));
    EXPECT_EQ(webLinkUrl(*t.store, WebLink::Forums).toString(), QStringLiteral("http://127.0.0.1:8080/"));
    EXPECT_TRUE(webLinkUrl(*t.store, WebLink::PatchManual).toString().endsWith(QStringLiteral("/doc.html")));
    EXPECT_TRUE(webLinkUrl(*t.store, WebLink::GraphicSets).toString().endsWith(QStringLiteral("/newgrf.html")));
}

TEST(WebLinks, ProgramPageCarriesTheVersion)
{
    test::TestState t;
    // The three version parts 2, 2 and 6 are joined into the campaign value 226.
    const QString url = programSiteUrl(*t.store, 2, 2, 6).toString();
    EXPECT_TRUE(url.endsWith(QStringLiteral("/dida-configurator/?utm_source=zrvxc&utm_medium=app&utm_campaign=226")))
        << url.toStdString();
}

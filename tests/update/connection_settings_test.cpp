/*
 * Tests how connection settings reach Qt's networking. Connection type 0 is expected to use the
 * system proxy taken from the proxy environment variables, and the wait for the server comes from
 * a stored setting, with 15 seconds as the fallback.
 */
#include "config/app_settings.h"
#include "config/settings_store.h"
#include "support/standin.h"
#include "update/connection_settings.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veriz;
using namespace veriz::test;

TEST(ConnectionSettings, TheSystemSettingsAreTheProxyVariables)
{
    // Qt never sends a request for this machine itself through the system's
    // proxy, so the choice is read for a distant site, without sending anything.
    const ScopedEnv httpProxy("http_proxy", "http://127.0.0.1:3128");
    const ScopedEnv noProxy("no_proxy", {});
    const QNetworkProxyQuery distant(QUrl(QStringLiteral("http://zrvpatch.example/versions.txt")));
    QNetworkAccessManager network;
    AppSettings settings;
    settings.connectionType = 0;
    applyConnectionSettings(settings, network);
    const QList<QNetworkProxy> chosen = QNetworkProxyFactory::proxyForQuery(distant);
    // System configuration is turned off again straight after the query, so the process-wide
    // factory does not affect later tests.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(chosen.first().type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(chosen.first().hostName(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(chosen.first().port(), 3128);
    // The manager keeps DefaultProxy, which leaves the choice to the application-wide factory.
    EXPECT_EQ(network.proxy().type(), QNetworkProxy::DefaultProxy);
}

TEST(ConnectionSettings, TheWaitForTheServerComesFromItsKeyOrIsFifteenSeconds)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    EXPECT_EQ(downloadTimeoutSeconds(store), 15);
    struct Case {
        const char* stored;
        int seconds;
    };
    // Whitespace around a number is accepted. Zero, negative, non-numeric and empty values all
    // fall back to 15.
    const Case cases[] = {{"30", 30}, {" 5 ", 5}, {"1", 1}, {"0", 15}, {"-4", 15}, {"soon", 15}, {"", 15}};
    for (const Case& c : cases) {
        store.save(SettingKey::DownloadTimeout, QString::fromLatin1(c.stored));
        EXPECT_EQ(downloadTimeoutSeconds(store), c.seconds) << c.stored;
    }
}

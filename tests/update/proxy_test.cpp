/*
 * Sends list downloads through a tinyproxy started for each case, after applyConnectionSettings
 * sets up the fixture's network from AppSettings. Connection type 2 names a proxy by address and
 * port. The tests check that the proxy's log shows the request, and how credentials and the auth
 * flag change the outcome. They also check that types 0 and 1 stop using a proxy that is still
 * filled in. All tests are skipped when tinyproxy is not installed.
 */
#include "config/app_settings.h"
#include "download_fixture.h"
#include "support/test_files.h"
#include "test_servers.h"
#include "update/connection_settings.h"

#include <QFileInfo>
#include <QNetworkProxyFactory>

using namespace veriz;
using namespace veriz::test;

namespace {

class ProxyTest : public DownloadFixture {
protected:
    void SetUp() override
    {
        if (!Tinyproxy::installed())
            GTEST_SKIP() << "tinyproxy is not installed; the proxy tests run through it (apt-get install tinyproxy)";
        server.serve(QStringLiteral("list.txt"), "stable=2.6.1\n");
    }
    // setUseSystemConfiguration is process-wide, so it is switched off after each test and does
    // not carry into the next one.
    void TearDown() override { QNetworkProxyFactory::setUseSystemConfiguration(false); }

    // The proxy's log shows the request for `url` made through it.
    static bool carried(const Tinyproxy& proxy, const QUrl& url)
    {
        // A proxied request line carries the full URL, so GET followed by the URL marks a request
        // that went through this proxy.
        return proxy.log().contains(QStringLiteral("GET ") + url.toString());
    }

    FileServer server;
};

} // namespace

TEST_F(ProxyTest, TheNamedProxyCarriesTheDownloadWithItsCredentials)
{
    struct Case {
        const char* name;
        QString proxyUser, proxyPassword; // what the proxy asks for
        QString user, password; // what the options say
        quint8 useProxyAuth;
        QNetworkReply::NetworkError error; // as the proxy answers
    };
    const QString user = QStringLiteral("zrv");
    const QString password = QStringLiteral("s3cret");
    const Case cases[] = {
        {"open proxy", {}, {}, {}, {}, 0, QNetworkReply::NoError},
        {"credentials given", user, password, user, password, 1, QNetworkReply::NoError},
        {"credentials given, box unticked", user, password, user, password, 0, QNetworkReply::NoError},
        // tinyproxy answers 407 to a request without credentials and 401 to
        // one with wrong credentials.
        {"wrong password", user, password, user, QStringLiteral("guess"), 1,
            QNetworkReply::AuthenticationRequiredError},
        {"no credentials", user, password, {}, {}, 0, QNetworkReply::ProxyAuthenticationRequiredError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tinyproxy proxy;
        ASSERT_TRUE(proxy.start(c.proxyUser, c.proxyPassword)) << proxy.log().toStdString();
        AppSettings settings;
        settings.connectionType = 2;
        settings.proxyAddress = QStringLiteral("127.0.0.1");
        settings.proxyPort = proxy.port();
        settings.proxyUser = c.user;
        settings.proxyPassword = c.password;
        settings.useProxyAuth = c.useProxyAuth;
        applyConnectionSettings(settings, network);

        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        // Records the error of the reply the network finishes, which tells 407 from 401 apart from
        // the task's reason text. The connection is removed right after, so later cases never
        // write to this local.
        const auto watch = QObject::connect(
            &network, &QNetworkAccessManager::finished, [&error](QNetworkReply* reply) { error = reply->error(); });
        const QUrl url = server.url(QStringLiteral("list.txt"));
        const QString target = path(QStringLiteral("list.txt"));
        const DownloadOutcome got = download(url, target, DownloadTask::Kind::List);
        QObject::disconnect(watch);
        ASSERT_TRUE(got.finished);
        const bool ok = c.error == QNetworkReply::NoError;
        EXPECT_EQ(got.ok, ok) << got.reason.toStdString();
        EXPECT_EQ(error, c.error) << got.reason.toStdString();
        // Failing cases must reach the proxy too, so any failure comes from the proxy's answer and
        // not from bypassing it.
        EXPECT_TRUE(carried(proxy, url)) << proxy.log().toStdString();
        if (ok) {
            EXPECT_EQ(readAll(target), "stable=2.6.1\n");
        } else {
            EXPECT_FALSE(got.reason.isEmpty());
            // A failed download logs its reason last and leaves neither the target nor its .part
            // file.
            EXPECT_EQ(log.lastLine(), got.reason);
            EXPECT_FALSE(QFileInfo::exists(target));
            EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part")));
        }
    }
}

TEST_F(ProxyTest, LeavingTheNamedProxyStopsUsingIt)
{
    // Types 0 and 1 must each bypass the proxy while its address and port stay set in the
    // settings.
    for (const quint8 connectionType : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(connectionType));
        Tinyproxy proxy;
        ASSERT_TRUE(proxy.start());
        AppSettings settings;
        settings.connectionType = 2;
        settings.proxyAddress = QStringLiteral("127.0.0.1");
        settings.proxyPort = proxy.port();
        applyConnectionSettings(settings, network);
        const QUrl first = server.url(QStringLiteral("list.txt"));
        ASSERT_TRUE(download(first, path(QStringLiteral("list.txt")), DownloadTask::Kind::List).ok);
        ASSERT_TRUE(carried(proxy, first));

        // The proxy stays filled in on the options page.
        settings.connectionType = connectionType;
        applyConnectionSettings(settings, network);
        // A second file name makes the second request's URL distinct from the first in the proxy's
        // log.
        server.serve(QStringLiteral("second.txt"), "stable=2.6.2\n");
        const QUrl second = server.url(QStringLiteral("second.txt"));
        const DownloadOutcome got = download(second, path(QStringLiteral("second.txt")), DownloadTask::Kind::List);
        EXPECT_TRUE(got.ok) << got.reason.toStdString();
        EXPECT_FALSE(carried(proxy, second)) << proxy.log().toStdString();
    }
}

/*
 * Drives DownloadTask against local servers. FileServer serves named bodies; RawServer sends a
 * fixed byte string and then closes or stays silent. The tests cover lists with and without a
 * length, HTTP errors, silent servers, short bodies, progress texts, the list size limit, a second
 * start, an unreachable port and a failing write. Each case checks the statuses, the log lines and
 * what is left on disk. setSecondLength shortens the task's second so timeouts pass within the
 * test's bound.
 */
#include "download_fixture.h"
#include "support/test_files.h"
#include "test_servers.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <chrono>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace veriz;
using namespace veriz::test;
using namespace std::chrono_literals;
using Kind = DownloadTask::Kind;

namespace {

// Repeats a to z so that a lost or misplaced byte changes the content the tests compare.
QByteArray bodyOf(qsizetype size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        body[i] = static_cast<char>('a' + i % 26);
    return body;
}

QByteArray headers(const QByteArray& lines)
{
    // The extra CRLF ends the header block, so whatever follows is the body. Without a
    // Content-Length line, the body ends only when the server closes.
    return "HTTP/1.1 200 OK\r\n" + lines + "\r\n";
}

// Neither the file nor its unfinished download is there.
void expectNothingAt(const QString& target)
{
    EXPECT_FALSE(QFileInfo::exists(target)) << target.toStdString();
    // The unfinished download lives under the target name with ".part" added.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part"))) << target.toStdString();
}

} // namespace

class DownloadTaskTest : public DownloadFixture { };

TEST_F(DownloadTaskTest, ListArrivesWithOrWithoutItsLength)
{
    const QByteArray list = "[versions]\nstable=2.6.1\n";
    FileServer server;
    server.serve(QStringLiteral("list.txt"), list);
    // No Content-Length is sent and the connection closes, so the list's end is known only from
    // the close.
    RawServer noLength(headers("Connection: close\r\n") + list, RawServer::Then::Close);

    for (const QUrl& url : {server.url(QStringLiteral("list.txt")), noLength.url(QStringLiteral("list.txt"))}) {
        SCOPED_TRACE(url.toString().toStdString());
        // The log is cleared on each pass because the expected lines belong to a single download.
        log.clear();
        const QString target = path(QStringLiteral("list.txt"));
        const DownloadOutcome got = download(url, target, Kind::List);
        ASSERT_TRUE(got.finished);
        EXPECT_TRUE(got.ok) << got.reason.toStdString();
        EXPECT_EQ(readAll(target), list);
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part")));
        // The status names the list being fetched, while the log records a download from the
        // server.
        EXPECT_EQ(got.statuses,
            (QStringList{text(Text::ConnectingToServer), text(Text::GettingUpdatesList), text(Text::Done)}));
        EXPECT_EQ(log.lines(), (QStringList{text(Text::ConnectingToServer), text(Text::DownloadingFromServer)}));
    }
}

TEST_F(DownloadTaskTest, AnErrorStatusFailsWithItsNumberAndLeavesNoNewFile)
{
    FileServer server; // knows no file: 404
    RawServer broken("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\n\r\noops!", RawServer::Then::Close);
    struct Case {
        QUrl url;
        Kind kind;
        QString logged;
        Text status;
        bool oldFileStays; // a list goes, an earlier release stays
    };
    // The list 404 is compared with the language's own 404 text; the file 404 and the 500 are
    // compared with the numbered text.
    const Case cases[] = {
        {server.url(QStringLiteral("missing.txt")), Kind::List, text(Text::Error404Downloading),
            Text::UpdatesListFailed, false},
        {server.url(QStringLiteral("missing.zip")), Kind::File, QStringLiteral("Error 404 downloading file."),
            Text::InstallFailed, true},
        {broken.url(QStringLiteral("list.txt")), Kind::List, QStringLiteral("Error 500 downloading file."),
            Text::UpdatesListFailed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        const QString target = path(QStringLiteral("target"));
        // A list from an earlier check is gone too: nobody reads it as new.
        writeAll(target, "the old file");
        const DownloadOutcome got = download(c.url, target, c.kind);
        ASSERT_TRUE(got.finished);
        EXPECT_FALSE(got.ok);
        EXPECT_EQ(got.reason, c.logged);
        EXPECT_EQ(log.lastLine(), c.logged);
        EXPECT_EQ(task.statusText(), text(c.status));
        if (c.oldFileStays) {
            EXPECT_EQ(readAll(target), "the old file");
        } else {
            expectNothingAt(target);
        }
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part")));
    }
}

TEST_F(DownloadTaskTest, ASilentServerGetsACountdownForAListAndThenTimesOut)
{
    RawServer silent({}, RawServer::Then::StayOpen);
    task.setSecondLength(130ms); // the 15 seconds pass in about 2
    struct Case {
        Kind kind;
        QStringList countdown;
        Text failedStatus;
    };
    QStringList counted;
    // A list shows the connecting status with each second left, 14 down to 2, before failing. A
    // file shows no countdown.
    for (int left = 14; left >= 2; --left)
        counted.append(text(Text::ConnectingToServer) + QStringLiteral(" (%1)").arg(left));
    const Case cases[] = {
        {Kind::List, counted, Text::UpdatesListFailed},
        {Kind::File, {}, Text::InstallFailed},
    };
    for (const Case& c : cases) {
        log.clear();
        const QString target = path(QStringLiteral("never.txt"));
        const DownloadOutcome got = download(silent.url(QStringLiteral("never.txt")), target, c.kind);
        ASSERT_TRUE(got.finished);
        EXPECT_FALSE(got.ok);
        EXPECT_EQ(got.reason, text(Text::NetworkTimeout));
        EXPECT_EQ(got.statuses,
            QStringList{text(Text::ConnectingToServer)} + c.countdown + QStringList{text(c.failedStatus)});
        // After the connecting line, the log gets the server contact error and then the timeout
        // text as the reason.
        EXPECT_EQ(log.lines(),
            (QStringList{text(Text::ConnectingToServer), text(Text::ServerContactError), text(Text::NetworkTimeout)}));
        expectNothingAt(target);
    }
}

TEST_F(DownloadTaskTest, ABodyShorterThanItsLengthFailsAndLeavesNothingBehind)
{
    // The headers promise 5000 bytes but only 2500 follow. One server closes early; the other
    // stays open, so the task must time out with its 50 ms second.
    const QByteArray half = headers("Content-Length: 5000\r\n") + bodyOf(2500);
    RawServer closed(half, RawServer::Then::Close);
    RawServer stalled(half, RawServer::Then::StayOpen); // the rest never comes
    task.setSecondLength(50ms);
    for (const QUrl& url : {closed.url(QStringLiteral("patch.zip")), stalled.url(QStringLiteral("patch.zip"))}) {
        SCOPED_TRACE(url.toString().toStdString());
        const QString target = path(QStringLiteral("patch.zip"));
        const DownloadOutcome got = download(url, target, Kind::File);
        ASSERT_TRUE(got.finished);
        EXPECT_FALSE(got.ok);
        EXPECT_FALSE(got.reason.isEmpty());
        EXPECT_EQ(task.statusText(), text(Text::InstallFailed));
        // Both endings, close and stall, are logged as a server contact error.
        EXPECT_TRUE(log.lines().contains(text(Text::ServerContactError)));
        expectNothingAt(target);
    }
}

TEST_F(DownloadTaskTest, AFileShowsItsProgressAfterEveryFullChunkBeforeTheLast)
{
    // 3073 bytes give points at 1024, 2048 and 3072, hence three progress texts. The last byte
    // finishes the file without a fourth. With the length known, 1024*100/3073 is 33, 2048 gives
    // 66 and 3072 gives 99.
    const QByteArray body = bodyOf(3 * 1024 + 1);
    FileServer server;
    server.serve(QStringLiteral("patch.zip"), body);
    RawServer noLength(headers("Connection: close\r\n") + body, RawServer::Then::Close);
    struct Case {
        QUrl url;
        QStringList progressTexts;
        qint64 total;
    };
    const Case cases[] = {
        {server.url(QStringLiteral("patch.zip")),
            {QStringLiteral("1 KB downloaded, 3 KB total  (33%)"), QStringLiteral("2 KB downloaded, 3 KB total  (66%)"),
                QStringLiteral("3 KB downloaded, 3 KB total  (99%)")},
            body.size()},
        {noLength.url(QStringLiteral("patch.zip")),
            {QStringLiteral("1 KB downloaded"), QStringLiteral("2 KB downloaded"), QStringLiteral("3 KB downloaded")},
            0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        QSignalSpy progress(&task, &DownloadTask::progress);
        const QString target = path(QStringLiteral("patch.zip"));
        const DownloadOutcome got = download(c.url, target, Kind::File);
        ASSERT_TRUE(got.finished);
        EXPECT_TRUE(got.ok) << got.reason.toStdString();
        EXPECT_EQ(got.statuses,
            QStringList{text(Text::ConnectingToServer)} + c.progressTexts + QStringList{text(Text::Done)});
        ASSERT_FALSE(progress.isEmpty());
        // The last progress signal carries the whole size received and the total, which is 0 when
        // the length is unknown.
        EXPECT_EQ(progress.constLast().at(0).toLongLong(), body.size());
        EXPECT_EQ(progress.constLast().at(1).toLongLong(), c.total);
        EXPECT_EQ(readAll(target), body);
    }
}

TEST_F(DownloadTaskTest, EachResponseAddsOneDownloadingLine)
{
    // Sent in many pieces: still one line for the response.
    const QByteArray body = bodyOf(2 * 1024 * 1024);
    FileServer server;
    server.serve(QStringLiteral("patch.zip"), body);
    server.serve(QStringLiteral("list.txt"), "stable=2.6.1\n");

    ASSERT_TRUE(download(server.url(QStringLiteral("patch.zip")), path(QStringLiteral("patch.zip")), Kind::File).ok);
    EXPECT_EQ(readAll(path(QStringLiteral("patch.zip"))), body);
    ASSERT_TRUE(download(server.url(QStringLiteral("list.txt")), path(QStringLiteral("list.txt")), Kind::List).ok);
    // Each download adds exactly one connecting line and one downloading line, whether 2 MB come
    // in many reads or a short list comes at once.
    EXPECT_EQ(log.lines(),
        (QStringList{text(Text::ConnectingToServer), text(Text::DownloadingFromServer), text(Text::ConnectingToServer),
            text(Text::DownloadingFromServer)}));
}

TEST_F(DownloadTaskTest, AListLargerThanTheLimitFails)
{
    // A list exactly at the limit passes and one byte more fails. Without a length the task can
    // tell only from the bytes that arrive.
    constexpr qsizetype limit = 64 * 1024;
    task.setListSizeLimit(limit);
    FileServer server;
    server.serve(QStringLiteral("full.txt"), bodyOf(limit));
    server.serve(QStringLiteral("over.txt"), bodyOf(limit + 1));
    RawServer overNoLength(headers("Connection: close\r\n") + bodyOf(limit + 1), RawServer::Then::Close);
    struct Case {
        QUrl url;
        bool ok;
    };
    const Case cases[] = {
        {server.url(QStringLiteral("full.txt")), true},
        {server.url(QStringLiteral("over.txt")), false},
        {overNoLength.url(QStringLiteral("over.txt")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        const QString target = path(QStringLiteral("list.txt"));
        const DownloadOutcome got = download(c.url, target, Kind::List);
        ASSERT_TRUE(got.finished);
        EXPECT_EQ(got.ok, c.ok) << got.reason.toStdString();
        if (c.ok) {
            EXPECT_EQ(readAll(target).size(), limit);
        } else {
            EXPECT_EQ(task.statusText(), text(Text::UpdatesListFailed));
            expectNothingAt(target);
        }
    }
}

TEST_F(DownloadTaskTest, ASecondStartWhileOneRunsIsRefusedAndAbortEndsTheFirst)
{
    RawServer silent({}, RawServer::Then::StayOpen);
    FileServer server;
    server.serve(QStringLiteral("list.txt"), "stable=2.6.1\n");
    QSignalSpy finished(&task, &DownloadTask::finished);
    const QString target = path(QStringLiteral("patch.zip"));
    // The silent server keeps the first request open, so the second start finds the task running.
    ASSERT_TRUE(task.start(silent.url(QStringLiteral("patch.zip")), target, Kind::File));
    EXPECT_FALSE(task.start(server.url(QStringLiteral("list.txt")), path(QStringLiteral("list.txt")), Kind::List));
    EXPECT_TRUE(task.isRunning());
    EXPECT_TRUE(finished.isEmpty());

    task.abort();
    // The spy holds the finished signal right after abort() without waiting, so abort ends the
    // download before it returns.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_FALSE(task.isRunning());
    EXPECT_EQ(task.statusText(), text(Text::InstallFailed));
    expectNothingAt(target);
    // Nothing more arrives from the cancelled request.
    EXPECT_FALSE(finished.wait(300));
    // The refused start never wrote its list.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("list.txt"))));
}

TEST_F(DownloadTaskTest, AServerThatCannotBeReachedIsLoggedWithTheReason)
{
    const QString target = path(QStringLiteral("list.txt"));
    // The connection to the port from freeLoopbackPort fails, and the log must end with the
    // network's reason, which is not empty.
    const DownloadOutcome got
        = download(QUrl(QStringLiteral("http://127.0.0.1:%1/list.txt").arg(freeLoopbackPort())), target, Kind::List);
    ASSERT_TRUE(got.finished);
    EXPECT_FALSE(got.ok);
    EXPECT_FALSE(got.reason.isEmpty());
    EXPECT_EQ(log.lines(), (QStringList{text(Text::ConnectingToServer), text(Text::ServerContactError), got.reason}));
    EXPECT_EQ(task.statusText(), text(Text::UpdatesListFailed));
    expectNothingAt(target);
}

#ifdef Q_OS_UNIX
TEST_F(DownloadTaskTest, AWriteThatFailsEndsTheDownloadCleanly)
{
    // Files of this program may not grow beyond 64 KB for a moment, as on a
    // full disk: the write fails instead of the program being stopped.
    const QByteArray body = bodyOf(256 * 1024);
    FileServer server;
    server.serve(QStringLiteral("patch.zip"), body);
    const QString target = path(QStringLiteral("patch.zip"));
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignoring it
    // makes the write return an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const DownloadOutcome got = download(server.url(QStringLiteral("patch.zip")), target, Kind::File);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(got.finished);
    EXPECT_FALSE(got.ok);
    // The reason names the .part file whose write failed.
    EXPECT_TRUE(got.reason.contains(QStringLiteral("patch.zip.part"))) << got.reason.toStdString();
    EXPECT_EQ(log.lastLine(), got.reason);
    EXPECT_EQ(task.statusText(), text(Text::InstallFailed));
    expectNothingAt(target);
}
#endif

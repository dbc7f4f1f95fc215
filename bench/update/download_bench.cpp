// Downloading a 50 MB release over loopback with the download task, against
// curl fetching the same file from the same server in the same run.
//
// The server runs in a thread of its own, so the program's event loop holds
// only the download. While the task downloads, a 10 ms timer records the
// longest time the event loop went without turning: the window stays
// responsive when that stays well under 100 ms. Printed per run and as
// medians: the task's time, curl's time, their ratio and the longest gap.
//
//   bench_download [runs]     (default 5)

#include "i18n/language.h"
#include "i18n/text_table.h"
#include "update/download_task.h"
#include "update/update_log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace veriz;

namespace {

// 50 MiB sent in 256 KiB pieces makes exactly 200 pieces.
constexpr qint64 FileSize = 50LL * 1024 * 1024;
constexpr qint64 PieceSize = 256 * 1024;

// Serves the same body for every request, handing it to each socket a piece
// at a time as the earlier pieces leave.
class BodyServer : public QTcpServer {
public:
    explicit BodyServer(QByteArray body)
        : m_body(std::move(body))
    {
    }

protected:
    // Each connection gets its own request buffer and send position on the heap. Three lambdas
    // share them, and both are freed on disconnect. A send position of -1 means the request has
    // not been answered yet.
    void incomingConnection(qintptr handle) override
    {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        auto* request = new QByteArray;
        auto* sent = new qint64(-1);
        const auto sendMore = [this, socket, sent] {
            // Sends nothing until the headers are answered, or while more than one piece still
            // waits in the socket. The bytesWritten signal calls this again as data leaves, which
            // keeps the queue to about two pieces.
            if (*sent < 0 || socket->bytesToWrite() > PieceSize)
                return;
            // Once the whole body is queued, the connection is closed, as the Connection: close
            // header announces.
            if (*sent >= m_body.size()) {
                socket->disconnectFromHost();
                return;
            }
            const qint64 piece = std::min(PieceSize, m_body.size() - *sent);
            socket->write(m_body.constData() + *sent, piece);
            *sent += piece;
        };
        connect(socket, &QTcpSocket::readyRead, socket, [socket, request, sent, sendMore] {
            request->append(socket->readAll());
            // Answers once only, and only after the blank line that ends the request headers has
            // arrived.
            if (*sent >= 0 || !request->contains("\r\n\r\n"))
                return;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: "
                + QByteArray::number(FileSize) + "\r\nConnection: close\r\n\r\n");
            *sent = 0;
            sendMore();
        });
        connect(socket, &QTcpSocket::bytesWritten, socket, sendMore);
        connect(socket, &QTcpSocket::disconnected, socket, [socket, request, sent] {
            delete request;
            delete sent;
            // The socket is deleted later, because this runs inside one of its own signals.
            socket->deleteLater();
        });
    }

private:
    QByteArray m_body;
};

struct Run {
    double taskMs = 0;
    double curlMs = 0;
    double longestGapMs = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // The upper middle value. Every caller passes one entry per run, and runs is at least 1.
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        std::fprintf(stderr, "curl is not installed; it is the yardstick (apt-get install curl)\n");
        return 1;
    }

    QByteArray body(FileSize, Qt::Uninitialized);
    for (qint64 i = 0; i < FileSize; ++i)
        body[i] = static_cast<char>((i * 7919) >> 8);
    QThread serverThread;
    serverThread.start();
    BodyServer server(body);
    server.moveToThread(&serverThread);
    quint16 port = 0;
    // The server lives in its own thread, so listen runs there. The blocking connection waits
    // until the port is known, and port 0 lets the system pick a free one.
    QMetaObject::invokeMethod(
        &server,
        [&server, &port] {
            server.listen(QHostAddress::LocalHost, 0);
            port = server.serverPort();
        },
        Qt::BlockingQueuedConnection);
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/release.zip").arg(port));

    LanguageState lang;
    loadLanguageTexts(lang, TextTable::builtIn());
    UpdateLog log;
    QNetworkAccessManager network;
    // No proxy, so the loopback request goes straight to the server. curl gets --noproxy "*" for
    // the same reason.
    network.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    DownloadTask task(network, lang, log);
    QTemporaryDir dir;
    const QString taskTarget = dir.filePath(QStringLiteral("release.zip"));
    const QString curlTarget = dir.filePath(QStringLiteral("curl-release.zip"));

    std::vector<Run> results;
    for (int r = 0; r < runs; ++r) {
        Run run;
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setInterval(10);
        // Keeps the longest interval between ticks. With a 10 ms interval, a gap of 35 ms means
        // the event loop was busy for about 25 ms past a due tick.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, sinceTick.nsecsElapsed());
            sinceTick.restart();
        });
        bool ok = false;
        QEventLoop loop;
        // The connection is kept and removed after each run. Otherwise a later run's finished
        // signal would also reach this lambda, whose loop no longer exists.
        const auto done = QObject::connect(&task, &DownloadTask::finished, [&](bool succeeded, const QString& reason) {
            ok = succeeded;
            if (!succeeded)
                std::fprintf(stderr, "download failed: %s\n", qPrintable(reason));
            loop.quit();
        });
        QElapsedTimer clock;
        clock.start();
        // Starting sinceTick together with the clock means the first gap is counted from the start
        // of the download.
        sinceTick.start();
        ticker.start();
        task.start(url, taskTarget, DownloadTask::Kind::File);
        loop.exec();
        run.taskMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        ticker.stop();
        QObject::disconnect(done);
        run.longestGapMs = static_cast<double>(longestGap) / 1e6;
        // A failed download, or a file of the wrong size, ends the whole benchmark.
        if (!ok || QFileInfo(taskTarget).size() != FileSize)
            return 1;

        QProcess process;
        clock.restart();
        process.start(curl,
            {QStringLiteral("-s"), QStringLiteral("--noproxy"), QStringLiteral("*"), QStringLiteral("-o"), curlTarget,
                url.toString()});
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            std::fprintf(stderr, "curl failed: %s\n", process.readAllStandardError().constData());
            return 1;
        }
        run.curlMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        std::printf("run %d: task %.0f ms, curl %.0f ms, ratio %.2f, longest event loop gap %.1f ms\n", r + 1,
            run.taskMs, run.curlMs, run.taskMs / run.curlMs, run.longestGapMs);
        results.push_back(run);
    }

    std::vector<double> taskTimes, curlTimes, gaps, ratios;
    for (const Run& run : results) {
        taskTimes.push_back(run.taskMs);
        curlTimes.push_back(run.curlMs);
        // The ratio is taken per run and its median found separately, so it can differ from the
        // ratio of the two median times.
        ratios.push_back(run.taskMs / run.curlMs);
        gaps.push_back(run.longestGapMs);
    }
    std::printf("median of %d runs, 50 MB over loopback: task %.0f ms, curl %.0f ms, ratio %.2f (target < 2); "
                "longest event loop gap %.1f ms, worst %.1f ms (target < 100)\n",
        runs, median(taskTimes), median(curlTimes), median(ratios), median(gaps),
        *std::max_element(gaps.begin(), gaps.end()));

    // close must run in the server's thread. The thread is stopped only after the close has
    // finished.
    QMetaObject::invokeMethod(
        &server, [&server] { server.close(); }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}

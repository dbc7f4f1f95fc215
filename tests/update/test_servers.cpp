/*
 * Test servers on the loopback interface. FileServer serves in-memory bodies by name over
 * QHttpServer. RawServer answers each complete request head with fixed bytes, then closes or stays
 * silent. Tinyproxy writes a config into its own temporary folder, launches the proxy program and
 * waits until its port accepts connections. Ports come from listening on port 0, and each url
 * helper builds its address from the port actually obtained.
 */
#include "test_servers.h"

#include "support/test_files.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace veriz::test {

FileServer::FileServer()
{
    // This single route takes every one-segment path. Names inside folders need routes of their
    // own, which serve adds.
    m_server.route(QStringLiteral("/<arg>"), [this](const QString& name) {
        const auto file = m_files.constFind(name);
        if (file == m_files.constEnd())
            return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
        return QHttpServerResponse(QByteArrayLiteral("application/octet-stream"), *file);
    });
    // Port 0 lets the system choose, and listen reports the port it got, which url() then uses.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
}

void FileServer::serve(const QString& name, const QByteArray& body)
{
    // A name in a folder ("latest/", "builds/r1/released.txt") is a path
    // of its own; a name without one goes through the route for all.
    if (name.contains(u'/') && !m_files.contains(name))
        m_server.route(u'/' + name, [this, name] {
            return QHttpServerResponse(QByteArrayLiteral("application/octet-stream"), m_files.value(name));
        });
    // The handlers look the body up at request time, so serving a name again changes what later
    // requests receive without adding a second route.
    m_files.insert(name, body);
}

QUrl FileServer::url(const QString& name) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(name));
}

RawServer::RawServer(QByteArray answer, Then then)
    : m_answer(std::move(answer))
    , m_then(then)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                // Bytes are gathered per socket, since one request head may arrive over several
                // reads.
                QByteArray& request = m_requests[socket];
                // Checking before appending makes the answer go out once: only the read that first
                // completes the blank line ending the head triggers it, and later bytes on that
                // socket change nothing.
                const bool complete = request.contains("\r\n\r\n");
                request += socket->readAll();
                if (!complete && request.contains("\r\n\r\n"))
                    this->answer(socket);
            });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_requests.remove(socket);
                // deleteLater, because the socket is still inside its own signal emission here.
                socket->deleteLater();
            });
        }
    });
    m_server.listen(QHostAddress::LocalHost, 0);
}

void RawServer::answer(QTcpSocket* socket)
{
    socket->write(m_answer);
    if (m_then == Then::Close)
        socket->disconnectFromHost();
}

QUrl RawServer::url(const QString& name) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(name));
}

// The probe is closed when it leaves scope, which frees the port again for the caller to bind.
quint16 freeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

namespace {

QString tinyproxyProgram()
{
    // Looks on PATH first, then in /usr/sbin. An empty result means the program was not found in
    // either place.
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"));
    if (!onPath.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(QStringLiteral("tinyproxy"), {QStringLiteral("/usr/sbin")});
}

} // namespace

Tinyproxy::Tinyproxy() = default;

Tinyproxy::~Tinyproxy()
{
    // Killing with a bounded wait keeps a hung proxy from stalling the test's teardown.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool Tinyproxy::installed()
{
    return !tinyproxyProgram().isEmpty();
}

bool Tinyproxy::start(const QString& user, const QString& password)
{
    m_port = freeLoopbackPort();
    QByteArray config = "Port " + QByteArray::number(m_port)
        + "\nListen 127.0.0.1\nAllow 127.0.0.1\nLogLevel Info\nLogFile \""
        + m_dir.filePath(QStringLiteral("tinyproxy.log")).toLocal8Bit() + "\"\n";
    if (!user.isEmpty())
        config += "BasicAuth " + user.toLocal8Bit() + ' ' + password.toLocal8Bit() + '\n';
    const QString configPath = m_dir.filePath(QStringLiteral("tinyproxy.conf"));
    writeAll(configPath, config);

    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Output is merged and written to a file in the temporary folder rather than held in the
    // process buffers.
    m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("output.txt")));
    m_process.start(tinyproxyProgram(), {QStringLiteral("-d"), QStringLiteral("-c"), configPath});
    if (!m_process.waitForStarted(5000))
        return false;
    // Bounded: it listens within milliseconds.
    const QDeadlineTimer deadline(10000);
    // Polls by connecting. Each failed 100 ms attempt is followed by a 20 ms wait for the process,
    // which also ends the loop if the proxy exits.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(100))
            return true;
        m_process.waitForFinished(20);
    }
    return false;
}

QString Tinyproxy::log() const
{
    return QString::fromLocal8Bit(readAll(m_dir.filePath(QStringLiteral("tinyproxy.log"))));
}

} // namespace veriz::test

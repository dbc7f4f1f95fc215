#pragma once

#include <QByteArray>
#include <QHash>
#include <QHttpServer>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

namespace veriz::test {

// An HTTP server on 127.0.0.1 that serves files from memory by name and
// answers 404 for any other name.
class FileServer {
public:
    FileServer();

    void serve(const QString& name, const QByteArray& body);
    QUrl url(const QString& name) const;

private:
    QHttpServer m_server;
    QHash<QString, QByteArray> m_files;
    quint16 m_port = 0;
};

// A server on 127.0.0.1 that reads each request and answers it with the same
// raw bytes, for the answers a well-behaved server never gives: no length, a
// body cut short, no answer at all.
class RawServer : public QObject {
    Q_OBJECT

public:
    enum class Then {
        Close, // closes the connection after the answer
        StayOpen, // keeps it open and says nothing more
    };

    RawServer(QByteArray answer, Then then);

    QUrl url(const QString& name) const;

private:
    void answer(QTcpSocket* socket);

    QByteArray m_answer;
    Then m_then;
    QHash<QTcpSocket*, QByteArray> m_requests;
    // Last: its connections go first, while what they use is still there.
    QTcpServer m_server;
};

// A port on 127.0.0.1 that was free a moment ago.
quint16 freeLoopbackPort();

// A tinyproxy of the test's own on a loopback port, stopped with the object.
class Tinyproxy {
public:
    Tinyproxy();
    ~Tinyproxy();
    Tinyproxy(const Tinyproxy&) = delete;
    Tinyproxy& operator=(const Tinyproxy&) = delete;

    static bool installed();
    // Starts it, asking for these credentials when `user` is not empty; true
    // once its port accepts connections.
    bool start(const QString& user = {}, const QString& password = {});

    quint16 port() const { return m_port; }
    // What it logged so far.
    QString log() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace veriz::test

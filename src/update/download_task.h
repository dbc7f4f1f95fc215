#pragma once

#include "download_progress.h"

#include <QFile>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>

class QNetworkAccessManager;

namespace veriz {

struct LanguageState;
class UpdateLog;

// Downloads one file at a time over HTTP into a target path. The body goes
// into "<target>.part", which replaces the target only once it is complete,
// so a failed download never leaves a partial file under the target's name.
//
// A list download (the small text files of the update checks) shows a
// countdown while it waits for the server and is limited in size; its old
// target is removed at the start, so after a failure there is no stale list
// to read. A file download (a release archive) shows its progress instead.
//
// The task reports to the live update's message list (and through logLine),
// sets the status text under the progress bar and ends with finished().
class DownloadTask : public QObject {
    Q_OBJECT

public:
    enum class Kind {
        File,
        List,
    };

    // How long the server may keep silent.
    static constexpr int DefaultTimeoutSeconds = 15;
    // Far beyond any real list: a larger body is something else.
    static constexpr qint64 DefaultListSizeLimit = 4 * 1024 * 1024;
    // The most of the body taken in one turn of the event loop.
    static constexpr qint64 SliceSize = 256 * 1024;

    DownloadTask(QNetworkAccessManager& network, const LanguageState& lang, UpdateLog& log, QObject* parent = nullptr);
    ~DownloadTask() override;

    // Starts downloading `url` into `targetPath`. Refused (false, and no
    // signal) while a download runs: the running one goes on undisturbed.
    // Otherwise the download ends with exactly one finished(), unless the
    // task is destroyed first, which cancels it silently.
    bool start(const QUrl& url, const QString& targetPath, Kind kind);
    // Cancels the running download; finished(false) follows at once.
    void abort();
    bool isRunning() const { return m_reply != nullptr; }

    // How long the server may take to answer, and to send more of the body
    // once it has begun.
    void setTimeoutSeconds(int seconds);
    // The length of one counted second; shorter only in tests.
    void setSecondLength(std::chrono::milliseconds length);
    void setListSizeLimit(qint64 bytes) { m_listSizeLimit = bytes; }

    const QString& statusText() const { return m_status; }

Q_SIGNALS:
    // A line the task added to the message list.
    void logLine(const QString& text);
    void statusChanged(const QString& text);
    // Bytes of the body so far, of `total` (0: unknown). File downloads only.
    void progress(qint64 received, qint64 total);
    // `reason` says why it failed; on success it is empty.
    void finished(bool ok, const QString& reason);

private:
    void onTick();
    void onMetaData();
    void onReadyRead();
    void onFinished();
    // Takes the next slice of the buffered body; another turn of the event
    // loop takes the one after, so a large buffer never holds the loop up.
    void takeSlice();
    void concludeReply();
    // Once per download, when the server's answer has arrived.
    void beginResponse();
    bool takeBody(const QByteArray& data);
    void complete();
    void fail(const QString& reason, const QStringList& logLines);
    void failOnNetwork(const QString& description);
    void setStatus(const QString& text);
    void note(const QString& text);
    void endReply();

    QNetworkAccessManager& m_network;
    const LanguageState& m_lang;
    UpdateLog& m_log;

    int m_timeoutSeconds = DefaultTimeoutSeconds;
    qint64 m_listSizeLimit = DefaultListSizeLimit;
    QTimer m_clock;

    QPointer<QNetworkReply> m_reply;
    Kind m_kind = Kind::File;
    QString m_target;
    QFile m_part;
    QString m_status;
    bool m_responseBegun = false;
    bool m_replyEnded = false; // all of the answer is buffered
    bool m_takeQueued = false;
    int m_errorStatus = 0; // an HTTP status that fails the download
    int m_quietSeconds = 0; // since the request or the last data
    qint64 m_received = 0;
    qint64 m_total = 0;
    ChunkCounter m_chunks;
};

} // namespace veriz

/*
 * Carries one HTTP GET from QNetworkReply signals into "<target>.part" and renames that over the
 * target once it is complete. start sends the request. onMetaData, onReadyRead or onFinished then
 * calls beginResponse once, which checks the status, reads the length and opens the part file.
 * takeSlice reads at most SliceSize per event-loop turn and queues itself again; when the reply
 * has ended and the buffer is empty, concludeReply leads to complete or fail. m_clock counts
 * seconds of silence toward the timeout. Every end goes through endReply, which nulls m_reply, so
 * isRunning turns false and late signals are ignored.
 */
#include "download_task.h"

#include "i18n/language.h"
#include "update_log.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <filesystem>
#include <system_error>

namespace veriz {

namespace {

std::filesystem::path fileSystemPath(const QString& path)
{
    // The UTF-16 form reaches std::filesystem without going through the local 8-bit encoding.
    return std::filesystem::path(path.toStdU16String());
}

// Renames `from` over `to` in one step, replacing an older `to`.
bool renameOver(const QString& from, const QString& to, QString* error)
{
    std::error_code failure;
    // The error_code overload reports failure instead of throwing.
    std::filesystem::rename(fileSystemPath(from), fileSystemPath(to), failure);
    if (failure && error)
        *error = to + QStringLiteral(": ") + QString::fromLocal8Bit(failure.message());
    return !failure;
}

} // namespace

DownloadTask::DownloadTask(QNetworkAccessManager& network, const LanguageState& lang, UpdateLog& log, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_lang(lang)
    , m_log(log)
{
    m_clock.setInterval(std::chrono::seconds(1));
    connect(&m_clock, &QTimer::timeout, this, &DownloadTask::onTick);
}

DownloadTask::~DownloadTask()
{
    // Destruction cancels without emitting finished, and it leaves no part file behind.
    if (isRunning()) {
        endReply();
        m_part.remove();
    }
}

void DownloadTask::setTimeoutSeconds(int seconds)
{
    // Zero or a negative value falls back to the default.
    m_timeoutSeconds = seconds > 0 ? seconds : DefaultTimeoutSeconds;
}

void DownloadTask::setSecondLength(std::chrono::milliseconds length)
{
    m_clock.setInterval(length);
}

bool DownloadTask::start(const QUrl& url, const QString& targetPath, Kind kind)
{
    if (isRunning())
        return false;
    m_kind = kind;
    m_target = targetPath;
    // "list.txt" downloads into "list.txt.part".
    m_part.setFileName(targetPath + QStringLiteral(".part"));
    // The task can be reused, so all per-download state is reset before the new request.
    m_responseBegun = false;
    m_replyEnded = false;
    m_takeQueued = false;
    m_errorStatus = 0;
    m_quietSeconds = 0;
    m_received = 0;
    m_total = 0;
    m_chunks = ChunkCounter();
    if (kind == Kind::List)
        QFile::remove(targetPath);

    setStatus(m_lang.uiText(Text::ConnectingToServer));
    note(m_lang.uiText(Text::ConnectingToServer));
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // The bytes as the server keeps them: a length then counts what arrives.
    request.setRawHeader("Accept-Encoding", "identity");
    m_reply = m_network.get(request);
    // The network layer waits while this much is not yet taken.
    m_reply->setReadBufferSize(4 * SliceSize);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &DownloadTask::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadTask::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &DownloadTask::onFinished);
    m_clock.start();
    return true;
}

void DownloadTask::abort()
{
    if (!isRunning())
        return;
    QNetworkReply* reply = m_reply;
    // Disconnecting first keeps the finished signal that abort emits from reaching onFinished, so
    // only fail emits finished.
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    // The reply is still alive here because endReply deletes it later; an abort adds no log lines.
    fail(reply->errorString(), {});
}

void DownloadTask::onTick()
{
    ++m_quietSeconds;
    const int left = m_timeoutSeconds - m_quietSeconds;
    // With a 15-second timeout, the 15th tick without data gives left 0 and fails the download.
    if (left <= 0) {
        failOnNetwork(m_lang.uiText(Text::NetworkTimeout));
        return;
    }
    // The countdown runs from 14 down to 2 and is shown only for lists that still await the
    // answer.
    if (!m_responseBegun && m_kind == Kind::List && left >= 2)
        setStatus(m_lang.uiText(Text::ConnectingToServer) + QStringLiteral(" (") + QString::number(left) + u')');
}

void DownloadTask::onMetaData()
{
    // A redirection's headers come before those of the answer that counts.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!m_responseBegun && !(status >= 300 && status < 400))
        beginResponse();
}

void DownloadTask::onReadyRead()
{
    if (!m_responseBegun)
        beginResponse();
    // beginResponse may have failed already. m_takeQueued keeps a second slice chain from starting
    // beside a queued one.
    if (isRunning() && !m_takeQueued)
        takeSlice();
}

void DownloadTask::onFinished()
{
    m_replyEnded = true;
    // An answer whose headers arrive only with the end, such as one with an empty body, still
    // begins here; a reply without a status does not.
    if (!m_responseBegun && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        beginResponse();
    if (!isRunning())
        return;
    if (m_errorStatus != 0) {
        const QString text = httpErrorText(m_errorStatus, m_lang);
        fail(text, {text});
        return;
    }
    // What is still buffered is taken first, a slice per turn.
    if (m_responseBegun && m_reply->bytesAvailable() > 0) {
        if (!m_takeQueued)
            takeSlice();
        return;
    }
    concludeReply();
}

void DownloadTask::takeSlice()
{
    // Cleared first so that this call may queue the next slice.
    m_takeQueued = false;
    if (!isRunning() || !m_responseBegun)
        return;
    if (m_errorStatus != 0) {
        // The error page is drained and discarded instead of being written to the part file.
        m_reply->readAll(); // the server's error page
        return;
    }
    // False means fail has already run.
    if (!takeBody(m_reply->read(SliceSize)))
        return;
    if (m_reply->bytesAvailable() > 0) {
        m_takeQueued = true;
        // Queued so each slice takes its own turn: a full 1 MiB buffer drains in four turns.
        QMetaObject::invokeMethod(this, &DownloadTask::takeSlice, Qt::QueuedConnection);
    } else if (m_replyEnded) {
        concludeReply();
    }
}

void DownloadTask::concludeReply()
{
    // A dropped connection fails with the server-contact line added to the log.
    if (m_reply->error() != QNetworkReply::NoError) {
        failOnNetwork(m_reply->errorString());
        return;
    }
    if (!m_responseBegun) {
        beginResponse();
        if (!isRunning())
            return;
    }
    complete();
}

void DownloadTask::beginResponse()
{
    m_responseBegun = true;
    m_quietSeconds = 0;
    m_clock.start();
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A missing status passes. A final status outside 200 to 299, such as 404, is held and
    // reported by onFinished as "Error 404 downloading file."
    if (status.isValid() && (status.toInt() < 200 || status.toInt() >= 300)) {
        // Reported once the reply has ended, which lets the network layer
        // finish with it in its own order.
        m_errorStatus = status.toInt();
        return;
    }
    const QString downloading = m_lang.uiText(Text::DownloadingFromServer);
    if (m_log.lastLine() != downloading)
        note(downloading);

    // A missing or negative Content-Length gives 0, which means the length is unknown.
    m_total = qMax<qint64>(0, m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    if (m_kind == Kind::List) {
        // A list announced as too large fails before any of its body is read.
        if (m_total > m_listSizeLimit) {
            fail(m_lang.uiText(Text::DownloadFailedRetry), {m_lang.uiText(Text::DownloadFailedRetry)});
            return;
        }
        setStatus(m_lang.uiText(Text::GettingUpdatesList));
    } else {
        m_chunks = ChunkCounter(m_total);
        Q_EMIT progress(0, m_total);
    }
    // Unbuffered: a full disk shows at the write that meets it.
    if (!m_part.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        const QString reason = m_part.fileName() + QStringLiteral(": ") + m_part.errorString();
        fail(reason, {reason});
    }
}

bool DownloadTask::takeBody(const QByteArray& data)
{
    if (data.isEmpty())
        return true;
    m_quietSeconds = 0;
    m_clock.start();
    m_received += data.size();
    // The limit is also checked against the bytes that arrived, since the length may be absent.
    if (m_kind == Kind::List && m_received > m_listSizeLimit) {
        fail(m_lang.uiText(Text::DownloadFailedRetry), {m_lang.uiText(Text::DownloadFailedRetry)});
        return false;
    }
    // A short write, such as on a full disk, fails the download.
    if (m_part.write(data) != data.size()) {
        const QString reason = m_part.fileName() + QStringLiteral(": ") + m_part.errorString();
        fail(reason, {reason});
        return false;
    }
    if (m_kind == Kind::File) {
        // With a total of 2500 bytes arriving in one piece, points 1024 and 2048 each set a status
        // text, and then progress(2500, 2500) is emitted.
        for (const qint64 point : m_chunks.arrived(data.size()))
            setStatus(progressText(point, m_total, m_lang));
        Q_EMIT progress(m_received, m_total);
    }
    return true;
}

void DownloadTask::complete()
{
    // When the length is known, a body that is shorter or longer fails; with the length unknown,
    // any size is accepted.
    if (m_total > 0 && m_received != m_total) {
        failOnNetwork(m_lang.uiText(Text::DownloadFailedRetry));
        return;
    }
    endReply();
    m_part.close();
    QString error;
    // On a failed rename, fail removes the part file and the old target stays.
    if (!renameOver(m_part.fileName(), m_target, &error)) {
        fail(error, {error});
        return;
    }
    setStatus(m_lang.uiText(Text::Done));
    Q_EMIT finished(true, QString());
}

void DownloadTask::failOnNetwork(const QString& description)
{
    fail(description, {m_lang.uiText(Text::ServerContactError), description});
}

void DownloadTask::fail(const QString& reason, const QStringList& logLines)
{
    // endReply runs first, so isRunning is already false when finished reaches its receivers. The
    // part file is removed even if it was never opened.
    endReply();
    if (m_part.isOpen())
        m_part.close();
    m_part.remove();
    for (const QString& line : logLines)
        note(line);
    setStatus(m_lang.uiText(m_kind == Kind::List ? Text::UpdatesListFailed : Text::InstallFailed));
    Q_EMIT finished(false, reason);
}

void DownloadTask::endReply()
{
    m_clock.stop();
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    // A reply that already has its error (an error status) ends when deleted.
    if (reply->isRunning() && reply->error() == QNetworkReply::NoError)
        reply->abort();
    // deleteLater, because this may run inside one of the reply's own signals.
    reply->deleteLater();
}

void DownloadTask::setStatus(const QString& text)
{
    m_status = text;
    Q_EMIT statusChanged(text);
}

void DownloadTask::note(const QString& text)
{
    // logLine is emitted only when m_log.add returns true.
    if (m_log.add(text))
        Q_EMIT logLine(text);
}

} // namespace veriz

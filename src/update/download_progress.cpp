#include "download_progress.h"

#include "i18n/language.h"

namespace veriz {

QList<qint64> progressPoints(qint64 size)
{
    QList<qint64> points;
    for (qint64 point = ChunkSize; point < size; point += ChunkSize)
        points.append(point);
    return points;
}

QList<qint64> ChunkCounter::arrived(qint64 bytes)
{
    m_received += bytes;
    // A point is shown only when more of the body follows it: before the
    // total, or before the bytes seen so far when the total is unknown.
    const qint64 bound = m_total > 0 ? m_total : m_received;
    QList<qint64> due;
    for (qint64 next = m_shown + ChunkSize; next <= m_received && next < bound; next += ChunkSize) {
        due.append(next);
        m_shown = next;
    }
    return due;
}

QString progressText(qint64 received, qint64 total, const LanguageState& lang)
{
    const QString kb = QString::number(received / 1024);
    if (total <= 0) {
        // The text goes on with the total after ", ", which is unknown here.
        QString downloaded = lang.uiText(Text::KbDownloaded);
        while (downloaded.endsWith(u' ') || downloaded.endsWith(u','))
            downloaded.chop(1);
        return kb + downloaded;
    }
    return kb + lang.uiText(Text::KbDownloaded) + QString::number(total / 1024) + lang.uiText(Text::KbTotal)
        + QStringLiteral("  (") + QString::number(received * 100 / total) + QStringLiteral("%)");
}

QString httpErrorText(int status, const LanguageState& lang)
{
    QString text = lang.uiText(Text::Error404Downloading);
    return text.replace(QStringLiteral("404"), QString::number(status));
}

} // namespace veriz

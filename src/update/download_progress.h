#pragma once

#include <QList>
#include <QString>

namespace veriz {

struct LanguageState;

// How a download shows its progress under the progress bar. The body is
// taken in chunks of ChunkSize bytes while more than ChunkSize bytes remain,
// the last chunk being the rest, and the progress text is shown after each
// full chunk only: a body of exactly 1024 bytes shows none, one of 1025
// bytes one, after its first 1024 bytes.
inline constexpr qint64 ChunkSize = 1024;

// The received counts at which a body of `size` bytes shows a progress text.
QList<qint64> progressPoints(qint64 size);

// Follows a body whose bytes arrive in pieces of any size and says when each
// progress point is reached. With the total known, a point is due once it has
// arrived and lies before the end; without it, once a byte beyond it has
// arrived (only then is it known that more than a chunk remained).
class ChunkCounter {
public:
    // `total` 0: the length of the body is unknown.
    explicit ChunkCounter(qint64 total = 0)
        : m_total(total)
    {
    }

    // `bytes` more have arrived; returns the points due now, in order.
    QList<qint64> arrived(qint64 bytes);

private:
    qint64 m_total;
    qint64 m_received = 0;
    qint64 m_shown = 0; // the last point returned
};

// "12 KB downloaded, 300 KB total  (4%)" for 12 of 300 KB; with `total` 0
// (unknown) "12 KB downloaded". Whole KB and percent, rounded down.
QString progressText(qint64 received, qint64 total, const LanguageState& lang);

// "Error <status> downloading file." in the user's language.
QString httpErrorText(int status, const LanguageState& lang);

} // namespace veriz

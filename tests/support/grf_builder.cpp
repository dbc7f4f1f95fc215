/*
 * Builds GRF files of container 1 or 2 for tests, either as bytes or written to disk. grfPieces
 * lays the content out through GrfPieces, which keeps bytes apart from runs of zeros. The layout
 * is the sprite count pseudo-sprite, the records before Action 8, Action 8, the records after it,
 * and the end mark; container 2 adds a header before this and the sprite section's end mark after
 * it. makeGrf fills the zero runs in, while writeGrf seeks past them so they can stay holes in a
 * sparse file. packGrfPixels gives the packed pixels a sprite stores when its info byte asks for
 * them.
 */
#include "grf_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <algorithm>

namespace veriz::test {

namespace {

// Opens every container 2 file, ahead of the data section's size.
const QByteArray Signature("\x00\x00GRF\x82\r\n\x1A\n", 10);
constexpr quint8 PseudoSprite = 0xFF;
constexpr quint8 SpriteReference = 0xFD;
constexpr quint8 PackedPixels = 0x02;
// The info byte, written as the record's type, plus height (1 byte), width, x offset and y offset
// (2 bytes each): 1 + 1 + 2 + 2 + 2 = 8.
constexpr qint64 SpriteHeadBytes = 8;
// How far back and how long a repeat of packed pixels can reach.
constexpr qsizetype MaxDistance = 2047;
constexpr qsizetype MaxRepeat = 16;
// A literal chunk's count byte writes 128 as 0.
constexpr qsizetype MaxLiteral = 128;

// Least significant byte first: 0x1234 in 2 bytes gives 34 12.
void appendNumber(QByteArray& out, quint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// In each run of 17 pixels the first 12 share one value and the last 5 count 12 to 16. Pixels 0–11
// are 10, pixels 12–16 are 12 to 16, and pixels 17–28 are 11, so packing finds both repeats and
// literals.
QByteArray defaultPixels(const GrfSprite& sprite)
{
    QByteArray pixels;
    const int count = sprite.width * sprite.height;
    for (int i = 0; i < count; ++i)
        pixels += static_cast<char>(i % 17 < 12 ? i / 17 % 200 + 10 : i % 17);
    return pixels;
}

// A file as it is written: bytes, and runs of zeros a file can keep as holes.
class GrfPieces {
public:
    explicit GrfPieces(int container)
        : m_container(container)
    {
    }

    struct Piece {
        QByteArray bytes;
        qint64 zeros = 0;
    };

    // Joins the bytes onto the last piece unless that piece is a zero run, so a piece with bytes
    // never also has zeros.
    void add(const QByteArray& bytes)
    {
        if (m_pieces.empty() || m_pieces.back().zeros > 0)
            m_pieces.push_back({});
        m_pieces.back().bytes += bytes;
    }

    void addZeros(qint64 count) { m_pieces.push_back({{}, count}); }

    // The size field is 2 bytes for container 1 and 4 otherwise, followed by the type byte. A
    // container 1 size over 65535 ends the test program instead of being cut to 16 bits.
    void addRecordHead(quint64 size, quint8 type)
    {
        if (m_container == 1 && size > 0xFFFF)
            qFatal(
                "A record of container 1 holds at most 65535 bytes, not %llu", static_cast<unsigned long long>(size));
        QByteArray head;
        appendNumber(head, size, m_container == 1 ? 2 : 4);
        head += static_cast<char>(type);
        add(head);
    }

    void addPseudoSprite(const QByteArray& data)
    {
        addRecordHead(static_cast<quint64>(data.size()), PseudoSprite);
        add(data);
    }

    // A blank pseudo-sprite goes in as a zero run so it can become a hole. A raw record gets no
    // head of its own.
    void addRecord(const GrfRecord& record)
    {
        switch (record.kind) {
        case GrfRecord::Kind::PseudoSprite: addPseudoSprite(record.data); break;
        case GrfRecord::Kind::BlankPseudoSprite:
            addRecordHead(record.size, PseudoSprite);
            addZeros(record.size);
            break;
        case GrfRecord::Kind::Sprite: addSprite(record.spriteData); break;
        case GrfRecord::Kind::SpriteReference:
            if (m_container != 2)
                qFatal("Sprite references belong to container 2");
            addRecordHead(4, SpriteReference);
            add(number(record.spriteId, 4));
            break;
        case GrfRecord::Kind::Raw: add(record.data); break;
        }
    }

    // The end mark is a size field of zero.
    void addEndMark() { add(number(0, m_container == 1 ? 2 : 4)); }

    qint64 size() const
    {
        qint64 total = 0;
        for (const Piece& p : m_pieces)
            total += p.bytes.size() + p.zeros;
        return total;
    }

    const std::vector<Piece>& pieces() const { return m_pieces; }

    static QByteArray number(quint64 value, int bytes)
    {
        QByteArray out;
        appendNumber(out, value, bytes);
        return out;
    }

private:
    void addSprite(const GrfSprite& sprite)
    {
        if (m_container != 1)
            qFatal("Sprites among the records belong to container 1");
        // Given pixels are used as they are: their count sets the record size even when it
        // disagrees with width × height.
        const QByteArray pixels = sprite.pixels.isEmpty() ? defaultPixels(sprite) : sprite.pixels;
        // The size counts the pixels as they are unpacked.
        addRecordHead(static_cast<quint64>(SpriteHeadBytes + pixels.size()), sprite.info);
        QByteArray head;
        head += static_cast<char>(sprite.height);
        appendNumber(head, sprite.width, 2);
        appendNumber(head, static_cast<quint16>(sprite.xOffset), 2);
        appendNumber(head, static_cast<quint16>(sprite.yOffset), 2);
        add(head);
        // Only the 0x02 bit of info chooses packing; other bits leave the pixels as they are.
        add(sprite.info & PackedPixels ? packGrfPixels(pixels) : pixels);
    }

    int m_container;
    std::vector<Piece> m_pieces;
};

// The byte 0x08, the version byte, the grfId bytes as given, then the name and the description,
// each closed by a NUL.
QByteArray action8(const GrfContents& contents)
{
    return QByteArray(1, '\x08') + static_cast<char>(contents.version) + contents.grfId + contents.name + '\0'
        + contents.description + '\0';
}

std::vector<GrfPieces::Piece> grfPieces(const GrfContents& contents)
{
    GrfPieces data(contents.container);
    // By default the count is the number of records after the count itself: one record before,
    // Action 8 and two after give 4.
    const auto records
        = static_cast<quint32>(contents.before.size() + contents.after.size() + (contents.action8 ? 1 : 0));
    data.addPseudoSprite(GrfPieces::number(contents.spriteCount.value_or(records), 4));
    for (const GrfRecord& r : contents.before)
        data.addRecord(r);
    if (contents.action8)
        data.addPseudoSprite(action8(contents));
    for (const GrfRecord& r : contents.after)
        data.addRecord(r);
    data.addEndMark();
    if (contents.container == 1)
        return data.pieces();

    // The offset of the sprite section counts from the first byte of the
    // data section; the section holds no sprites, only its end mark.
    GrfPieces file(contents.container);
    // The 4-byte number is data.size(), the offset the comment above speaks of.
    file.add(Signature + GrfPieces::number(static_cast<quint64>(data.size()), 4) + '\0');
    // Zero runs are copied as runs, so blank pseudo-sprites stay holes in container 2 files too.
    for (const GrfPieces::Piece& p : data.pieces()) {
        if (p.zeros > 0)
            file.addZeros(p.zeros);
        else
            file.add(p.bytes);
    }
    // The sprite section's end mark goes in as bytes, not as a zero run.
    file.add(GrfPieces::number(0, 4));
    return file.pieces();
}

} // namespace

// Each factory sets kind and only the field that kind reads; the other fields keep their defaults.
GrfRecord GrfRecord::pseudoSprite(const QByteArray& data)
{
    GrfRecord r;
    r.kind = Kind::PseudoSprite;
    r.data = data;
    return r;
}

GrfRecord GrfRecord::blankPseudoSprite(quint32 size)
{
    GrfRecord r;
    r.kind = Kind::BlankPseudoSprite;
    r.size = size;
    return r;
}

GrfRecord GrfRecord::sprite(const GrfSprite& sprite)
{
    GrfRecord r;
    r.kind = Kind::Sprite;
    r.spriteData = sprite;
    return r;
}

GrfRecord GrfRecord::spriteReference(quint32 spriteId)
{
    GrfRecord r;
    r.kind = Kind::SpriteReference;
    r.spriteId = spriteId;
    return r;
}

GrfRecord GrfRecord::raw(const QByteArray& bytes)
{
    GrfRecord r;
    r.kind = Kind::Raw;
    r.data = bytes;
    return r;
}

QByteArray grfUtf8(const QString& text)
{
    return QByteArray("\xC3\x9E") + text.toUtf8();
}

// Greedy: the longest repeat of at least 3 pixels within reach, else the
// pixel as it is.
QByteArray packGrfPixels(const QByteArray& pixels)
{
    QByteArray packed;
    QByteArray literal;
    // Writes the pending literal pixels as a count byte followed by the pixels themselves.
    const auto flushLiteral = [&] {
        if (literal.isEmpty())
            return;
        packed += static_cast<char>(literal.size() == MaxLiteral ? 0 : literal.size());
        packed += literal;
        literal.clear();
    };
    const char* p = pixels.constData();
    qsizetype i = 0;
    while (i < pixels.size()) {
        qsizetype bestLength = 0;
        qsizetype bestDistance = 0;
        // A repeat is capped at 16 pixels and at what is left of the input.
        const qsizetype longest = std::min(MaxRepeat, pixels.size() - i);
        // Tries each distance back from 1 up to 2047, or up to i near the start, and stops once a
        // match reaches the longest allowed. A length may exceed its distance, so distance 1
        // matches a run of one value.
        for (qsizetype distance = 1; distance <= std::min(i, MaxDistance) && bestLength < longest; ++distance) {
            qsizetype length = 0;
            while (length < longest && p[i - distance + length] == p[i + length])
                ++length;
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        }
        if (bestLength >= 3) {
            flushLiteral();
            // The high bit marks a repeat, bits 3–6 hold 16 minus the length, bits 0–2 hold the
            // distance's high bits, and the next byte holds its low byte. Length 5 at distance 300
            // gives 0xD9 0x2C.
            packed += static_cast<char>(0x80 | ((MaxRepeat - bestLength) << 3) | (bestDistance >> 8));
            packed += static_cast<char>(bestDistance & 0xFF);
            i += bestLength;
        } else {
            literal += p[i++];
            // A full literal is written at once, so its count always fits the one byte.
            if (literal.size() == MaxLiteral)
                flushLiteral();
        }
    }
    flushLiteral();
    return packed;
}

// Zero runs become real zero bytes here, so a large blank pseudo-sprite costs its full size in
// memory.
QByteArray makeGrf(const GrfContents& contents)
{
    QByteArray bytes;
    for (const GrfPieces::Piece& p : grfPieces(contents))
        bytes += p.zeros > 0 ? QByteArray(static_cast<qsizetype>(p.zeros), '\0') : p.bytes;
    return bytes;
}

bool writeGrf(const QString& path, const GrfContents& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    qint64 size = 0;
    // Zero runs are never written: the seek passes them by, and the final resize makes the file
    // its full length even when it ends with a zero run.
    for (const GrfPieces::Piece& p : grfPieces(contents)) {
        if (p.zeros == 0 && file.write(p.bytes) != p.bytes.size())
            return false;
        size += p.bytes.size() + p.zeros;
        if (!file.seek(size))
            return false;
    }
    return file.resize(size);
}

} // namespace veriz::test

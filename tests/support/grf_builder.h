#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace veriz::test {

// A sprite of container 1, stored among the records: `width` × `height`
// pixels of one byte each.
struct GrfSprite {
    quint8 info = 0x01; // 0x02: pixels LZ77-packed; 0x08: tile-compressed (written as they are)
    quint8 height = 6;
    quint16 width = 10;
    qint16 xOffset = 0;
    qint16 yOffset = 0;
    // Empty: width × height pixels of a pattern with repeats, so packing
    // them gives both kinds of chunk. Any other length makes the record's
    // size disagree with width and height.
    QByteArray pixels;
};

// One record of a GRF file other than its sprite count and Action 8.
struct GrfRecord {
    enum class Kind {
        PseudoSprite,
        BlankPseudoSprite,
        Sprite,
        SpriteReference,
        Raw,
    };

    // A pseudo-sprite with these bytes (beginning with 0x08 it is an Action 8).
    static GrfRecord pseudoSprite(const QByteArray& data);
    // A pseudo-sprite of `size` zero bytes; writeGrf leaves them as a hole
    // in a sparse file, so a test can have a large file cheaply.
    static GrfRecord blankPseudoSprite(quint32 size);
    // Container 1 only.
    static GrfRecord sprite(const GrfSprite& sprite);
    // Container 2 only: a reference to a sprite of the sprite section.
    static GrfRecord spriteReference(quint32 spriteId);
    // These bytes as they are, size field and all: a broken record.
    static GrfRecord raw(const QByteArray& bytes);

    Kind kind = Kind::PseudoSprite;
    QByteArray data; // pseudo-sprite or raw bytes
    quint32 size = 0; // blank pseudo-sprite
    GrfSprite spriteData;
    quint32 spriteId = 0;
};

// A GRF file: the sprite count, the records before Action 8, Action 8, the
// records after it, the end mark. The defaults make a valid container 2 file.
struct GrfContents {
    int container = 2; // 1: 2-byte record sizes, no signature; 2: signature, data and sprite sections
    QByteArray grfId = QByteArrayLiteral("VZ\x01\x01"); // written as it is: four bytes make a valid ID
    quint8 version = 7;
    // The strings' bytes as stored: old single-byte encoding, or UTF-8 after
    // the marker bytes C3 9E; 0x0D breaks a line. Each gets its NUL.
    QByteArray name = "Test set";
    QByteArray description = "A GRF file made for a test";
    bool action8 = true;
    std::vector<GrfRecord> before;
    std::vector<GrfRecord> after;
    // Written into the first pseudo-sprite; by default the number of records after it.
    std::optional<quint32> spriteCount;
};

// The bytes of a string in UTF-8, with the marker that says so.
QByteArray grfUtf8(const QString& text);

// Packs pixels as a compressed container 1 sprite stores them.
QByteArray packGrfPixels(const QByteArray& pixels);

QByteArray makeGrf(const GrfContents& contents);

// Writes the file (making its folder), with blank pseudo-sprites as holes;
// false when it cannot be written.
bool writeGrf(const QString& path, const GrfContents& contents);

} // namespace veriz::test

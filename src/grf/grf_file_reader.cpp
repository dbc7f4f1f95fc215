/*
 * Reads the identifying header of a GRF file without loading the file whole. A GrfReader walks the
 * device once. It tells the container format from the signature, reads the leading sprite count,
 * then steps record by record until the first Action 8 or the end mark, counting the kinds of
 * records it passes. Every check reports through fail, which stores the message and returns false,
 * so each step's false return unwinds straight to read, which hands back what was gathered so far.
 */
#include "grf_file_reader.h"

#include "grf_text.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>

namespace veriz {

namespace {

const QByteArray Signature("\x00\x00GRF\x82\r\n\x1A\n", 10);
constexpr quint8 PseudoSprite = 0xFF;
constexpr quint8 SpriteReference = 0xFD;
constexpr char Action8 = 0x08;
// Action 8: the action byte, the version byte and the GRF ID before the strings.
constexpr qsizetype Action8HeadBytes = 6;
// A container 1 sprite: the info byte, height (1 byte), width, x and y
// offsets (2 bytes each), all counted in the record's size.
constexpr qint64 SpriteHeadBytes = 8;
constexpr quint8 CompressedPixels = 0x02;
constexpr quint8 TileCompressedPixels = 0x08;

QString hexByte(quint8 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

// The type is left at 0 for the end mark, which has no type byte after its size.
struct RecordHead {
    qint64 offset = 0; // of its size field
    quint32 size = 0; // 0: the end of the records
    quint8 type = 0; // container 1: the info byte
};

class GrfReader {
public:
    explicit GrfReader(QIODevice& device)
        : m_device(device)
    {
    }

    GrfReadResult read()
    {
        // The device checks come first because stepping over records needs seeking; the record
        // walk runs only when both the header and the sprite count were read.
        if (!m_device.isReadable())
            fail(QStringLiteral("cannot read it: it is not open for reading"));
        else if (m_device.isSequential())
            fail(QStringLiteral("cannot read it: it is a stream, and stepping over records needs a file"));
        else if (m_device.size() == 0)
            fail(QStringLiteral("not a GRF file: it is empty"));
        else if (!m_device.seek(0))
            fail(QStringLiteral("cannot read it: ") + m_device.errorString());
        else if (readContainer() && readSpriteCount())
            readRecords();
        return m_result;
    }

private:
    bool fail(const QString& why)
    {
        m_result.error = why;
        return false;
    }

    bool truncatedIn(qint64 offset)
    {
        return fail(QStringLiteral("truncated: the file ends inside the record at byte %1").arg(offset));
    }

    bool runsPastTheEnd(const RecordHead& head)
    {
        return fail(QStringLiteral("truncated or damaged: the record at byte %1 says %2 bytes, which run past the end "
                                   "of the file (%3 bytes)")
                        .arg(head.offset)
                        .arg(head.size)
                        .arg(m_device.size()));
    }

    qint64 left() const { return m_device.size() - m_device.pos(); }

    bool readByte(quint8& value)
    {
        char c = 0;
        if (!m_device.getChar(&c))
            return false;
        value = static_cast<quint8>(c);
        return true;
    }

    // A little-endian number of `bytes` bytes.
    bool readNumber(int bytes, quint32& value)
    {
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            quint8 b = 0;
            if (!readByte(b))
                return false;
            // Little-endian: the bytes 0x34 then 0x12 give 0x1234.
            value |= quint32{b} << (8 * i);
        }
        return true;
    }

    // Refuses to seek past the end, so a size field that is too large fails here instead of
    // leaving the position beyond the data.
    bool skip(qint64 bytes) { return bytes <= left() && m_device.seek(m_device.pos() + bytes); }

    bool readContainer()
    {
        // peek leaves the position at 0 for container 1, whose first record starts at the file's
        // first byte.
        if (m_device.peek(Signature.size()) != Signature) {
            m_info.container = 1;
            return true;
        }
        m_info.container = 2;
        // The offset of the sprite section is not needed: Action 8 is in the data section.
        quint8 compression = 0;
        // Steps over the signature and the four-byte offset to land on the compression byte.
        if (!skip(Signature.size() + 4) || !readByte(compression))
            return fail(QStringLiteral("truncated: the file ends inside its header"));
        if (compression != 0)
            return fail(QStringLiteral("its data section is stored with compression %1, which this program cannot read")
                            .arg(uint{compression}));
        return true;
    }

    bool readRecordHead(RecordHead& head)
    {
        head.offset = m_device.pos();
        // The records must end with a zero size; running out of bytes first is an error, not an
        // end. Sizes take 2 bytes in container 1 and 4 in container 2.
        if (left() == 0)
            return fail(QStringLiteral("truncated: the file ends at byte %1, before the mark that ends its records")
                            .arg(head.offset));
        if (!readNumber(m_info.container == 1 ? 2 : 4, head.size))
            return truncatedIn(head.offset);
        if (head.size != 0 && !readByte(head.type))
            return truncatedIn(head.offset);
        return true;
    }

    bool readSpriteCount()
    {
        RecordHead head;
        const bool read = readRecordHead(head);
        // Without a signature, a file that does not begin like a GRF is none.
        if (!read && m_info.container == 2)
            return false;
        // The first record must be a pseudo-sprite of exactly four bytes holding the sprite count;
        // a container 1 file that fails this is reported as no GRF rather than as truncated.
        if (!read || head.size != 4 || head.type != PseudoSprite)
            return fail(QStringLiteral("not a GRF file: it does not begin with a sprite count"));
        if (!readNumber(4, m_info.spriteCount))
            return runsPastTheEnd(head);
        ++m_info.pseudoSprites;
        return true;
    }

    bool readRecords()
    {
        for (;;) {
            RecordHead head;
            if (!readRecordHead(head))
                return false;
            // A zero size is the end mark, so a file without Action 8 ends here with success.
            if (head.size == 0)
                return true;
            if (head.type == PseudoSprite) {
                if (!readPseudoSprite(head))
                    return false;
                // The walk stops at the first Action 8, because the capped read can leave the
                // position short of that record's end, and a later record head would then be read
                // from the wrong place.
                if (m_info.hasAction8)
                    return true;
            } else if (!(m_info.container == 1 ? skipSprite(head) : skipReference(head))) {
                return false;
            }
        }
    }

    bool readPseudoSprite(const RecordHead& head)
    {
        if (head.size > left())
            return runsPastTheEnd(head);
        ++m_info.pseudoSprites;
        char action = 0;
        // peek keeps the action byte in place, so the skip covers the whole body and the Action 8
        // read holds that byte as its first.
        if (m_device.peek(&action, 1) != 1)
            return truncatedIn(head.offset);
        if (action != Action8)
            return skip(head.size) || runsPastTheEnd(head);
        // Capping the read at MaxAction8Bytes bounds the allocation. The data holds the action
        // byte, the version at index 1, the GRF ID at 2 to 5, then the name and description
        // strings.
        const QByteArray data = m_device.read(std::min<qint64>(head.size, MaxAction8Bytes));
        if (data.size() < Action8HeadBytes)
            return fail(QStringLiteral("damaged: the Action 8 at byte %1 has %2 bytes, too few for its version and "
                                       "GRF ID")
                            .arg(head.offset)
                            .arg(data.size()));
        m_info.hasAction8 = true;
        m_info.version = static_cast<quint8>(data[1]);
        m_info.grfId = data.mid(2, 4);
        // A string without its terminating NUL ends with the data read.
        qsizetype nameEnd = data.indexOf('\0', Action8HeadBytes);
        if (nameEnd < 0)
            nameEnd = data.size();
        // The search starts one past the name's NUL. When the name had no NUL, nameEnd + 1 lies
        // past the data, so the description comes out empty.
        qsizetype descriptionEnd = data.indexOf('\0', nameEnd + 1);
        if (descriptionEnd < 0)
            descriptionEnd = data.size();
        const GrfText name = decodeGrfText(data.mid(Action8HeadBytes, nameEnd - Action8HeadBytes));
        const GrfText description = decodeGrfText(data.mid(nameEnd + 1, descriptionEnd - nameEnd - 1));
        m_info.name = name.text;
        m_info.nameIsUtf8 = name.utf8;
        m_info.description = description.text;
        m_info.descriptionIsUtf8 = description.utf8;
        return true;
    }

    bool skipReference(const RecordHead& head)
    {
        // Only pseudo-sprites and four-byte sprite references are accepted in container 2; any
        // other type stops the walk.
        if (head.type != SpriteReference)
            return fail(QStringLiteral("damaged: the record at byte %1 is of type %2, neither a pseudo-sprite nor a "
                                       "sprite reference")
                            .arg(head.offset)
                            .arg(hexByte(head.type)));
        if (head.size != 4)
            return fail(QStringLiteral("damaged: the sprite reference at byte %1 says %2 bytes instead of 4")
                            .arg(head.offset)
                            .arg(head.size));
        ++m_info.spriteReferences;
        return skip(head.size) || runsPastTheEnd(head);
    }

    // A container 1 sprite: its size counts its header and its pixels, one
    // byte each, as they are when unpacked.
    bool skipSprite(const RecordHead& head)
    {
        // The size must at least cover the eight header bytes. The info byte has been read
        // already; the other seven are read or skipped next.
        if (head.size < SpriteHeadBytes)
            return fail(QStringLiteral("damaged: the sprite at byte %1 says %2 bytes, fewer than its header")
                            .arg(head.offset)
                            .arg(head.size));
        quint8 height = 0;
        quint32 width = 0;
        if (!readByte(height) || !readNumber(2, width) || !skip(4))
            return truncatedIn(head.offset);
        // Example: a size of 408 leaves 400 pixels, which must equal width times height, such as
        // 20 by 20.
        const qint64 pixels = head.size - SpriteHeadBytes;
        // Tiles are packed by other rules; stepping over them by guess could
        // read the rest of the file as nonsense.
        if (head.type & TileCompressedPixels)
            return fail(QStringLiteral("cannot step over the sprite at byte %1: its pixels are tile-compressed "
                                       "(info byte %2)")
                            .arg(head.offset)
                            .arg(hexByte(head.type)));
        // Widened to qint64 to compare with pixels; a mismatch means the size cannot be trusted
        // for stepping over the body.
        if (qint64{width} * height != pixels)
            return fail(QStringLiteral("cannot step over the sprite at byte %1: its size says %2 pixels, but it is "
                                       "%3 wide and %4 high")
                            .arg(head.offset)
                            .arg(pixels)
                            .arg(width)
                            .arg(uint{height}));
        ++m_info.realSprites;
        // Compressed pixels take fewer bytes than the pixel count, so their end is found by
        // decoding them; plain pixels are one byte each and are skipped at once.
        if (head.type & CompressedPixels)
            return skipCompressedPixels(head, pixels);
        return skip(pixels) || runsPastTheEnd(head);
    }

    // LZ77-packed pixels come as chunks, each led by a code byte: 0x01-0x7F
    // (0x00 for 128) is that many pixels that follow as they are; 0x80-0xFF
    // repeats 16 - bits 3-6 pixels from a distance back of bits 0-2 times 256
    // plus the next byte. Decoding stops when `pixels` pixels are unpacked,
    // only counting them: the pixels themselves are not needed.
    bool skipCompressedPixels(const RecordHead& head, qint64 pixels)
    {
        qint64 unpacked = 0;
        while (unpacked < pixels) {
            quint8 code = 0;
            if (!readByte(code))
                return compressedPastTheEnd(head);
            qint64 count = 0;
            // Example: code 0x05 skips 5 literal bytes. Code 0x9A gives (0x9A >> 3) & 0x0F = 3, so
            // 13 repeated pixels, from a distance of 2 * 256 plus the next byte, with no pixel
            // bytes following.
            if (code < 0x80) {
                count = code == 0 ? 128 : code;
                if (!skip(count))
                    return compressedPastTheEnd(head);
            } else {
                quint8 low = 0;
                if (!readByte(low))
                    return compressedPastTheEnd(head);
                const qint64 distance = (qint64{code & 0x07} << 8) | low;
                count = 16 - ((code >> 3) & 0x0F);
                // A distance of 0, or one beyond the pixels unpacked so far, would copy from
                // before the sprite's start.
                if (distance == 0 || distance > unpacked)
                    return fail(QStringLiteral("damaged: the compressed sprite at byte %1 repeats pixels from before "
                                               "its start")
                                    .arg(head.offset));
            }
            unpacked += count;
        }
        if (unpacked > pixels)
            return fail(QStringLiteral("damaged: the compressed sprite at byte %1 unpacks to more than its %2 pixels")
                            .arg(head.offset)
                            .arg(pixels));
        return true;
    }

    bool compressedPastTheEnd(const RecordHead& head)
    {
        return fail(QStringLiteral("truncated: the compressed sprite at byte %1 runs past the end of the file")
                        .arg(head.offset));
    }

    // m_info aliases m_result.info, so it must stay declared after m_result, which is constructed
    // first; read returns a copy of m_result.
    QIODevice& m_device;
    GrfReadResult m_result;
    GrfFileInfo& m_info = m_result.info;
};

} // namespace

GrfReadResult readGrfInfo(QIODevice& device)
{
    return GrfReader(device).read();
}

GrfReadResult readGrfFile(const QString& path)
{
    QFile file(path);
    // When the file cannot be opened the reader never runs, and the result holds only the error
    // with an empty info.
    if (!file.open(QIODevice::ReadOnly)) {
        GrfReadResult result;
        result.error = QStringLiteral("cannot open it: ") + file.errorString();
        return result;
    }
    return readGrfInfo(file);
}

} // namespace veriz

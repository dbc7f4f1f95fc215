/*
 * Tests the reader that pulls a GRF file's Action 8 details. The inputs are files built by makeGrf
 * from a GrfContents description, or bytes assembled by hand. The reader must handle both
 * container formats and step over pseudo-sprites, sprite references and real sprites, unpacking
 * packed pixels to find where the next record starts. It must stop once Action 8 is read, and for
 * malformed input it must return an error whose text names the problem. A counting QIODevice shows
 * how many bytes a read actually takes from a large file.
 */
#include "grf/grf_file_reader.h"

#include "support/grf_builder.h"
#include "support/test_files.h"

#include <QFile>
#include <QIODevice>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

using namespace veriz;
using namespace veriz::test;

namespace {

// The head of a container 1 sprite, size field to y offset.
QByteArray spriteHead(quint16 size, quint8 info, quint8 height, quint16 width)
{
    // Sizes and the width are written low byte first, and four zero bytes follow for the two
    // offsets.
    QByteArray head;
    head += static_cast<char>(size & 0xFF);
    head += static_cast<char>(size >> 8);
    head += static_cast<char>(info);
    head += static_cast<char>(height);
    head += static_cast<char>(width & 0xFF);
    head += static_cast<char>(width >> 8);
    return head + QByteArray(4, '\0');
}

QByteArray randomPixels(int count)
{
    // A fixed seed gives the same pixels on every run, so the failures can be repeated.
    QRandomGenerator random(20261213);
    QByteArray pixels;
    for (int i = 0; i < count; ++i)
        pixels += static_cast<char>(random.bounded(256));
    return pixels;
}

GrfSprite sprite(quint8 info, quint8 height, quint16 width, const QByteArray& pixels = {})
{
    GrfSprite s;
    s.info = info;
    s.height = height;
    s.width = width;
    s.pixels = pixels;
    return s;
}

class GrfFileReaderTest : public ::testing::Test {
protected:
    GrfReadResult read(const QByteArray& bytes)
    {
        // Each call overwrites the one set.grf in the temporary folder.
        writeAll(path, bytes);
        return readGrfFile(path);
    }

    GrfReadResult read(const GrfContents& contents) { return read(makeGrf(contents)); }

    QTemporaryDir dir;
    // dir is declared first, so it exists before its filePath is called here.
    QString path = dir.filePath(QStringLiteral("set.grf"));
};

// Reads through a file and counts the bytes it hands on.
class CountingDevice : public QIODevice {
public:
    explicit CountingDevice(const QString& path)
        : m_file(path)
    {
        // The device opens itself only when the file opens, so a missing file leaves isOpen false,
        // which the test asserts. Unbuffered keeps QIODevice from reading ahead, so bytesRead
        // counts only what the reader asks for.
        if (m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    qint64 bytesRead() const { return m_bytesRead; }
    qint64 size() const override { return m_file.size(); }
    // Both positions must move together, or the next readData would continue from the file's old
    // place. A skip done by seeking adds nothing to the count.
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_file.seek(pos); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = m_file.read(data, maxSize);
        // Errors (-1) and end of file (0) add nothing to the count.
        if (n > 0)
            m_bytesRead += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile m_file;
    qint64 m_bytesRead = 0;
};

} // namespace

TEST_F(GrfFileReaderTest, ReadsAction8OfBothContainers)
{
    struct Case {
        const char* what;
        int container;
        QByteArray id;
        quint8 version;
        QByteArray name;
        QByteArray description;
        const char16_t* expectedName;
        const char16_t* expectedDescription;
        bool utf8;
    } cases[] = {
        {"container 2, UTF-8", 2, QByteArrayLiteral("\x4D\x47\x00\xFF"), 8, grfUtf8(QStringLiteral("Straßenbahnen")),
            grfUtf8(QStringLiteral("Erste Zeile\rzweite \uE088Zeile")), u"Straßenbahnen", u"Erste Zeile\nzweite Zeile",
            true},
        {"container 1, old encoding", 1, QByteArrayLiteral("VZ\x12\x34"), 0, "Caf\xE9s",
            "\x8E"
            "Red\rplain",
            u"Cafés", u"Red\nplain", false},
        {"empty strings", 2, QByteArrayLiteral("\x00\x00\x00\x00"), 255, "", "", u"", u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GrfContents contents;
        contents.container = c.container;
        contents.grfId = c.id;
        contents.version = c.version;
        contents.name = c.name;
        contents.description = c.description;
        contents.spriteCount = 1234;
        const GrfReadResult r = read(contents);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.info.container, c.container);
        EXPECT_EQ(r.info.spriteCount, 1234u);
        EXPECT_TRUE(r.info.hasAction8);
        EXPECT_EQ(r.info.grfId.toHex().toStdString(), c.id.toHex().toStdString());
        EXPECT_EQ(r.info.version, c.version);
        EXPECT_EQ(r.info.name.toStdString(), QString::fromUtf16(c.expectedName).toStdString());
        EXPECT_EQ(r.info.description.toStdString(), QString::fromUtf16(c.expectedDescription).toStdString());
        EXPECT_EQ(r.info.nameIsUtf8, c.utf8);
        EXPECT_EQ(r.info.descriptionIsUtf8, c.utf8);
        EXPECT_EQ(r.info.pseudoSprites, 2);
    }
}

TEST_F(GrfFileReaderTest, StepsOverTheRecordsBeforeAction8)
{
    struct Case {
        const char* what;
        int container;
        std::vector<GrfRecord> before;
        int pseudoSprites;
        int realSprites;
        int references;
    } cases[] = {
        {"pseudo-sprites and references", 2,
            {GrfRecord::pseudoSprite("\x14"), GrfRecord::spriteReference(7),
                GrfRecord::pseudoSprite(QByteArray(100000, '\x08').prepend('\x01')), GrfRecord::spriteReference(8)},
            4, 0, 2},
        {"sprites as they are", 1,
            {GrfRecord::sprite(sprite(0x01, 6, 10)), GrfRecord::pseudoSprite(QByteArrayLiteral("\x00\x08")),
                GrfRecord::sprite(sprite(0x00, 0, 0)), GrfRecord::sprite(sprite(0x05, 255, 250, randomPixels(63750)))},
            3, 3, 0},
        // Packed pixels take fewer bytes than their count: only unpacking
        // finds where the next record begins.
        {"packed sprites", 1,
            {GrfRecord::sprite(sprite(0x03, 6, 10)), GrfRecord::sprite(sprite(0x03, 200, 300, QByteArray(60000, 'x'))),
                GrfRecord::sprite(sprite(0x03, 50, 100, randomPixels(5000))),
                GrfRecord::sprite(sprite(0x03, 1, 2, "ab"))},
            2, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GrfContents contents;
        contents.container = c.container;
        contents.before = c.before;
        // The same records also follow Action 8, and the expected sprite count includes them, but
        // they add nothing to the per-kind counts.
        contents.after = c.before;
        contents.name = "After the others";
        const GrfReadResult r = read(contents);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_TRUE(r.info.hasAction8);
        EXPECT_EQ(r.info.name.toStdString(), "After the others");
        EXPECT_EQ(r.info.spriteCount, 2 * c.before.size() + 1);
        EXPECT_EQ(r.info.pseudoSprites, c.pseudoSprites);
        EXPECT_EQ(r.info.realSprites, c.realSprites);
        EXPECT_EQ(r.info.spriteReferences, c.references);
    }
}

TEST_F(GrfFileReaderTest, FileWithoutAction8IsReadToItsEnd)
{
    for (int container : {1, 2}) {
        SCOPED_TRACE(container);
        GrfContents contents;
        contents.container = container;
        contents.action8 = false;
        contents.before = {GrfRecord::pseudoSprite("\x01\x02"), GrfRecord::pseudoSprite("\x07")};
        const GrfReadResult r = read(contents);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_FALSE(r.info.hasAction8);
        EXPECT_EQ(r.info.spriteCount, 2u);
        // With no Action 8, the reader must keep going to the end, and it counts one pseudo-sprite
        // more than the two written.
        EXPECT_EQ(r.info.pseudoSprites, 3);
        EXPECT_TRUE(r.info.name.isEmpty());
    }
}

TEST_F(GrfFileReaderTest, StopsAfterAction8)
{
    // What follows Action 8 is not read, so a file cut short after it still reads.
    for (int container : {1, 2}) {
        SCOPED_TRACE(container);
        GrfContents contents;
        contents.container = container;
        contents.after = {GrfRecord::pseudoSprite("\x01\x02\x03\x04")};
        QByteArray bytes = makeGrf(contents);
        // Chopping 6 or 10 bytes cuts into the pseudo-sprite that follows Action 8.
        bytes.chop(container == 1 ? 6 : 10);
        const GrfReadResult r = read(bytes);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.info.name.toStdString(), "Test set");
    }
}

TEST_F(GrfFileReaderTest, RefusesFilesItCannotRead)
{
    GrfContents withoutAction8;
    withoutAction8.action8 = false;
    const QByteArray whole = makeGrf(GrfContents{});
    // The first 15 bytes are the container 2 header, and byte 14 is the data section's compression
    // flag. The next 9 bytes hold the first record with the sprite count. countOne is the same
    // start for container 1.
    const QByteArray header = whole.left(15);
    const QByteArray count = whole.mid(15, 9);
    GrfContents containerOne;
    containerOne.container = 1;
    const QByteArray countOne = makeGrf(containerOne).left(7);
    // Each case names only a part of the error text. For example, a sprite head of size 18 holds
    // 10 pixel bytes, but 10 wide and 2 high needs 20, and a packed chunk of 6 bytes overruns a
    // sprite of 5 pixels.
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "not a GRF file"},
        {"zeros", QByteArray(1000, '\0'), "not a GRF file"},
        {"text", "Hello, world\r\n", "not a GRF file"},
        {"one byte", "\x04", "not a GRF file"},
        {"first record no sprite count", QByteArrayLiteral("\x03\x00\xFF\x01\x00\x00\x00\x00"), "not a GRF file"},
        {"signature only", header.left(10), "truncated"},
        {"header only", header, "truncated"},
        {"cut inside a record's size", header + count + QByteArrayLiteral("\x05\x00"), "truncated"},
        {"cut inside Action 8", whole.left(whole.size() - 12), "past the end"},
        {"cut before the end mark", makeGrf(withoutAction8).chopped(8), "truncated"},
        {"size far past the end", header + count + QByteArrayLiteral("\xF0\xFF\xFF\xFF\xFF\x08\x07"), "past the end"},
        {"container 1 size past the end", countOne + QByteArrayLiteral("\xFF\xFF\xFF\x08\x07VZ"), "past the end"},
        {"unknown record type", header + count + QByteArrayLiteral("\x01\x00\x00\x00\x01\x00"), "neither"},
        {"reference of 8 bytes", header + count + QByteArrayLiteral("\x08\x00\x00\x00\xFD") + QByteArray(8, '\0'),
            "instead of 4"},
        {"compressed data section", whole.left(14) + '\x01' + whole.mid(15), "compression"},
        {"Action 8 without its GRF ID", header + count + QByteArrayLiteral("\x04\x00\x00\x00\xFF\x08\x07VZ"),
            "too few"},
        {"tile-compressed sprite", countOne + spriteHead(18, 0x09, 1, 10) + QByteArray(10, 'x'), "tile-compressed"},
        {"sprite size not width times height", countOne + spriteHead(18, 0x01, 2, 10) + QByteArray(10, 'x'),
            "10 wide and 2 high"},
        {"sprite shorter than its header", countOne + QByteArrayLiteral("\x05\x00\x01\x02\x03\x04\x05"), "header"},
        {"sprite head cut", countOne + spriteHead(18, 0x01, 1, 10).left(6), "truncated"},
        {"pixels past the end", countOne + spriteHead(18, 0x01, 1, 10) + "xyz", "past the end"},
        {"packed pixels repeated from before their start",
            countOne + spriteHead(18, 0x03, 1, 10) + QByteArrayLiteral("\x80\x01"), "before its start"},
        {"packed pixels repeated from too far back",
            countOne + spriteHead(18, 0x03, 1, 10) + QByteArrayLiteral("\x02xy\xF8\x03"), "before its start"},
        {"packed pixels beyond their count", countOne + spriteHead(13, 0x03, 1, 5) + QByteArrayLiteral("\x06xyzuvw"),
            "more than its 5 pixels"},
        {"packed pixels past the end", countOne + spriteHead(108, 0x03, 1, 100) + QByteArrayLiteral("\x7Fxyz"),
            "past the end"},
        {"packed pixels cut in a repeat", countOne + spriteHead(18, 0x03, 1, 10) + QByteArrayLiteral("\x01x\x80"),
            "past the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GrfReadResult r = read(c.bytes);
        EXPECT_FALSE(r.ok());
        // Only a substring has to match, so the wording around the key phrase can change.
        EXPECT_NE(r.error.indexOf(QLatin1String(c.error)), -1) << r.error.toStdString();
        EXPECT_FALSE(r.info.hasAction8);
    }
    EXPECT_NE(readGrfFile(dir.filePath(QStringLiteral("missing.grf"))).error.indexOf(QLatin1String("cannot open")), -1);
}

TEST_F(GrfFileReaderTest, ReadsOnlyTheStartOfALargeFile)
{
    constexpr quint32 Big = 100'000'000;
    GrfContents around;
    // The 100 MB records must be skipped by seeking, not read, since the whole read must stay
    // under 300 bytes.
    around.before = {GrfRecord::pseudoSprite("\x01"), GrfRecord::blankPseudoSprite(Big)};
    around.after = {GrfRecord::blankPseudoSprite(Big)};
    GrfContents sprites;
    sprites.container = 1;
    for (int i = 0; i < 30; ++i)
        sprites.before.push_back(GrfRecord::sprite(sprite(0x01, 255, 255)));
    GrfContents longAction8;
    longAction8.name = "Long";
    longAction8.description = QByteArray(1'000'000, 'd');
    struct Case {
        const char* what;
        GrfContents contents;
        qint64 fileSize;
        qint64 mostRead;
    } cases[] = {
        {"pseudo-sprites of 100 MB around Action 8", around, 2 * qint64{Big}, 300},
        {"30 sprites before Action 8", sprites, 30 * 255 * 255, 1000},
        {"Action 8 of 1 MB", longAction8, 1'000'000, MaxAction8Bytes + 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites path, so after the loop it holds the last file, the one with the 1
        // MB description.
        ASSERT_TRUE(writeGrf(path, c.contents));
        CountingDevice device(path);
        ASSERT_TRUE(device.isOpen());
        ASSERT_GT(device.size(), c.fileSize);
        const GrfReadResult r = readGrfInfo(device);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.info.name.toStdString(), c.contents.name.toStdString());
        // The 30 uncompressed sprites of 255 by 255 pixels come to about 1.95 MB, and the reader
        // must skip them while reading fewer than 1000 bytes.
        EXPECT_LT(device.bytesRead(), c.mostRead);
    }
    // The description ends where reading Action 8 stopped.
    const GrfReadResult r = readGrfFile(path);
    // The 1 MB description comes back cut to what fits in MaxAction8Bytes after the fields that
    // come before it in the record.
    EXPECT_EQ(r.info.description, QString(MaxAction8Bytes - 6 - 5, u'd'));
}

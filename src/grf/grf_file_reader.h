#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace veriz {

// What a GRF file says about itself: how it is stored, how many sprites it
// has and, from its Action 8, which set it is.
struct GrfFileInfo {
    int container = 0; // 1: records with 2-byte sizes, no signature; 2: signature, data and sprite sections
    quint32 spriteCount = 0; // as the first pseudo-sprite counts the sprites after it
    // Records read, up to and with Action 8 or the end of the records.
    int pseudoSprites = 0;
    int realSprites = 0; // container 1 only
    int spriteReferences = 0; // container 2 only
    bool hasAction8 = false;
    // From Action 8, when there is one.
    quint8 version = 0;
    QByteArray grfId; // four bytes, in file order
    QString name;
    QString description; // lines separated by '\n'
    bool nameIsUtf8 = false;
    bool descriptionIsUtf8 = false;
};

struct GrfReadResult {
    GrfFileInfo info; // what was read before an error
    QString error; // why the file could not be read; empty when it was

    bool ok() const { return error.isEmpty(); }
};

// Longest part of an Action 8 record that is read; its strings end there at
// the latest, so a size field cannot make the reader allocate more.
constexpr qint64 MaxAction8Bytes = 65536;

// Reads a GRF from a random-access device open for reading, from its start
// up to its Action 8 (or to the end of its records when it has none). Records
// before Action 8 are stepped over by seeking, apart from the compressed
// pixels of container 1 sprites, which are decoded only to learn their length.
// A file without Action 8 is no error: `hasAction8` tells.
GrfReadResult readGrfInfo(QIODevice& device);

// The same for the file at `path`; a file that cannot be opened is an error.
GrfReadResult readGrfFile(const QString& path);

} // namespace veriz

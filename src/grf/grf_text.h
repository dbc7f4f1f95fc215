#pragma once

#include <QByteArray>
#include <QString>

namespace veriz {

// A string of a GRF file (the set's name or description) as readable text.
struct GrfText {
    QString text; // lines separated by '\n'
    bool utf8 = false; // stored as UTF-8 rather than in the old single-byte encoding
};

// Decodes the bytes of a GRF string. Bytes that begin with C3 9E are UTF-8
// after those two marker bytes (invalid sequences become U+FFFD); any other
// bytes are the old single-byte encoding, read as Latin-1. Colour and
// formatting codes (0x80-0x9F in the old encoding, U+E080-U+E09F in UTF-8)
// and other control characters but tab are dropped; 0x0D, 0x0A and the pair
// of both end a line.
GrfText decodeGrfText(const QByteArray& bytes);

} // namespace veriz

#include "grf/grf_text.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

using namespace veriz;

TEST(GrfText, DecodesBothEncodingsIntoReadableLines)
{
    // what labels the failing case; text is the expected decoded string; utf8 is the expected
    // encoding flag.
    struct Case {
        const char* what;
        QByteArray bytes;
        const char16_t* text;
        bool utf8;
    } cases[] = {
        {"old encoding read as Latin-1",
            "Caf\xE9 \xFC"
            "ber \xA9",
            u"Café über ©", false},
        {"colour codes of the old encoding dropped",
            "\x80Red\x9F and \x8E"
            "blue",
            u"Red and blue", false},
        {"0x0D breaks a line", "one\rtwo\r\rfour", u"one\ntwo\n\nfour", false},
        {"CR LF one break, LF alone another", "a\r\nb\nc", u"a\nb\nc", false},
        {"other controls dropped, tab kept",
            "a\x01\x1F\x7F"
            "b\tc",
            u"ab\tc", false},
        {"marker bytes later in a string are text", "x\xC3\x9E", u"x\u00C3", false},
        {"UTF-8 after the marker",
            "\xC3\x9EStra\xC3\x9F"
            "e \xE2\x82\xAC \xF0\x9F\x9A\x8B",
            u"Straße € 🚋", true},
        {"UTF-8 formatting codes dropped, their neighbours kept",
            "\xC3\x9E\xEE\x81\xBF\xEE\x82\x80Red\xEE\x82\x9F!\xEE\x82\xA0", u"\uE07FRed!\uE0A0", true},
        {"UTF-8 controls dropped, 0x0D breaks a line", "\xC3\x9Eone\r\xC2\x85two\x01", u"one\ntwo", true},
        {"invalid UTF-8 replaced",
            "\xC3\x9E"
            "a\xFF"
            "b\xC3"
            "c\xE2\x82",
            u"a\uFFFDb\uFFFDc\uFFFD\uFFFD", true},
        {"marker alone", "\xC3\x9E", u"", true},
        {"empty", "", u"", false},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message below.
        SCOPED_TRACE(c.what);
        const GrfText decoded = decodeGrfText(c.bytes);
        // Both sides are compared as UTF-8 std::string so gtest prints readable text on a
        // mismatch.
        EXPECT_EQ(decoded.text.toStdString(), QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(decoded.utf8, c.utf8);
    }
}

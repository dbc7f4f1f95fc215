/*
 * Builds an in-memory definition file, together with the list of its switch names, from nothing
 * but a switch count. The switches are spread evenly over seven fixed categories, and each
 * category is split into nested groups of ten. Every switch's name, kind and attributes come only
 * from its running index, so the same count always gives the same bytes.
 */
#include "generated_definitions.h"

#include <array>

namespace veriz::bench {

namespace {

const std::array<const char*, 7> categories
    = {"interface", "vehicles", "infrastructure", "houses/towns", "terrain", "difficulty", "other"};
const std::array<const char*, 12> stems
    = {"more", "new", "town", "train", "road", "ship", "plane", "signal", "station", "auto", "show", "tgr"};
const std::array<const char*, 10> tails
    = {"speed", "limit", "growth", "cost", "windows", "cargo", "bridges", "news", "rate", "options"};

// Writes n in base 26 with the digits a to z, most significant first. So 0 gives "a", 25 gives "z"
// and 26 gives "ba", and distinct numbers always give distinct strings.
QByteArray letters(int n)
{
    QByteArray s;
    do {
        s.prepend(static_cast<char>('a' + n % 26));
        n /= 26;
    } while (n > 0);
    return s;
}

QByteArray num(long long v)
{
    return QByteArray::number(v);
}

} // namespace

GeneratedDefinitions generateDefinitions(int switches)
{
    GeneratedDefinitions out;
    QByteArray& x = out.xml;
    x += "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<switches version=\"2.6 beta 3\" ID=\"0E2007B6\">\r\n";
    // Ceiling division: 300 switches give (300 + 6) / 7 = 43 per category. The i < switches test
    // then stops the last category at 300 - 6 * 43 = 42.
    const int perCategory = (switches + static_cast<int>(categories.size()) - 1) / static_cast<int>(categories.size());
    int i = 0;
    for (const char* category : categories) {
        x += "\t<category name=\"" + QByteArray(category) + "\" desc=\"" + QByteArray(category) + "\">\r\n";
        bool groupOpen = false;
        for (int k = 0; k < perCategory && i < switches; ++k, ++i) {
            // Opens a new group at every tenth switch of a category, closing the previous group
            // first.
            if (k % 10 == 0) {
                if (groupOpen)
                    x += "\t\t</category>\r\n";
                x += "\t\t<category name=\"group" + letters(i) + "\" desc=\"Group\">\r\n";
                groupOpen = true;
            }
            // For example, i = 13 takes stem "new" and tail "limit". The letters(i) suffix "n"
            // gives "newlimitn", and that suffix alone keeps every name unique.
            const QByteArray name = QByteArray(stems[static_cast<size_t>(i) % stems.size()])
                + tails[static_cast<size_t>(i / 12) % tails.size()] + letters(i);
            out.names << QString::fromLatin1(name);
            // The description holds a byte above 127, which is valid only because the header
            // declares ISO-8859-1.
            const QByteArray common = " name=\"" + name + "\" cmdline=\"-X" + letters(i) + "\" desc=\"`%s' (%s) Sets "
                + name + " to %ld, about 3\xb0 or 5%%. Second sentence.\"" + " defstate=\""
                + (i % 3 == 0 ? "on" : "off") + "\" manpage=\"" + name + "\"";
            // By i % 8: four of every eight switches are bools, two are ranges, one is a bit
            // switch and one is special.
            switch (i % 8) {
            case 0:
            case 1:
            case 2:
            case 3: x += "\t\t\t<bool" + common + "/>\r\n"; break;
            case 4:
            case 5:
                x += "\t\t\t<range" + common + " min=\"0\" max=\"" + (i % 16 == 4 ? QByteArray("ffff") : num(100 + i))
                    + "\" default=\"" + num(i % 100) + "\"/>\r\n";
                break;
            case 6:
                x += "\t\t\t<bitswitch" + common + " default=\"5\">\r\n";
                // Bits 3 and 6 are left out, so the bit numbers have gaps.
                for (int bit : {0, 1, 2, 4, 5, 7})
                    x += "\t\t\t\t<bit num=\"" + num(bit) + "\" name=\"bit" + num(bit) + letters(i)
                        + "\" desc=\"Bit.\"/>\r\n";
                x += "\t\t\t</bitswitch>\r\n";
                break;
            default: x += "\t\t\t<special" + common + " default=\"file.cfg\"/>\r\n"; break;
            }
        }
        if (groupOpen)
            x += "\t\t</category>\r\n";
        x += "\t</category>\r\n";
    }
    x += "</switches>\r\n";
    return out;
}

} // namespace veriz::bench

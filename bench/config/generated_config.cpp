/*
 * Produces a switch table and a matching configuration file whose names and values all follow from
 * the switch index, for the configuration benchmarks.
 */
#include "generated_config.h"

#include "config/cfg_format.h"

namespace veriz::bench {

std::vector<SwitchInfo> generatedSwitches(int count)
{
    std::vector<SwitchInfo> switches;
    switches.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        SwitchInfo s;
        // Zero-padded to five digits, for example "switch00042", so names stay distinct up to
        // 100000 switches.
        s.name = QStringLiteral("switch%1").arg(i, 5, 10, QLatin1Char('0'));
        // By i % 10: 7 is bits, 8 is text, and 4, 5, 6 and 9 are numbers, so four of every ten
        // switches are number switches.
        switch (i % 10) {
        case 7:
            s.kind = KindBits;
            s.text = QStringLiteral("b0|b1|b2|b3|b4|b5|b6|b7|");
            s.maxValue = 255;
            break;
        case 8: s.kind = KindText; break;
        case 4:
        case 5:
        case 6:
        case 9:
            s.kind = KindNumber;
            s.minValue = 0;
            s.maxValue = 10000;
            break;
        default: s.kind = KindOnOff;
        }
        switches.push_back(s);
    }
    return switches;
}

QByteArray generatedConfigFile(const std::vector<SwitchInfo>& switches)
{
    QByteArray out = "[info]\r\n//zrvxcversion=2.2.5\r\n//zrvpversion=2.6 r1200\r\n//winversion=Linux\r\n\r\n"
                     "[zrvxconfig]\r\n";
    for (size_t i = 0; i < switches.size(); ++i) {
        const SwitchInfo& s = switches[i];
        const QByteArray name = s.name.toLatin1();
        switch (s.kind) {
        case KindBits: {
            const QStringList bits = bitNamesOf(s);
            // Bits are written last to first, each one "on" when i + j is odd.
            for (qsizetype j = bits.size() - 1; j >= 0; --j)
                out += name + '.' + bits.at(j).toLatin1()
                    + ((static_cast<qsizetype>(i) + j) % 2 ? "=on\r\n" : "=off\r\n");
            break;
        }
        case KindText: out += name + "=list" + QByteArray::number(static_cast<qulonglong>(i)) + ".cfg\r\n"; break;
        // i % 10000 always lies within the 0 to 10000 range set for number switches.
        case KindNumber: out += name + '=' + QByteArray::number(static_cast<qulonglong>(i % 10000)) + "\r\n"; break;
        default: out += name + (i % 3 ? "=on\r\n" : "=off\r\n");
        }
    }
    // A trailing foreign section, which a save has to keep.
    out += "\r\n[other tool]\r\nkeep=this\r\n";
    return out;
}

} // namespace veriz::bench

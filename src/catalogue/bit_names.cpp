/*
 * Turns the bit children of a bit switch into one "|"-closed name list and the largest value those
 * bits allow. buildBitNames asks bitPlace where each bit goes, fills skipped bit numbers with
 * reserved names, and collects a problem line for each bit it drops.
 */
#include "bit_names.h"

#include "definition_number.h"

#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <iterator>

namespace veriz {

std::optional<int> bitPlace(const BitDefinition& bit, int next, QString& problem)
{
    if (!bit.num) {
        problem = QStringLiteral("a bit without a number");
        return std::nullopt;
    }
    const double num = definitionNumber(*bit.num);
    // next is one past the last bit kept, so a number below it repeats or goes back. After bit 2,
    // a second 2 or a 1 is rejected.
    if (num != std::floor(num) || num < next || num > HighestBit) {
        problem
            = QStringLiteral("bit number %1 out of order or above %2").arg(QString::fromUtf8(*bit.num)).arg(HighestBit);
        return std::nullopt;
    }
    return static_cast<int>(num);
}

BitNames buildBitNames(const std::vector<BitDefinition>& bits)
{
    BitNames out;
    // Gathered as UTF-8 and converted once: a definition file has hundreds
    // of bit switches.
    QVarLengthArray<char, 512> text;
    const auto append = [&text](QByteArrayView bytes) { text.append(bytes.data(), bytes.size()); };
    int next = 0;
    int last = -1;
    for (const BitDefinition& bit : bits) {
        QString problem;
        const std::optional<int> place = bitPlace(bit, next, problem);
        if (!place) {
            out.problems << problem;
            continue;
        }
        const int n = *place;
        // Gaps become reserved names. Bits 0, 1 and 3 named a, b and d give
        // "a|b|reserved-bit-2|d|" and maxValue 2^4 - 1 = 15. Four chars hold any gap number, which
        // is at most 30.
        for (; next < n; ++next) {
            char digits[4];
            const auto written = std::to_chars(std::begin(digits), std::end(digits), next);
            append("reserved-bit-");
            text.append(digits, written.ptr - digits);
            text.append('|');
        }
        if (!bit.name)
            out.problems << QStringLiteral("bit %1 has no name").arg(n);
        // A bit without a name still takes its place, as an empty name.
        append(bit.name.value_or(QByteArrayView()));
        text.append('|');
        ++next;
        last = n;
    }
    if (bits.empty())
        out.problems << QStringLiteral("no bits");
    out.text = QString::fromUtf8(text.constData(), text.size());
    // With no bit kept, last stays -1 and maxValue is 2^0 - 1 = 0.
    out.maxValue = std::ldexp(1.0, last + 1) - 1;
    return out;
}

} // namespace veriz

#include "bit_names.h"

#include "definition_number.h"

#include <cmath>

namespace veriz {

std::optional<int> bitPlace(const BitDefinition& bit, int next, QString& problem)
{
    if (!bit.num) {
        problem = QStringLiteral("a bit without a number");
        return std::nullopt;
    }
    const double num = definitionNumber(*bit.num);
    if (num != std::floor(num) || num < next || num > HighestBit) {
        problem = QStringLiteral("bit number %1 out of order or above %2").arg(QString::fromUtf8(*bit.num)).arg(HighestBit);
        return std::nullopt;
    }
    return static_cast<int>(num);
}

BitNames buildBitNames(const std::vector<BitDefinition>& bits)
{
    BitNames out;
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
        for (; next < n; ++next)
            out.text += QLatin1String("reserved-bit-") + QString::number(next) + u'|';
        if (!bit.name)
            out.problems << QStringLiteral("bit %1 has no name").arg(n);
        out.text += QString::fromUtf8(bit.name.value_or(QByteArrayView())) + u'|';
        ++next;
        last = n;
    }
    if (bits.empty())
        out.problems << QStringLiteral("no bits");
    out.maxValue = std::ldexp(1.0, last + 1) - 1;
    return out;
}

} // namespace veriz

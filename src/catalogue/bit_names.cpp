#include "bit_names.h"

#include "definition_number.h"

#include <cmath>

namespace veriz {

BitNames buildBitNames(const std::vector<BitDefinition>& bits)
{
    BitNames out;
    int next = 0;
    int last = -1;
    for (const BitDefinition& bit : bits) {
        if (!bit.num) {
            out.problems << QStringLiteral("a bit without a number");
            continue;
        }
        const double num = definitionNumber(*bit.num);
        if (num != std::floor(num) || num < next || num > HighestBit) {
            out.problems << QStringLiteral("bit number %1 out of order or above %2").arg(QString::fromUtf8(*bit.num)).arg(HighestBit);
            continue;
        }
        const int n = static_cast<int>(num);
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

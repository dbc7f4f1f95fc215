/*
 * Reads a definition-file number: an optional sign and one to fifteen ASCII digits are summed
 * directly, and any other text is decoded from UTF-8 and given to leadingNumber.
 */
#include "definition_number.h"

#include "platform/number_rule.h"

#include <QString>

namespace veriz {

double definitionNumber(QByteArrayView text)
{
    constexpr qsizetype MostDigits = 15; // exact in a double
    const bool signed_ = !text.isEmpty() && (text.front() == '-' || text.front() == '+');
    const QByteArrayView digits = signed_ ? text.sliced(1) : text;
    if (digits.isEmpty() || digits.size() > MostDigits)
        return leadingNumber(QString::fromUtf8(text));
    qint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return leadingNumber(QString::fromUtf8(text));
        value = value * 10 + (c - '0');
    }
    const double v = static_cast<double>(value);
    // For "-42" the loop gives 42, which is returned as -42.0.
    return (signed_ && text.front() == '-') ? -v : v;
}

} // namespace veriz

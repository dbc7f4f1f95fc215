/*
 * Reads numbers from text. parseNumber reads a decimal or "&H"/"&O" number at the start of a text
 * and reports where it stopped. leadingNumber removes blanks first and ignores what follows the
 * number. strictWholeNumber demands that the trimmed text be a number throughout, then rounds it
 * and checks its range. The clamping helpers round half to even before narrowing to 32 bits.
 */
#include "number_rule.h"

#include <cmath>
#include <limits>

namespace veriz {
namespace {

bool isSkippedBlank(QChar c)
{
    // CR and other whitespace are not skipped, so a CR stops the number.
    return c == u' ' || c == u'\t' || c == u'\n';
}

// The text with every blank, tab and line feed removed, as the number rule
// reads it.
QString withoutBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isSkippedBlank(c))
            out.append(c);
    return out;
}

// Digits are gathered into a double until the first one that does not fit the radix. For example,
// "&H1F" gives 31, and "&O78" gives 7, stopping at the 8.
double radixNumber(const QString& s, int pos, int radix, int* end)
{
    double value = 0;
    int i = pos;
    for (; i < s.size(); ++i) {
        int digit = -1;
        const char16_t c = s.at(i).toUpper().unicode();
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (radix == 16 && c >= u'A' && c <= u'F')
            digit = 10 + (c - u'A');
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
    }
    if (end)
        *end = i;
    return value;
}

// Reads a number at the start of an already blank-free text; *end is the
// index after the last character used (0 when there is no number).
double parseNumber(const QString& s, int* end)
{
    *end = 0;
    // "&H" with no digits after it reads as no number: the value is 0 and end is 0.
    if (s.size() >= 2 && s.at(0) == u'&') {
        const QChar p = s.at(1).toUpper();
        if (p == u'H' || p == u'O') {
            int stop = 2;
            const double v = radixNumber(s, 2, p == u'H' ? 16 : 8, &stop);
            *end = stop > 2 ? stop : 0;
            return stop > 2 ? v : 0;
        }
    }
    int i = 0;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) {
        negative = s.at(i) == u'-';
        ++i;
    }
    QString digits;
    bool any = false;
    // Only ASCII digits count; other Unicode digits stop reading.
    while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128) {
        digits.append(s.at(i++));
        any = true;
    }
    if (i < s.size() && s.at(i) == u'.') {
        int j = i + 1;
        QString frac;
        while (j < s.size() && s.at(j).isDigit() && s.at(j).unicode() < 128)
            frac.append(s.at(j++));
        // "5." reads as 5 and ".5" as 0.5, but a lone "." is no number.
        if (any || !frac.isEmpty()) {
            digits += u'.' + frac;
            any = true;
            i = j;
        }
    }
    if (!any)
        return 0;
    // 'D' is accepted like 'E'. An exponent with no digits, as in "1e", is left unread, so end
    // stays after the "1".
    if (i < s.size() && (s.at(i).toUpper() == u'E' || s.at(i).toUpper() == u'D')) {
        int j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < s.size() && (s.at(j) == u'+' || s.at(j) == u'-'))
            exp.append(s.at(j++));
        const int firstDigit = j;
        while (j < s.size() && s.at(j).isDigit() && s.at(j).unicode() < 128)
            exp.append(s.at(j++));
        if (j > firstDigit) {
            digits += exp;
            i = j;
        }
    }
    *end = i;
    bool ok = false;
    double v = digits.toDouble(&ok);
    // A conversion reported as failed becomes infinity. strictWholeNumber then rejects it, and
    // clampedSwitchValue clamps it.
    if (!ok)
        v = std::numeric_limits<double>::infinity();
    return negative ? -v : v;
}

} // namespace

double leadingNumber(const QString& text)
{
    int end = 0;
    return parseNumber(withoutBlanks(text), &end);
}

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

qint32 roundedToInt32(double value)
{
    const double r = roundHalfEven(value);
    if (r > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (r < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(r);
}

qint32 clampedSwitchValue(const QString& text)
{
    const double v = leadingNumber(text);
    // The lower bound is -2147483646, not the 32-bit minimum. For example, "3000000000" gives
    // 2147483647, "2.5" gives 2 and "3.5" gives 4.
    if (v > 2147483647.0)
        return 2147483647;
    if (v < -2147483646.0)
        return -2147483646;
    return static_cast<qint32>(roundHalfEven(v));
}

std::optional<qint64> strictWholeNumber(const QString& text, qint64 low, qint64 high)
{
    // Only the ends are trimmed, and parseNumber sees inner blanks as they are, so "1 2" and
    // "12abc" fail while "&HFF" gives 255.
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    int end = 0;
    const double v = parseNumber(s, &end);
    if (end != s.size() || !std::isfinite(v))
        return std::nullopt;
    const double r = roundHalfEven(v);
    if (r < static_cast<double>(low) || r > static_cast<double>(high))
        return std::nullopt;
    return static_cast<qint64>(r);
}

} // namespace veriz

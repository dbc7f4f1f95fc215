/*
 * Converts switch values to slider positions and back, and into the words shown beside a slider.
 * The scaled formats divide the value by a fixed step. moresteam splits a value into a length
 * digit and a frequency digit. valueLabelText picks a text by the switch's format, mostly from the
 * language's numbered UI texts. Separate helpers normalise the curves/mountains text to four
 * digits and filter the keys that may type it.
 */
#include "value_text.h"

#include "i18n/language.h"
#include "platform/number_rule.h"

#include <limits>

namespace veriz {

namespace {

constexpr int StretchStep = 160; // pixels of width per slider step
constexpr int StretchHeight = 120; // pixels of height per slider step
constexpr int ResolutionStep = 8;
constexpr int VehiclesPerStep = 850;
constexpr int WaitForever = 255;

// The name of value p where the rule names the values `lowest`..`highest`
// (text `firstText` + p each); any other value is shown as its number.
QString namedValue(const LanguageState& lang, int firstText, qint64 lowest, qint64 highest, qint64 p)
{
    // For example, lowest 0 and highest 2 with p 1 gives text firstText + 1, while p 5 gives "5".
    if (p < lowest || p > highest)
        return QString::number(p);
    return lang.uiText(static_cast<int>(firstText + p));
}

// "1 year" / "2 years": the count, a blank and the singular or plural word.
QString countPart(qint64 count, int singular, const LanguageState& lang)
{
    // The plural text is taken as the one numbered right after the singular.
    return QString::number(count) + u' ' + lang.uiText(count == 1 ? singular : singular + 1);
}

SliderRange scaledRange(int low, int high, int step)
{
    // For example, resolution 0..1600 with step 8 gives 1..200. A low below one step, such as 5,
    // becomes 0 and then 1, so the slider never starts at 0.
    if (low > 0)
        low /= step;
    if (low == 0)
        low = 1;
    return {low, high / step};
}

int decimalDigit(QChar c)
{
    const int d = c.digitValue();
    // Anything that is not a decimal digit, such as a minus sign, counts as 0.
    return d < 0 ? 0 : d;
}

// The value written with at least two digits, so its first digit is the length.
QString moreSteamDigits(qint32 value)
{
    // For example, 7 becomes "07", giving length 0 and frequency 7. 123 stays "123", giving length
    // 1 and frequency 3.
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

QString formatDays(qint32 days, const LanguageState& lang)
{
    constexpr int DayText = 331;
    constexpr int MonthText = 333;
    constexpr int YearText = 335;
    // Uses 365-day years and 30-day months; e.g. 400 days gives 1 year, 1 month and 5 days. Zero
    // parts are left out, so 0 days gives an empty string.
    const qint32 years = days / 365;
    const qint32 months = (days % 365) / 30;
    const qint32 rest = (days % 365) % 30;
    QString s;
    if (years != 0)
        s = countPart(years, YearText, lang);
    if (months != 0) {
        if (years != 0)
            s += QStringLiteral(", ");
        s += countPart(months, MonthText, lang);
    }
    if (rest != 0) {
        if (!s.isEmpty())
            s += QStringLiteral(", ");
        s += countPart(rest, DayText, lang);
    }
    return s;
}

QString formatSeconds(qint16 seconds, const LanguageState& lang)
{
    constexpr int MinuteText = 342;
    constexpr int SecondText = 344;
    // For example, 125 gives 2 minutes and 5 seconds, while 60 gives 1 minute and 0 seconds,
    // because the seconds part is always written.
    const int minutes = seconds / 60;
    const int rest = seconds - 60 * minutes;
    QString s;
    if (minutes > 0)
        s = countPart(minutes, MinuteText, lang);
    if (rest >= 0) {
        if (minutes > 0)
            s += QStringLiteral(", ");
        s += countPart(rest, SecondText, lang);
    }
    return s;
}

std::optional<QString> valueLabelText(const SwitchInfo& record, int position, int upper, const LanguageState& lang)
{
    const qint64 p = position;
    const auto secondsText = [&]() -> std::optional<QString> {
        // A position outside the qint16 range gives no text instead of a truncated number.
        if (p < std::numeric_limits<qint16>::min() || p > std::numeric_limits<qint16>::max())
            return std::nullopt;
        return formatSeconds(static_cast<qint16>(p), lang);
    };
    switch (record.format) {
    case 0: return QString::number(p);
    case 1: {
        const auto s = secondsText();
        if (!s)
            return std::nullopt;
        return lang.uiText(Text::Every) + *s;
    }
    case 2: return lang.uiText(Text::Every) + formatDays(position, lang);
    // The width comes from the record's value and the height from the position; e.g. value 1280 at
    // position 8 shows "1280x960".
    case FormatStretchWindow: return QString::number(record.value) + u'x' + QString::number(p * StretchHeight);
    case FormatMoreSteam: return QStringLiteral("length: ") + QString::number(p);
    case FormatResolution: return QString::number(p * ResolutionStep) + QStringLiteral(" pixels");
    case 6:
        if (upper == 0)
            return std::nullopt;
        // Shows the position as a share of the slider's upper end; e.g. 3 of 12 gives "25%". An
        // upper end of 0 gives no text, which avoids a division by zero.
        return QString::number(p * 100 / upper) + u'%';
    case 7: return QString::number(p * VehiclesPerStep) + u' ' + lang.uiText(Text::VehiclesTab).toLower();
    case 8:
        if (p < 0)
            return QString::number(-p) + lang.uiText(Text::MonthsBeforeAgeLimit);
        if (p > 0)
            return QString::number(p) + lang.uiText(Text::MonthsAfterAgeLimit);
        return lang.uiText(Text::AtAgeLimit);
    case 9: {
        QString s = record.text;
        // Each '#' in the switch's text is replaced by the position, on a copy of the text.
        return s.replace(u'#', QString::number(p));
    }
    case 10: return secondsText();
    case 11:
        if (p == 1)
            return QStringLiteral("Maglev > Monorail");
        if (p == 2)
            return QStringLiteral("Monorail > Maglev");
        if (p == 3)
            return lang.uiText(Text::SeparateMaglevMonorail);
        return std::nullopt;
    case 12: return namedValue(lang, 222, 0, 2, p);
    case 13:
        // The top value 255 means waiting forever instead of a number of days.
        if (p == WaitForever)
            return lang.uiText(Text::WaitIndefinitely);
        return lang.uiText(Text::WaitPrefix) + QString::number(p) + lang.uiText(Text::DaysBeforeTurning);
    case 14: return namedValue(lang, 254, 1, 2, p);
    case 15: return namedValue(lang, 427, 0, 2, p);
    default: return std::nullopt;
    }
}

QString moreSteamFrequencyText(int position)
{
    return QStringLiteral("frequency: ") + QString::number(position);
}

SliderRange sliderRangeFor(quint8 format, double low, double high)
{
    switch (format) {
    case FormatStretchWindow: return scaledRange(roundedToInt32(low), roundedToInt32(high), StretchStep);
    case FormatResolution: return scaledRange(roundedToInt32(low), roundedToInt32(high), ResolutionStep);
    // moresteam sliders always run from 0 to 5, whatever range the switch gives.
    case FormatMoreSteam: return {0, 5};
    default: return {roundedToInt32(low), roundedToInt32(high)};
    }
}

qint32 valueFromPosition(quint8 format, int position)
{
    switch (format) {
    case FormatStretchWindow: return position * StretchStep;
    case FormatResolution: return position * ResolutionStep;
    default: return position;
    }
}

int positionFromValue(quint8 format, qint32 value)
{
    switch (format) {
    case FormatStretchWindow: return value / StretchStep;
    case FormatResolution: return value / ResolutionStep;
    default: return value;
    }
}

bool setUpperEndFirst(int currentHigh, int newLow)
{
    // True when the new lower end lies above the current upper end. The maximum is then set first
    // so the minimum never passes it in between; e.g. 0..5 changed to 10..20.
    return newLow > currentHigh;
}

int moreSteamLength(qint32 value)
{
    return decimalDigit(moreSteamDigits(value).front());
}

int moreSteamFrequency(qint32 value)
{
    return decimalDigit(moreSteamDigits(value).back());
}

qint32 moreSteamValue(int length, int frequency)
{
    return length * 10 + frequency;
}

bool hasVehicleDigits(const QString& name)
{
    return name == QLatin1String("curves") || name == QLatin1String("mountains");
}

bool isVehicleDigitKey(QChar c)
{
    // The backspace character (code 8) is also let through.
    return (c >= u'0' && c <= u'3') || c == QChar(8);
}

QString fourDigitText(const QString& text)
{
    // Text that does not parse as a whole number within ±999999999999 is returned unchanged.
    // Otherwise the sign is kept and the magnitude is padded to four digits; e.g. -5 becomes
    // "-0005".
    const auto n = strictWholeNumber(text, -999999999999LL, 999999999999LL);
    if (!n)
        return text;
    const QString digits = QString::number(*n < 0 ? -*n : *n).rightJustified(4, u'0');
    return *n < 0 ? u'-' + digits : digits;
}

} // namespace veriz

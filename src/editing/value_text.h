#pragma once

#include "catalogue/switch_info.h"

#include <QString>
#include <optional>

namespace veriz {

struct LanguageState;

// Display codes of the value panel that need their own slider scaling.
enum PanelFormat : quint8 {
    FormatStretchWindow = 3, // slider steps of 160 pixels, shown as width x height
    FormatMoreSteam = 4, // two sliders, one decimal digit each
    FormatResolution = 5, // slider steps of 8 pixels
};

// "1 year, 1 month, 5 days": the parts with a count of 0 are left out, so 0
// days give an empty text.
QString formatDays(qint32 days, const LanguageState& lang);

// "1 minute, 15 seconds"; the second part is always there ("0 seconds"), the
// minute part only from one minute on.
QString formatSeconds(qint16 seconds, const LanguageState& lang);

// The text of the panel's value label for the first slider at `position`,
// `upper` being that slider's upper end. Empty when the label keeps what it
// showed: a code without a text for this position, and code 16, whose value
// sits in the text box instead.
std::optional<QString> valueLabelText(const SwitchInfo& record, int position, int upper, const LanguageState& lang);

// The label of the second "moresteam" slider.
QString moreSteamFrequencyText(int position);

struct SliderRange {
    int low = 0;
    int high = 0;
    bool operator==(const SliderRange&) const = default;
};

// The slider range for a switch range: divided by the slider step for the
// scaled codes, where a lower end of 0 becomes 1 (a width of 0 is no width);
// both "moresteam" sliders run from 0 to 5.
SliderRange sliderRangeFor(quint8 format, double low, double high);

// The stored value at a slider position and back (integer division toward zero).
qint32 valueFromPosition(quint8 format, int position);
int positionFromValue(quint8 format, qint32 value);

// Whether a slider whose upper end is `currentHigh` must get its new upper
// end before its new lower end, so that the lower end never passes the upper.
bool setUpperEndFirst(int currentHigh, int newLow);

// The "moresteam" value is two decimal digits: length, then frequency. A
// one-digit value has length 0.
int moreSteamLength(qint32 value);
int moreSteamFrequency(qint32 value);
qint32 moreSteamValue(int length, int frequency);

// "curves" and "mountains" hold four digits 0 to 3, one per vehicle type
// (railroad, monorail, maglev, road vehicles).
bool hasVehicleDigits(const QString& name);
// The characters typed into such a switch's text box that are kept: the
// digits 0 to 3 and backspace.
bool isVehicleDigitKey(QChar c);
// A whole number in at least four digits with leading zeros ("32" gives
// "0032"); a text that is not a number stays as it is.
QString fourDigitText(const QString& text);

} // namespace veriz

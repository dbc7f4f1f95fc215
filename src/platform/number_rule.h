#pragma once

#include <QString>
#include <optional>

namespace veriz {

// The number rule used throughout the program's files and settings: the number
// at the start of a text, with blanks skipped (also inside the number), an
// optional sign, digits with fraction and exponent, or "&H"/"&O" for
// hexadecimal/octal. Reading stops at the first character that does not fit;
// a text without a number reads as 0.
double leadingNumber(const QString& text);

// Rounds to the nearest whole number, halves to the even neighbour.
double roundHalfEven(double value);

// Rounded half-even and kept within the 32-bit range.
qint32 roundedToInt32(double value);

// A value read by the number rule as a 32-bit switch value: above 2147483647
// gives 2147483647, below -2147483646 gives -2147483646, else rounded half-even.
qint32 clampedSwitchValue(const QString& text);

// Strict conversion of a whole text to a number in [low, high]: the text must
// be a number as a whole (blanks around it allowed, "&H"/"&O" too); it is
// rounded half-even. Empty when it is not a number or out of range.
std::optional<qint64> strictWholeNumber(const QString& text, qint64 low, qint64 high);

} // namespace veriz

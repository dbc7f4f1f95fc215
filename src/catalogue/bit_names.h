#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace veriz {

// One child of a bit switch as written in the definition file (UTF-8).
struct BitDefinition {
    std::optional<QByteArrayView> num;
    std::optional<QByteArrayView> name;
};

struct BitNames {
    QString text; // every bit name closed by "|", gaps as "reserved-bit-<n>|"
    double maxValue = 0; // all bits up to the last bit kept
    QStringList problems; // one line per bit that could not be used
};

// Highest bit number a switch value can hold.
constexpr int HighestBit = 31;

// Where one bit goes in the value when the bits before it took the places
// below `next`: its number when that is a whole number from `next` to 31.
// Otherwise nothing, and `problem` says why the bit is left out.
std::optional<int> bitPlace(const BitDefinition& bit, int next, QString& problem);

// Builds the bit name list of a bit switch. Bits must ascend from 0 to 31;
// a bit whose number is not a whole number, repeats or goes back, or lies
// above 31 is left out and named in `problems`.
BitNames buildBitNames(const std::vector<BitDefinition>& bits);

} // namespace veriz

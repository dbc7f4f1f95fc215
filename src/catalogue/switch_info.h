#pragma once

#include <QString>
#include <QtGlobal>

namespace veriz {

// Kinds of switch value.
enum SwitchKind : quint8 {
    KindOnOff = 0,
    KindNumber = 1,
    KindBits = 2,
    KindText = 3,
    KindHidden = 255, // known to the patch, never written
};

// One switch: its definition from the patch's definition file and its
// current value.
struct SwitchInfo {
    qint32 value = 0; // -1 = off; the bit mask for bit switches
    QString name; // as written in the configuration file
    QString caption; // one-line description
    double minValue = 0; // whole numbers in practice
    double maxValue = 0;
    QString text; // unit text (kind 1), bit names each closed by "|" (kind 2), value (kind 3)
    quint8 kind = KindOnOff;
    quint8 format = 0; // display rule of the value panel
    quint8 category = 0; // page 1..5; 0 = on no page
    bool corrected = false; // the range check clamped the value
    bool known = false; // one of the program's built-in switch names
};

} // namespace veriz

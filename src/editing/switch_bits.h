#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace veriz {

class DefinitionLookup;
struct LanguageState;

// The bits of one bit switch as the bit editor lists them; entry k is bit k.
struct SwitchBits {
    QStringList items; // the bit's description with its first letter upper-cased
    QStringList names; // the bit's name
    QStringList problems; // bits left out, one line each
};

// Reads the bits of `switchName` (found without regard to letter case) from
// the definition file `definitions`. A number missing between two bits is
// a reserved bit (UI text 416); a bit without a description keeps the
// placeholder "<k> [switch details not available]" (k counting from 1).
// Bits numbered out of order, repeated, above 31 or not at all are left out
// and listed in `problems`. Nothing when the file cannot be read or has no
// such switch.
SwitchBits readSwitchBits(
    DefinitionLookup& lookup, const QString& definitions, const LanguageState& lang, const QString& switchName);

// The list selection a value stands for. With `zero` set the value is 0:
// "set switch to value 0" is ticked and the selection is left as it was.
struct BitChoice {
    bool zero = false;
    std::vector<bool> selected;
};

// -1 (off) selects nothing; any other value is taken as a 32-bit mask, each
// item from the last down taking its bit while what is left of the value
// reaches it.
BitChoice chooseBits(qint32 value, int count);

// The value the editor's OK stores: -1 for an empty list, 0 when "set switch
// to value 0" is ticked, else the mask of the selected bits, where no bit at
// all is -1 too.
qint32 bitEditorResult(int count, bool zero, const std::vector<bool>& selected);

} // namespace veriz

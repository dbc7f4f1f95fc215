#pragma once

#include "catalogue/switch_info.h"

#include <QByteArrayView>
#include <QLatin1String>
#include <QStringList>

namespace veriz {

// Sections of a configuration file in section form. "info" holds keys that
// begin with "//" so the patch reads them as comments.
inline constexpr QLatin1String InfoSection{"info"};
inline constexpr QLatin1String ConfigSection{"zrvxconfig"};
// Consulted for a switch missing from ConfigSection; never written.
inline constexpr QLatin1String AdditionalSection{"additionalc"};

// Some editors begin a UTF-8 text with this mark; it belongs to no line.
inline constexpr QByteArrayView Utf8ByteOrderMark{"\xEF\xBB\xBF"};

// Blanks and tabs, which separate names and values in these files.
inline bool isBlankChar(char c)
{
    return c == ' ' || c == '\t';
}

// `v` without the blanks and tabs around it.
QByteArrayView trimmedBlanks(QByteArrayView v);

// The bit names of a bit switch, bit 0 first: its Text split at "|", without
// the empty element after the closing "|".
QStringList bitNamesOf(const SwitchInfo& s);

// The key of one bit's line: "switch.bit".
QString bitLineKey(const SwitchInfo& s, const QString& bitName);

} // namespace veriz

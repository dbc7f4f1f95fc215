#pragma once

#include <QByteArrayView>

namespace veriz {

// A number of the definition file (UTF-8 text) by the program's
// leading-number rule. Nearly every number there is a plain whole number,
// which is read directly.
double definitionNumber(QByteArrayView text);

} // namespace veriz

#pragma once

#include <QByteArray>
#include <QString>

namespace veriz {

// Gives a downloaded text file the line ends of the Windows programs that
// read it: every lone LF becomes CR LF (a CR LF stays as it is) and a CR LF
// is added at the end. The file is replaced whole, so a failure leaves it as
// it was. False when the file does not exist or cannot be rewritten.
bool normalizeLineEnds(const QString& path);

} // namespace veriz

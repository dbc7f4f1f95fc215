#pragma once

#include <QByteArrayView>
#include <QString>

namespace veriz {

// The one-line caption of a switch from its description in the definition
// file (UTF-8): the patch's own "`%s' (%s) " placeholder removed, only the
// first sentence kept (with its full stop), the first letter upper-cased.
QString captionFromDescription(QByteArrayView desc);

} // namespace veriz

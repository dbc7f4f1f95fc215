/*
 * Turns a version code into a release name from its first four characters and its last four, which
 * are read both as hexadecimal and as leading decimal digits.
 */
#include "version_id_name.h"

namespace veriz {

namespace {

// The number the text's leading decimal digits form; 0 when it has none.
qint64 leadingNumber(QStringView text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        // Only ASCII digits count, because QChar::isDigit also accepts the digits of other
        // scripts.
        if (!c.isDigit() || c.unicode() > 127)
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QString versionIdName(const QString& code)
{
    if (code.size() < 4)
        return {};
    const QStringView tail = QStringView(code).right(4);
    bool hex = false;
    const int build = tail.toInt(&hex, 16);
    if (!hex)
        return {};
    QString prefix = QString::number(leadingNumber(QStringView(code).left(2))) + u'.' + code.at(2);
    if (code.at(3) == u'A')
        prefix += QStringLiteral(".1");
    // Tail "2233" is 0x2233 = 8755, and 8755 / 10 = 875 > 100, so it is nightly rev 2233. Tail
    // "0032" is 50, and 50 / 10 = 5, so it is a/b 5.
    if (build / 10 > 100)
        return QStringLiteral("ZRVPatch ") + prefix + QStringLiteral(" nightly rev ")
            + QString::number(leadingNumber(tail));
    return QStringLiteral("ZRVPatch ") + prefix + QStringLiteral(" a/b ") + QString::number(build / 10);
}

} // namespace veriz

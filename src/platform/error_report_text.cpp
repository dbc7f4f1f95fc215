/*
 * Builds the texts of an error report. buildErrorText joins source, code and description with '|'.
 * buildReportText turns each '|' into a CRLF line break and adds facts about the environment, one
 * per CRLF-ended line. buildMailUrl turns a report into a mailto link.
 */
#include "error_report_text.h"

#include <QLocale>

namespace veriz {

namespace {
const QString crlf = QStringLiteral("\r\n");
}

QString buildErrorText(const QString& label, int number, const QString& description)
{
    return QStringLiteral("Source: ") + label + QStringLiteral("|Code: ") + QString::number(number)
        + QStringLiteral("|Description: ") + description;
}

QString buildReportText(const ReportFacts& facts, const QString& errorText, const QString& osName, const QDate& today)
{
    QString r = QStringLiteral("----- Error Information -----") + crlf;
    QString lines = errorText;
    // A '|' inside the description also starts a new line.
    lines.replace(u'|', crlf);
    r += lines + crlf;
    r += QStringLiteral("----- Environment Information -----") + crlf;
    r += QStringLiteral("Product name: VEVU Dedovezozora v") + facts.programVersion + crlf;
    r += QStringLiteral("Operating system: ") + osName + crlf;
    r += QStringLiteral("ZRVPatch version: ") + facts.patchVersion + crlf;
    r += QStringLiteral("CFG filename: ") + facts.cfgFile + crlf;
    r += QStringLiteral("GRF filename: ") + facts.grfListFile + crlf;
    r += QStringLiteral("Installed GRFs: ") + QString::number(facts.grfEntries.size()) + crlf;
    for (const QString& entry : facts.grfEntries)
        r += QStringLiteral("  ") + facts.newgrfFolder + entry.toLower() + crlf;
    r += QStringLiteral("Report generated on: ") + QLocale::system().toString(today, QLocale::ShortFormat) + crlf;
    r += QStringLiteral("----- End Report -----") + crlf;
    return r;
}

QUrl buildMailUrl(const QString& subject, const QString& body)
{
    QString lf = body;
    // Line ends become LF before encoding; percent-encoding keeps characters such as '&' or '?' in
    // the subject and body from breaking the query.
    lf.replace(crlf, QStringLiteral("\n"));
    const QByteArray address = QByteArrayLiteral("veriz-support@brevik-solutions.example");
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + address + QByteArrayLiteral("?subject=")
        + QUrl::toPercentEncoding(subject) + QByteArrayLiteral("&body=") + QUrl::toPercentEncoding(lf));
}

} // namespace veriz

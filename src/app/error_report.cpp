#include "error_report.h"

#include "platform/prompts.h"
#include "i18n/text_table.h"
#include "program_state.h"

#include <QLocale>
#include <QOperatingSystemVersion>
#include <QSysInfo>

namespace veriz {

namespace {
const QString crlf = QStringLiteral("\r\n");
}

QString BuildErrorText(const QString& label, int number, const QString& description)
{
    return QStringLiteral("Source: ") + label + QStringLiteral("|Code: ") + QString::number(number)
        + QStringLiteral("|Description: ") + description;
}

QString BuildReportText(const ProgramState& state, const QString& errorText, const QString& osName, const QDate& today)
{
    QString r = QStringLiteral("----- Error Information -----") + crlf;
    QString lines = errorText;
    lines.replace(u'|', crlf);
    r += lines + crlf;
    r += QStringLiteral("----- Environment Information -----") + crlf;
    r += QStringLiteral("Product name: VEVU Dedovezozora v") + state.ProgramVersion + crlf;
    r += QStringLiteral("Operating system: ") + osName + crlf;
    r += QStringLiteral("ZRVPatch version: ") + state.PatchVersionText + crlf;
    r += QStringLiteral("CFG filename: ") + state.CurrentFile + crlf;
    r += QStringLiteral("GRF filename: ") + state.GameFolder + state.GrfListName + crlf;
    r += QStringLiteral("Installed GRFs: ") + QString::number(state.grfList.count()) + crlf;
    for (const GrfEntry& e : state.grfList.entries())
        r += QStringLiteral("  ") + state.NewgrfFolder + e.text.toLower() + crlf;
    r += QStringLiteral("Report generated on: ") + QLocale::system().toString(today, QLocale::ShortFormat) + crlf;
    r += QStringLiteral("----- End Report -----") + crlf;
    return r;
}

void ReportError(ProgramState& state, Prompts& prompts, const QString& label)
{
    if (!state.err.pending() || state.ErrorReportShowing)
        return;
    const QString errorText = BuildErrorText(label, state.err.number(), state.err.description());
    Prompts::ErrorReport report;
    report.reportText = BuildReportText(state, errorText, WindowsVersionName(), QDate::currentDate());
    report.programVersion = state.ProgramVersion;
    report.registryVariant = state.ControlPanelShowing;
    state.ErrorReportShowing = true;
    prompts.showErrorReport(report);
    state.ErrorReportShowing = false;
    state.err.clear();
}

QUrl BuildMailUrl(const QString& subject, const QString& body)
{
    QString lf = body;
    lf.replace(crlf, QStringLiteral("\n"));
    const QByteArray address = QByteArrayLiteral("veriz-support@brevik-solutions.example");
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + address + QByteArrayLiteral("?subject=")
                             + QUrl::toPercentEncoding(subject) + QByteArrayLiteral("&body=")
                             + QUrl::toPercentEncoding(lf));
}

void SendMail(ProgramState&, Prompts& prompts, const QString& subject, const QString& body, bool showNotice)
{
    if (showNotice)
        prompts.tell(TextTable::builtIn().text(652), ProgramState::programTitle(), Prompts::Icon::Information);
    prompts.openUrl(BuildMailUrl(subject, body));
}

QString WindowsVersionName()
{
#ifdef Q_OS_WIN
    const auto v = QOperatingSystemVersion::current();
    const int major = v.majorVersion();
    const int minor = v.minorVersion();
    if (major < 0)
        return QStringLiteral("Unable to identify your version of Windows.");
    if (major == 5 && minor == 0) return QStringLiteral("Windows 2000");
    if (major == 5 && minor == 1) return QStringLiteral("Windows XP");
    if (major == 5 && minor == 2) return QStringLiteral("Windows Server 2003");
    if (major == 6 && minor == 0) return QStringLiteral("Windows Vista");
    if (major == 6 && minor == 1) return QStringLiteral("Windows 7");
    if (major == 6 && minor == 2) return QStringLiteral("Windows 8");
    return QStringLiteral("Windows NT");
#else
    // An empty name tells the reader of a report nothing: give the system's own.
    return QSysInfo::prettyProductName();
#endif
}

bool IsWindowsNT()
{
    return true;
}

} // namespace veriz

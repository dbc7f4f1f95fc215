#pragma once

#include <QDate>
#include <QString>
#include <QUrl>

namespace veriz {

struct ProgramState;
class Prompts;

// "Source: label|Code: n|Description: text"
QString BuildErrorText(const QString& label, int number, const QString& description);

// The whole report shown in the error window, CR LF after every line.
QString BuildReportText(const ProgramState& state, const QString& errorText, const QString& osName, const QDate& today);

// At a checkpoint: when an error is pending, shows the report window and
// clears the error. While a report is on screen, nothing is shown.
void ReportError(ProgramState& state, Prompts& prompts, const QString& label);

// The mail link of a report, subject and body percent-encoded.
QUrl BuildMailUrl(const QString& subject, const QString& body);

// Opens the user's mail program with the report (optionally after the
// notice on the languages the author reads).
void SendMail(ProgramState& state, Prompts& prompts, const QString& subject, const QString& body, bool showNotice);

// The running system's name and version for reports and saved files.
QString WindowsVersionName();
// Whether the system is of the NT line (always true outside Windows 9x).
bool IsWindowsNT();

} // namespace veriz

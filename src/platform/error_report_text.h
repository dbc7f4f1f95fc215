#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace veriz {

class ErrorTrap;

// What an error report tells of the program's state.
struct ReportFacts {
    QString programVersion;
    QString patchVersion;
    QString cfgFile;
    QString grfListFile;
    QString newgrfFolder;
    QStringList grfEntries; // as the GRF list shows them
};

// "Source: label|Code: n|Description: text"
QString buildErrorText(const QString& label, int number, const QString& description);

// The whole report shown in the error window, CR LF after every line.
QString buildReportText(const ReportFacts& facts, const QString& errorText, const QString& osName, const QDate& today);

// The mail link of a report, subject and body percent-encoded.
QUrl buildMailUrl(const QString& subject, const QString& body);

} // namespace veriz

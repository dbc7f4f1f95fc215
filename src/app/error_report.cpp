/*
 * Shows error reports at checkpoints. reportError builds the text from a trap's pending error and
 * from facts about the open document (versions, file paths, GRF entries) and hands it to the
 * prompts. sendMail opens a mail link through the same prompts.
 */
#include "error_report.h"

#include "i18n/text_table.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"
#include "platform/system_name.h"
#include "program_state.h"

namespace veriz {

ReportFacts reportFactsOf(const ConfigDocument& doc)
{
    ReportFacts facts;
    facts.programVersion = programVersionText();
    facts.patchVersion = doc.patchVersionShown();
    facts.cfgFile = doc.currentFile;
    facts.grfListFile = doc.gameFolder + doc.grfListName;
    facts.newgrfFolder = doc.newgrfFolder;
    for (const GrfEntry& e : doc.grfList.entries())
        facts.grfEntries << e.text;
    return facts;
}

void reportError(ProgramState& state, Prompts& prompts, const QString& label)
{
    reportError(state, prompts, state.err, label);
}

void reportError(ProgramState& state, Prompts& prompts, ErrorTrap& trap, const QString& label)
{
    // The errorReportShowing flag stops a checkpoint reached while a report is on screen from
    // opening a second one; that error stays pending for a later checkpoint.
    if (!trap.pending() || state.errorReportShowing)
        return;
    const QString errorText = buildErrorText(label, trap.number(), trap.description());
    Prompts::ErrorReport report;
    report.reportText
        = buildReportText(reportFactsOf(state.doc), errorText, windowsVersionName(), QDate::currentDate());
    report.programVersion = programVersionText();
    // The registry variant is chosen whenever the control panel is showing.
    report.registryVariant = state.controlPanelShowing;
    state.errorReportShowing = true;
    prompts.showErrorReport(report);
    state.errorReportShowing = false;
    // The trap is cleared only after the report was shown.
    trap.clear();
}

void sendMail(ProgramState&, Prompts& prompts, const QString& subject, const QString& body, bool showNotice)
{
    if (showNotice)
        prompts.tell(TextTable::builtIn().text(652), programTitle(), Prompts::Icon::Information);
    prompts.openUrl(buildMailUrl(subject, body));
}

} // namespace veriz

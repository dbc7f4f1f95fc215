#pragma once

#include "platform/error_report_text.h"

#include <QString>

namespace veriz {

struct ProgramState;
class Prompts;

class ConfigDocument;

// What an error report tells of the open file.
ReportFacts reportFactsOf(const ConfigDocument& doc);

// At a checkpoint: when an error is pending, shows the report window and
// clears the error. While a report is on screen, nothing is shown.
void reportError(ProgramState& state, Prompts& prompts, const QString& label);
// The same for errors kept apart from the program's own trap.
void reportError(ProgramState& state, Prompts& prompts, ErrorTrap& trap, const QString& label);

// Opens the user's mail program with the report (optionally after the
// notice on the languages the author reads).
void sendMail(ProgramState& state, Prompts& prompts, const QString& subject, const QString& body, bool showNotice);

} // namespace veriz

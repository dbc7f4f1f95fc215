#pragma once

#include "platform/prompts.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace veriz {

struct ProgramState;

// The error report window: the report to copy or mail, and the choice to
// restart the program or go on.
class ErrorWindow : public QDialog {
    Q_OBJECT
public:
    ErrorWindow(ProgramState& state, Prompts& prompts, const Prompts::ErrorReport& report, QWidget* parent = nullptr);

Q_SIGNALS:
    // The user asked for a fresh start of the program.
    void restartRequested();

private:
    void onReport();

    ProgramState& m_state;
    Prompts& m_prompts;
    QLabel* m_lblTop;
    QLabel* m_lblMain;
    QLabel* m_lblSecond;
    QPlainTextEdit* m_txtReport;
    QPushButton* m_cmdRestart;
    QPushButton* m_cmdIgnore;
    QPushButton* m_cmdReport;
};

} // namespace veriz

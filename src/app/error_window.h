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
    QLabel* m_titleText;
    QLabel* m_mainLabel;
    QLabel* m_secondLabel;
    QPlainTextEdit* m_reportText;
    QPushButton* m_restartButton;
    QPushButton* m_ignoreButton;
    QPushButton* m_reportButton;
};

} // namespace veriz

/*
 * Builds the modal error window from a report: an icon, three wrapped labels, the report text in a
 * read-only fixed-width box, and three buttons. In the registry variant, only the labels and an OK
 * button remain. Otherwise, Ignore accepts the dialog, Restart emits restartRequested for whoever
 * opened the window, and Report mails the shown text.
 */
#include "error_window.h"

#include "error_report.h"
#include "platform/program_identity.h"
#include "program_state.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace veriz {

ErrorWindow::ErrorWindow(ProgramState& state, Prompts& prompts, const Prompts::ErrorReport& report, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmError"));
    setWindowTitle(programTitle());
    setModal(true);

    auto* picIco = new QLabel(this);
    picIco->setObjectName(QStringLiteral("picIco"));
    picIco->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    picIco->setAlignment(Qt::AlignTop);

    m_titleText = new QLabel(this);
    m_titleText->setObjectName(QStringLiteral("lblTop"));
    QFont bold = m_titleText->font();
    bold.setBold(true);
    m_titleText->setFont(bold);
    m_mainLabel = new QLabel(this);
    m_mainLabel->setObjectName(QStringLiteral("lblMain"));
    m_secondLabel = new QLabel(this);
    m_secondLabel->setObjectName(QStringLiteral("lblSecond"));
    for (QLabel* l : {m_titleText, m_mainLabel, m_secondLabel})
        l->setWordWrap(true);

    m_reportText = new QPlainTextEdit(this);
    m_reportText->setObjectName(QStringLiteral("txtReport"));
    m_reportText->setReadOnly(true);
    m_reportText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_reportText->setMinimumSize(520, 220);

    m_restartButton = new QPushButton(this);
    m_restartButton->setObjectName(QStringLiteral("cmdRestart"));
    m_ignoreButton = new QPushButton(this);
    m_ignoreButton->setObjectName(QStringLiteral("cmdIgnore"));
    // As the default button, Ignore is pressed by Enter, so dismissing never sends or restarts.
    m_ignoreButton->setDefault(true);
    m_reportButton = new QPushButton(this);
    m_reportButton->setObjectName(QStringLiteral("cmdReport"));

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_titleText);
    texts->addWidget(m_mainLabel);
    texts->addWidget(m_secondLabel);
    auto* top = new QHBoxLayout;
    top->addWidget(picIco);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_reportButton);
    buttons->addStretch(1);
    buttons->addWidget(m_restartButton);
    buttons->addWidget(m_ignoreButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_reportText, 1);
    layout->addLayout(buttons);

    m_reportButton->setText(state.uiText(Text::SendReport));
    m_restartButton->setText(state.uiText(Text::RestartProgram));
    // The registry variant hides the report, restart and text box, and relabels Ignore as OK; it
    // still accepts the dialog.
    if (report.registryVariant) {
        m_titleText->setText(state.uiText(Text::RegistryError));
        m_mainLabel->setText(state.uiText(Text::CreatingRegistryEntries));
        m_secondLabel->setText(state.uiText(Text::RunGameInstaller));
        m_reportButton->hide();
        m_restartButton->hide();
        m_reportText->hide();
        m_ignoreButton->setText(state.uiText(Text::Ok));
    } else {
        m_titleText->setText(state.uiText(Text::InternalError));
        m_mainLabel->setText(state.uiText(Text::RunComponentsInstaller));
        m_secondLabel->setText(state.uiText(Text::ErrorReportExplained));
        m_ignoreButton->setText(state.uiText(Text::Ignore));
    }
    // The text is set even when hidden, because onReport reads it back from the box.
    m_reportText->setPlainText(report.reportText);

    connect(m_ignoreButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_restartButton, &QPushButton::clicked, this, &ErrorWindow::restartRequested);
    connect(m_reportButton, &QPushButton::clicked, this, &ErrorWindow::onReport);
}

void ErrorWindow::onReport()
{
    // The subject reads "veriz ", the program version, then " error report". Passing false skips
    // the notice that sendMail can show first.
    sendMail(m_state, m_prompts, QStringLiteral("veriz ") + programVersionText() + QStringLiteral(" error report"),
        m_reportText->toPlainText(), false);
    // Disabled after one use, so each window sends its report at most once.
    m_reportButton->setEnabled(false);
}

} // namespace veriz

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

    m_lblTop = new QLabel(this);
    m_lblTop->setObjectName(QStringLiteral("lblTop"));
    QFont bold = m_lblTop->font();
    bold.setBold(true);
    m_lblTop->setFont(bold);
    m_lblMain = new QLabel(this);
    m_lblMain->setObjectName(QStringLiteral("lblMain"));
    m_lblSecond = new QLabel(this);
    m_lblSecond->setObjectName(QStringLiteral("lblSecond"));
    for (QLabel* l : {m_lblTop, m_lblMain, m_lblSecond})
        l->setWordWrap(true);

    m_txtReport = new QPlainTextEdit(this);
    m_txtReport->setObjectName(QStringLiteral("txtReport"));
    m_txtReport->setReadOnly(true);
    m_txtReport->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_txtReport->setMinimumSize(520, 220);

    m_cmdRestart = new QPushButton(this);
    m_cmdRestart->setObjectName(QStringLiteral("cmdRestart"));
    m_cmdIgnore = new QPushButton(this);
    m_cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    m_cmdIgnore->setDefault(true);
    m_cmdReport = new QPushButton(this);
    m_cmdReport->setObjectName(QStringLiteral("cmdReport"));

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_lblTop);
    texts->addWidget(m_lblMain);
    texts->addWidget(m_lblSecond);
    auto* top = new QHBoxLayout;
    top->addWidget(picIco);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdReport);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdRestart);
    buttons->addWidget(m_cmdIgnore);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_txtReport, 1);
    layout->addLayout(buttons);

    m_cmdReport->setText(state.UiText(Text::SendReport));
    m_cmdRestart->setText(state.UiText(Text::RestartProgram));
    if (report.registryVariant) {
        m_lblTop->setText(state.UiText(Text::RegistryError));
        m_lblMain->setText(state.UiText(Text::CreatingRegistryEntries));
        m_lblSecond->setText(state.UiText(Text::RunGameInstaller));
        m_cmdReport->hide();
        m_cmdRestart->hide();
        m_txtReport->hide();
        m_cmdIgnore->setText(state.UiText(Text::Ok));
    } else {
        m_lblTop->setText(state.UiText(Text::InternalError));
        m_lblMain->setText(state.UiText(Text::RunComponentsInstaller));
        m_lblSecond->setText(state.UiText(Text::ErrorReportExplained));
        m_cmdIgnore->setText(state.UiText(Text::Ignore));
    }
    m_txtReport->setPlainText(report.reportText);

    connect(m_cmdIgnore, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdRestart, &QPushButton::clicked, this, &ErrorWindow::restartRequested);
    connect(m_cmdReport, &QPushButton::clicked, this, &ErrorWindow::onReport);
}

void ErrorWindow::onReport()
{
    SendMail(m_state, m_prompts, QStringLiteral("veriz ") + programVersionText() + QStringLiteral(" error report"),
             m_txtReport->toPlainText(), false);
    m_cmdReport->setEnabled(false);
}

} // namespace veriz

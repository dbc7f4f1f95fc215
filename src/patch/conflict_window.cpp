#include "conflict_window.h"

#include "platform/prompts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace veriz {

ConflictWindow::ConflictWindow(Prompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmConflict"));
    setModal(true);

    m_picIco = new QLabel(this);
    m_picIco->setObjectName(QStringLiteral("picIco"));
    m_picIco->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    m_picIco->setAlignment(Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    for (size_t i = 0; i < m_lblMain.size(); ++i) {
        m_lblMain[i] = new QLabel(this);
        m_lblMain[i]->setObjectName(QStringLiteral("lblMain%1").arg(i));
        m_lblMain[i]->setWordWrap(true);
        texts->addWidget(m_lblMain[i]);
    }
    QFont bold = m_lblMain[0]->font();
    bold.setBold(true);
    m_lblMain[0]->setFont(bold);

    m_optDos = new QRadioButton(QStringLiteral("DOS ZRVPatch"), this);
    m_optDos->setObjectName(QStringLiteral("optDos"));
    m_optWin = new QRadioButton(QStringLiteral("Windows ZRVPatch"), this);
    m_optWin->setObjectName(QStringLiteral("optWin"));
    m_picVersion = new QLabel(this);
    m_picVersion->setObjectName(QStringLiteral("picVersion"));
    auto* options = new QVBoxLayout;
    options->addWidget(m_optDos);
    options->addWidget(m_optWin);
    auto* choice = new QHBoxLayout;
    choice->addLayout(options);
    choice->addStretch(1);
    choice->addWidget(m_picVersion);
    texts->addLayout(choice);

    m_cmdGetzrv = new QPushButton(QStringLiteral("Download ZRV"), this);
    m_cmdGetzrv->setObjectName(QStringLiteral("cmdGetzrv"));
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(m_picIco);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdGetzrv);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(m_optDos, &QRadioButton::clicked, this, &ConflictWindow::onBuildClicked);
    connect(m_optWin, &QRadioButton::clicked, this, &ConflictWindow::onBuildClicked);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdGetzrv, &QPushButton::clicked, this, [this] { m_prompts.openUrl(m_downloadLink); });
}

void ConflictWindow::applyTexts(const ConflictTexts& texts)
{
    setWindowTitle(texts.caption);
    for (size_t i = 0; i < m_lblMain.size(); ++i)
        m_lblMain[i]->setText(texts.lblMain[i]);
    m_optDos->setText(texts.optDos);
    m_optWin->setText(texts.optWin);
    m_cmdGetzrv->setText(texts.cmdGetzrv);
    m_cmdOK->setText(texts.cmdOK);
    m_downloadLink = texts.downloadLink;
}

void ConflictWindow::setChoiceVisible(bool visible)
{
    m_optDos->setVisible(visible);
    m_optWin->setVisible(visible);
    m_picVersion->setVisible(visible);
    m_cmdGetzrv->setVisible(!visible);
}

void ConflictWindow::onBuildClicked()
{
    const QStyle::StandardPixmap icon = m_optDos->isChecked() ? QStyle::SP_ComputerIcon : QStyle::SP_DesktopIcon;
    m_picVersion->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
}

void ConflictWindow::showGameNotFound(const ConflictTexts& texts)
{
    applyTexts(texts);
    setChoiceVisible(false);
    exec();
}

std::optional<PatchBuild> ConflictWindow::chooseBuild(const ConflictTexts& texts, PatchBuild preselected)
{
    applyTexts(texts);
    setChoiceVisible(true);
    (preselected == PatchBuild::Dos ? m_optDos : m_optWin)->setChecked(true);
    onBuildClicked();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_optWin->isChecked() ? PatchBuild::Windows : PatchBuild::Dos;
}

} // namespace veriz

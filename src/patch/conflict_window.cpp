/*
 * Builds a modal dialog with three wrapping labels (the first in bold), two build option buttons
 * with a picture beside them, a download button and OK. Both public modes follow the same order:
 * applyTexts fills every text and the download link, setChoiceVisible decides which controls show,
 * and exec blocks until the window closes. In game-not-found mode the choice is hidden and the
 * download button opens the link through Prompts. In choose-build mode the preselected build is
 * checked, and the checked build is returned on OK.
 */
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

    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("picIco"));
    // The icon is the application's window icon, drawn at 48 by 48.
    m_iconLabel->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    m_iconLabel->setAlignment(Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    for (size_t i = 0; i < m_mainLabel.size(); ++i) {
        m_mainLabel[i] = new QLabel(this);
        m_mainLabel[i]->setObjectName(QStringLiteral("lblMain%1").arg(i));
        m_mainLabel[i]->setWordWrap(true);
        texts->addWidget(m_mainLabel[i]);
    }
    // The bold font is a copy of the first label's own font, so only its weight changes.
    QFont bold = m_mainLabel[0]->font();
    bold.setBold(true);
    m_mainLabel[0]->setFont(bold);

    // These English texts only stand until applyTexts replaces them before the window is shown.
    m_dosOption = new QRadioButton(QStringLiteral("DOS ZRVPatch"), this);
    m_dosOption->setObjectName(QStringLiteral("optDos"));
    m_windowsOption = new QRadioButton(QStringLiteral("Windows ZRVPatch"), this);
    m_windowsOption->setObjectName(QStringLiteral("optWin"));
    m_versionPicture = new QLabel(this);
    m_versionPicture->setObjectName(QStringLiteral("picVersion"));
    auto* options = new QVBoxLayout;
    options->addWidget(m_dosOption);
    options->addWidget(m_windowsOption);
    auto* choice = new QHBoxLayout;
    choice->addLayout(options);
    choice->addStretch(1);
    choice->addWidget(m_versionPicture);
    texts->addLayout(choice);

    m_getGameButton = new QPushButton(QStringLiteral("Download ZRV"), this);
    m_getGameButton->setObjectName(QStringLiteral("cmdGetzrv"));
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    m_okButton->setDefault(true);
    // Enter goes on with OK; the download link opens only when chosen.
    m_getGameButton->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(m_iconLabel);
    // The stretch factor gives the text column all the spare width, so the icon keeps its size.
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_getGameButton);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // `clicked` fires only on a user click, not on setChecked, so chooseBuild refreshes the
    // picture itself after preselecting.
    connect(m_dosOption, &QRadioButton::clicked, this, &ConflictWindow::onBuildClicked);
    connect(m_windowsOption, &QRadioButton::clicked, this, &ConflictWindow::onBuildClicked);
    // OK is the only way to accept; Escape or closing the window rejects.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    // The link is read when the button is clicked, so it is always the one from the latest
    // applyTexts.
    connect(m_getGameButton, &QPushButton::clicked, this, [this] { m_prompts.openUrl(m_downloadLink); });
}

void ConflictWindow::applyTexts(const ConflictTexts& texts)
{
    setWindowTitle(texts.caption);
    // Both arrays hold three entries, so label i gets text i.
    for (size_t i = 0; i < m_mainLabel.size(); ++i)
        m_mainLabel[i]->setText(texts.lblMain[i]);
    m_dosOption->setText(texts.optDos);
    m_windowsOption->setText(texts.optWin);
    m_getGameButton->setText(texts.cmdGetzrv);
    m_okButton->setText(texts.cmdOK);
    m_downloadLink = texts.downloadLink;
}

void ConflictWindow::setChoiceVisible(bool visible)
{
    m_dosOption->setVisible(visible);
    m_windowsOption->setVisible(visible);
    m_versionPicture->setVisible(visible);
    // The download button shows exactly when the build choice is hidden.
    m_getGameButton->setVisible(!visible);
}

void ConflictWindow::onBuildClicked()
{
    // DOS shows the computer icon and Windows the desktop icon, taken from the current style at 32
    // by 32.
    const QStyle::StandardPixmap icon = m_dosOption->isChecked() ? QStyle::SP_ComputerIcon : QStyle::SP_DesktopIcon;
    m_versionPicture->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
}

void ConflictWindow::showGameNotFound(const ConflictTexts& texts)
{
    applyTexts(texts);
    setChoiceVisible(false);
    // The result of exec does not matter here: the call only waits until the user closes the
    // window.
    exec();
}

std::optional<PatchBuild> ConflictWindow::chooseBuild(const ConflictTexts& texts, PatchBuild preselected)
{
    applyTexts(texts);
    setChoiceVisible(true);
    (preselected == PatchBuild::Dos ? m_dosOption : m_windowsOption)->setChecked(true);
    onBuildClicked();
    // A rejected window returns nothing, so the caller keeps its build.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Both options share this dialog as parent and are auto-exclusive, so exactly one is checked
    // here.
    return m_windowsOption->isChecked() ? PatchBuild::Windows : PatchBuild::Dos;
}

} // namespace veriz

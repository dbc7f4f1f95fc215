#include "main_window.h"

#include "config/settings_store.h"
#include "main_operations.h"
#include "platform/file_routines.h"
#include "platform/prompts.h"
#include "program_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

namespace veriz {

namespace {
// Indexes of the stacked pages: the welcome frame, the shared switch page,
// then one page for each tab from the sixth on.
constexpr int WelcomePage = 0;
constexpr int SwitchPage = 1;
constexpr int TabCount = 8;
} // namespace

MainWindow::MainWindow(ProgramState& state, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent)
    , m_state(state)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ProgramState::programTitle() + u' ' + m_state.ProgramVersion);
    setWindowIcon(QApplication::windowIcon());
    buildCentralArea();
    buildMenus();
    applyTexts();
    m_state.PatchVersionText = QStringLiteral("none");
    showRecentFiles();
    EnableControls(true);
}

void MainWindow::buildCentralArea()
{
    auto* central = new QWidget(this);
    auto* outer = new QHBoxLayout(central);

    // Left: the program's icon and the commands that are always at hand.
    auto* side = new QVBoxLayout;
    auto* picDetails = new QLabel(central);
    picDetails->setObjectName(QStringLiteral("picDetails"));
    picDetails->setPixmap(windowIcon().pixmap(64, 64));
    picDetails->setAlignment(Qt::AlignCenter);
    side->addWidget(picDetails);
    auto makeButton = [&](const char* name, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(central);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setMinimumHeight(34);
        side->addWidget(b);
        return b;
    };
    m_cmdOpen = makeButton("cmdOpen", QStyle::SP_DialogOpenButton);
    m_cmdSave = makeButton("cmdSave", QStyle::SP_DialogSaveButton);
    m_cmdRun = makeButton("cmdRun", QStyle::SP_MediaPlay);
    m_cmdLU = makeButton("cmdLU", QStyle::SP_BrowserReload);
    side->addStretch(1);
    m_cmdExit = makeButton("cmdExit", QStyle::SP_DialogCloseButton);
    outer->addLayout(side);

    // Right: the tab strip and the pages below it.
    auto* right = new QVBoxLayout;
    m_tabMain = new QTabBar(central);
    m_tabMain->setObjectName(QStringLiteral("tabMain"));
    for (int i = 0; i < TabCount; ++i)
        m_tabMain->addTab(QString());
    m_tabMain->setExpanding(false);
    m_tabMain->hide();
    right->addWidget(m_tabMain);

    m_pages = new QStackedWidget(central);
    m_fraWelcome = new QFrame(m_pages);
    m_fraWelcome->setObjectName(QStringLiteral("fraWelcome"));
    m_fraWelcome->setFrameShape(QFrame::StyledPanel);
    auto* welcome = new QVBoxLayout(m_fraWelcome);
    welcome->addStretch(1);
    m_lblWelcome = new QLabel(m_fraWelcome);
    m_lblWelcome->setObjectName(QStringLiteral("lblWelcome"));
    m_lblWelcome->setWordWrap(true);
    m_lblWelcome->setAlignment(Qt::AlignCenter);
    QFont big = m_lblWelcome->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_lblWelcome->setFont(big);
    welcome->addWidget(m_lblWelcome);
    auto* welcomeButtons = new QHBoxLayout;
    welcomeButtons->addStretch(1);
    m_cmdWelcomeOpen = new QPushButton(m_fraWelcome);
    m_cmdWelcomeOpen->setObjectName(QStringLiteral("cmdWelcomeOpen"));
    m_cmdWelcomeOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    m_cmdWelcomeOpen->setMinimumHeight(34);
    welcomeButtons->addWidget(m_cmdWelcomeOpen);
    welcomeButtons->addStretch(1);
    welcome->addLayout(welcomeButtons);
    m_lblCreate = new QLabel(m_fraWelcome);
    m_lblCreate->setObjectName(QStringLiteral("lblCreate"));
    m_lblCreate->setAlignment(Qt::AlignCenter);
    m_lblCreate->setTextFormat(Qt::RichText);
    m_lblCreate->setCursor(Qt::PointingHandCursor);
    welcome->addWidget(m_lblCreate);
    welcome->addStretch(2);
    m_pages->addWidget(m_fraWelcome);

    auto* picOptions4 = new QWidget(m_pages);
    picOptions4->setObjectName(QStringLiteral("picOptions4"));
    auto* switchPage = new QVBoxLayout(picOptions4);
    m_lblTop = new QLabel(picOptions4);
    m_lblTop->setObjectName(QStringLiteral("lblTop0"));
    QFont title = m_lblTop->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    m_lblTop->setFont(title);
    switchPage->addWidget(m_lblTop);
    switchPage->addStretch(1);
    m_pages->addWidget(picOptions4);
    for (int k = 6; k <= TabCount; ++k) {
        auto* panel = new QWidget(m_pages);
        panel->setObjectName(QStringLiteral("picOptions%1").arg(k - 1));
        m_pages->addWidget(panel);
    }
    m_pages->setCurrentIndex(WelcomePage);
    right->addWidget(m_pages, 1);
    outer->addLayout(right, 1);
    setCentralWidget(central);

    m_stbText = new QLabel(this);
    m_stbText->setObjectName(QStringLiteral("stbMainText"));
    statusBar()->setObjectName(QStringLiteral("stbMain"));
    statusBar()->addWidget(m_stbText, 1);
    resize(900, 620);

    connect(m_cmdOpen, &QPushButton::clicked, this, &MainWindow::onOpen);
    connect(m_cmdWelcomeOpen, &QPushButton::clicked, this, &MainWindow::onOpen);
    connect(m_cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_lblCreate, &QLabel::linkActivated, this, &MainWindow::onCreateSettingsFile);
    connect(m_tabMain, &QTabBar::currentChanged, this, &MainWindow::onTabChanged);
    // Commands whose work comes with later parts of the program.
    for (QPushButton* b : {m_cmdSave, m_cmdRun, m_cmdLU})
        m_unavailableButtons.emplace_back(b);
}

void MainWindow::applyTexts()
{
    const auto& t = m_state;
    m_cmdExit->setText(t.UiText(5));
    m_cmdLU->setText(t.UiText(QFileInfo::exists(t.patchUpdateFile()) ? 442 : 167));
    m_cmdOpen->setText(t.UiText(2));
    m_cmdRun->setText(t.UiText(150));
    m_cmdSave->setText(t.UiText(3));
    m_cmdWelcomeOpen->setText(t.UiText(2));
    m_lblWelcome->setText(t.UiText(140));
    m_lblCreate->setText(QStringLiteral("<a href=\"create\">") + t.UiText(316).toHtmlEscaped() + QStringLiteral("</a>"));
    const int tabTexts[] = {116, 117, 71, 491, 489, 181};
    for (int i = 0; i < 6; ++i)
        m_tabMain->setTabText(i, t.UiText(tabTexts[i]));
    m_tabMain->setTabText(6, QStringLiteral("Live Update"));
    m_tabMain->setTabText(7, QStringLiteral("OpenZRV"));
    onTabChanged(m_tabMain->currentIndex());
}

void MainWindow::onTabChanged(int index)
{
    const int titles[] = {80, 81, 79, 492, 490};
    if (index >= 0 && index < 5)
        m_lblTop->setText(m_state.UiText(titles[index]));
    // The pages show once a file is loaded; until then the welcome frame stays.
    if (m_tabMain->isHidden())
        return;
    m_pages->setCurrentIndex(index < 5 ? SwitchPage : SwitchPage + index - 4);
    SetStatusBar(QString());
}

void MainWindow::EnableControls(bool enable, bool keepReady)
{
    for (QPushButton* b : {m_cmdLU, m_cmdOpen, m_cmdSave, m_cmdRun, m_cmdExit, m_cmdWelcomeOpen})
        b->setEnabled(enable);
    for (const char* name : {"mnuOpen", "mnuSave", "mnuSaveAs", "mnuSettings", "mnuRemark", "mnuHidetgr",
                             "mnuSwnames", "mnuRedetect"})
        if (auto* a = findChild<QAction*>(QString::fromLatin1(name)))
            a->setEnabled(enable);
    if (enable) {
        m_state.SwitchEditingOn = true;
        m_cmdLU->setText(m_state.UiText(QFileInfo::exists(m_state.patchUpdateFile()) ? 442 : 167));
    } else if (!keepReady) {
        m_state.SwitchEditingOn = false;
    }
    for (const auto& a : m_unavailable)
        if (a)
            a->setEnabled(false);
    for (const auto& b : m_unavailableButtons)
        if (b)
            b->setEnabled(false);
    SetStatusBar(QString());
    QApplication::processEvents();
}

void MainWindow::SetStatusBar(const QString& text)
{
    StatusContext context;
    context.lastTabSelected = m_tabMain->isVisible() && m_tabMain->currentIndex() == TabCount - 1;
    m_stbText->setText(StatusLineText(m_state, text, context));
}

bool MainWindow::PromptForSave(bool runAfter, bool noCancel)
{
    return veriz::PromptForSave(m_state, m_prompts, runAfter, noCancel, nullptr, nullptr);
}

void MainWindow::showRecentFiles()
{
    bool any = false;
    for (size_t i = 0; i < m_mnuQuickLoad.size(); ++i) {
        const QString& path = m_state.settings.RecentFiles[i];
        m_mnuQuickLoad[i]->setVisible(!path.isEmpty());
        m_mnuQuickLoad[i]->setText(QDir::toNativeSeparators(path));
        any = any || !path.isEmpty();
    }
    m_brk00->setVisible(any);
}

void MainWindow::setStartFile(const QString& path)
{
    m_startFile = path;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    if (!m_startFile.isEmpty())
        SetStatusBar(QDir::toNativeSeparators(m_startFile));
}

void MainWindow::onOpen()
{
    if (m_state.isDetecting() || m_state.DownloadRunning) {
        m_prompts.tell(m_state.UiText(m_state.isDetecting() ? 89 : 229), ProgramState::programTitle(),
                       Prompts::Icon::Critical);
        return;
    }
    if (!PromptForSave(false, false))
        return;
    if (m_state.GameFolder.isEmpty())
        m_state.GameFolder = m_state.ProgramFolder;
    Prompts::FileDialog d;
    d.title = m_state.UiText(152);
    d.filter = QStringLiteral("ZRVPatch config files (*.cfg)|*.cfg");
    d.initialFolder = m_state.GameFolder;
    const QString answer = m_prompts.openFileName(d);
    if (answer.trimmed().isEmpty())
        return;
    if (answer.contains(QLatin1String("newgrf"), Qt::CaseInsensitive)) {
        m_prompts.tell(m_state.UiText(243), ProgramState::programTitle(), Prompts::Icon::Critical);
        return;
    }
    if (answer.right(9).toLower() == QLatin1String("sound.cfg")) {
        m_prompts.tell(m_state.UiText(244), ProgramState::programTitle(), Prompts::Icon::Critical);
        return;
    }
    SetStatusBar(QDir::toNativeSeparators(answer));
}

void MainWindow::onCreateSettingsFile()
{
    SetStatusBar(m_state.UiText(316));
}

void MainWindow::onAbout()
{
    QMessageBox::about(this, m_state.UiText(14),
                       QStringLiteral("<p><b>VEVU Dedovezozora %1</b></p>"
                                      "<p>Configures, updates and launches ZRVPatch for Zarvella.</p>"
                                      "<p>Freeware by Brevik Solutions. ZIP archives are read with libzip.</p>"
                                      "<p><a href=\"%2\">%3</a></p>")
                           .arg(m_state.ProgramVersion,
                                webLinkUrl(m_state.store, WebLink::ProgramPage).toString(QUrl::FullyEncoded),
                                m_state.UiText(12).toHtmlEscaped()));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_state.isDetecting()) {
        m_prompts.tell(m_state.UiText(89), ProgramState::programTitle(), Prompts::Icon::Critical);
        event->ignore();
        return;
    }
    if (m_state.DownloadRunning) {
        Prompts::Message m{m_state.UiText(249), ProgramState::programTitle(), Prompts::Icon::Exclamation,
                           Prompts::Buttons::YesNo, 1};
        if (m_prompts.message(m) != Prompts::Answer::Yes) {
            event->ignore();
            return;
        }
    }
    if (!PromptForSave(false, false)) {
        event->ignore();
        return;
    }
    EnableControls(false);
    unload();
    event->accept();
}

void MainWindow::unload()
{
    const QDir temp(m_state.TempFolder);
    for (const QString& nfo : temp.entryList({QStringLiteral("*.nfo")}, QDir::Files))
        DeleteFileIfExists(temp.filePath(nfo));
    DeleteFileIfExists(m_state.patchUpdateFile());
    DeleteFileIfExists(m_state.nightlyUpdateFile());
    DeleteFileIfExists(m_state.updateListFile());
    DeleteFileIfExists(m_state.TempFolder + QStringLiteral("ablog.htm"));

    SettingsStore& s = m_state.store;
    s.save(QStringLiteral("Tab"), QString::number(m_tabMain->currentIndex()));
    s.save(QStringLiteral("LatestVersionGot"), m_state.settings.LatestVersionGot);
    s.save(QStringLiteral("LastVERIZCheckDate"), m_state.settings.LastVERIZCheckDate);
    s.save(QStringLiteral("REMARK"), m_mnuRemark->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    s.save(QStringLiteral("HIDETGR"), m_mnuHidetgr->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    s.save(QStringLiteral("SWNAMES"), m_mnuSwnames->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    s.sync();
}

} // namespace veriz

#include "main_window.h"

#include "config/app_settings.h"
#include "config/settings_store.h"
#include "file_operations.h"
#include "main_operations.h"
#include "patch/conflict_window.h"
#include "editing/switch_pages.h"
#include "editing/bit_editor.h"
#include "editing/switch_commands.h"
#include "editing/switch_popup_menu.h"
#include "editing/value_panel.h"
#include "error_report.h"
#include "platform/file_routines.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"
#include "program_state.h"

#include <QApplication>
#include <QCheckBox>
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
constexpr int SwitchTabs = 5; // the first five tabs share the switch page
constexpr int TabCount = 8;
} // namespace

namespace {
ConflictChooser& chooserOr(ConflictChooser* given, std::unique_ptr<ConflictChooser>& own, Prompts& prompts, QWidget* owner)
{
    if (given)
        return *given;
    own = std::make_unique<ConflictWindow>(prompts, owner);
    return *own;
}
} // namespace

MainWindow::MainWindow(ProgramState& state, Prompts& prompts, ConflictChooser* conflicts, QWidget* parent)
    : QMainWindow(parent)
    , m_state(state)
    , m_prompts(prompts)
    , m_session{state, prompts, *this, chooserOr(conflicts, m_conflictWindow, prompts, this), m_liveUpdate}
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(programTitle() + u' ' + programVersionText());
    setWindowIcon(QApplication::windowIcon());
    buildCentralArea();
    buildMenus();
    applyTexts();
    m_state.doc.patchVersionText = QStringLiteral("none");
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
    m_lblVersion = new QLabel(central);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblVersion->setAlignment(Qt::AlignCenter);
    m_lblVersion->setWordWrap(true);
    side->addWidget(m_lblVersion);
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

    m_switchPages = new SwitchPages(m_state.doc, m_state.lang, m_state.settings, m_pages);
    m_valuePanel = new ValuePanel(m_state.doc, m_state.lang, m_prompts, m_switchPages);
    m_valuePanel->hide();
    m_commands = std::make_unique<SwitchCommands>(m_state.doc);
    m_popup = new SwitchPopupMenu(m_state.doc, m_state.lang, m_state.store, m_prompts, *m_commands, m_valuePanel, this);
    m_pages->addWidget(m_switchPages);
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
    resize(1040, 660);

    connect(m_cmdOpen, &QPushButton::clicked, this, [this] { OpenSettingsFile(m_session); });
    connect(m_cmdWelcomeOpen, &QPushButton::clicked, this, [this] { OpenSettingsFile(m_session); });
    connect(m_cmdSave, &QPushButton::clicked, this, [this] { SaveSettings(m_session); });
    connect(m_cmdRun, &QPushButton::clicked, this, &MainWindow::onRun);
    connect(m_cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_lblCreate, &QLabel::linkActivated, this, &MainWindow::onCreateSettingsFile);
    connect(m_tabMain, &QTabBar::currentChanged, this, &MainWindow::onTabChanged);
    connectSwitchPages();
    // Mouse moves over the tab strip, the run button and the window's
    // background tell the status line what is under the pointer.
    for (QWidget* w : {static_cast<QWidget*>(m_tabMain), static_cast<QWidget*>(m_cmdRun), central}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // The live update comes with a later part of the program.
    m_unavailableButtons.emplace_back(m_cmdLU);
}

void MainWindow::applyTexts()
{
    const auto& t = m_state;
    m_cmdExit->setText(t.UiText(Text::Exit));
    m_cmdLU->setText(liveUpdateButtonText());
    m_cmdOpen->setText(t.UiText(Text::OpenCfg));
    m_cmdRun->setText(t.UiText(Text::RunGame));
    m_cmdSave->setText(t.UiText(Text::Save));
    m_cmdWelcomeOpen->setText(t.UiText(Text::OpenCfg));
    m_lblWelcome->setText(t.UiText(Text::WelcomeText));
    m_lblCreate->setText(QStringLiteral("<a href=\"create\">") + t.UiText(Text::CreateSettingsFile).toHtmlEscaped() + QStringLiteral("</a>"));
    const Text tabTexts[] = {Text::GeneralTab,    Text::VehiclesTab, Text::LandscapeTab,
                             Text::DifficultyTab, Text::OtherTab,    Text::NewGraphicsTab};
    for (int i = 0; i < 6; ++i)
        m_tabMain->setTabText(i, t.UiText(tabTexts[i]));
    m_tabMain->setTabText(6, QStringLiteral("Live Update"));
    m_tabMain->setTabText(7, QStringLiteral("OpenZRV"));
    onTabChanged(m_tabMain->currentIndex());
}

QString MainWindow::liveUpdateButtonText() const
{
    // A downloaded update waits to be installed.
    const bool waiting = QFileInfo::exists(m_state.folders.patchUpdateFile());
    return m_state.UiText(waiting ? Text::InstallNow : Text::CheckForUpdates);
}

void MainWindow::onTabChanged(int index)
{
    // The pages show once a file is loaded; until then the welcome frame stays.
    if (m_tabMain->isHidden())
        return;
    const bool switchPage = index < SwitchTabs;
    m_pages->setCurrentIndex(switchPage ? SwitchPage : SwitchPage + index - SwitchTabs + 1);
    for (const char* name : {"mnuRestoreSettings", "mnuResetSettings"})
        findChild<QAction*>(QString::fromLatin1(name))->setEnabled(switchPage);
    if (switchPage)
        m_switchPages->ShowCategory(index + 1);
    SetStatusBar(QString());
}

void MainWindow::onBitSwitchTicked(int index)
{
    BitEditor editor(m_state.doc, m_state.lang, m_state.store, m_prompts, m_commands->lookup(), index,
                     [this](const QString& label, const QString& description) {
                         m_state.err.raise(ErrBadCall, description);
                         ReportError(m_state, m_prompts, label);
                     },
                     this);
    const QString name = m_state.doc.switches[index].Name;
    editor.exec();
    // The table may have been read anew meanwhile; then this switch is gone.
    SwitchTable& table = m_state.doc.switches;
    if (index >= table.size() || table[index].Name != name)
        return;
    if (const std::optional<qint32> value = editor.chosenValue())
        table.setValue(index, *value);
    // No bit chosen: the switch stays off.
    if (table[index].Value == -1)
        table.setCheck(index, false);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool moved = event->type() == QEvent::MouseMove || event->type() == QEvent::Enter;
    if (!moved)
        return QMainWindow::eventFilter(watched, event);
    if (watched == m_cmdRun) {
        m_valuePanel->hidePanel();
        m_switchPages->forgetCurrentSwitch();
        SetStatusBar(QString(m_state.UiText(Text::RunPatchAndClose)).replace(QLatin1String("#PVERSION#"), m_state.doc.patchVersionShown()));
    } else if (watched == m_tabMain) {
        SetStatusBar(QString());
    } else if (watched == centralWidget()) {
        m_valuePanel->hidePanel();
        m_switchPages->forgetCurrentSwitch();
        SetStatusBar(QString());
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::connectSwitchPages()
{
    connect(m_switchPages, &SwitchPages::statusTextRequested, this, &MainWindow::SetStatusBar);
    connect(m_switchPages, &SwitchPages::tabRequested, m_tabMain, &QTabBar::setCurrentIndex);
    connect(m_switchPages, &SwitchPages::hideValueRequested, m_valuePanel, &ValuePanel::hidePanel);
    connect(m_switchPages, &SwitchPages::bitSwitchTicked, this, &MainWindow::onBitSwitchTicked);
    connect(m_switchPages, &SwitchPages::popupRequested, m_popup, &SwitchPopupMenu::popup);
    connect(m_valuePanel, &ValuePanel::menuRequested, m_popup, &SwitchPopupMenu::popup);
    connect(m_switchPages, &SwitchPages::editRequested, this, [this](int i) {
        QCheckBox* box = m_switchPages->check(i);
        if (!box)
            return;
        m_valuePanel->EditSwitch(i, QRect(box->mapTo(m_switchPages, QPoint(0, 0)), box->size()), box->text());
        m_valuePanel->raise();
        m_switchPages->setEditedSwitch(i);
    });
}

void MainWindow::EnableControls(bool enable)
{
    for (QPushButton* b : {m_cmdLU, m_cmdOpen, m_cmdSave, m_cmdRun, m_cmdExit, m_cmdWelcomeOpen})
        b->setEnabled(enable);
    for (const char* name : {"mnuOpen", "mnuSave", "mnuSaveAs", "mnuSettings", "mnuRemark", "mnuHidetgr",
                             "mnuSwnames", "mnuRedetect"})
        if (auto* a = findChild<QAction*>(QString::fromLatin1(name)))
            a->setEnabled(enable);
    // Switch clicks wait until the file is read.
    m_switchPages->setEnabled(enable);
    if (enable) {
        m_cmdLU->setText(liveUpdateButtonText());
        // Nothing can be saved without the switch definitions.
        if (!QFileInfo::exists(m_state.doc.switchFilePath)) {
            m_cmdSave->setEnabled(false);
            for (const char* name : {"mnuSave", "mnuSaveAs"})
                findChild<QAction*>(QString::fromLatin1(name))->setEnabled(false);
        }
    }
    disableWhatIsNotOffered();
    SetStatusBar(QString());
}

void MainWindow::disableWhatIsNotOffered()
{
    for (const auto& a : m_unavailable)
        if (a)
            a->setEnabled(false);
    for (const auto& b : m_unavailableButtons)
        if (b)
            b->setEnabled(false);
    // The game's own settings belong to the Windows build.
    if (auto* settings = findChild<QAction*>(QStringLiteral("mnuZRVSettings")); settings && m_state.doc.patchBuild != PatchBuild::Windows)
        settings->setEnabled(false);
}

void MainWindow::SetStatusBar(const QString& text)
{
    StatusContext context;
    context.lastTabSelected = m_tabMain->isVisible() && m_tabMain->currentIndex() == TabCount - 1;
    m_stbText->setText(StatusLineText(m_state, text, context));
}

bool MainWindow::PromptForSave(bool runAfter, bool noCancel)
{
    return veriz::PromptForSave(m_state, m_prompts, runAfter, noCancel, [this] { SaveSettings(m_session); }, nullptr);
}

void MainWindow::showRecentFiles()
{
    bool any = false;
    for (size_t i = 0; i < m_mnuQuickLoad.size(); ++i) {
        const QString& path = m_state.settings.recentFiles[i];
        m_mnuQuickLoad[i]->setVisible(!path.isEmpty());
        m_mnuQuickLoad[i]->setText(QDir::toNativeSeparators(path));
        any = any || !path.isEmpty();
    }
    m_brk00->setVisible(any);
}

MainWindow::~MainWindow() = default;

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
    // Load after the window is on screen, so boxes the load shows have an owner.
    QMetaObject::invokeMethod(this, [this] { loadAtStart(); }, Qt::QueuedConnection);
}

void MainWindow::loadAtStart()
{
    if (!m_startFile.isEmpty()) {
        m_state.doc.currentFile = m_startFile;
        ReadSettings(m_session, false);
        return;
    }
    const QString& recent = m_state.settings.recentFiles[0];
    if (m_state.settings.autoLoadLast && QFileInfo(recent).isFile()) {
        m_state.doc.currentFile = recent;
        ReadSettings(m_session, false);
    }
}

void MainWindow::UpdateVersionDisplay()
{
    const QString version = m_state.doc.patchVersionShown();
    m_lblVersion->setText(version == ConfigDocument::noPatchText() ? QString() : version);
}

void MainWindow::ShowLoadedFile()
{
    if (!m_tabMain->isHidden())
        return;
    int tab = ReadNumberSetting(m_state.store, SettingKey::Tab);
    if (tab < 0 || tab > m_tabMain->count() - 1)
        tab = 0;
    m_tabMain->show();
    m_switchPages->ResetFind();
    m_tabMain->setCurrentIndex(tab);
    onTabChanged(tab);
}

void MainWindow::PatchKindChanged()
{
    disableWhatIsNotOffered();
}

void MainWindow::RecentFilesChanged()
{
    showRecentFiles();
}

void MainWindow::onRun()
{
    if (RunGame(m_state, m_prompts, m_session.conflicts, [this] { SaveSettings(m_session); }))
        close();
}

void MainWindow::onCreateSettingsFile()
{
    CreateSettingsFile(m_session);
}

void MainWindow::onAbout()
{
    QMessageBox::about(this, m_state.UiText(Text::AboutTitle),
                       QStringLiteral("<p><b>VEVU Dedovezozora %1</b></p>"
                                      "<p>Configures, updates and launches ZRVPatch for Zarvella.</p>"
                                      "<p>Freeware by Brevik Solutions. ZIP archives are read with libzip.</p>"
                                      "<p><a href=\"%2\">%3</a></p>")
                           .arg(programVersionText(),
                                webLinkUrl(m_state.store, WebLink::ProgramPage).toString(QUrl::FullyEncoded),
                                m_state.UiText(Text::ProgramWebsite).toHtmlEscaped()));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_state.doc.detecting) {
        m_prompts.tell(m_state.UiText(Text::DetectingVersion), programTitle(), Prompts::Icon::Critical);
        event->ignore();
        return;
    }
    if (m_state.downloadRunning) {
        Prompts::Message m{m_state.UiText(Text::DownloadRunningOnExit), programTitle(), Prompts::Icon::Exclamation,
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
    const QDir temp(m_state.folders.temp);
    for (const QString& nfo : temp.entryList({QStringLiteral("*.nfo")}, QDir::Files))
        DeleteFileIfExists(temp.filePath(nfo));
    DeleteFileIfExists(m_state.folders.patchUpdateFile());
    DeleteFileIfExists(m_state.folders.nightlyUpdateFile());
    DeleteFileIfExists(m_state.folders.updateListFile());
    DeleteFileIfExists(m_state.folders.temp + QStringLiteral("ablog.htm"));

    SettingsStore& s = m_state.store;
    s.save(SettingKey::Tab, QString::number(m_tabMain->currentIndex()));
    s.save(SettingKey::LatestVersionGot, m_state.settings.latestVersionGot);
    s.save(SettingKey::LastVerizCheckDate, m_state.settings.lastVerizCheckDate);
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    s.save(SettingKey::Remark, flag(m_state.settings.remark));
    s.save(SettingKey::HideTgr, flag(m_state.settings.hideTgr));
    s.save(SettingKey::SwNames, flag(m_state.settings.swNames));
    s.sync();
}

} // namespace veriz

/*
 * Builds and drives the main window: a side column of command buttons, a tab strip over a stack of
 * pages, a welcome frame shown until a file is loaded, and a status line. The window is also the
 * view that Session and LiveUpdate call back into. Long operations run by core functions such as
 * openSettingsFile, readSettings and saveSettings therefore disable controls, set the status line
 * and reveal the pages through it. The first show queues the start-up load. Closing checks
 * detection, downloads and unsaved changes, then deletes temporary files and stores the window's
 * settings.
 */
#include "main_window.h"

#include "config/app_settings.h"
#include "config/settings_store.h"
#include "editing/bit_editor.h"
#include "editing/switch_commands.h"
#include "editing/switch_pages.h"
#include "editing/switch_popup_menu.h"
#include "editing/value_panel.h"
#include "error_report.h"
#include "file_operations.h"
#include "grf/grf_info.h"
#include "grf/grf_list_editor.h"
#include "grf/grf_page.h"
#include "i18n/qt_translations.h"
#include "main_operations.h"
#include "other_game_page.h"
#include "patch/conflict_window.h"
#include "platform/file_routines.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"
#include "program_state.h"
#include "update/live_update_page.h"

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
// Tab i below SwitchTabs shows page SwitchPage with category i + 1. Tab i from SwitchTabs on shows
// page i - 3, so tab 5 gives page 2, tab 6 page 3 and tab 7 page 4, matching the order
// buildCentralArea adds the pages in.
constexpr int SwitchPage = 1;
constexpr int SwitchTabs = 5; // the first five tabs share the switch page
constexpr int GrfTab = 5;
// Tabs 6 and 7 get fixed captions; the last index, TabCount - 1, is the one setStatusBar tests
// for.
constexpr int TabCount = 8;
} // namespace

namespace {
// Returns the caller's chooser when one is given. Otherwise it creates a ConflictWindow held by
// `own`, which keeps it for the window's lifetime.
ConflictChooser& chooserOr(
    ConflictChooser* given, std::unique_ptr<ConflictChooser>& own, Prompts& prompts, QWidget* owner)
{
    if (given)
        return *given;
    own = std::make_unique<ConflictWindow>(prompts, owner);
    return *own;
}
} // namespace

// Members initialise in declaration order. m_conflictWindow therefore already exists when
// chooserOr assigns to it while m_session is built, and m_liveUpdate exists before m_session takes
// it. Both get *this before any widget is built.
MainWindow::MainWindow(ProgramState& state, Prompts& prompts, ConflictChooser* conflicts, QWidget* parent)
    : QMainWindow(parent)
    , m_state(state)
    , m_prompts(prompts)
    , m_liveUpdate(state, prompts, *this)
    , m_session{state, prompts, *this, chooserOr(conflicts, m_conflictWindow, prompts, this), m_liveUpdate}
{
    setObjectName(QStringLiteral("frmMain"));
    updateWindowTitle();
    // Qt draws the modified marker where the title holds "[*]", which updateWindowTitle adds only
    // while a file is open.
    connect(&m_state.doc, &ConfigDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(&m_state.doc, &ConfigDocument::loadFinished, this, &MainWindow::updateWindowTitle);
    setWindowIcon(QApplication::windowIcon());
    // Widgets are built before applyTexts sets every caption and before enableControls touches the
    // buttons and menu actions.
    buildCentralArea();
    buildMenus();
    applyTexts();
    m_state.doc.patchVersionText = QStringLiteral("none");
    showRecentFiles();
    // Ends with the file commands enabled, except Save while the switch definition file is
    // missing.
    enableControls(true);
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
    m_versionLabel = new QLabel(central);
    m_versionLabel->setObjectName(QStringLiteral("lblVersion"));
    m_versionLabel->setAlignment(Qt::AlignCenter);
    m_versionLabel->setWordWrap(true);
    side->addWidget(m_versionLabel);
    // Each side button gets a standard style icon and a minimum height of 34 pixels and is
    // appended in call order, so the stretch added before cmdExit pushes Exit to the bottom.
    auto makeButton = [&](const char* name, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(central);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setMinimumHeight(34);
        side->addWidget(b);
        return b;
    };
    m_openButton = makeButton("cmdOpen", QStyle::SP_DialogOpenButton);
    m_saveButton = makeButton("cmdSave", QStyle::SP_DialogSaveButton);
    m_runButton = makeButton("cmdRun", QStyle::SP_MediaPlay);
    m_liveUpdateButton = makeButton("cmdLU", QStyle::SP_BrowserReload);
    side->addStretch(1);
    m_exitButton = makeButton("cmdExit", QStyle::SP_DialogCloseButton);
    outer->addLayout(side);

    // Right: the tab strip and the pages below it.
    auto* right = new QVBoxLayout;
    m_tabStrip = new QTabBar(central);
    m_tabStrip->setObjectName(QStringLiteral("tabMain"));
    // All eight tabs start without captions, which applyTexts fills. The strip stays hidden until
    // showLoadedFile, and onTabChanged does nothing while it is hidden.
    for (int i = 0; i < TabCount; ++i)
        m_tabStrip->addTab(QString());
    m_tabStrip->setExpanding(false);
    m_tabStrip->hide();
    right->addWidget(m_tabStrip);

    m_pages = new QStackedWidget(central);
    m_welcomeFrame = new QFrame(m_pages);
    m_welcomeFrame->setObjectName(QStringLiteral("fraWelcome"));
    m_welcomeFrame->setFrameShape(QFrame::StyledPanel);
    auto* welcome = new QVBoxLayout(m_welcomeFrame);
    welcome->addStretch(1);
    m_welcomeLabel = new QLabel(m_welcomeFrame);
    m_welcomeLabel->setObjectName(QStringLiteral("lblWelcome"));
    m_welcomeLabel->setWordWrap(true);
    m_welcomeLabel->setAlignment(Qt::AlignCenter);
    QFont big = m_welcomeLabel->font();
    // The welcome text is 1.3 times the default size, e.g. 9 points becomes 11.7.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_welcomeLabel->setFont(big);
    welcome->addWidget(m_welcomeLabel);
    auto* welcomeButtons = new QHBoxLayout;
    welcomeButtons->addStretch(1);
    m_welcomeOpenButton = new QPushButton(m_welcomeFrame);
    m_welcomeOpenButton->setObjectName(QStringLiteral("cmdWelcomeOpen"));
    m_welcomeOpenButton->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    m_welcomeOpenButton->setMinimumHeight(34);
    welcomeButtons->addWidget(m_welcomeOpenButton);
    welcomeButtons->addStretch(1);
    welcome->addLayout(welcomeButtons);
    m_createLink = new QLabel(m_welcomeFrame);
    m_createLink->setObjectName(QStringLiteral("lblCreate"));
    m_createLink->setAlignment(Qt::AlignCenter);
    m_createLink->setTextFormat(Qt::RichText);
    m_createLink->setCursor(Qt::PointingHandCursor);
    welcome->addWidget(m_createLink);
    welcome->addStretch(2);
    m_pages->addWidget(m_welcomeFrame);

    m_switchPages = new SwitchPages(m_state.doc, m_state.lang, m_state.settings, m_pages);
    // The panel is parented to the switch pages, not added to the stack, so it is shown over them
    // rather than as a page of its own; it starts hidden.
    m_valuePanel = new ValuePanel(m_state.doc, m_state.lang, m_prompts, m_switchPages);
    m_valuePanel->hide();
    // The value panel goes below the rows, where it covers no switch.
    m_switchPages->setValuePanelRoom(m_valuePanel->tallestHeight());
    // The command set is created before the pages receive a pointer to its lookup, so it exists
    // first and lives as long as the window.
    m_commands = std::make_unique<SwitchCommands>(m_state.doc);
    m_switchPages->setDefinitionLookup(&m_commands->lookup());
    m_popup = new SwitchPopupMenu(m_state.doc, m_state.lang, m_state.store, m_prompts, *m_commands, m_valuePanel, this);
    m_pages->addWidget(m_switchPages);
    // Page order must match the tab-to-page arithmetic: the GRF page becomes stack index 2, Live
    // Update 3 and the other-game page 4.
    buildGrfPage();
    m_liveUpdatePage = new LiveUpdatePage(m_state.lang, m_liveUpdate.log(), m_pages);
    m_pages->addWidget(m_liveUpdatePage);
    m_liveUpdate.setPage(m_liveUpdatePage);
    connect(&m_liveUpdate, &LiveUpdate::statusTextRequested, this, &MainWindow::setStatusBar);
    connect(&m_liveUpdate, &LiveUpdate::releaseInstalled, this, &MainWindow::onReleaseInstalled);
    // The Live Update button stops a download that runs.
    connect(&m_liveUpdate, &LiveUpdate::busyChanged, this, [this](bool busy) {
        // Only enabling happens here, so during a download the button stays usable even when
        // enableControls(false) has turned the other buttons off. When busy turns false, nothing
        // changes here.
        if (busy)
            m_liveUpdateButton->setEnabled(true);
    });
    m_otherGamePage = new OtherGamePage(m_state.lang, m_pages);
    m_pages->addWidget(m_otherGamePage);
    connect(m_otherGamePage, &OtherGamePage::linkActivated, this,
        [this](WebLink link) { m_prompts.openUrl(webLinkUrl(m_state.store, link)); });
    // The welcome frame shows first; onTabChanged switches pages once a file is loaded.
    m_pages->setCurrentIndex(WelcomePage);
    right->addWidget(m_pages, 1);
    outer->addLayout(right, 1);
    setCentralWidget(central);

    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("stbMainText"));
    statusBar()->setObjectName(QStringLiteral("stbMain"));
    statusBar()->addWidget(m_statusText, 1);
    resize(1040, 660);

    // The open and save handlers go through the session, which calls back into this window as its
    // view.
    connect(m_openButton, &QPushButton::clicked, this, [this] { openSettingsFile(m_session); });
    connect(m_welcomeOpenButton, &QPushButton::clicked, this, [this] { openSettingsFile(m_session); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveSettings(m_session); });
    connect(m_runButton, &QPushButton::clicked, this, &MainWindow::onRun);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_createLink, &QLabel::linkActivated, this, &MainWindow::onCreateSettingsFile);
    connect(m_tabStrip, &QTabBar::currentChanged, this, &MainWindow::onTabChanged);
    connectSwitchPages();
    // Mouse moves over the tab strip, the run button and the window's
    // background tell the status line what is under the pointer.
    for (QWidget* w : {static_cast<QWidget*>(m_tabStrip), static_cast<QWidget*>(m_runButton), central}) {
        // Mouse tracking delivers MouseMove events without a pressed button, which eventFilter
        // relies on.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    connect(m_liveUpdateButton, &QPushButton::clicked, &m_liveUpdate, &LiveUpdate::buttonPressed);
}

void MainWindow::buildGrfPage()
{
    // The GRF info helper works in the temp folder with a tool found in the program or temp
    // folder, and the settings switch it on or off.
    m_grfInfo = std::make_unique<GrfInfo>(m_state.doc, m_state.lang, m_state.folders.temp);
    m_grfInfo->setEnabled(m_state.settings.grfInfo);
    m_grfInfo->setToolPath(findGrfInfoTool(m_state.folders.program, m_state.folders.temp));
    // The editor asks through the first lambda whether a download runs at the time of each call,
    // and reports errors through reportError. Both lambdas capture this, which holds because the
    // window owns the editor.
    m_grfEditor = std::make_unique<GrfListEditor>(GrfEditorContext{m_state.doc, m_state.lang, m_prompts, m_state.err,
        *m_grfInfo, [this] { return m_state.downloadRunning; },
        [this](const QString& label) { reportError(m_state, m_prompts, label); }, nullptr});
    m_grfPage = new GrfPage(m_state.doc, m_state.lang, *m_grfEditor, *m_grfInfo, m_pages);
    m_pages->addWidget(m_grfPage);
    connect(m_grfPage, &GrfPage::statusTextRequested, this, &MainWindow::setStatusBar);
    connect(m_grfPage, &GrfPage::linkActivated, this,
        [this](WebLink link) { m_prompts.openUrl(webLinkUrl(m_state.store, link)); });
}

void MainWindow::translate()
{
    // Qt's translations for the current language are installed first, then every caption is
    // refreshed.
    installQtTranslations(m_state.lang);
    applyTexts();
}

void MainWindow::applyTexts()
{
    const auto& t = m_state;
    m_exitButton->setText(t.uiText(Text::Exit));
    m_liveUpdateButton->setText(liveUpdateButtonText());
    m_openButton->setText(t.uiText(Text::OpenCfg));
    m_runButton->setText(t.uiText(Text::RunGame));
    m_saveButton->setText(t.uiText(Text::Save));
    m_welcomeOpenButton->setText(t.uiText(Text::OpenCfg));
    m_welcomeLabel->setText(t.uiText(Text::WelcomeText));
    m_createLink->setText(QStringLiteral("<a href=\"create\">") + t.uiText(Text::CreateSettingsFile).toHtmlEscaped()
        + QStringLiteral("</a>"));
    // Only the six translated tabs are filled from this table; indexes 6 and 7 get fixed names
    // below.
    const Text tabTexts[] = {Text::GeneralTab, Text::VehiclesTab, Text::LandscapeTab, Text::DifficultyTab,
        Text::OtherTab, Text::NewGraphicsTab};
    for (int i = 0; i < 6; ++i)
        m_tabStrip->setTabText(i, t.uiText(tabTexts[i]));
    m_grfPage->applyTexts();
    m_otherGamePage->applyTexts();
    m_liveUpdatePage->applyTexts();
    m_switchPages->applyTexts();
    translateMenus();
    m_tabStrip->setTabText(6, QStringLiteral("Live Update"));
    m_tabStrip->setTabText(7, QStringLiteral("OpenZRV"));
    // Rerunning the tab handler refreshes the page and the status line in the new language. It
    // does nothing before a file is loaded.
    onTabChanged(m_tabStrip->currentIndex());
}

bool MainWindow::grfPageShown() const
{
    // A hidden strip means no file is loaded yet, so the GRF page counts as not shown even when
    // the index is 5.
    return !m_tabStrip->isHidden() && m_tabStrip->currentIndex() == GrfTab;
}

void MainWindow::updateWindowTitle()
{
    // The program's name, and the open file's with the modified marker.
    QString title = programTitle() + u' ' + programVersionText();
    // Without a file the title has no "[*]", so setWindowModified shows nothing.
    if (!m_state.doc.currentFile.isEmpty())
        title += QStringLiteral(" - ") + QFileInfo(m_state.doc.currentFile).fileName() + QStringLiteral("[*]");
    setWindowTitle(title);
    setWindowModified(m_state.doc.isModified());
}

QString MainWindow::liveUpdateButtonText() const
{
    // A downloaded update waits to be installed.
    const bool waiting = QFileInfo::exists(m_state.folders.patchUpdateFile());
    return m_state.uiText(waiting ? Text::InstallNow : Text::CheckForUpdates);
}

void MainWindow::onTabChanged(int index)
{
    // The pages show once a file is loaded; until then the welcome frame stays.
    if (m_tabStrip->isHidden())
        return;
    const bool switchPage = index < SwitchTabs;
    // For example, index 6 gives 1 + 6 - 5 + 1 = 3, the Live Update page, and index 2 gives page
    // 1.
    m_pages->setCurrentIndex(switchPage ? SwitchPage : SwitchPage + index - SwitchTabs + 1);
    for (const char* name : {"mnuRestoreSettings", "mnuResetSettings"})
        findChild<QAction*>(QString::fromLatin1(name))->setEnabled(switchPage);
    if (switchPage)
        m_switchPages->showCategory(index + 1);
    setStatusBar(QString());
}

void MainWindow::onBitSwitchTicked(int index)
{
    // The bit editor runs modally. Errors it reports are raised with ErrBadCall and then shown
    // through reportError.
    BitEditor editor(
        m_state.doc, m_state.lang, m_state.store, m_prompts, m_commands->lookup(), index,
        [this](const QString& label, const QString& description) {
            m_state.err.raise(ErrBadCall, description);
            reportError(m_state, m_prompts, label);
        },
        this);
    // The name is kept to recognise the same switch afterwards, because exec runs the event loop
    // while the dialog is open.
    const QString name = m_state.doc.switches[index].name;
    editor.exec();
    // The table may have been read anew meanwhile; then this switch is gone.
    SwitchTable& table = m_state.doc.switches;
    if (index >= table.size() || table[index].name != name)
        return;
    // A value is written only when the dialog returned one; otherwise the table keeps its old
    // value.
    if (const std::optional<qint32> value = editor.chosenValue())
        table.setValue(index, *value);
    // No bit chosen: the switch stays off.
    if (table[index].value == -1)
        table.setCheck(index, false);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only pointer movement and entry matter here. Every event, handled or not, is passed on to
    // QMainWindow, so none is swallowed.
    const bool moved = event->type() == QEvent::MouseMove || event->type() == QEvent::Enter;
    if (!moved)
        return QMainWindow::eventFilter(watched, event);
    if (watched == m_runButton) {
        // Pointing at the run button or the bare background hides the value panel and forgets the
        // current switch, so no earlier switch's text remains.
        m_valuePanel->hidePanel();
        m_switchPages->forgetCurrentSwitch();
        // Each #PVERSION# in the run hint is replaced with the patch version the document shows.
        setStatusBar(QString(m_state.uiText(Text::RunPatchAndClose))
                         .replace(QLatin1String("#PVERSION#"), m_state.doc.patchVersionShown()));
    } else if (watched == m_tabStrip) {
        // An empty request makes statusLineText choose the default line for the current state.
        setStatusBar(QString());
    } else if (watched == centralWidget()) {
        m_valuePanel->hidePanel();
        m_switchPages->forgetCurrentSwitch();
        setStatusBar(QString());
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::connectSwitchPages()
{
    // The switch pages, value panel and popup menu talk to one another only through these
    // connections; bit editing and status text come back to the window.
    connect(m_switchPages, &SwitchPages::statusTextRequested, this, &MainWindow::setStatusBar);
    connect(m_switchPages, &SwitchPages::tabRequested, m_tabStrip, &QTabBar::setCurrentIndex);
    connect(m_switchPages, &SwitchPages::hideValueRequested, m_valuePanel, &ValuePanel::hidePanel);
    connect(m_switchPages, &SwitchPages::bitSwitchTicked, this, &MainWindow::onBitSwitchTicked);
    connect(m_switchPages, &SwitchPages::popupRequested, m_popup, &SwitchPopupMenu::popup);
    connect(m_valuePanel, &ValuePanel::menuRequested, m_popup, &SwitchPopupMenu::popup);
    connect(m_popup, &SwitchPopupMenu::editBitsRequested, this, &MainWindow::onBitSwitchTicked);
    connect(m_switchPages, &SwitchPages::editByKeyboardRequested, this, [this](int i) {
        // Keyboard editing reuses the editRequested path. The emit places the panel synchronously
        // through the connection made below, so focusEditor acts on the switch just opened.
        Q_EMIT m_switchPages->editRequested(i);
        m_valuePanel->focusEditor();
    });
    connect(m_valuePanel, &ValuePanel::closedByKeyboard, m_switchPages, &SwitchPages::focusBox);
    connect(m_switchPages, &SwitchPages::editRequested, this, [this](int i) {
        QCheckBox* box = m_switchPages->check(i);
        // When there is no checkbox for that index, nothing is edited.
        if (!box)
            return;
        m_valuePanel->editSwitch(i, m_switchPages->valuePanelPlace(i), box->text());
        // Raised so it stays above the row widgets it overlaps.
        m_valuePanel->raise();
        m_switchPages->setEditedSwitch(i);
    });
    connect(m_valuePanel, &ValuePanel::hidden, m_switchPages, &SwitchPages::valuePanelHidden);
    connect(m_valuePanel, &ValuePanel::pointerEntered, m_switchPages, &SwitchPages::cancelPendingHover);
}

void MainWindow::enableControls(bool enable)
{
    // Every side button follows `enable`, Exit and Live Update included.
    for (QPushButton* b :
        {m_liveUpdateButton, m_openButton, m_saveButton, m_runButton, m_exitButton, m_welcomeOpenButton})
        b->setEnabled(enable);
    // Menu actions are looked up by object name and skipped when absent.
    for (const char* name :
        {"mnuOpen", "mnuSave", "mnuSaveAs", "mnuSettings", "mnuRemark", "mnuHidetgr", "mnuSwnames", "mnuRedetect"})
        if (auto* a = findChild<QAction*>(QString::fromLatin1(name)))
            a->setEnabled(enable);
    // Switch clicks wait until the file is read.
    m_switchPages->setEnabled(enable);
    if (enable) {
        m_liveUpdateButton->setText(liveUpdateButtonText());
        // Nothing can be saved without the switch definitions.
        if (!QFileInfo::exists(m_state.doc.switchFilePath)) {
            m_saveButton->setEnabled(false);
            for (const char* name : {"mnuSave", "mnuSaveAs"})
                findChild<QAction*>(QString::fromLatin1(name))->setEnabled(false);
        }
    }
    // This runs when disabling and when enabling, so unavailable commands stay off even after
    // everything else is enabled.
    disableWhatIsNotOffered();
    setStatusBar(QString());
}

void MainWindow::disableWhatIsNotOffered()
{
    // QPointer entries become null once their action is deleted, and those are skipped.
    for (const auto& a : m_unavailable)
        if (a)
            a->setEnabled(false);
    // The game's own settings belong to the Windows build.
    if (auto* settings = findChild<QAction*>(QStringLiteral("mnuZRVSettings")))
        settings->setEnabled(m_state.doc.patchBuild == PatchBuild::Windows);
}

void MainWindow::setStatusBar(const QString& text)
{
    StatusContext context;
    // Tells statusLineText that the last tab (index 7) is current. The strip must also be visible,
    // which it is only after a file is loaded.
    context.lastTabSelected = m_tabStrip->isVisible() && m_tabStrip->currentIndex() == TabCount - 1;
    m_statusText->setText(statusLineText(m_state, text, context));
}

bool MainWindow::promptForSave(bool runAfter, bool noCancel)
{
    // No follow-up is passed, so callers such as closeEvent use only the returned answer. The save
    // goes through the session like the Save button.
    return veriz::promptForSave(
        m_state, m_prompts, runAfter, noCancel, [this] { saveSettings(m_session); }, nullptr);
}

void MainWindow::showRecentFiles()
{
    bool any = false;
    // Only as many entries as there are actions (two) are read. An empty path hides its action,
    // and the separator shows when at least one path is set.
    for (size_t i = 0; i < m_recentFileActions.size(); ++i) {
        const QString& path = m_state.settings.recentFiles[i];
        m_recentFileActions[i]->setVisible(!path.isEmpty());
        m_recentFileActions[i]->setText(QDir::toNativeSeparators(path));
        any = any || !path.isEmpty();
    }
    m_recentSeparator->setVisible(any);
}

// Members are destroyed after this body, and child widgets only later in QMainWindow's destructor.
// Without the explicit delete, the GRF page would outlive the m_grfEditor and m_grfInfo it was
// given.
MainWindow::~MainWindow()
{
    // The page goes before the GRF list's commands it calls.
    delete m_grfPage;
}

void MainWindow::setStartFile(const QString& path)
{
    m_startFile = path;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show loads; later show events return here.
    if (m_activated)
        return;
    m_activated = true;
    // Load after the window is on screen, so boxes the load shows have an owner.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_firstRun)
                openOptions();
            loadAtStart();
        },
        Qt::QueuedConnection);
}

void MainWindow::loadAtStart()
{
    // A file named on the command line takes precedence and is read even when autoLoadLast is off.
    if (!m_startFile.isEmpty()) {
        readSettings(m_session, m_startFile, false);
        return;
    }
    const QString& recent = m_state.settings.recentFiles[0];
    // The most recent file is read only when auto-loading is on and the path names an existing
    // regular file; an empty path fails isFile.
    if (m_state.settings.autoLoadLast && QFileInfo(recent).isFile())
        readSettings(m_session, recent, false);
}

void MainWindow::updateVersionDisplay()
{
    // While the version is being found the status line says so; the
    // document's placeholder for that time is not for the user.
    const QString version = m_state.doc.patchVersionShown();
    // While detecting, or when the document shows the no-patch text, the label is emptied instead.
    const bool known = !m_state.doc.detecting && version != ConfigDocument::noPatchText();
    m_versionLabel->setText(known ? version : QString());
}

void MainWindow::showLoadedFile()
{
    // Runs only on the first load; once the strip is visible, later loads keep the current tab.
    if (!m_tabStrip->isHidden())
        return;
    int tab = readNumberSetting(m_state.store, SettingKey::Tab);
    // A stored tab outside 0 to 7, e.g. 9 or -1, falls back to the first tab.
    if (tab < 0 || tab > m_tabStrip->count() - 1)
        tab = 0;
    m_tabStrip->show();
    m_grfEditor->setPageShown(true);
    m_switchPages->resetFind();
    m_tabStrip->setCurrentIndex(tab);
    // Called directly because setCurrentIndex emits no change when the index is already current,
    // e.g. tab 0 on a fresh strip, and the pages must still leave the welcome frame.
    onTabChanged(tab);
}

void MainWindow::patchKindChanged()
{
    disableWhatIsNotOffered();
}

void MainWindow::recentFilesChanged()
{
    showRecentFiles();
    // A save under another name names another file.
    updateWindowTitle();
}

void MainWindow::onRun()
{
    // The window closes only when runGame returns true.
    if (runGame(m_state, m_prompts, m_session.conflicts, [this] { saveSettings(m_session); }))
        close();
}

void MainWindow::onReleaseInstalled()
{
    // The new release is asked for its version, and the file read anew
    // (after the question whether to save what is not saved yet).
    if (!m_state.doc.currentFile.isEmpty())
        redetectPatchVersion(m_session);
}

void MainWindow::onCreateSettingsFile()
{
    createSettingsFile(m_session);
}

void MainWindow::onAbout()
{
    QMessageBox::about(this, m_state.uiText(Text::AboutTitle),
        QStringLiteral("<p><b>VEVU Dedovezozora %1</b></p>"
                       "<p>Configures, updates and launches ZRVPatch for Zarvella.</p>"
                       "<p>Freeware by Brevik Solutions. ZIP archives are read with libzip.</p>"
                       "<p><a href=\"%2\">%3</a></p>")
            .arg(programVersionText(), webLinkUrl(m_state.store, WebLink::ProgramPage).toString(QUrl::FullyEncoded),
                m_state.uiText(Text::ProgramWebsite).toHtmlEscaped()));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing is refused outright while the version is being detected.
    if (m_state.doc.detecting) {
        m_prompts.tell(m_state.uiText(Text::DetectingVersion), programTitle(), Prompts::Icon::Critical);
        event->ignore();
        return;
    }
    if (m_state.downloadRunning) {
        Prompts::Message m{m_state.uiText(Text::DownloadRunningOnExit), programTitle(), Prompts::Icon::Exclamation,
            Prompts::Buttons::YesNo, 1};
        // During a download, only an explicit Yes lets the window close.
        if (m_prompts.message(m) != Prompts::Answer::Yes) {
            event->ignore();
            return;
        }
    }
    // Cancel in the save question keeps the window open, since Cancel is offered here.
    if (!promptForSave(false, false)) {
        event->ignore();
        return;
    }
    // Controls are disabled before cleanup, so no command starts while temp files are deleted and
    // settings written.
    enableControls(false);
    unload();
    event->accept();
}

void MainWindow::unload()
{
    const QDir temp(m_state.folders.temp);
    // Every .nfo file in the temp folder is deleted, along with the downloaded update files, the
    // update list and the log page.
    for (const QString& nfo : temp.entryList({QStringLiteral("*.nfo")}, QDir::Files))
        deleteFileIfExists(temp.filePath(nfo));
    deleteFileIfExists(m_state.folders.patchUpdateFile());
    deleteFileIfExists(m_state.folders.nightlyUpdateFile());
    deleteFileIfExists(m_state.folders.updateListFile());
    deleteFileIfExists(m_state.folders.temp + QStringLiteral("ablog.htm"));

    SettingsStore& s = m_state.store;
    // The tab index stored here is what showLoadedFile reads back on the next start.
    s.save(SettingKey::Tab, QString::number(m_tabStrip->currentIndex()));
    s.save(SettingKey::LatestVersionGot, m_state.settings.latestVersionGot);
    s.save(SettingKey::LastVerizCheckDate, m_state.settings.lastVerizCheckDate);
    // Flags are stored as "1" or "0".
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    s.save(SettingKey::Remark, flag(m_state.settings.remark));
    s.save(SettingKey::HideTgr, flag(m_state.settings.hideTgr));
    s.save(SettingKey::SwNames, flag(m_state.settings.swNames));
    // sync writes the stored values before the window finishes closing.
    s.sync();
}

} // namespace veriz

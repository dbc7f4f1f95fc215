/*
 * Builds the main window's menu bar, wires each item to the window's operations, and re-captions
 * the items when the interface language changes. buildMenus creates every menu and action through
 * addAction, which gives each one an object name. translateMenus later finds items by those names
 * and sets their captions from the MenuTexts table, so the names in both places must match. Option
 * toggles write straight into m_state.settings and then ask the switch pages to redraw. The
 * restore and reset commands first ask for confirmation through confirmSwitchChanges.
 */
#include "main_window.h"

#include "editing/switch_commands.h"
#include "editing/switch_pages.h"
#include "editing/switch_popup_menu.h"
#include "error_report.h"
#include "file_operations.h"
#include "grf/grf_info.h"
#include "grf/grf_list_editor.h"
#include "i18n/language.h"
#include "i18n/options_dialog.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"
#include "program_state.h"
#include "system/control_panel.h"
#include "system/wine_registry.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace veriz {

// Every item is created here so it carries an object name. translateMenus looks items up by that
// name, and an item whose name is not in MenuTexts keeps the caption it was given here.
QAction* MainWindow::addAction(QMenu* menu, const char* objectName, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(objectName));
    return a;
}

void MainWindow::addLink(QMenu* menu, const char* objectName, const QString& caption, WebLink link)
{
    QAction* a = addAction(menu, objectName, caption);
    // The address is looked up from the settings store at each click, not when the menu is built,
    // so the item follows whatever the store holds then. The WebLink is captured by value.
    connect(a, &QAction::triggered, this, [this, link] { m_prompts.openUrl(webLinkUrl(m_state.store, link)); });
}

void MainWindow::onGameControlPanel()
{
    // Errors raised inside the panel go through the window's usual report, with the shared state
    // and prompts.
    const ErrorReporter report
        = [this](ErrorTrap& err, const QString& label) { reportError(m_state, m_prompts, err, label); };
    // While the panel is up, an error report speaks of the game's registry.
    m_state.controlPanelShowing = true;
    openControlPanel({m_state.lang, m_prompts, winePrefixFor(m_state.store), m_state.doc.gameFolder, report}, this);
    // The flag is cleared once the panel call returns, so later reports are about the program
    // again.
    m_state.controlPanelShowing = false;
}

bool MainWindow::confirmSwitchChanges(int count)
{
    // Nothing to lose, nothing to ask.
    if (count == 0)
        return true;
    Prompts::Message ask;
    ask.text
        = QString(m_state.uiText(Text::ConfirmSwitchChanges)).replace(QLatin1String("%VAL"), QString::number(count));
    ask.title = programTitle();
    ask.icon = Prompts::Icon::Question;
    ask.buttons = Prompts::Buttons::YesNo;
    ask.defaultButton = 1;
    return m_prompts.message(ask) == Prompts::Answer::Yes;
}

namespace {

// The menu items that take a text of the current language: the item, the
// text and what follows it.
struct MenuText {
    const char* objectName;
    Text text;
    // This is appended, untranslated, after the translated text. The three Website items differ
    // only by this country suffix, and the settings item keeps its trailing dots.
    const char* suffix;
};

// Lists every named item whose caption comes from the language table. buildMenus must give each
// one the same text and suffix, or a language change will alter its caption. Items left out, such
// as the switch-names toggle, the redetect command and the link submenus, keep fixed English
// captions.
constexpr MenuText MenuTexts[] = {
    {"mnuFile", Text::MenuFile, ""},
    {"mnuOpen", Text::OpenCfg, ""},
    {"mnuSave", Text::Save, ""},
    {"mnuSaveAs", Text::SaveAs, ""},
    {"mnuExit", Text::Exit, ""},
    {"mnuOptions", Text::MenuOptions, ""},
    {"mnuRestoreSettings", Text::RestoreDefaults, ""},
    {"mnuResetSettings", Text::ResetSettings, ""},
    {"mnuRemark", Text::RemarkSwitches, ""},
    {"mnuHidetgr", Text::HideTgrSwitches, ""},
    {"mnuSettings", Text::GeneralSettings, "..."},
    {"mnuZRVSettings", Text::GameConfiguration, ""},
    {"mnuHelp", Text::MenuHelp, ""},
    {"mnuPatchManual", Text::PatchManual, ""},
    {"mnuWebsite", Text::ProgramWebsite, ""},
    {"mnuPatchUsa", Text::Website, " (USA)"},
    {"mnuPatchUk", Text::Website, " (UK)"},
    {"mnuPatchDk", Text::Website, " (Denmark)"},
    {"mnuAbout", Text::AboutMenu, ""},
    {"mnuDownloadZRV", Text::GameDownloadSites, ""},
    {"mnuForums", Text::GoToForums, ""},
    {"mnuCheckVERIZ", Text::CheckProgramUpdate, ""},
    {"mnuPatchPrevious", Text::PreviousPatchVersions, ""},
};

} // namespace

void MainWindow::translateMenus()
{
    // Each entry's object name is searched first among the menu bar's menus, whose title is set.
    // If no menu matches, the window's descendant actions are searched and the action's text is
    // set. A name found in neither is passed over.
    for (const MenuText& m : MenuTexts) {
        const QString name = QString::fromLatin1(m.objectName);
        const QString text = m_state.uiText(m.text) + QLatin1String(m.suffix);
        if (auto* menu = menuBar()->findChild<QMenu*>(name))
            menu->setTitle(text);
        else if (auto* action = findChild<QAction*>(name))
            action->setText(text);
    }
    // The pop-up menu re-captions its own items.
    m_popup->retranslate();
}

void MainWindow::openOptions()
{
    // The dialog gets the settings, language, text table, store, error trap, working folder and
    // translator folder. It reaches back into the window only through the hooks below.
    OptionsContext context{m_state.settings, m_state.lang, TextTable::builtIn(), m_state.store, m_state.err, m_prompts,
        m_state.folders.temp, translatorFilesFolder(m_state.folders.temp), systemEnglishLanguageName()};
    // The hooks, in order: re-translate the window, tell whether the GRF page is shown, switch GRF
    // information on and refresh the GRF editor, switch it off, and report an error under a label.
    OptionsHooks hooks{
        [this] { translate(); },
        [this] { return grfPageShown(); },
        [this] {
            m_grfInfo->setEnabled(true);
            m_grfEditor->updateControls();
        },
        [this] { m_grfInfo->setEnabled(false); },
        [this](const QString& label) { reportError(m_state, m_prompts, label); },
    };
    OptionsDialog dialog(context, hooks, this);
    // The dialog is modal, so the hooks may run while exec waits. The line after this runs only
    // once the dialog closes, and it overrides whatever enabled state the hooks left.
    dialog.exec();
    // Information is retrieved, or not, as the option now says.
    m_grfInfo->setEnabled(m_state.settings.grfInfo);
}

void MainWindow::buildMenus()
{
    // Read only here; the captions set now are replaced later by translateMenus.
    const auto& t = m_state;
    auto* bar = menuBar();

    QMenu* mnuFile = bar->addMenu(t.uiText(Text::MenuFile));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QAction* mnuOpen = addAction(mnuFile, "mnuOpen", t.uiText(Text::OpenCfg));
    mnuOpen->setShortcut(QKeySequence::Open);
    connect(mnuOpen, &QAction::triggered, this, [this] { openSettingsFile(m_session); });
    QAction* mnuSave = addAction(mnuFile, "mnuSave", t.uiText(Text::Save));
    mnuSave->setShortcut(QKeySequence::Save);
    connect(mnuSave, &QAction::triggered, this, [this] { saveSettings(m_session); });
    QAction* mnuSaveAs = addAction(mnuFile, "mnuSaveAs", t.uiText(Text::SaveAs));
    connect(mnuSaveAs, &QAction::triggered, this, [this] { saveSettingsAs(m_session); });
    m_recentSeparator = mnuFile->addSeparator();
    m_recentSeparator->setObjectName(QStringLiteral("brk00"));
    // One action is made per recent-file slot, each with an empty caption, and each opens the file
    // of its own index, captured by value. The first slot is named mnuQuickLoad0 and every later
    // one mnuQuickLoad1.
    for (size_t i = 0; i < m_recentFileActions.size(); ++i) {
        m_recentFileActions[i] = addAction(mnuFile, i == 0 ? "mnuQuickLoad0" : "mnuQuickLoad1", QString());
        connect(m_recentFileActions[i], &QAction::triggered, this,
            [this, i] { openRecentFile(m_session, static_cast<int>(i)); });
    }
    mnuFile->addSeparator();
    QAction* mnuExit = addAction(mnuFile, "mnuExit", t.uiText(Text::Exit));
    mnuExit->setShortcut(QKeySequence::Quit);
    // Exit closes the window rather than quitting outright, so the window's own close handling
    // runs.
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    QMenu* mnuOptions = bar->addMenu(t.uiText(Text::MenuOptions));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    QAction* mnuSettings
        = addAction(mnuOptions, "mnuSettings", t.uiText(Text::GeneralSettings) + QStringLiteral("..."));
    connect(mnuSettings, &QAction::triggered, this, &MainWindow::openOptions);
    QAction* mnuZRVSettings = addAction(mnuOptions, "mnuZRVSettings", t.uiText(Text::GameConfiguration));
    connect(mnuZRVSettings, &QAction::triggered, this, &MainWindow::onGameControlPanel);
    mnuOptions->addSeparator();
    m_switchNamesAction = addAction(mnuOptions, "mnuSwnames", QStringLiteral("Show switch names"));
    m_remarkAction = addAction(mnuOptions, "mnuRemark", t.uiText(Text::RemarkSwitches));
    m_hideTgrAction = addAction(mnuOptions, "mnuHidetgr", t.uiText(Text::HideTgrSwitches));
    // The three toggles take their checked state from the stored settings before their toggled
    // handlers are connected, so setting them here fires no handler.
    for (QAction* a : {m_switchNamesAction, m_remarkAction, m_hideTgrAction})
        a->setCheckable(true);
    m_switchNamesAction->setChecked(t.settings.swNames);
    m_remarkAction->setChecked(t.settings.remark);
    m_hideTgrAction->setChecked(t.settings.hideTgr);
    connect(m_hideTgrAction, &QAction::toggled, this, [this](bool on) {
        m_state.settings.hideTgr = on;
        // With no switches loaded there is no page to rebuild. Otherwise the current page is shown
        // again under the new hiding rule.
        if (!m_state.doc.switches.isEmpty())
            m_switchPages->showCategory(m_switchPages->currentPage());
    });
    connect(m_remarkAction, &QAction::toggled, this, [this](bool on) {
        m_state.settings.remark = on;
        m_switchPages->recolour();
    });
    connect(m_switchNamesAction, &QAction::toggled, this, [this](bool on) {
        m_state.settings.swNames = on;
        m_switchPages->applySwitchNamesOption();
    });
    mnuOptions->addSeparator();
    QAction* mnuRestoreSettings = addAction(mnuOptions, "mnuRestoreSettings", t.uiText(Text::RestoreDefaults));
    connect(mnuRestoreSettings, &QAction::triggered, this, [this] {
        // Confirmation is asked with the number of switches a restore would change, and a count of
        // zero skips the prompt.
        if (!confirmSwitchChanges(m_commands->restoreChangeCount()))
            return;
        // The status bar says to wait while the defaults are applied and says done afterwards. A
        // declined confirmation leaves it untouched.
        setStatusBar(m_state.uiText(Text::PleaseWait));
        m_commands->restoreDefaultSettings();
        setStatusBar(m_state.uiText(Text::Done));
    });
    QAction* mnuResetSettings = addAction(mnuOptions, "mnuResetSettings", t.uiText(Text::ResetSettings));
    connect(mnuResetSettings, &QAction::triggered, this, [this] {
        if (confirmSwitchChanges(m_commands->resetChangeCount()))
            m_commands->resetSwitches();
    });
    // Offered once a file is loaded, while a switch page is shown.
    mnuRestoreSettings->setEnabled(false);
    mnuResetSettings->setEnabled(false);
    QAction* mnuRedetect = addAction(mnuOptions, "mnuRedetect", QStringLiteral("Redetect ZRVPatch version"));
    connect(mnuRedetect, &QAction::triggered, this, [this] { redetectPatchVersion(m_session); });

    QMenu* mnuHelp = bar->addMenu(t.uiText(Text::MenuHelp));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    addLink(mnuHelp, "mnuPatchManual", t.uiText(Text::PatchManual), WebLink::PatchManual);
    addLink(mnuHelp, "mnuForums", t.uiText(Text::GoToForums), WebLink::Forums);
    addLink(mnuHelp, "mnuDownloadZRV", t.uiText(Text::GameDownloadSites), WebLink::GameDownload);
    mnuHelp->addSeparator();
    // The three link submenus have fixed English titles. Only those of their items that have
    // language texts are re-captioned.
    QMenu* mnuLinksZRV = mnuHelp->addMenu(QStringLiteral("Links: ZRVPatch"));
    mnuLinksZRV->setObjectName(QStringLiteral("mnuLinksZRV"));
    addLink(mnuLinksZRV, "mnuPatchUsa", t.uiText(Text::Website) + QStringLiteral(" (USA)"), WebLink::PatchHome);
    addLink(mnuLinksZRV, "mnuPatchUk", t.uiText(Text::Website) + QStringLiteral(" (UK)"), WebLink::PatchUk);
    addLink(mnuLinksZRV, "mnuPatchDk", t.uiText(Text::Website) + QStringLiteral(" (Denmark)"), WebLink::PatchDk);
    addLink(mnuLinksZRV, "mnuPatchAlpha", QStringLiteral("Alpha/beta releases"), WebLink::PatchAlpha);
    addLink(mnuLinksZRV, "mnuPatchPrevious", t.uiText(Text::PreviousPatchVersions), WebLink::PatchPrevious);
    addLink(mnuLinksZRV, "mnuPatchWiki", QStringLiteral("ZRVPatch wiki"), WebLink::PatchWiki);
    addLink(mnuLinksZRV, "mnuPatchTarrin", QStringLiteral("Tarrin's ZRV station"), WebLink::FanSitePatch);
    QMenu* mnuLinksTools = mnuHelp->addMenu(QStringLiteral("Links: Tools"));
    mnuLinksTools->setObjectName(QStringLiteral("mnuLinksTools"));
    addLink(mnuLinksTools, "mnuBrevikSolutions", QStringLiteral("Brevik ZRV Solutions"), WebLink::ProgramPage);
    addLink(mnuLinksTools, "mnuGrfCodec", QStringLiteral("GRFCodec"), WebLink::GrfCodec);
    addLink(mnuLinksTools, "mnuZrvAlter", QStringLiteral("ZRVAlter"), WebLink::FanSiteTool);
    QMenu* mnuLinksGraphics = mnuHelp->addMenu(QStringLiteral("Links: New graphics"));
    mnuLinksGraphics->setObjectName(QStringLiteral("mnuLinksGraphics"));
    addLink(mnuLinksGraphics, "mnuGRFCrawler", QStringLiteral("GRF Crawler"), WebLink::GrfCatalogue);
    addLink(mnuLinksGraphics, "mnuGraphicSets", QStringLiteral("ZRVPatch's graphic sets"), WebLink::GraphicSets);
    addLink(mnuLinksGraphics, "mnuZRVUR", QStringLiteral("ZRV Urban Renewal"), WebLink::UrbanRenewal);
    addLink(mnuLinksGraphics, "mnuZRVNewGraphics", QStringLiteral("ZRV New Graphics Project"), WebLink::NewGraphics);
    mnuHelp->addSeparator();
    // This action is created without a triggered handler and is put on the unavailable list below.
    QAction* mnuCheckVERIZ = addAction(mnuHelp, "mnuCheckVERIZ", t.uiText(Text::CheckProgramUpdate));
    addLink(mnuHelp, "mnuWebsite", t.uiText(Text::ProgramWebsite), WebLink::ProgramPage);
    QAction* mnuAbout = addAction(mnuHelp, "mnuAbout", t.uiText(Text::AboutMenu));
    connect(mnuAbout, &QAction::triggered, this, &MainWindow::onAbout);

    // This build does not do what these commands ask for; they stay disabled.
    for (QAction* a : {mnuCheckVERIZ})
        m_unavailable.emplace_back(a);
}

} // namespace veriz

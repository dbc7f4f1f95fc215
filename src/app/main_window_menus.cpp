#include "main_window.h"

#include "file_operations.h"
#include "editing/switch_commands.h"
#include "editing/switch_pages.h"
#include "program_state.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace veriz {

QAction* MainWindow::addAction(QMenu* menu, const char* objectName, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(objectName));
    return a;
}

void MainWindow::addLink(QMenu* menu, const char* objectName, const QString& caption, WebLink link)
{
    QAction* a = addAction(menu, objectName, caption);
    connect(a, &QAction::triggered, this, [this, link] { m_prompts.openUrl(webLinkUrl(m_state.store, link)); });
}

void MainWindow::buildMenus()
{
    const auto& t = m_state;
    auto* bar = menuBar();

    QMenu* mnuFile = bar->addMenu(t.UiText(Text::MenuFile));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QAction* mnuOpen = addAction(mnuFile, "mnuOpen", t.UiText(Text::OpenCfg));
    mnuOpen->setShortcut(QKeySequence::Open);
    connect(mnuOpen, &QAction::triggered, this, [this] { OpenSettingsFile(m_session); });
    QAction* mnuSave = addAction(mnuFile, "mnuSave", t.UiText(Text::Save));
    mnuSave->setShortcut(QKeySequence::Save);
    connect(mnuSave, &QAction::triggered, this, [this] { SaveSettings(m_session); });
    QAction* mnuSaveAs = addAction(mnuFile, "mnuSaveAs", t.UiText(Text::SaveAs));
    connect(mnuSaveAs, &QAction::triggered, this, [this] { SaveSettingsAs(m_session); });
    m_brk00 = mnuFile->addSeparator();
    m_brk00->setObjectName(QStringLiteral("brk00"));
    for (size_t i = 0; i < m_mnuQuickLoad.size(); ++i)
    {
        m_mnuQuickLoad[i] = addAction(mnuFile, i == 0 ? "mnuQuickLoad0" : "mnuQuickLoad1", QString());
        connect(m_mnuQuickLoad[i], &QAction::triggered, this,
                [this, i] { OpenRecentFile(m_session, static_cast<int>(i)); });
    }
    mnuFile->addSeparator();
    QAction* mnuExit = addAction(mnuFile, "mnuExit", t.UiText(Text::Exit));
    mnuExit->setShortcut(QKeySequence::Quit);
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    QMenu* mnuOptions = bar->addMenu(t.UiText(Text::MenuOptions));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    QAction* mnuSettings = addAction(mnuOptions, "mnuSettings", t.UiText(Text::GeneralSettings) + QStringLiteral("..."));
    QAction* mnuZRVSettings = addAction(mnuOptions, "mnuZRVSettings", t.UiText(Text::GameConfiguration));
    mnuOptions->addSeparator();
    m_mnuSwnames = addAction(mnuOptions, "mnuSwnames", QStringLiteral("Show switch names"));
    m_mnuRemark = addAction(mnuOptions, "mnuRemark", t.UiText(Text::RemarkSwitches));
    m_mnuHidetgr = addAction(mnuOptions, "mnuHidetgr", t.UiText(Text::HideTgrSwitches));
    for (QAction* a : {m_mnuSwnames, m_mnuRemark, m_mnuHidetgr})
        a->setCheckable(true);
    m_mnuSwnames->setChecked(t.settings.swNames);
    m_mnuRemark->setChecked(t.settings.remark);
    m_mnuHidetgr->setChecked(t.settings.hideTgr);
    connect(m_mnuHidetgr, &QAction::toggled, this, [this](bool on) {
        m_state.settings.hideTgr = on;
        if (!m_state.doc.switches.isEmpty())
            m_switchPages->ShowCategory(m_switchPages->currentPage());
    });
    connect(m_mnuRemark, &QAction::toggled, this, [this](bool on) {
        m_state.settings.remark = on;
        m_switchPages->Recolour();
    });
    connect(m_mnuSwnames, &QAction::toggled, this, [this](bool on) {
        m_state.settings.swNames = on;
        m_switchPages->ApplySwitchNamesOption();
    });
    mnuOptions->addSeparator();
    QAction* mnuRestoreSettings = addAction(mnuOptions, "mnuRestoreSettings", t.UiText(Text::RestoreDefaults));
    connect(mnuRestoreSettings, &QAction::triggered, this, [this] {
        SetStatusBar(m_state.UiText(Text::PleaseWait));
        m_commands->RestoreDefaultSettings();
        SetStatusBar(m_state.UiText(Text::Done));
    });
    QAction* mnuResetSettings = addAction(mnuOptions, "mnuResetSettings", t.UiText(Text::ResetSettings));
    connect(mnuResetSettings, &QAction::triggered, this, [this] { m_commands->ResetSwitches(); });
    // Offered once a file is loaded, while a switch page is shown.
    mnuRestoreSettings->setEnabled(false);
    mnuResetSettings->setEnabled(false);
    QAction* mnuRedetect = addAction(mnuOptions, "mnuRedetect", QStringLiteral("Redetect ZRVPatch version"));
    connect(mnuRedetect, &QAction::triggered, this, [this] { RedetectPatchVersion(m_session); });

    QMenu* mnuHelp = bar->addMenu(t.UiText(Text::MenuHelp));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    addLink(mnuHelp, "mnuPatchManual", t.UiText(Text::PatchManual), WebLink::PatchManual);
    addLink(mnuHelp, "mnuForums", t.UiText(Text::GoToForums), WebLink::Forums);
    addLink(mnuHelp, "mnuDownloadZRV", t.UiText(Text::GameDownloadSites), WebLink::GameDownload);
    mnuHelp->addSeparator();
    QMenu* mnuLinksZRV = mnuHelp->addMenu(QStringLiteral("Links: ZRVPatch"));
    mnuLinksZRV->setObjectName(QStringLiteral("mnuLinksZRV"));
    addLink(mnuLinksZRV, "mnuPatchUsa", t.UiText(Text::Website) + QStringLiteral(" (USA)"), WebLink::PatchHome);
    addLink(mnuLinksZRV, "mnuPatchUk", t.UiText(Text::Website) + QStringLiteral(" (UK)"), WebLink::PatchUk);
    addLink(mnuLinksZRV, "mnuPatchDk", t.UiText(Text::Website) + QStringLiteral(" (Denmark)"), WebLink::PatchDk);
    addLink(mnuLinksZRV, "mnuPatchAlpha", QStringLiteral("Alpha/beta releases"), WebLink::PatchAlpha);
    addLink(mnuLinksZRV, "mnuPatchPrevious", t.UiText(Text::PreviousPatchVersions), WebLink::PatchPrevious);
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
    QAction* mnuCheckVERIZ = addAction(mnuHelp, "mnuCheckVERIZ", t.UiText(Text::CheckProgramUpdate));
    addLink(mnuHelp, "mnuWebsite", t.UiText(Text::ProgramWebsite), WebLink::ProgramPage);
    QAction* mnuAbout = addAction(mnuHelp, "mnuAbout", t.UiText(Text::AboutMenu));
    connect(mnuAbout, &QAction::triggered, this, &MainWindow::onAbout);

    // Commands whose work comes with later parts of the program.
    for (QAction* a : {mnuSettings, mnuZRVSettings, mnuCheckVERIZ})
        m_unavailable.emplace_back(a);
}

} // namespace veriz

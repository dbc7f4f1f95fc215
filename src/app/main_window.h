#pragma once

#include "config/web_links.h"
#include "live_update.h"
#include "main_view.h"
#include "session.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace veriz {

struct ProgramState;
class Prompts;
class SwitchPages;
class ValuePanel;
class SwitchCommands;
class SwitchPopupMenu;
class GrfInfo;
class GrfListEditor;
class GrfPage;
class OtherGamePage;
class LiveUpdatePage;

// The main window: menus, the tab strip with its pages, the welcome frame,
// the command buttons and the status line. Handlers hand over to core code.
class MainWindow : public QMainWindow, public MainView {
    Q_OBJECT
public:
    // Without a `conflicts` chooser the window asks with its own installation window.
    MainWindow(ProgramState& state, Prompts& prompts, ConflictChooser* conflicts = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Enables or disables the file commands and the switches while long work runs.
    void enableControls(bool enable) override;
    // Shows `text`, or what the program's state calls for when it is empty.
    void setStatusBar(const QString& text) override;
    void updateVersionDisplay() override;
    void showLoadedFile() override;
    void patchKindChanged() override;
    void recentFilesChanged() override;
    bool promptForSave(bool runAfter, bool noCancel);

    // Shows the recent files in the File menu.
    void showRecentFiles();
    // A file named on the command line.
    void setStartFile(const QString& path);
    // On the first run the options dialog follows the window, so that the
    // user confirms the language found.
    void setFirstRun(bool firstRun) { m_firstRun = firstRun; }
    // The options dialog, modal.
    void openOptions();

    QTabBar* tabStrip() const { return m_tabStrip; }
    // Puts the current interface language into the window and Qt's own texts.
    void translate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildCentralArea();
    void buildMenus();
    void translateMenus();
    // Asks before a command changes this many switches at once.
    bool confirmSwitchChanges(int count);
    QAction* addAction(QMenu* menu, const char* objectName, const QString& caption);
    void addLink(QMenu* menu, const char* objectName, const QString& caption, WebLink link);
    void applyTexts();
    QString liveUpdateButtonText() const;
    void updateWindowTitle();
    void onRun();
    void loadAtStart();
    void onCreateSettingsFile();
    void onReleaseInstalled();
    void onTabChanged(int index);
    bool grfPageShown() const;
    void connectSwitchPages();
    void buildGrfPage();
    void onBitSwitchTicked(int index);
    // Commands not offered in this build, or not for the patch build in use.
    void disableWhatIsNotOffered();
    void onAbout();
    void onGameControlPanel();
    void unload();

    ProgramState& m_state;
    Prompts& m_prompts;
    LiveUpdate m_liveUpdate;
    std::unique_ptr<ConflictChooser> m_conflictWindow;
    Session m_session;
    QString m_startFile;
    bool m_activated = false;
    bool m_firstRun = false;

    QTabBar* m_tabStrip = nullptr;
    QStackedWidget* m_pages = nullptr;
    QFrame* m_welcomeFrame = nullptr;
    QLabel* m_welcomeLabel = nullptr;
    QLabel* m_createLink = nullptr;
    SwitchPages* m_switchPages = nullptr;
    ValuePanel* m_valuePanel = nullptr;
    std::unique_ptr<SwitchCommands> m_commands;
    SwitchPopupMenu* m_popup = nullptr;
    std::unique_ptr<GrfInfo> m_grfInfo;
    std::unique_ptr<GrfListEditor> m_grfEditor;
    GrfPage* m_grfPage = nullptr;
    OtherGamePage* m_otherGamePage = nullptr;
    LiveUpdatePage* m_liveUpdatePage = nullptr;
    QLabel* m_versionLabel = nullptr;
    QLabel* m_statusText = nullptr;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_runButton = nullptr;
    QPushButton* m_liveUpdateButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_welcomeOpenButton = nullptr;

    std::array<QAction*, 2> m_recentFileActions{};
    QAction* m_recentSeparator = nullptr;
    QAction* m_remarkAction = nullptr;
    QAction* m_hideTgrAction = nullptr;
    QAction* m_switchNamesAction = nullptr;
    // Commands whose work is not available in this build stay disabled.
    std::vector<QPointer<QAction>> m_unavailable;
};

} // namespace veriz

#pragma once

#include "catalogue/switch_table.h"
#include "config/app_settings.h"
#include "config/grf_list_model.h"
#include "error_trap.h"
#include "i18n/language.h"

#include <QString>

namespace veriz {

class SettingsStore;

// The program-wide values: folders, the file in use, the patch found, flags
// shared by many operations. Owned by main and handed by reference to
// whatever needs it; tests make their own.
struct ProgramState {
    explicit ProgramState(SettingsStore& settingsStore)
        : store(settingsStore)
    {
    }
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    static QString programTitle() { return QStringLiteral("VEVU Dedovezozora"); }
    // "major.minor.revision"
    static QString versionText();
    static int versionMajor();
    static int versionMinor();
    static int versionRevision();

    SettingsStore& store;
    AppSettings settings;
    LanguageState lang;
    SwitchTable Switches;
    GrfListModel grfList;
    ErrorTrap err;

    // Folders end with the folder separator.
    QString ProgramFolder;
    QString SystemFolder;
    QString TempFolder;
    QString ProgramVersion = versionText();

    QString CurrentFile;
    QString GameFolder;
    QString NewgrfFolder;
    quint8 PatchKind = 0; // 0 undetermined, 1 Windows build, 2 DOS build
    QString PatchExe;
    QString GrfListName;
    QString SwitchFilePath;
    QString PatchVersionText = QStringLiteral("none");
    qint64 PatchExeSize = 0;
    qint32 PatchVersionId = 0;
    bool BitNamesInCfg = false;

    bool SettingsModified = false;
    bool SwitchEditingOn = true;
    bool ImportedFile = false;
    bool SavedSinceLoad = false; // the status line says "Saved" rather than "Loaded"
    QString ImportSource;
    QString ImportTempFile;
    int CurrentSwitch = 255; // 255 = none
    int EditedSwitch = -1;   // the switch on the value panel; -1 = none
    bool NoCategories = false; // the definitions carry no categories (`lblNoCat`)
    bool DownloadRunning = false; // the transfer control is executing
    bool ErrorReportShowing = false; // one report window at a time
    bool ControlPanelShowing = false; // errors then concern the game's registry

    bool isDetecting() const { return PatchVersionText == QLatin1String("quering..."); }
    const QString& UiText(int n) const { return lang.UiText(n); }

    // Temporary files, all in TempFolder.
    QString patchUpdateFile() const { return TempFolder + QStringLiteral("zrvpupd.tmp"); }
    QString nightlyUpdateFile() const { return TempFolder + QStringLiteral("zrvpnupd.tmp"); }
    QString updateListFile() const { return TempFolder + QStringLiteral("updates.tmp"); }
    QString selfUpdaterFile() const { return TempFolder + QStringLiteral("updater1.exe"); }
};

} // namespace veriz

#pragma once

#include "setting_keys.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>

namespace veriz {

class Prompts;
class SettingsStore;

// The program's own options as loaded at start-up. Defaults are the values a
// fresh user starts with.
struct AppSettings {
    QString language = QStringLiteral("---"); // a language NAME, "---" before the first choice
    bool engInfo = false; // the patch writes its definitions in English
    bool remark = false; // switches unknown to this program are shown in another colour
    bool hideTgr = true; // hides the switches of the graphics set options
    bool swNames = false; // boxes show switch names instead of display names
    bool autoLoadLast = true; // the last file is opened at start
    bool versionGet = true; // the patch's version is detected
    bool grfInfo = true; // the GRF information tool is used
    quint8 connectionType = 0; // 0 the system's proxy settings, 1 direct, 2 the proxy given here
    quint8 useProxyAuth = 0;
    QString proxyAddress;
    quint16 proxyPort = 80;
    QString proxyUser;
    QString proxyPassword;
    quint8 autoLiveUpdate = 3; // daily checks: 0 none, 1 the patch, 2 this program, 3 both
    QString latestStable, latestStableDate;
    QString latestAlpha, latestAlphaDate;
    QString latestNightly, latestNightlyDate;
    QString latestVersionGot;
    QString lastCheckDate;
    QString lastVerizCheckDate;
    // The two most recent configuration files; empty = none.
    std::array<QString, 2> recentFiles;
};

// Reads every key in the program's order. A strict conversion that fails
// leaves that value 0 and shows "Error reading settings from registry." once.
AppSettings loadSettings(const SettingsStore& store, Prompts& prompts);

// A flag or number key read by the number rule (text without a number is 0).
int readNumberSetting(const SettingsStore& store, SettingKey key);

// The options the options dialog edits, as stored: in the order they are
// written, numbers and flags as decimal text.
QList<QPair<SettingKey, QString>> editedOptions(const AppSettings& settings);
// Writes them in that order.
void saveEditedOptions(SettingsStore& store, const AppSettings& settings);

} // namespace veriz

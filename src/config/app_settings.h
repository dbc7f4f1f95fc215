#pragma once

#include <QString>
#include <array>

namespace veriz {

class Prompts;
class SettingsStore;

// The program's own options as loaded at start-up. Defaults are the values a
// fresh user starts with.
struct AppSettings {
    QString Language = QStringLiteral("---");
    bool ENGINFO = false;
    bool REMARK = false;
    bool HIDETGR = true;
    bool SWNAMES = false;
    bool AutoLoadLast = true;
    bool VersionGet = true;
    bool GrfInfo = true;
    quint8 CONNECTIONTYPE = 0;
    quint8 USEPROXYAUTH = 0;
    QString PROXYADDRESS;
    quint16 PROXYPORT = 80;
    QString PROXYUSER;
    QString PROXYPASS;
    quint8 AutoLU = 3;
    QString LatestStable, LatestStableDate;
    QString LatestAlpha, LatestAlphaDate;
    QString LatestNightly, LatestNightlyDate;
    QString LatestVersionGot;
    QString LastCheckDate;
    QString LastVERIZCheckDate;
    // The two most recent configuration files; empty = none.
    std::array<QString, 2> RecentFiles;
};

// Reads every key in the program's order. A strict conversion that fails
// leaves that value 0 and shows "Error reading settings from registry." once.
AppSettings LoadSettings(const SettingsStore& store, Prompts& prompts);

// A flag or number key read by the number rule (text without a number is 0).
int ReadNumberSetting(const SettingsStore& store, const QString& key, int fallback);

} // namespace veriz

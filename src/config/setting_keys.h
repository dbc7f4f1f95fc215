#pragma once

#include <QString>

namespace veriz {

// Every key the program keeps in the "VERIZ" section of its settings store.
// Their stored names are part of the store's format and never change.
enum class SettingKey {
    Language,
    EngInfo,
    Remark,
    HideTgr,
    SwNames,
    AutoLoadLast,
    VersionGet,
    GrfInfo,
    ConnectionType,
    UseProxyAuth,
    ProxyAddress,
    ProxyPort,
    ProxyUser,
    ProxyPassword,
    AutoLiveUpdate,
    LatestStable,
    LatestStableDate,
    LatestAlpha,
    LatestAlphaDate,
    LatestNightly,
    LatestNightlyDate,
    LatestVersionGot,
    LastCheckDate,
    LastVerizCheckDate,
    Recent1,
    Recent2,
    Tab,
    WinTempPath,
    PatchVersion,
    PatchVersionSize,
    PatchVersionId,
    PatchRunner,
    DownloadTimeout,
    WinePrefix,
    GrfCode,
};

// The key's name in the store ("HIDETGR", "Recent1").
QString settingName(SettingKey key);
// What a fresh user starts with; an empty text where the key has no default.
QString settingDefault(SettingKey key);

} // namespace veriz

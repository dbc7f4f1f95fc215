/*
 * Maps each SettingKey to its stored name and to the text a fresh user starts with, through one
 * constexpr table. A compile-time check holds the table in the enum's order, so settingName and
 * settingDefault reach a row by indexing with the key's value instead of searching, and both turn
 * the table's narrow strings into QString as Latin-1.
 */
#include "setting_keys.h"

#include <array>

namespace veriz {

namespace {

// One row of the table: the key, its name in the store and its default text.
struct KeyInfo {
    SettingKey key;
    const char* name;
    const char* fallback;
};

// The element type and count are deduced from the rows, so adding a key means adding one row here,
// at the position of its enumerator, with no size to update.
constexpr std::array keys{
    KeyInfo{SettingKey::Language, "Language", "---"},
    KeyInfo{SettingKey::EngInfo, "ENGINFO", "0"},
    KeyInfo{SettingKey::Remark, "REMARK", "0"},
    KeyInfo{SettingKey::HideTgr, "HIDETGR", "1"},
    KeyInfo{SettingKey::SwNames, "SWNAMES", "0"},
    KeyInfo{SettingKey::AutoLoadLast, "AutoLoadLast", "1"},
    KeyInfo{SettingKey::VersionGet, "VersionGet", "1"},
    KeyInfo{SettingKey::GrfInfo, "GrfInfo", "1"},
    KeyInfo{SettingKey::ConnectionType, "CONNECTIONTYPE", "0"},
    KeyInfo{SettingKey::UseProxyAuth, "USEPROXYAUTH", "0"},
    KeyInfo{SettingKey::ProxyAddress, "PROXYADDRESS", ""},
    KeyInfo{SettingKey::ProxyPort, "PROXYPORT", "80"},
    KeyInfo{SettingKey::ProxyUser, "PROXYUSER", ""},
    KeyInfo{SettingKey::ProxyPassword, "PROXYPASS", ""},
    KeyInfo{SettingKey::AutoLiveUpdate, "AutoLU", "3"},
    KeyInfo{SettingKey::LatestStable, "LatestStable", ""},
    KeyInfo{SettingKey::LatestStableDate, "LatestStableDate", ""},
    KeyInfo{SettingKey::LatestAlpha, "LatestAlpha", ""},
    KeyInfo{SettingKey::LatestAlphaDate, "LatestAlphaDate", ""},
    KeyInfo{SettingKey::LatestNightly, "LatestNightly", ""},
    KeyInfo{SettingKey::LatestNightlyDate, "LatestNightlyDate", ""},
    KeyInfo{SettingKey::LatestVersionGot, "LatestVersionGot", ""},
    KeyInfo{SettingKey::LastCheckDate, "LastCheckDate", ""},
    KeyInfo{SettingKey::LastVerizCheckDate, "LastVERIZCheckDate", ""},
    KeyInfo{SettingKey::Recent1, "Recent1", ""},
    KeyInfo{SettingKey::Recent2, "Recent2", ""},
    KeyInfo{SettingKey::Tab, "Tab", "0"},
    KeyInfo{SettingKey::WinTempPath, "WinTempPath", ""},
    KeyInfo{SettingKey::PatchVersion, "PatchVersion", "none"},
    KeyInfo{SettingKey::PatchVersionSize, "PatchVersionSize", ""},
    KeyInfo{SettingKey::PatchVersionId, "ZRVPVERSIONID", "0"},
    KeyInfo{SettingKey::PatchRunner, "PatchRunner", ""},
    KeyInfo{SettingKey::DownloadTimeout, "DownloadTimeout", "15"},
    // Empty: the environment's WINEPREFIX, else Wine's own default.
    KeyInfo{SettingKey::WinePrefix, "WinePrefix", ""},
    KeyInfo{SettingKey::GrfCode, "GRFCODE", ""},
};

// The table lists the keys in the enum's order, so a key is its own index.
constexpr bool inEnumOrder()
{
    // Compares each row's key with its position: if HideTgr (enumerator 3) were listed second,
    // keys[1].key would be 3 and the check returns false.
    for (size_t i = 0; i < keys.size(); ++i)
        if (static_cast<size_t>(keys[i].key) != i)
            return false;
    return true;
}
// Runs at compile time, so a row out of place stops the build instead of making lookups return
// another key's name.
static_assert(inEnumOrder(), "list the keys in the order of SettingKey");

const KeyInfo& info(SettingKey key)
{
    // The key's value is used directly as the index; at() throws std::out_of_range for a value
    // past the end of the table instead of reading beyond it.
    return keys.at(static_cast<size_t>(key));
}

} // namespace

QString settingName(SettingKey key)
{
    return QString::fromLatin1(info(key).name);
}

QString settingDefault(SettingKey key)
{
    return QString::fromLatin1(info(key).fallback);
}

} // namespace veriz

/*
 * Loads the program's options from a settings store into an AppSettings and writes back the part
 * the options dialog edits. Flags go through the lenient number rule and count as on only when
 * they give 1. The connection, proxy and update numbers take a strict conversion instead, and any
 * failure sets one shared flag, so the error prompt is shown at most once, after every key has
 * been read. Recent-file paths are kept only while they still name an existing file. Saving walks
 * editedOptions, so that list fixes both which keys are written and in what order.
 */
#include "app_settings.h"

#include "platform/number_rule.h"
#include "platform/program_identity.h"
#include "platform/prompts.h"
#include "settings_store.h"

#include <QFileInfo>

namespace veriz {

int readNumberSetting(const SettingsStore& store, SettingKey key)
{
    // The stored text is turned into a number by clampedSwitchValue and then narrowed to int.
    return static_cast<int>(clampedSwitchValue(store.get(key)));
}

QList<QPair<SettingKey, QString>> editedOptions(const AppSettings& s)
{
    // Flags are stored as "1" or "0", which loadSettings reads back as on only for exactly 1.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return {
        {SettingKey::Language, s.language},
        {SettingKey::AutoLoadLast, flag(s.autoLoadLast)},
        {SettingKey::VersionGet, flag(s.versionGet)},
        {SettingKey::GrfInfo, flag(s.grfInfo)},
        {SettingKey::EngInfo, flag(s.engInfo)},
        {SettingKey::ConnectionType, QString::number(s.connectionType)},
        {SettingKey::UseProxyAuth, QString::number(s.useProxyAuth)},
        {SettingKey::ProxyAddress, s.proxyAddress},
        {SettingKey::ProxyPort, QString::number(s.proxyPort)},
        {SettingKey::ProxyUser, s.proxyUser},
        {SettingKey::ProxyPassword, s.proxyPassword},
        {SettingKey::AutoLiveUpdate, QString::number(s.autoLiveUpdate)},
    };
}

void saveEditedOptions(SettingsStore& store, const AppSettings& settings)
{
    for (const auto& [key, value] : editedOptions(settings))
        store.save(key, value);
}

AppSettings loadSettings(const SettingsStore& store, Prompts& prompts)
{
    AppSettings s;
    bool failed = false;
    // Any other stored value reads as off, including 2 or a text with no number in it.
    auto flag = [&](SettingKey key) { return readNumberSetting(store, key) == 1; };
    // A strict conversion: a stored text that is no number in range is an
    // error and the value keeps its start value 0.
    auto strict = [&](SettingKey key, qint64 high) -> qint64 {
        // Example: a stored ProxyPort of "70000" is above 65535, so it gives no value, sets
        // failed, and the port becomes 0 rather than its default of 80.
        const auto v = strictWholeNumber(store.get(key), 0, high);
        if (!v)
            failed = true;
        return v.value_or(0);
    };

    s.language = store.get(SettingKey::Language);
    s.engInfo = flag(SettingKey::EngInfo);
    s.remark = flag(SettingKey::Remark);
    s.hideTgr = flag(SettingKey::HideTgr);
    s.swNames = flag(SettingKey::SwNames);
    s.autoLoadLast = flag(SettingKey::AutoLoadLast);
    s.versionGet = flag(SettingKey::VersionGet);
    s.grfInfo = flag(SettingKey::GrfInfo);
    // Each upper limit is the largest value of the field's type, so the casts below cannot wrap.
    s.connectionType = static_cast<quint8>(strict(SettingKey::ConnectionType, 255));
    s.useProxyAuth = static_cast<quint8>(strict(SettingKey::UseProxyAuth, 255));
    s.proxyAddress = store.get(SettingKey::ProxyAddress);
    s.proxyPort = static_cast<quint16>(strict(SettingKey::ProxyPort, 65535));
    s.proxyUser = store.get(SettingKey::ProxyUser);
    s.proxyPassword = store.get(SettingKey::ProxyPassword);
    s.autoLiveUpdate = static_cast<quint8>(strict(SettingKey::AutoLiveUpdate, 255));
    if (s.autoLiveUpdate == 1)
        s.autoLiveUpdate = 3; // older versions stored 1 for "both"
    s.latestStable = store.get(SettingKey::LatestStable);
    s.latestStableDate = store.get(SettingKey::LatestStableDate);
    s.latestAlpha = store.get(SettingKey::LatestAlpha);
    s.latestAlphaDate = store.get(SettingKey::LatestAlphaDate);
    s.latestNightly = store.get(SettingKey::LatestNightly);
    s.latestNightlyDate = store.get(SettingKey::LatestNightlyDate);
    s.latestVersionGot = store.get(SettingKey::LatestVersionGot);
    s.lastCheckDate = store.get(SettingKey::LastCheckDate);
    s.lastVerizCheckDate = store.get(SettingKey::LastVerizCheckDate);
    // The loop is bounded by recentFiles.size(), so this key list must have as many entries as
    // recentFiles.
    const SettingKey recent[] = {SettingKey::Recent1, SettingKey::Recent2};
    for (size_t i = 0; i < s.recentFiles.size(); ++i) {
        const QString path = store.get(recent[i]);
        // A path that is empty, or that no longer names a regular file, leaves its slot at its
        // default, which is empty.
        if (!path.isEmpty() && QFileInfo(path).isFile())
            s.recentFiles[i] = path;
    }

    // The values already read are returned even after a failure; only the failed ones are 0.
    if (failed)
        prompts.tell(
            QStringLiteral("Error reading settings from registry."), programTitle(), Prompts::Icon::Exclamation);
    return s;
}

} // namespace veriz

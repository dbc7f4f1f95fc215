#include "app_settings.h"

#include "platform/prompts.h"
#include "platform/number_rule.h"
#include "settings_store.h"

#include <QFileInfo>

namespace veriz {

int ReadNumberSetting(const SettingsStore& store, const QString& key, int fallback)
{
    if (!store.contains(key))
        return fallback;
    return static_cast<int>(clampedSwitchValue(store.get(key)));
}

AppSettings LoadSettings(const SettingsStore& store, Prompts& prompts)
{
    AppSettings s;
    bool failed = false;
    auto text = [&](const char* key, const QString& fallback = {}) {
        return store.get(QString::fromLatin1(key), fallback);
    };
    auto flag = [&](const char* key, bool fallback) {
        return ReadNumberSetting(store, QString::fromLatin1(key), fallback ? 1 : 0) == 1;
    };
    // A strict conversion: a stored text that is no number in range is an
    // error and the value keeps its start value 0.
    auto strict = [&](const char* key, qint64 fallback, qint64 high) -> qint64 {
        const QString k = QString::fromLatin1(key);
        if (!store.contains(k))
            return fallback;
        const auto v = strictWholeNumber(store.get(k), 0, high);
        if (!v) {
            failed = true;
            return 0;
        }
        return *v;
    };

    s.Language = text("Language", QStringLiteral("---"));
    s.ENGINFO = flag("ENGINFO", false);
    s.REMARK = flag("REMARK", false);
    s.HIDETGR = flag("HIDETGR", true);
    s.SWNAMES = flag("SWNAMES", false);
    s.AutoLoadLast = flag("AutoLoadLast", true);
    s.VersionGet = flag("VersionGet", true);
    s.GrfInfo = flag("GrfInfo", true);
    s.CONNECTIONTYPE = static_cast<quint8>(strict("CONNECTIONTYPE", 0, 255));
    s.USEPROXYAUTH = static_cast<quint8>(strict("USEPROXYAUTH", 0, 255));
    s.PROXYADDRESS = text("PROXYADDRESS");
    s.PROXYPORT = static_cast<quint16>(strict("PROXYPORT", 80, 65535));
    s.PROXYUSER = text("PROXYUSER");
    s.PROXYPASS = text("PROXYPASS");
    s.AutoLU = static_cast<quint8>(strict("AutoLU", 3, 255));
    if (s.AutoLU == 1)
        s.AutoLU = 3; // older versions stored 1 for "both"
    s.LatestStable = text("LatestStable");
    s.LatestStableDate = text("LatestStableDate");
    s.LatestAlpha = text("LatestAlpha");
    s.LatestAlphaDate = text("LatestAlphaDate");
    s.LatestNightly = text("LatestNightly");
    s.LatestNightlyDate = text("LatestNightlyDate");
    s.LatestVersionGot = text("LatestVersionGot");
    s.LastCheckDate = text("LastCheckDate");
    s.LastVERIZCheckDate = text("LastVERIZCheckDate");
    for (int i = 1; i <= 2; ++i) {
        const QString path = store.get(QStringLiteral("Recent%1").arg(i));
        if (!path.isEmpty() && QFileInfo(path).isFile())
            s.RecentFiles[static_cast<size_t>(i - 1)] = path;
    }

    if (failed)
        prompts.tell(QStringLiteral("Error reading settings from registry."),
                     QStringLiteral("VEVU Dedovezozora"), Prompts::Icon::Exclamation);
    return s;
}

} // namespace veriz

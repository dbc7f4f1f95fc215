/*
 * Applies the options page's connection choice to a QNetworkAccessManager, asks the system whether
 * the machine is reachable, and reads the download timeout from the settings store.
 */
#include "connection_settings.h"

#include "config/app_settings.h"
#include "config/settings_store.h"
#include "download_task.h"
#include "platform/number_rule.h"

#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>

namespace veriz {

bool applyConnectionSettings(const AppSettings& settings, QNetworkAccessManager& network)
{
    // Any connection type other than 1 or 2 takes the system's configuration, just as 0 does.
    switch (settings.connectionType) {
    case 1: network.setProxy(QNetworkProxy(QNetworkProxy::NoProxy)); break;
    case 2:
        network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, settings.proxyAddress, settings.proxyPort,
            settings.proxyUser, settings.proxyPassword));
        break;
    default:
        // This switch is application-wide: it affects every manager whose proxy is DefaultProxy.
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        network.setProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
        break;
    }
    return machineSeemsOnline();
}

bool machineSeemsOnline()
{
    // The default backend needs a system bus; any that knows reachability will do.
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;
    const QNetworkInformation* info = QNetworkInformation::instance();
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

int downloadTimeoutSeconds(const SettingsStore& store)
{
    // A value outside 1 to 3600, or one strictWholeNumber rejects, gives
    // DownloadTask::DefaultTimeoutSeconds (15).
    const auto seconds = strictWholeNumber(store.get(SettingKey::DownloadTimeout), 1, 3600);
    return seconds ? static_cast<int>(*seconds) : DownloadTask::DefaultTimeoutSeconds;
}

} // namespace veriz

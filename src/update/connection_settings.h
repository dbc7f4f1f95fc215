#pragma once

class QNetworkAccessManager;

namespace veriz {

struct AppSettings;
class SettingsStore;

// Makes `network` reach the servers the way the user chose on the options
// page: connection type 0 through the system's proxy settings (on Linux the
// http_proxy family of variables), 1 directly, 2 through the HTTP proxy
// given there, with its user name and password whenever they are filled in.
// Returns false when the system says the machine is offline, true otherwise
// and when no part of the system can tell.
bool applyConnectionSettings(const AppSettings& settings, QNetworkAccessManager& network);

// False only when the system knows the machine has no network.
bool machineSeemsOnline();

// How long a download waits for the server, from the key "DownloadTimeout"
// (seconds); a value that is no positive number gives the default.
int downloadTimeoutSeconds(const SettingsStore& store);

} // namespace veriz

#pragma once

#include <QString>
#include <QUrl>

namespace veriz {

class SettingsStore;

// The patch wiki's page on a switch: its manual page when the definition
// file names one (`manpage`), else a search highlighting the switch name.
QUrl onlineInfoUrl(const SettingsStore& store, const QString& switchName, const QString& manpage);

// The wiki search for a switch name that the bit editor's info link opens.
QUrl bitSwitchInfoUrl(const SettingsStore& store, const QString& switchName);

} // namespace veriz

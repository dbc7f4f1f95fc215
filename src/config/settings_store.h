#pragma once

#include "setting_keys.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class QSettings;

namespace veriz {

// The program's per-user settings store: application "Brevik Solutions",
// sections such as "VERIZ" and "VERIZ\GRF+", every value stored as text.
// Backed by QSettings (INI file on Linux, the registry on Windows).
class SettingsStore {
public:
    static constexpr auto Application = "Brevik Solutions";
    static constexpr auto Section = "VERIZ";

    // The user's store; with a file path, an INI file there (tests, tools).
    SettingsStore();
    explicit SettingsStore(const QString& iniFile);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The program's own keys, read with their defaults.
    QString get(SettingKey key) const { return get(settingName(key), settingDefault(key)); }
    bool contains(SettingKey key) const { return contains(settingName(key)); }
    void save(SettingKey key, const QString& value) { save(settingName(key), value); }

    // Keys by name: those of other sections and those made up at run time.
    QString get(
        const QString& key, const QString& fallback = {}, const QString& section = QString::fromLatin1(Section)) const;
    bool contains(const QString& key, const QString& section = QString::fromLatin1(Section)) const;
    void save(const QString& key, const QString& value, const QString& section = QString::fromLatin1(Section));
    void remove(const QString& key, const QString& section = QString::fromLatin1(Section));
    // Every key and value of a section, in stored order.
    QList<QPair<QString, QString>> all(const QString& section) const;
    void sync();

private:
    QString groupOf(const QString& section) const;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace veriz

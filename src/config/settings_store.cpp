/*
 * Wraps one QSettings object in INI format and addresses each value as "group/key", where the
 * group is the section with its backslashes turned into slashes. Reads fall back to the caller's
 * text only when the key is absent.
 */
#include "settings_store.h"

#include <QSettings>

namespace veriz {

SettingsStore::SettingsStore()
    : m_settings(
        std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(Application)))
{
}

SettingsStore::SettingsStore(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::groupOf(const QString& section) const
{
    // "VERIZ\GRF+" is a subsection: a nested group.
    QString g = section;
    // With '/' as separator QSettings nests the key in groups: "VERIZ\GRF+" becomes group GRF+
    // inside VERIZ.
    g.replace(u'\\', u'/');
    return g;
}

QString SettingsStore::get(const QString& key, const QString& fallback, const QString& section) const
{
    const QVariant v = m_settings->value(groupOf(section) + u'/' + key);
    // isValid tells an absent key from a stored empty text, so a saved empty value comes back
    // empty, not as the fallback.
    return v.isValid() ? v.toString() : fallback;
}

bool SettingsStore::contains(const QString& key, const QString& section) const
{
    return m_settings->contains(groupOf(section) + u'/' + key);
}

void SettingsStore::save(const QString& key, const QString& value, const QString& section)
{
    m_settings->setValue(groupOf(section) + u'/' + key, value);
}

void SettingsStore::remove(const QString& key, const QString& section)
{
    m_settings->remove(groupOf(section) + u'/' + key);
}

QList<QPair<QString, QString>> SettingsStore::all(const QString& section) const
{
    QList<QPair<QString, QString>> out;
    // Keys listed inside a group are relative to it, so value(k) must be read before endGroup;
    // endGroup must follow, or later calls on the shared object would address keys inside this
    // group.
    m_settings->beginGroup(groupOf(section));
    const QStringList keys = m_settings->childKeys();
    for (const QString& k : keys)
        out.append({k, m_settings->value(k).toString()});
    m_settings->endGroup();
    return out;
}

void SettingsStore::sync()
{
    m_settings->sync();
}

} // namespace veriz

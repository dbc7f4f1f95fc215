#include "switch_table.h"

namespace veriz {

SwitchTable::SwitchTable(QObject* parent)
    : QObject(parent)
{
    clear();
}

void SwitchTable::setCheck(int i, bool on)
{
    auto ref = m_checked.at(static_cast<size_t>(i));
    if (ref == on)
        return;
    ref = on;
    Q_EMIT checkChanged(i, on);
}

int SwitchTable::indexOf(const QString& name) const
{
    for (size_t i = 0; i < m_switches.size(); ++i)
        if (m_switches[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

int SwitchTable::indexOfNoCase(const QString& name) const
{
    for (size_t i = 0; i < m_switches.size(); ++i)
        if (m_switches[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void SwitchTable::reset(std::vector<SwitchInfo> records)
{
    if (records.empty())
        records.emplace_back();
    m_switches = std::move(records);
    m_checked.assign(m_switches.size(), false);
    Q_EMIT rebuilt();
}

void SwitchTable::clear()
{
    reset({});
}

void SwitchTable::touch(int i)
{
    Q_EMIT recordChanged(i);
}

} // namespace veriz

#pragma once

#include "switch_info.h"

#include <QObject>
#include <vector>

namespace veriz {

// The switch table and the on/off state of every switch (the ticked state of
// its check box on the switch pages), indexed alike. The table always holds
// at least one record; after a failed or empty read it is one empty record.
class SwitchTable : public QObject {
    Q_OBJECT
public:
    explicit SwitchTable(QObject* parent = nullptr);

    // Index of the last record.
    int LastSwitch() const { return static_cast<int>(m_switches.size()) - 1; }
    int size() const { return static_cast<int>(m_switches.size()); }
    // Whether the table holds switches read from a file (not the one empty record).
    bool isEmpty() const { return m_switches.size() == 1 && m_switches.front().Name.isEmpty(); }

    SwitchInfo& operator[](int i) { return m_switches.at(static_cast<size_t>(i)); }
    const SwitchInfo& operator[](int i) const { return m_switches.at(static_cast<size_t>(i)); }
    const std::vector<SwitchInfo>& records() const { return m_switches; }

    bool check(int i) const { return m_checked.at(static_cast<size_t>(i)); }
    void setCheck(int i, bool on);

    // Index of the record with this name (exact comparison), -1 when absent.
    int indexOf(const QString& name) const;
    // The same without regard to case.
    int indexOfNoCase(const QString& name) const;

    // Replaces every record; all switches start unticked.
    void reset(std::vector<SwitchInfo> records);
    void clear();
    // Tells the views that record i changed (value, colour, caption).
    void touch(int i);

Q_SIGNALS:
    void rebuilt();
    void checkChanged(int index, bool on);
    void recordChanged(int index);

private:
    std::vector<SwitchInfo> m_switches;
    std::vector<bool> m_checked;
};

} // namespace veriz

#pragma once

#include "switch_info.h"

#include <QObject>
#include <optional>
#include <vector>

namespace veriz {

// A value the range check changed: the switch and the value it had.
struct RangeCorrection {
    int index = 0;
    qint32 before = 0;
};

// Whether a switch's value must lie in its range: number switches (except
// "moresteam", whose value is two digits rather than a number in its range)
// and bit masks; on/off and text switches have none.
bool hasRangeToRespect(const SwitchInfo& s);
// `value` moved into the switch's range.
qint32 clampedToRange(const SwitchInfo& s, qint32 value);

// What a configuration file says of one switch: on or off, its value, and
// for a text switch that is on, its text.
struct SwitchState {
    bool on = false;
    qint32 value = -1;
    std::optional<QString> text;
};

// The switch table and the on/off state of every switch (the ticked state of
// its check box on the switch pages), indexed alike. The table always holds
// at least one record; after a failed or empty read it is one empty record.
//
// Records are read through the const accessors only: every change goes
// through the setters below, which tell the views what changed. The user's
// changes also emit `edited`, which marks the configuration modified.
class SwitchTable : public QObject {
    Q_OBJECT
public:
    explicit SwitchTable(QObject* parent = nullptr);

    // Index of the last record.
    int lastSwitch() const { return static_cast<int>(m_switches.size()) - 1; }
    int size() const { return static_cast<int>(m_switches.size()); }
    // Whether the table holds switches read from a file (not the one empty record).
    bool isEmpty() const { return m_switches.size() == 1 && m_switches.front().name.isEmpty(); }

    const SwitchInfo& operator[](int i) const { return m_switches.at(static_cast<size_t>(i)); }
    const std::vector<SwitchInfo>& records() const { return m_switches; }
    bool check(int i) const { return m_checked.at(static_cast<size_t>(i)); }

    // Index of the record with this name (exact comparison), -1 when absent.
    int indexOf(const QString& name) const;
    // The same without regard to case.
    int indexOfNoCase(const QString& name) const;

    // The user's changes.
    void setCheck(int i, bool on);
    // A value the user set replaces one the range check corrected.
    void setValue(int i, qint32 value);
    void setText(int i, const QString& text);
    // Every switch off with value -1; texts stay. Returns whether a switch was on.
    bool switchAllOff();
    // Clamps the value of every switched-on number switch (except "moresteam",
    // whose value is two digits rather than a number in its range) and bit
    // switch into its range, marking each clamped one Corrected. Returns the
    // switches corrected, in table order.
    std::vector<RangeCorrection> clampToRanges();

    // What reading files does; not a change of the user's configuration.
    // Replaces every record; all switches start unticked.
    void reset(std::vector<SwitchInfo> records);
    void clear();
    // Takes every switch's state as a file gives it (one state per record).
    void loadStates(const std::vector<SwitchState>& states);
    // Every switch off with value -1, as before a file is read.
    void clearStates();
    // The switch stays on the pages but is never written.
    void hide(int i);
    // What an editor shows a switch with when it opens: a value in the
    // switch's range in place of an off switch's -1, a text in its full
    // form. Not a change of the user's: it means what the switch meant.
    void startEditingWith(int i, qint32 value);
    void startEditingWith(int i, const QString& text);
    // A save forgets which values the range check corrected.
    void clearCorrected();

Q_SIGNALS:
    // The records were replaced.
    void rebuilt();
    // Every switch's state was read anew.
    void statesLoaded();
    void checkChanged(int index, bool on);
    // Record i changed (value, text, kind or correction mark).
    void recordChanged(int index);
    // The user's configuration changed (not a read of a file).
    void edited();

private:
    SwitchInfo& record(int i) { return m_switches.at(static_cast<size_t>(i)); }

    std::vector<SwitchInfo> m_switches;
    std::vector<bool> m_checked;
};

} // namespace veriz

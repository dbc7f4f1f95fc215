/*
 * Holds the switch records and a parallel list of check flags, reporting changes through signals.
 * setCheck, setValue and setText emit edited only when something changed. reset and clear replace
 * the whole table, and loadStates and clearStates replace its flags and values. clampToRanges
 * pulls checked values into bounds and marks them corrected until setValue or clearCorrected drops
 * the mark.
 */
#include "switch_table.h"

#include "platform/number_rule.h"

namespace veriz {

bool hasRangeToRespect(const SwitchInfo& s)
{
    // Number switches other than moresteam, and bit switches, have their ranges enforced; on/off,
    // text and hidden switches do not.
    return (s.kind == KindNumber && s.name != QLatin1String("moresteam")) || s.kind == KindBits;
}

qint32 clampedToRange(const SwitchInfo& s, qint32 value)
{
    // With min 0 and max 100, 150 gives roundedToInt32(100) and -5 gives roundedToInt32(0).
    if (value > s.maxValue)
        return roundedToInt32(s.maxValue);
    if (value < s.minValue)
        return roundedToInt32(s.minValue);
    return value;
}

SwitchTable::SwitchTable(QObject* parent)
    : QObject(parent)
{
    clear();
}

int SwitchTable::indexOf(const QString& name) const
{
    for (size_t i = 0; i < m_switches.size(); ++i)
        if (m_switches[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int SwitchTable::indexOfNoCase(const QString& name) const
{
    for (size_t i = 0; i < m_switches.size(); ++i)
        if (m_switches[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void SwitchTable::setCheck(int i, bool on)
{
    auto ref = m_checked.at(static_cast<size_t>(i));
    if (ref == on)
        return;
    ref = on;
    Q_EMIT checkChanged(i, on);
    Q_EMIT edited();
}

void SwitchTable::setValue(int i, qint32 value)
{
    SwitchInfo& r = record(i);
    // A same value still passes when the record is marked corrected, so the mark is cleared and
    // listeners are told.
    if (r.value == value && !r.corrected)
        return;
    r.value = value;
    r.corrected = false;
    Q_EMIT recordChanged(i);
    Q_EMIT edited();
}

void SwitchTable::setText(int i, const QString& text)
{
    SwitchInfo& r = record(i);
    if (r.text == text)
        return;
    r.text = text;
    Q_EMIT recordChanged(i);
    Q_EMIT edited();
}

bool SwitchTable::switchAllOff()
{
    bool anyOn = false;
    for (int i = 0; i < size(); ++i) {
        // The flag is read before setCheck clears it, so the result tells whether any switch was
        // on beforehand.
        anyOn = anyOn || check(i);
        setCheck(i, false);
        record(i).value = -1;
        Q_EMIT recordChanged(i);
    }
    return anyOn;
}

std::vector<RangeCorrection> SwitchTable::clampToRanges()
{
    std::vector<RangeCorrection> corrected;
    for (int i = 0; i < size(); ++i) {
        SwitchInfo& r = record(i);
        if (!check(i) || !hasRangeToRespect(r))
            continue;
        const qint32 before = r.value;
        r.value = clampedToRange(r, before);
        if (r.value == before)
            continue;
        r.corrected = true;
        // The value before clamping is kept so the caller can report what was changed.
        corrected.push_back({i, before});
        Q_EMIT recordChanged(i);
    }
    // edited is emitted once for the whole pass, and only when some value moved.
    if (!corrected.empty())
        Q_EMIT edited();
    return corrected;
}

void SwitchTable::reset(std::vector<SwitchInfo> records)
{
    // The table is never empty: an empty list is replaced by one default record.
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

void SwitchTable::loadStates(const std::vector<SwitchState>& states)
{
    // Surplus states are ignored, and records beyond the list keep their current flags and values.
    const size_t count = std::min(states.size(), m_switches.size());
    for (size_t i = 0; i < count; ++i) {
        const SwitchState& s = states[i];
        m_checked[i] = s.on;
        m_switches[i].value = s.value;
        // A state without text keeps the record's current text.
        if (s.text)
            m_switches[i].text = *s.text;
    }
    Q_EMIT statesLoaded();
}

void SwitchTable::clearStates()
{
    m_checked.assign(m_switches.size(), false);
    for (SwitchInfo& r : m_switches)
        r.value = -1;
    Q_EMIT statesLoaded();
}

void SwitchTable::hide(int i)
{
    record(i).kind = KindHidden;
    Q_EMIT recordChanged(i);
}

void SwitchTable::startEditingWith(int i, qint32 value)
{
    record(i).value = value;
    Q_EMIT recordChanged(i);
}

void SwitchTable::startEditingWith(int i, const QString& text)
{
    record(i).text = text;
    Q_EMIT recordChanged(i);
}

void SwitchTable::clearCorrected()
{
    for (int i = 0; i < size(); ++i) {
        if (record(i).corrected) {
            record(i).corrected = false;
            Q_EMIT recordChanged(i);
        }
    }
}

} // namespace veriz

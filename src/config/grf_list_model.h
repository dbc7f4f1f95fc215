#pragma once

#include <QObject>
#include <QString>
#include <utility>
#include <vector>

namespace veriz {

// One entry of the GRF list: the file name as shown (upper case) and whether
// the patch loads it.
struct GrfEntry {
    QString text;
    bool active = true;
};

// The GRF list in load order, each file loaded by the patch or not.
class GrfListModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::vector<GrfEntry>& entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }
    void setEntries(std::vector<GrfEntry> entries)
    {
        m_entries = std::move(entries);
        Q_EMIT changed();
    }
    void clear() { setEntries({}); }

    void append(GrfEntry entry)
    {
        m_entries.push_back(std::move(entry));
        Q_EMIT changed();
    }
    void removeAt(int index)
    {
        m_entries.erase(m_entries.begin() + index);
        Q_EMIT changed();
    }
    // Swaps two entries with their marks.
    void swap(int a, int b)
    {
        std::swap(m_entries[static_cast<size_t>(a)], m_entries[static_cast<size_t>(b)]);
        Q_EMIT changed();
    }
    void setText(int index, const QString& text)
    {
        m_entries[static_cast<size_t>(index)].text = text;
        Q_EMIT changed();
    }
    void setActive(int index, bool active)
    {
        m_entries[static_cast<size_t>(index)].active = active;
        Q_EMIT activeChanged(index);
    }
    // Marks the document modified: the list as it is now is to be saved.
    void markEdited() { Q_EMIT edited(); }

Q_SIGNALS:
    // Entries came, went, moved or were renamed.
    void changed();
    void activeChanged(int index);
    // The user changed the list (not a read of the list file).
    void edited();

private:
    std::vector<GrfEntry> m_entries;
};

} // namespace veriz

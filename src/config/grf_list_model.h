#pragma once

#include <QObject>
#include <QString>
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

Q_SIGNALS:
    void changed();
    // The user changed the list (not a read of the list file).
    void edited();

private:
    std::vector<GrfEntry> m_entries;
};

} // namespace veriz

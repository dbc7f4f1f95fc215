#include "built_in_names.h"

#include "i18n/text_table.h"

#include <QSet>
#include <bitset>

namespace veriz {

namespace {

// The program's built-in switch names, with a quick first test: most names
// of a definition file are not among them, and a look at their length and
// first and last characters tells so without hashing the whole name.
class BuiltInNames {
public:
    BuiltInNames()
    {
        for (int id = 750; id <= 863; ++id) {
            const QString name = TextTable::builtIn().text(id);
            if (!name.isEmpty()) {
                m_names.insert(name);
                m_quick.set(quickKey(name));
            }
        }
    }
    bool contains(const QString& name) const { return !name.isEmpty() && m_quick.test(quickKey(name)) && m_names.contains(name); }

private:
    // Names of a file resemble each other, so the three parts are mixed well
    // before picking a bit.
    static size_t quickKey(const QString& name)
    {
        const quint64 parts = (static_cast<quint64>(name.size()) << 32) | (static_cast<quint64>(name.front().unicode()) << 16) | name.back().unicode();
        return static_cast<size_t>((parts * 0x9E3779B97F4A7C15ull) >> (64 - QuickBitsLog));
    }
    static constexpr int QuickBitsLog = 10;
    static constexpr size_t QuickBits = size_t{1} << QuickBitsLog;
    QSet<QString> m_names;
    std::bitset<QuickBits> m_quick;
};

} // namespace

bool isBuiltInName(const QString& name)
{
    static const BuiltInNames names;
    return names.contains(name);
}

} // namespace veriz

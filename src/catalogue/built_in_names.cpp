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
    static size_t quickKey(const QString& name)
    {
        return (static_cast<size_t>(name.size()) * 31 + name.front().unicode() * 7u + name.back().unicode()) % QuickBits;
    }
    static constexpr size_t QuickBits = 1024;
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

/*
 * Answers whether a name is a built-in switch name, using a set built once, on the first call,
 * from the built-in text table. The filter screens each query first, and only a name it passes is
 * checked in the set, which decides. Empty texts are not added.
 */
#include "built_in_names.h"

#include "i18n/text_table.h"
#include "name_filter.h"

#include <QSet>

namespace veriz {

namespace {

class BuiltInNames {
public:
    BuiltInNames()
    {
        for (int id = 750; id <= 863; ++id) {
            const QString name = TextTable::builtIn().text(id);
            if (!name.isEmpty()) {
                m_names.insert(name);
                m_filter.add(name);
            }
        }
    }
    bool contains(const QString& name) const { return m_filter.mayContain(name) && m_names.contains(name); }

private:
    QSet<QString> m_names;
    NameFilter m_filter;
};

} // namespace

bool isBuiltInName(const QString& name)
{
    static const BuiltInNames names;
    return names.contains(name);
}

} // namespace veriz

#pragma once

#include "bit_names.h"
#include "definition_document.h"

#include <optional>
#include <vector>

namespace veriz {

// The elements of a definition file that define switches.
enum class SwitchElement {
    Bool,
    Range,
    BitSwitch,
    Special
};

inline std::optional<SwitchElement> switchElementOf(const char* name)
{
    switch (name[0]) {
    case 'b':
        if (sameName(name, "bool"))
            return SwitchElement::Bool;
        if (sameName(name, "bitswitch"))
            return SwitchElement::BitSwitch;
        break;
    case 'r':
        if (sameName(name, "range"))
            return SwitchElement::Range;
        break;
    case 's':
        if (sameName(name, "special"))
            return SwitchElement::Special;
        break;
    default: break;
    }
    return std::nullopt;
}

// A child of a bit switch as the definition file writes it.
inline BitDefinition bitDefinitionOf(const pugi::xml_node& bit)
{
    const auto v = firstAttributes<2>(bit, {"num", "name"});
    return {presentBytes(v[0]), presentBytes(v[1])};
}

// Calls f(element, kind, top) for every switch element in document order.
// `top` indexes `tops`, the elements directly below the root that hold the
// switches however deeply, for their pages come from there. An element
// starts a new top when its parent is the document or an element named
// "switches"; below that it shares its parent's top.
template <typename F>
class SwitchWalker : public pugi::xml_tree_walker {
public:
    SwitchWalker(std::vector<pugi::xml_node>& tops, F f)
        : m_tops(tops)
        , m_f(std::move(f))
    {
    }

    bool for_each(pugi::xml_node& n) override
    {
        if (n.type() != pugi::node_element)
            return true;
        // The walk goes down in document order, so the last element seen one
        // level up is this one's parent.
        const auto d = static_cast<size_t>(depth());
        if (m_levels.size() <= d)
            m_levels.resize(d + 1);
        Level& level = m_levels[d];
        if (d == 0 || m_levels[d - 1].isSwitches) {
            level.top = m_tops.size();
            m_tops.push_back(n);
        } else {
            level.top = m_levels[d - 1].top;
        }
        const char* name = n.name();
        if (const auto kind = switchElementOf(name)) {
            level.isSwitches = false;
            m_f(n, *kind, level.top);
        } else {
            level.isSwitches = sameName(baseName(name), "switches");
        }
        return true;
    }

private:
    struct Level {
        size_t top = 0;
        bool isSwitches = false;
    };
    std::vector<pugi::xml_node>& m_tops;
    F m_f;
    std::vector<Level> m_levels; // per depth: the last element seen there
};

template <typename F>
void forEachSwitchElement(const pugi::xml_document& doc, std::vector<pugi::xml_node>& tops, F f)
{
    SwitchWalker<F> walker(tops, std::move(f));
    pugi::xml_node root = doc; // a handle: walking changes nothing
    root.traverse(walker);
}

} // namespace veriz

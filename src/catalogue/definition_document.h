#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstring>
#include <optional>
#include <pugixml.hpp>

namespace veriz {

// The whole file, or nothing when it cannot be read.
std::optional<QByteArray> readDefinitionBytes(const QString& path);

// Parses a definition file whole. The patch declares a single-byte encoding
// (ISO-8859-1 or windows-1252) that the parser would take for UTF-8, so such
// a file is converted to UTF-8 first; files with a byte-order mark, UTF-8 and
// UTF-16 files are read as they are. False when the file is not well-formed.
bool parseDefinition(const QByteArray& bytes, pugi::xml_document& doc);

// The text of a parsed document (always UTF-8 after parseDefinition).
inline QString xmlText(const pugi::char_t* text)
{
    return QString::fromUtf8(text);
}

// Calls f for every element below `root`, in document order.
template <typename F>
void forEachElement(const pugi::xml_node& root, F f)
{
    pugi::xml_node n = root.first_child();
    while (n) {
        if (n.type() == pugi::node_element)
            f(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != root && !n.next_sibling())
            n = n.parent();
        if (n == root)
            return;
        n = n.next_sibling();
    }
}

// Tag name without a namespace prefix.
inline const char* baseName(const char* name)
{
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

// Whether two names are the same; inline, for the short names compared
// once per attribute of every element.
inline bool sameName(const char* a, const char* b)
{
    while (*a == *b) {
        if (*a == '\0')
            return true;
        ++a;
        ++b;
    }
    return false;
}

// The values of the first attributes with the given names, in the order of
// `names` (nullptr where the element has none): one pass over the
// attributes instead of a search for each, ending once all are found.
template <size_t N>
std::array<const char*, N> firstAttributes(const pugi::xml_node& node, const std::array<const char*, N>& names)
{
    std::array<const char*, N> values{};
    size_t missing = N;
    for (pugi::xml_attribute a = node.first_attribute(); a && missing > 0; a = a.next_attribute()) {
        const char* name = a.name();
        for (size_t k = 0; k < N; ++k) {
            if (!values[k] && sameName(name, names[k])) {
                values[k] = a.value();
                --missing;
                break;
            }
        }
    }
    return values;
}

// An attribute value found by firstAttributes as bytes; nothing for nullptr.
inline std::optional<QByteArrayView> presentBytes(const char* value)
{
    if (!value)
        return std::nullopt;
    return QByteArrayView(value);
}

// An attribute's text; nothing when the element does not have it.
std::optional<QString> attributeText(const pugi::xml_node& node, const char* name);

} // namespace veriz

#include "name_order.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace veriz {

namespace {

char16_t upper(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? static_cast<char16_t>(u - (u'a' - u'A')) : u;
    return c.toUpper().unicode();
}

// Every name upper-cased, one after the other in a single buffer, so that
// comparing two names is a plain comparison of character codes.
class UpperNames {
public:
    explicit UpperNames(const std::vector<SwitchInfo>& table)
    {
        size_t total = 0;
        for (const SwitchInfo& r : table)
            total += static_cast<size_t>(r.Name.size());
        m_chars.resize(total);
        char16_t* out = m_chars.data();
        char16_t allBits = 0;
        for (const SwitchInfo& r : table) {
            for (const QChar c : r.Name) {
                *out = upper(c);
                allBits |= *out++;
            }
        }
        m_ascii = allBits < 0x80;
    }
    const char16_t* data() const { return m_chars.data(); }
    bool ascii() const { return m_ascii; }

private:
    std::u16string m_chars;
    bool m_ascii = true;
};

// A name's first upper-cased characters packed into two words (0 past the
// end: names hold no U+0000), sixteen of them a byte each when every name is
// ASCII and eight otherwise, and where the rest of the name lies. Where two
// heads differ they order the names as CompareNames does, so most
// comparisons end there.
struct SortKey {
    quint64 head[2] = {0, 0};
    quint32 restStart = 0;
    quint32 restSize = 0;
    quint32 index = 0;

    bool sameHead(const SortKey& o) const { return head[0] == o.head[0] && head[1] == o.head[1]; }
};

// Upper-cased character codes in order, a prefix before its extensions.
int compareKeys(const SortKey& a, const SortKey& b, const char16_t* chars)
{
    if (!a.sameHead(b))
        return a.head[0] != b.head[0] ? (a.head[0] < b.head[0] ? -1 : 1) : (a.head[1] < b.head[1] ? -1 : 1);
    const std::u16string_view restA(chars + a.restStart, a.restSize);
    return restA.compare(std::u16string_view(chars + b.restStart, b.restSize));
}

std::vector<SortKey> sortKeys(const std::vector<SwitchInfo>& table, const UpperNames& names)
{
    const quint32 bitsPerChar = names.ascii() ? 8 : 16;
    const quint32 headChars = 128 / bitsPerChar;
    const char16_t* chars = names.data();
    std::vector<SortKey> keys(table.size());
    quint32 start = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const auto size = static_cast<quint32>(table[i].Name.size());
        SortKey& key = keys[i];
        for (quint32 k = 0; k < headChars; ++k) {
            quint64& word = key.head[k / (headChars / 2)];
            word = (word << bitsPerChar) | (k < size ? chars[start + k] : 0);
        }
        const quint32 headSize = std::min(size, headChars);
        key.restStart = start + headSize;
        key.restSize = size - headSize;
        key.index = static_cast<quint32>(i);
        start += size;
    }
    return keys;
}

} // namespace

int CompareNames(const QString& a, const QString& b)
{
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype k = 0; k < common; ++k) {
        if (pa[k] == pb[k])
            continue;
        const char16_t ca = upper(pa[k]);
        const char16_t cb = upper(pb[k]);
        if (ca != cb)
            return ca < cb ? 1 : 2;
    }
    // All common characters equal: the shorter name comes first.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? 1 : 2;
}

void SortSwitches(std::vector<SwitchInfo>& table)
{
    const size_t n = table.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (CompareNames(table[i].Name, table[j].Name) == 2)
                std::swap(table[i], table[j]);
}

void SortSwitchesQuick(std::vector<SwitchInfo>& table)
{
    if (table.size() < 2)
        return;
    // CompareNames is a total preorder, so std::sort may use it and equal
    // names end up next to each other.
    const UpperNames upperNames(table);
    const char16_t* chars = upperNames.data();
    std::vector<SortKey> keys = sortKeys(table, upperNames);
    std::sort(keys.begin(), keys.end(), [chars](const SortKey& a, const SortKey& b) { return compareKeys(a, b, chars) < 0; });
    for (size_t k = 1; k < keys.size(); ++k) {
        if (compareKeys(keys[k - 1], keys[k], chars) == 0) {
            SortSwitches(table);
            return;
        }
    }
    std::vector<SwitchInfo> sorted;
    sorted.reserve(table.size());
    for (const SortKey& key : keys)
        sorted.push_back(std::move(table[key.index]));
    table = std::move(sorted);
}

} // namespace veriz

#include "name_order.h"

#include <algorithm>
#include <array>

namespace veriz {

namespace {

char16_t upper(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? static_cast<char16_t>(u - (u'a' - u'A')) : u;
    return c.toUpper().unicode();
}

// A name's first upper-cased characters packed into two words (0 past the
// end: names hold no U+0000): sixteen of them a byte each when every name is
// ASCII, else eight. Where two heads differ they order the names as
// CompareNames does, so most comparisons end there.
struct SortKey {
    quint64 head[2] = {0, 0};
    quint32 index = 0;

    bool sameHead(const SortKey& o) const { return head[0] == o.head[0] && head[1] == o.head[1]; }
    bool headBefore(const SortKey& o) const { return head[0] != o.head[0] ? head[0] < o.head[0] : head[1] < o.head[1]; }
};

// Heads of sixteen ASCII characters; false as soon as a name has another
// character among its first sixteen.
bool asciiHeads(const std::vector<SwitchInfo>& table, std::vector<SortKey>& keys)
{
    for (size_t i = 0; i < table.size(); ++i) {
        const QString& name = table[i].name;
        const QChar* chars = name.constData();
        const qsizetype size = std::min<qsizetype>(name.size(), 16);
        SortKey& key = keys[i];
        key.index = static_cast<quint32>(i);
        for (qsizetype k = 0; k < 16; ++k) {
            char16_t c = 0;
            if (k < size) {
                c = chars[k].unicode();
                if (c >= 0x80)
                    return false;
                if (c >= u'a' && c <= u'z')
                    c = static_cast<char16_t>(c - (u'a' - u'A'));
            }
            key.head[k / 8] = (key.head[k / 8] << 8) | c;
        }
    }
    return true;
}

void wideHeads(const std::vector<SwitchInfo>& table, std::vector<SortKey>& keys)
{
    for (size_t i = 0; i < table.size(); ++i) {
        const QString& name = table[i].name;
        SortKey& key = keys[i];
        key = SortKey{};
        key.index = static_cast<quint32>(i);
        for (qsizetype k = 0; k < 8; ++k)
            key.head[k / 4] = (key.head[k / 4] << 16) | (k < name.size() ? upper(name.at(k)) : 0);
    }
}

// The byte of a head at place `place`, the most significant first.
unsigned headByte(const SortKey& key, size_t place)
{
    return static_cast<unsigned>(key.head[place / 8] >> (56 - 8 * (place % 8))) & 0xFFu;
}

constexpr size_t HeadBytes = 16;

// Orders keys by their heads a byte at a time, the most significant first:
// a few passes over thousands of names instead of a comparison sort's dozen.
// Short runs, and keys whose heads tie, are sorted by `before`.
template <typename Before>
void radixSortHeads(SortKey* first, SortKey* last, size_t place, std::vector<SortKey>& scratch, Before before)
{
    const auto count = static_cast<size_t>(last - first);
    if (count < 2)
        return;
    if (count <= 32 || place == HeadBytes) {
        std::sort(first, last, before);
        return;
    }
    std::array<size_t, 257> bucketStart{};
    for (const SortKey* k = first; k != last; ++k)
        ++bucketStart[headByte(*k, place) + 1];
    for (size_t b = 1; b < bucketStart.size(); ++b)
        bucketStart[b] += bucketStart[b - 1];
    const unsigned firstBucket = headByte(*first, place);
    if (bucketStart[firstBucket + 1] - bucketStart[firstBucket] == count) {
        radixSortHeads(first, last, place + 1, scratch, before);
        return;
    }
    std::array<size_t, 256> next{};
    std::copy(bucketStart.begin(), bucketStart.end() - 1, next.begin());
    for (const SortKey* k = first; k != last; ++k)
        scratch[next[headByte(*k, place)]++] = *k;
    std::copy(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(count), first);
    for (size_t b = 0; b < 256; ++b)
        if (bucketStart[b + 1] - bucketStart[b] > 1)
            radixSortHeads(first + bucketStart[b], first + bucketStart[b + 1], place + 1, scratch, before);
}

} // namespace

int compareNames(const QString& a, const QString& b)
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

void sortSwitches(std::vector<SwitchInfo>& table)
{
    const size_t n = table.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (compareNames(table[i].name, table[j].name) == 2)
                std::swap(table[i], table[j]);
}

void sortSwitchesQuick(std::vector<SwitchInfo>& table)
{
    if (table.size() < 2)
        return;
    // CompareNames is a total preorder, so sorting by it puts equal names
    // next to each other, where the check below finds them.
    std::vector<SortKey> keys(table.size());
    if (!asciiHeads(table, keys))
        wideHeads(table, keys);
    const auto name = [&table](const SortKey& key) -> const QString& { return table[key.index].name; };
    std::vector<SortKey> scratch(keys.size());
    radixSortHeads(keys.data(), keys.data() + keys.size(), 0, scratch, [&name](const SortKey& a, const SortKey& b) {
        return a.sameHead(b) ? compareNames(name(a), name(b)) == 1 : a.headBefore(b);
    });
    for (size_t k = 1; k < keys.size(); ++k) {
        if (keys[k - 1].sameHead(keys[k]) && compareNames(name(keys[k - 1]), name(keys[k])) == 0) {
            sortSwitches(table);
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

#pragma once

#include <QString>
#include <bitset>

namespace veriz {

// A quick first test for a set of switch names: most names of a definition
// file are in none of the program's small name tables, and a look at their
// length and first and last characters tells so without hashing the whole
// name. A name that passes may still be absent; one that fails is.
class NameFilter {
public:
    void add(const QString& name)
    {
        if (!name.isEmpty())
            m_bits.set(key(name));
    }
    bool mayContain(const QString& name) const { return !name.isEmpty() && m_bits.test(key(name)); }

private:
    static constexpr int KeyBits = 10;

    // Names of a file resemble each other, so the three parts are mixed well
    // before picking a bit.
    static size_t key(const QString& name)
    {
        const quint64 parts = (static_cast<quint64>(name.size()) << 32)
            | (static_cast<quint64>(name.front().unicode()) << 16) | name.back().unicode();
        return static_cast<size_t>((parts * 0x9E3779B97F4A7C15ull) >> (64 - KeyBits));
    }

    std::bitset<size_t{1} << KeyBits> m_bits;
};

} // namespace veriz

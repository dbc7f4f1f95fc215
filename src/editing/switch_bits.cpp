/*
 * Converts between a bit switch's 32-bit value and the bit editor's list. readSwitchBits builds
 * the list's entries from the definition file. chooseBits turns a value into ticks, and
 * bitEditorResult turns ticks back into a value.
 */
#include "switch_bits.h"

#include "catalogue/bit_names.h"
#include "catalogue/definition_document.h"
#include "catalogue/definition_lookup.h"
#include "catalogue/switch_elements.h"
#include "i18n/language.h"

namespace veriz {

namespace {

QString firstLetterUpper(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

SwitchBits readSwitchBits(
    DefinitionLookup& lookup, const QString& definitions, const LanguageState& lang, const QString& switchName)
{
    SwitchBits out;
    const pugi::xml_node node = lookup.element(definitions, switchName);
    if (!node)
        return out;
    const QString reserved = lang.uiText(Text::ReservedBit);
    // `next` is the bit number the list has reached, which keeps entry k equal to bit k. Bits
    // placed at 0 and 3 give bit 0, two reserved entries, then bit 3.
    int next = 0;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        QString problem;
        // A bit that bitPlace refuses adds a problem line but no entry, and leaves `next`
        // unchanged.
        const std::optional<int> place = bitPlace(bitDefinitionOf(child), next, problem);
        if (!place) {
            out.problems << problem;
            continue;
        }
        for (; next < *place; ++next) {
            out.items << reserved;
            out.names << reserved;
        }
        const QString desc = attributeText(child, "desc").value_or(QString());
        out.items << (desc.isEmpty() ? QString::number(next + 1) + u' ' + lang.uiText(Text::SwitchDetailsNotAvailable)
                                     : firstLetterUpper(desc));
        out.names << attributeText(child, "name").value_or(QString());
        ++next;
    }
    return out;
}

BitChoice chooseBits(qint32 value, int count)
{
    BitChoice choice;
    if (value == 0) {
        choice.zero = true;
        return choice;
    }
    choice.selected.assign(static_cast<size_t>(count), false);
    if (value == -1)
        return choice;
    // The value is read as unsigned, so a set top bit is a positive number the loop can take. For
    // example, 5 with 4 items ticks items 2 and 0. Bits at or above `count` are never ticked.
    qint64 rest = static_cast<quint32>(value);
    for (int i = count - 1; i >= 0; --i) {
        const qint64 bit = qint64(1) << i;
        if (bit <= rest) {
            choice.selected[static_cast<size_t>(i)] = true;
            rest -= bit;
        }
    }
    return choice;
}

qint32 bitEditorResult(int count, bool zero, const std::vector<bool>& selected)
{
    if (count == 0)
        return -1;
    if (zero)
        return 0;
    quint32 mask = 0;
    // Items past HighestBit add nothing to the mask.
    for (size_t k = 0; k < selected.size() && k <= static_cast<size_t>(HighestBit); ++k)
        if (selected[k])
            mask |= quint32(1) << k;
    return mask == 0 ? -1 : static_cast<qint32>(mask);
}

} // namespace veriz

#include "xml_reader.h"

#include "bit_names.h"
#include "built_in_names.h"
#include "definition_document.h"
#include "definition_number.h"
#include "name_order.h"
#include "platform/error_trap.h"
#include "platform/number_rule.h"
#include "range_display.h"
#include "switch_caption.h"
#include "switch_category.h"
#include "switch_elements.h"

#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string_view>

namespace veriz {

namespace {

// The attributes a switch element is read by, each the first of its name.
struct SwitchAttributes {
    const char* name = nullptr;
    const char* desc = nullptr;
    const char* min = nullptr;
    const char* max = nullptr;
};

// Only ranges have limits.
SwitchAttributes switchAttributes(const pugi::xml_node& element, SwitchElement kind)
{
    if (kind == SwitchElement::Range) {
        const auto v = firstAttributes<4>(element, {"name", "desc", "min", "max"});
        return {v[0], v[1], v[2], v[3]};
    }
    const auto v = firstAttributes<2>(element, {"name", "desc"});
    return {v[0], v[1]};
}

// The values a definition file may hold: 64-bit with four decimal places.
constexpr double LargestValue = 922337203685477.5807;

bool readValue(QByteArrayView text, double& value)
{
    const double v = definitionNumber(text);
    if (!std::isfinite(v) || std::fabs(v) > LargestValue) {
        value = std::copysign(LargestValue, v);
        return false;
    }
    value = roundHalfEven(v * 10000.0) / 10000.0;
    return true;
}

// The patch writes the largest 16-bit value as "ffff".
QVarLengthArray<char, 64> withFfffAs65535(QByteArrayView text)
{
    QVarLengthArray<char, 64> out;
    for (qsizetype i = 0; i < text.size();) {
        if (text.sliced(i).startsWith("ffff")) {
            out.append("65535", 5);
            i += 4;
        } else {
            out.append(text[i++]);
        }
    }
    return out;
}

// The release number: up to eight hexadecimal digits make a 32-bit number,
// negative from 80000000 on.
bool readHexId(const QString& text, qint32& id, int& error)
{
    const QString digits = text.trimmed();
    bool ok = false;
    const qulonglong v = digits.toULongLong(&ok, 16);
    if (!ok || digits.startsWith(u'+') || digits.startsWith(u'-')
        || digits.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        error = ErrTypeMismatch;
        return false;
    }
    if (v > 0xFFFFFFFFull) {
        error = ErrOverflow;
        return false;
    }
    id = static_cast<qint32>(static_cast<quint32>(v));
    return true;
}

// Whether a switch name can be a key of a configuration file: not empty, no
// blank at either end, and nothing that would end the line, the key or the
// section ("=", "[", "]", control characters).
bool writableName(const char* name)
{
    const std::string_view n(name);
    if (n.empty() || n.front() == ' ' || n.front() == '\t' || n.back() == ' ' || n.back() == '\t')
        return false;
    return std::none_of(n.begin(), n.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || c == '=' || c == '[' || c == ']';
    });
}

// The switches of one element kind in document order, and the first fault
// met reading them. The table lists the kinds one after the other, and a
// fault of an earlier kind is the one reported.
struct KindRecords {
    std::vector<SwitchInfo> records;
    int faultNumber = 0;
    QString faultText;
};

class Reader {
public:
    Reader(const LanguageState& lang, DefinitionRead& result)
        : m_lang(lang)
        , m_result(result)
    {
    }

    void readVersion(const pugi::xml_node& root, bool wantVersion);
    void readSwitches(const pugi::xml_document& doc);
    std::vector<SwitchInfo> takeRecords();

private:
    void fault(int number, const QString& text);
    void readSwitch(const pugi::xml_node& element, SwitchElement kind, size_t top);
    void readRange(const SwitchAttributes& attributes, SwitchInfo& r);
    void readBits(const pugi::xml_node& element, SwitchInfo& r);
    int pageOf(size_t top);

    const LanguageState& m_lang;
    DefinitionRead& m_result;
    std::array<KindRecords, 4> m_kinds;
    KindRecords* m_reading = nullptr; // the kind being read, if any
    std::vector<pugi::xml_node> m_tops;
    std::vector<int> m_pages; // per top: the page, NoPage, or Unknown until asked
    std::vector<BitDefinition> m_bits; // kept between bit switches for its storage
    static constexpr int NoPage = -1;
    static constexpr int Unknown = -2;
};

void Reader::fault(int number, const QString& text)
{
    if (!m_reading) {
        // The root's first fault is the one that tells.
        if (m_result.faults.empty())
            m_result.faults.push_back({number, text});
    } else if (m_reading->faultNumber == 0) {
        m_reading->faultNumber = number;
        m_reading->faultText = text;
    }
}

void Reader::readVersion(const pugi::xml_node& root, bool wantVersion)
{
    if (!root || !sameName(baseName(root.name()), "switches")) {
        fault(ErrBadCall, QStringLiteral("the root element is not <switches>"));
        return;
    }
    if (wantVersion) {
        const auto version = attributeText(root, "version");
        if (!version)
            fault(ErrBadCall, QStringLiteral("<switches> has no version attribute"));
        m_result.version = version.value_or(QString());
    }
    const auto idText = attributeText(root, "ID");
    if (!idText) {
        fault(ErrBadCall, QStringLiteral("<switches> has no ID attribute"));
        return;
    }
    qint32 id = 0;
    int error = 0;
    if (readHexId(*idText, id, error))
        m_result.id = id;
    else
        fault(error, QStringLiteral("<switches> ID \"%1\" is not a 32-bit hexadecimal number").arg(*idText));
}

void Reader::readSwitches(const pugi::xml_document& doc)
{
    forEachSwitchElement(doc, m_tops, [this](const pugi::xml_node& element, SwitchElement kind, size_t top) {
        m_reading = &m_kinds[static_cast<size_t>(kind)];
        readSwitch(element, kind, top);
        m_reading = nullptr;
    });
}

std::vector<SwitchInfo> Reader::takeRecords()
{
    size_t total = 0;
    for (const KindRecords& k : m_kinds)
        total += k.records.size();
    std::vector<SwitchInfo> records;
    records.reserve(total);
    for (KindRecords& k : m_kinds) {
        std::move(k.records.begin(), k.records.end(), std::back_inserter(records));
        if (k.faultNumber != 0)
            m_result.faults.push_back({k.faultNumber, k.faultText});
    }
    return records;
}

void Reader::readSwitch(const pugi::xml_node& element, SwitchElement kind, size_t top)
{
    const SwitchAttributes attributes = switchAttributes(element, kind);
    if (!attributes.name) {
        fault(ErrBadCall, QStringLiteral("a <%1> element has no name attribute").arg(xmlText(element.name())));
        return;
    }
    if (!writableName(attributes.name)) {
        fault(ErrBadCall,
            QStringLiteral("switch name \"%1\" cannot stand in a configuration file").arg(xmlText(attributes.name)));
        return;
    }
    SwitchInfo& r = m_reading->records.emplace_back();
    r.name = xmlText(attributes.name);
    switch (kind) {
    case SwitchElement::Bool: r.kind = KindOnOff; break;
    case SwitchElement::Range:
        r.kind = (r.name == QLatin1String("curves") || r.name == QLatin1String("mountains")) ? KindText : KindNumber;
        break;
    case SwitchElement::BitSwitch: r.kind = KindBits; break;
    case SwitchElement::Special: r.kind = KindText; break;
    }
    if (attributes.desc)
        r.caption = captionFromDescription(attributes.desc);
    else
        fault(ErrBadCall, QStringLiteral("switch %1 has no desc attribute").arg(r.name));

    if (kind == SwitchElement::Range) {
        readRange(attributes, r);
        if (r.minValue > r.maxValue) {
            fault(ErrBadCall, QStringLiteral("switch %1: min is above max").arg(r.name));
            m_reading->records.pop_back();
            return;
        }
    } else if (kind == SwitchElement::BitSwitch)
        readBits(element, r);
    else if (kind == SwitchElement::Special)
        r.format = FormatSpecial;
    const int page = pageOf(top);
    if (page != NoPage)
        r.category = static_cast<quint8>(page);
}

void Reader::readRange(const SwitchAttributes& attributes, SwitchInfo& r)
{
    if (r.name == QLatin1String("moresteam")) {
        r.minValue = 0;
        r.maxValue = 5;
    } else {
        if (const auto max = presentBytes(attributes.max)) {
            if (!readValue(withFfffAs65535(*max), r.maxValue))
                fault(ErrOverflow, QStringLiteral("switch %1: max is too large").arg(r.name));
        } else {
            fault(ErrBadCall, QStringLiteral("switch %1 has no max attribute").arg(r.name));
        }
        if (const auto min = presentBytes(attributes.min)) {
            if (!readValue(*min, r.minValue))
                fault(ErrOverflow, QStringLiteral("switch %1: min is too large").arg(r.name));
        } else {
            fault(ErrBadCall, QStringLiteral("switch %1 has no min attribute").arg(r.name));
        }
    }
    // A range beyond 32 bits cannot be a switch value; it is kept as text.
    if (r.maxValue > 2147483647.0 || r.minValue < -2147483648.0)
        r.kind = KindText;
    applyRangeDisplay(r, m_lang);
}

void Reader::readBits(const pugi::xml_node& element, SwitchInfo& r)
{
    m_bits.clear();
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element)
            m_bits.push_back(bitDefinitionOf(child));
    }
    BitNames names = buildBitNames(m_bits);
    r.text = std::move(names.text);
    r.maxValue = names.maxValue;
    if (!names.problems.isEmpty()) {
        // A file can name any number of bad bits; the report names the first.
        constexpr qsizetype Named = 10;
        QStringList told = names.problems.mid(0, Named);
        if (names.problems.size() > Named)
            told << QStringLiteral("and %1 more").arg(names.problems.size() - Named);
        fault(ErrBadCall, QStringLiteral("bit switch %1: %2").arg(r.name, told.join(QStringLiteral("; "))));
    }
}

// A top that is a category gives its switches the page of its name (or of
// its description when it has no name); any other top gives none.
int Reader::pageOf(size_t top)
{
    if (top >= m_pages.size())
        m_pages.resize(m_tops.size(), Unknown);
    int& page = m_pages[top];
    if (page == Unknown) {
        page = NoPage;
        const pugi::xml_node& element = m_tops[top];
        if (sameName(baseName(element.name()), "category")) {
            auto category = attributeText(element, "name");
            if (!category)
                category = attributeText(element, "desc");
            if (category)
                page = categoryPage(*category);
        }
    }
    return page;
}

void markKnown(std::vector<SwitchInfo>& records)
{
    QSet<QString> marked;
    for (SwitchInfo& r : records) {
        if (isBuiltInName(r.name) && !marked.contains(r.name)) {
            r.known = true;
            marked.insert(r.name);
        }
    }
}

// The first switch of the file tells whether the file has categories.
void placeWithoutCategories(std::vector<SwitchInfo>& records, bool& noCategories)
{
    noCategories = records.front().category == PageNone;
    if (noCategories)
        for (SwitchInfo& r : records)
            r.category = PageOther;
}

} // namespace

DefinitionRead readDefinitions(const QString& path, const LanguageState& lang, bool wantVersion)
{
    DefinitionRead result;
    pugi::xml_document doc;
    // The document keeps its own copy of the text, so the file's bytes are let
    // go before the switches are read: a long file is not held twice.
    result.parsed = [&path, &doc] {
        const auto bytes = readDefinitionBytes(path);
        return bytes && parseDefinition(*bytes, doc);
    }();
    if (!result.parsed) {
        result.records.emplace_back();
        return result;
    }

    Reader reader(lang, result);
    reader.readVersion(doc.document_element(), wantVersion);
    reader.readSwitches(doc);
    // The switches' faults follow the root's, if any.
    std::vector<SwitchInfo> records = reader.takeRecords();
    if (records.empty())
        records.emplace_back();

    markKnown(records);
    placeWithoutCategories(records, result.noCategories);
    sortSwitchesQuick(records);
    result.records = std::move(records);
    return result;
}

} // namespace veriz

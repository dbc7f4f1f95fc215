#include "xml_reader.h"

#include "app/error_report.h"
#include "app/program_state.h"
#include "bit_names.h"
#include "config/settings_store.h"
#include "definition_document.h"
#include "definition_number.h"
#include "i18n/text_table.h"
#include "name_order.h"
#include "platform/file_routines.h"
#include "platform/prompts.h"
#include "platform/number_rule.h"
#include "range_display.h"
#include "switch_caption.h"
#include "switch_category.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <cstring>

namespace veriz {

namespace {

enum class Element { Bool, Range, BitSwitch, Special };

// Switch elements of the four kinds, each list in document order.
struct SwitchElements {
    std::vector<pugi::xml_node> bools, ranges, bitSwitches, specials;
};

// Tag name without a namespace prefix.
const char* baseName(const pugi::xml_node& node)
{
    const char* name = node.name();
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

bool isNamed(const pugi::xml_node& node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

SwitchElements collectSwitchElements(const pugi::xml_document& doc)
{
    SwitchElements found;
    forEachElement(doc, [&found](const pugi::xml_node& n) {
        switch (n.name()[0]) {
        case 'b':
            if (isNamed(n, "bool"))
                found.bools.push_back(n);
            else if (isNamed(n, "bitswitch"))
                found.bitSwitches.push_back(n);
            break;
        case 'r':
            if (isNamed(n, "range"))
                found.ranges.push_back(n);
            break;
        case 's':
            if (isNamed(n, "special"))
                found.specials.push_back(n);
            break;
        default:
            break;
        }
    });
    return found;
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

// The release number: up to eight hexadecimal digits make a 32-bit number,
// negative from 80000000 on.
bool readHexId(const QString& text, qint32& id, int& error)
{
    const QString digits = text.trimmed();
    bool ok = false;
    const qulonglong v = digits.toULongLong(&ok, 16);
    if (!ok || digits.startsWith(u'+') || digits.startsWith(u'-') || digits.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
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

const QSet<QString>& builtInNames()
{
    static const QSet<QString> names = [] {
        QSet<QString> s;
        for (int id = 750; id <= 863; ++id) {
            const QString name = TextTable::builtIn().text(id);
            if (!name.isEmpty())
                s.insert(name);
        }
        return s;
    }();
    return names;
}

// Keeps an error the caller has pending out of this read's report and
// hands it back afterwards.
class CallerError {
public:
    explicit CallerError(ErrorTrap& trap)
        : m_trap(trap)
        , m_number(trap.number())
        , m_description(trap.description())
    {
        m_trap.clear();
    }
    ~CallerError()
    {
        if (m_number != 0 && !m_trap.pending())
            m_trap.raise(m_number, m_description);
    }
    CallerError(const CallerError&) = delete;
    CallerError& operator=(const CallerError&) = delete;

private:
    ErrorTrap& m_trap;
    int m_number;
    QString m_description;
};

class Reader {
public:
    explicit Reader(ProgramState& state)
        : m_state(state)
    {
    }

    void readVersion(const pugi::xml_node& root);
    void readSwitches(const pugi::xml_document& doc);
    std::vector<SwitchInfo> takeRecords() { return std::move(m_records); }

private:
    void fault(int number, const QString& text) { m_state.err.raise(number, text); }
    void readSwitch(const pugi::xml_node& element, Element kind);
    void readRange(const pugi::xml_node& element, SwitchInfo& r);
    void readBits(const pugi::xml_node& element, SwitchInfo& r);
    void readCategory(const pugi::xml_node& element, SwitchInfo& r);

    ProgramState& m_state;
    std::vector<SwitchInfo> m_records;
    QHash<const void*, int> m_pages; // top-level element -> page, -1 for none
};

void Reader::readVersion(const pugi::xml_node& root)
{
    if (!root || std::strcmp(baseName(root), "switches") != 0) {
        fault(ErrBadCall, QStringLiteral("the root element is not <switches>"));
        return;
    }
    if (m_state.PatchVersionText != QLatin1String("none")) {
        const auto version = attributeText(root, "version");
        if (!version)
            fault(ErrBadCall, QStringLiteral("<switches> has no version attribute"));
        m_state.PatchVersionText = QStringLiteral("ZRVPatch ") + version.value_or(QString());
    }
    const auto idText = attributeText(root, "ID");
    if (!idText) {
        fault(ErrBadCall, QStringLiteral("<switches> has no ID attribute"));
        return;
    }
    qint32 id = 0;
    int error = 0;
    if (readHexId(*idText, id, error))
        m_state.PatchVersionId = id;
    else
        fault(error, QStringLiteral("<switches> ID \"%1\" is not a 32-bit hexadecimal number").arg(*idText));
}

void Reader::readSwitches(const pugi::xml_document& doc)
{
    const SwitchElements found = collectSwitchElements(doc);
    m_records.reserve(found.bools.size() + found.ranges.size() + found.bitSwitches.size() + found.specials.size());
    for (const auto& e : found.bools)
        readSwitch(e, Element::Bool);
    for (const auto& e : found.ranges)
        readSwitch(e, Element::Range);
    for (const auto& e : found.bitSwitches)
        readSwitch(e, Element::BitSwitch);
    for (const auto& e : found.specials)
        readSwitch(e, Element::Special);
}

void Reader::readSwitch(const pugi::xml_node& element, Element kind)
{
    const auto name = attributeText(element, "name");
    if (!name) {
        fault(ErrBadCall, QStringLiteral("a <%1> element has no name attribute").arg(xmlText(element.name())));
        return;
    }
    if (name->isEmpty())
        return;
    SwitchInfo& r = m_records.emplace_back();
    r.Name = *name;
    switch (kind) {
    case Element::Bool:
        r.Kind = KindOnOff;
        break;
    case Element::Range:
        r.Kind = (r.Name == QLatin1String("curves") || r.Name == QLatin1String("mountains")) ? KindText : KindNumber;
        break;
    case Element::BitSwitch:
        r.Kind = KindBits;
        break;
    case Element::Special:
        r.Kind = KindText;
        break;
    }
    if (const auto desc = attributeBytes(element, "desc"))
        r.Caption = captionFromDescription(*desc);
    else
        fault(ErrBadCall, QStringLiteral("switch %1 has no desc attribute").arg(r.Name));

    if (kind == Element::Range)
        readRange(element, r);
    else if (kind == Element::BitSwitch)
        readBits(element, r);
    else if (kind == Element::Special)
        r.Format = FormatSpecial;
    readCategory(element, r);
}

void Reader::readRange(const pugi::xml_node& element, SwitchInfo& r)
{
    if (r.Name == QLatin1String("moresteam")) {
        r.MinValue = 0;
        r.MaxValue = 5;
    } else {
        if (const auto max = attributeBytes(element, "max")) {
            const bool read = max->contains("ffff") ? readValue(max->toByteArray().replace("ffff", "65535"), r.MaxValue)
                                                    : readValue(*max, r.MaxValue);
            if (!read)
                fault(ErrOverflow, QStringLiteral("switch %1: max is too large").arg(r.Name));
        } else {
            fault(ErrBadCall, QStringLiteral("switch %1 has no max attribute").arg(r.Name));
        }
        if (const auto min = attributeBytes(element, "min")) {
            if (!readValue(*min, r.MinValue))
                fault(ErrOverflow, QStringLiteral("switch %1: min is too large").arg(r.Name));
        } else {
            fault(ErrBadCall, QStringLiteral("switch %1 has no min attribute").arg(r.Name));
        }
    }
    // A range beyond 32 bits cannot be a switch value; it is kept as text.
    if (r.MaxValue > 2147483647.0 || r.MinValue < -2147483648.0)
        r.Kind = KindText;
    applyRangeDisplay(r, m_state.lang);
}

void Reader::readBits(const pugi::xml_node& element, SwitchInfo& r)
{
    std::vector<BitDefinition> bits;
    for (const pugi::xml_node& child : element.children())
        if (child.type() == pugi::node_element)
            bits.push_back({attributeBytes(child, "num"), attributeBytes(child, "name")});
    const BitNames names = buildBitNames(bits);
    r.Text = names.text;
    r.MaxValue = names.maxValue;
    if (!names.problems.isEmpty())
        fault(ErrBadCall, QStringLiteral("bit switch %1: %2").arg(r.Name, names.problems.join(QStringLiteral("; "))));
}

// The page comes from the category element directly below the root that
// holds the switch, however deeply the switch is nested inside it.
void Reader::readCategory(const pugi::xml_node& element, SwitchInfo& r)
{
    pugi::xml_node top = element;
    for (pugi::xml_node p = element.parent(); p.type() == pugi::node_element && std::strcmp(baseName(p), "switches") != 0; p = p.parent())
        top = p;
    auto page = m_pages.constFind(top.internal_object());
    if (page == m_pages.constEnd()) {
        int found = -1;
        if (std::strcmp(baseName(top), "category") == 0) {
            auto category = attributeText(top, "name");
            if (!category)
                category = attributeText(top, "desc");
            if (category)
                found = categoryPage(*category);
        }
        page = m_pages.insert(top.internal_object(), found);
    }
    if (*page >= 0)
        r.Category = static_cast<quint8>(*page);
}

void markKnown(std::vector<SwitchInfo>& records)
{
    QSet<QString> marked;
    for (SwitchInfo& r : records) {
        if (builtInNames().contains(r.Name) && !marked.contains(r.Name)) {
            r.Known = true;
            marked.insert(r.Name);
        }
    }
}

// The first switch of the file tells whether the file has categories.
void placeWithoutCategories(std::vector<SwitchInfo>& records, bool& noCategories)
{
    noCategories = records.front().Category == PageNone;
    if (noCategories)
        for (SwitchInfo& r : records)
            r.Category = PageOther;
}

void failedToParse(ProgramState& state, Prompts& prompts)
{
    state.Switches.reset({});
    prompts.tell(QStringLiteral("Failed to parse XML file. Please reopen the CFG file or reinstall VEVU Dedovezozora."),
                 ProgramState::programTitle(), Prompts::Icon::Critical);
    // A broken substitute file is fetched again next time.
    if (state.SwitchFilePath == state.TempFolder + QStringLiteral("20rev1.xml"))
        DeleteFileIfExists(state.SwitchFilePath);
}

} // namespace

void GetXMLData(ProgramState& state, Prompts& prompts)
{
    const CallerError callerError(state.err);
    state.PatchVersionId = 0;

    pugi::xml_document doc;
    const auto bytes = readDefinitionBytes(state.SwitchFilePath);
    if (!bytes || !parseDefinition(*bytes, doc)) {
        failedToParse(state, prompts);
        return;
    }

    Reader reader(state);
    reader.readVersion(doc.document_element());
    reader.readSwitches(doc);
    std::vector<SwitchInfo> records = reader.takeRecords();
    if (records.empty())
        records.emplace_back();

    markKnown(records);
    placeWithoutCategories(records, state.NoCategories);
    state.store.save(QStringLiteral("ZRVPVERSIONID"), QString::number(state.PatchVersionId));
    SortSwitchesQuick(records);
    state.Switches.reset(std::move(records));
    ReportError(state, prompts, QStringLiteral("modReadXML GetXMLData"));
}

} // namespace veriz

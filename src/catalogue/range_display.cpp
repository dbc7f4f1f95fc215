/*
 * Chooses the unit text and value-panel display code of a number switch from a fixed table keyed
 * by its exact name. The table is built once on first use, with a NameFilter beside it that
 * rejects most names before the hash is consulted. applyRangeDisplay then writes the entry's code
 * together with a fixed text, a text built around a word from the language state, or no text at
 * all.
 */
#include "range_display.h"

#include "i18n/language.h"
#include "name_filter.h"

#include <QHash>

namespace veriz {

namespace {

// Where the unit text comes from.
enum class Unit {
    None,
    Fixed,
    YearBefore,
    SecondsAfter
};

// One table entry: fixed entries carry their text and the unit-text code, while entries added by
// `code` carry no text and their own display code.
struct Display {
    Unit unit = Unit::None;
    const char* text = nullptr; // Unit::Fixed
    quint8 format = FormatUnitText;
};

// Identifiers passed to LanguageState::uiText for the year and seconds words.
constexpr int YearText = 335;
constexpr int SecondsText = 345;

// Looked up for every range of a definition file; most have no entry.
struct DisplayTable {
    QHash<QString, Display> byName;
    NameFilter filter;

    const Display* find(const QString& name) const
    {
        // A failing filter proves the name absent; a passing one still needs the exact hash
        // lookup.
        if (!filter.mayContain(name))
            return nullptr;
        const auto it = byName.constFind(name);
        return it == byName.constEnd() ? nullptr : &*it;
    }
};

const DisplayTable& displays()
{
    // Built by the lambda on the first call only; later calls return the same table.
    static const DisplayTable table = [] {
        DisplayTable d;
        QHash<QString, Display>& t = d.byName;
        const auto fixed = [&t](const char* name, const char* text) {
            t.insert(QString::fromLatin1(name), Display{Unit::Fixed, text, FormatUnitText});
        };
        const auto code = [&t](const char* name, quint8 format) {
            t.insert(QString::fromLatin1(name), Display{Unit::None, nullptr, format});
        };
        t.insert(QStringLiteral("newspapercolour"), Display{Unit::YearBefore, nullptr, FormatUnitText});
        t.insert(QStringLiteral("startyear"), Display{Unit::YearBefore, nullptr, FormatUnitText});
        t.insert(QStringLiteral("networktimeout"), Display{Unit::SecondsAfter, nullptr, FormatUnitText});
        fixed("freighttrains", "#x");
        fixed("morewindows", "# windows");
        fixed("moreanimation", "# animated tiles");
        fixed("wagonspeedlimits", "# km/h");
        fixed("windowsnap", "# pixels");
        fixed("autoreplace", "minimum reliability: #%");
        fixed("autoslope", "#x");
        fixed("towngrowthratemax", "# houses/century");
        fixed("towngrowthratemin", "# houses/century");
        fixed("bridgespeedlimits", "#% speed of fastest engine");
        fixed("largertowns", "one out of # town(s)");
        fixed("multihead", "top speed increase: #%");
        fixed("planespeed", "speed #x");
        fixed("spread", "# tiles");
        fixed("towngrowthlimit", "up to # tiles from center");
        code("sortvehlist", 1);
        code("maprefresh", 1);
        code("losttrains", 2);
        code("lostrvs", 2);
        code("lostships", 2);
        code("lostaircraft", 2);
        code("servint", 2);
        code("stretchwindow", 3);
        code("moresteam", 4);
        code("resolutionwidth", 5);
        code("resolutionheight", 5);
        code("aibuildrailchance", 6);
        code("aibuildrvchance", 6);
        code("aibuildairchance", 6);
        code("townroadbranchprob", 6);
        code("morevehicles", 7);
        code("autorenew", 8);
        code("errorpopuptime", 10);
        code("unifiedmaglev", 11);
        code("towngrowthratemode", 12);
        code("signal1waittime", 13);
        code("signal2waittime", 13);
        code("newrvcrash", 14);
        code("abandonedroads", 15);
        // The filter is filled from every key after all inserts, so it cannot reject a name that
        // has an entry.
        for (auto name = t.keyBegin(); name != t.keyEnd(); ++name)
            d.filter.add(*name);
        return d;
    }();
    return table;
}

} // namespace

void applyRangeDisplay(SwitchInfo& record, const LanguageState& lang)
{
    const Display* display = displays().find(record.name);
    // Names without an entry, including letter-case variants such as "Spread", get no unit text
    // and a plain number.
    if (!display) {
        record.text.clear();
        record.format = FormatPlain;
        return;
    }
    record.format = display->format;
    // For "spread" the record gets "# tiles" and FormatUnitText; for "networktimeout" it gets "# "
    // followed by the seconds word.
    switch (display->unit) {
    // The entry's code is kept, but any earlier unit text is dropped.
    case Unit::None: record.text.clear(); break;
    case Unit::Fixed: record.text = QString::fromLatin1(display->text); break;
    case Unit::YearBefore: record.text = lang.uiText(YearText) + QStringLiteral(" #"); break;
    case Unit::SecondsAfter: record.text = QStringLiteral("# ") + lang.uiText(SecondsText); break;
    }
}

} // namespace veriz

/*
 * Maps switch names to the UI text numbers of their display names and builds the caption a switch
 * box shows when display names are used. On first use the table rows are turned into a hash keyed
 * by the exact name. displayNameText reads that hash. displayCaption puts in the language's text
 * for the number, or falls back to the caller's caption, and gives bit switches a trailing "..."
 * either way.
 */
#include "display_names.h"

#include "catalogue/switch_info.h"
#include "i18n/language.h"

#include <QHash>

namespace veriz {

namespace {

// One row of the table: a switch name in Latin-1 and the number of the UI text that names it.
// displayNameText treats a number of 0 as "no display name", and every row here uses a non-zero
// number.
struct DisplayName {
    const char* name;
    int text;
};

// Rows are found by hash, so their order matters only if a name ever repeats, since
// displayNameIndex keeps the first such row.
constexpr DisplayName displayNames[] = {
    {"morenews", 45},
    {"moveerrorpopup", 46},
    {"debtmax", 47},
    {"subsidiaries", 48},
    {"aiboost", 49},
    {"lowmemory", 50},
    {"signcheats", 51},
    {"cheatscost", 52},
    {"generalfixes", 53},
    {"diskmenu", 54},
    {"verbose", 55},
    {"forcerebuildovl", 56},
    {"win2k", 57},
    {"showfulldate", 125},
    {"plantmanytrees", 217},
    {"eternalgame", 126},
    {"enhancegui", 186},
    {"morecurrencies", 214},
    {"morehotkeys", 215},
    {"moretownstats", 216},
    {"buildonslopes", 184},
    {"buildoncoasts", 148},
    {"saveoptionaldata", 218},
    {"loadallgraphics", 212},
    {"newtrains", 129},
    {"newplanes", 130},
    {"newships", 21},
    {"newrvs", 128},
    {"electrifiedrailway", 127},
    {"semaphores", 185},
    {"errorpopuptime", 133},
    {"startyear", 135},
    {"mammothtrains", 24},
    {"trainrefit", 25},
    {"nonstop", 26},
    {"loadtime", 29},
    {"fullloadany", 30},
    {"selectgoods", 31},
    {"multihead", 32},
    {"enginespersist", 33},
    {"presignals", 34},
    {"extpresignals", 35},
    {"signal1waittime", 103},
    {"signal2waittime", 104},
    {"fastwagonsell", 154},
    {"manualconvert", 183},
    {"tracktypecostdiff", 162},
    {"unifiedmaglev", 136},
    {"keepsmallairport", 39},
    {"moreairports", 40},
    {"planecrashcontrol", 41},
    {"planespeed", 228},
    {"rvqueueing", 18},
    {"newrvcrash", 187},
    {"morevehicles", 59},
    {"autorenew", 60},
    {"servint", 64},
    {"showspeed", 67},
    {"gotodepot", 68},
    {"feederservice", 70},
    {"gradualloading", 69},
    {"newagerating", 220},
    {"spread", 72},
    {"largestations", 73},
    {"longbridges", 74},
    {"extradynamite", 75},
    {"officefood", 76},
    {"bribe", 78},
    {"stableindustry", 153},
    {"noinflation", 77},
    {"morebuildoptions", 213},
    {"largertowns", 132},
    {"bridgespeedlimits", 134},
    {"mountains", 27},
    {"curves", 28},
    {"towngrowthlimit", 272},
    {"trains", 23},
    {"planes", 38},
    {"roadvehs", 17},
    {"ships", 20},
    {"towngrowthratemode", 221},
    {"cdpath", 36},
    {"signalsontrafficside", 131},
    {"disasters", 93},
    {"experimentalfeatures", 406},
    {"miscmods", 414},
    {"forceautorenew", 439},
    {"abandonedroads", 155},
    {"aibuildairchance", 158},
    {"aibuildrailchance", 242},
    {"aibuildrvchance", 246},
    {"aichoosechances", 248},
    {"autoreplace", 94},
    {"autoslope", 95},
    {"buildwhilepaused", 96},
    {"canals", 97},
    {"custombridgeheads", 98},
    {"enhanceddifficultysettings", 99},
    {"enhancemultiplayer", 100},
    {"enhancetunnels", 101},
    {"fifoloading", 188},
    {"followvehicle", 189},
    {"forcegameoptions", 250},
    {"freighttrains", 251},
    {"gamespeed", 252},
    {"higherbridges", 253},
    {"irregularstations", 254},
    {"locomotiongui", 257},
    {"lostaircraft", 285},
    {"lostrvs", 286},
    {"lostships", 287},
    {"losttrains", 288},
    {"maprefresh", 289},
    {"moreanimation", 290},
    {"moresteam", 292},
    {"morewindows", 293},
    {"mousewheel", 294},
    {"networktimeout", 458},
    {"newbridges", 459},
    {"newcargodistribution", 460},
    {"newcargos", 461},
    {"newgrfcfg", 462},
    {"newhouses", 463},
    {"newindustries", 464},
    {"newperformance", 465},
    {"newshistory", 466},
    {"newsounds", 467},
    {"newspapercolour", 469},
    {"newstations", 470},
    {"newtownnames", 471},
    {"onewayroads", 472},
    {"pathbasedsignalling", 473},
    {"resolutionheight", 474},
    {"resolutionwidth", 475},
    {"sharedorders", 476},
    {"showprofitinlist", 477},
    {"sortvehlist", 478},
    {"stretchwindow", 479},
    {"tempsnowline", 480},
    {"townbuildnoroads", 481},
    {"townroadbranchprob", 482},
    {"toylandfeatures", 483},
    {"trams", 484},
    {"wagonspeedlimits", 485},
    {"windowsnap", 486},
    {"towngrowthratemax", 493},
    {"towngrowthratemin", 494},
    {"townminpopulationdesert", 495},
    {"townminpopulationsnow", 496},
};

// The hash lives in a function-local static, so it is filled once, on the first call, and C++
// makes that first initialisation thread-safe. Every later call returns the same object.
const QHash<QString, int>& displayNameIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        // The first row of a name counts.
        for (const DisplayName& row : displayNames) {
            // Every name here is plain ASCII, so Latin-1 decoding keeps the letters unchanged. The
            // key keeps their case, which makes the look-up case-sensitive.
            const QString name = QString::fromLatin1(row.name);
            if (!h.contains(name))
                h.insert(name, row.text);
        }
        return h;
    }();
    return index;
}

} // namespace

int displayNameText(const QString& switchName)
{
    // A name with no row gets 0, and so does one that differs only in letter case.
    return displayNameIndex().value(switchName, 0);
}

QString displayCaption(const SwitchInfo& s, const QString& current, const LanguageState& lang)
{
    const int text = displayNameText(s.name);
    // A switch without a display name keeps `current` as it is. For example, a bit switch "foo"
    // whose box caption is "foo..." stays "foo...".
    QString caption = text != 0 ? lang.uiText(text) : current;
    // The ending check stops a second "..." when `current` already carries one from boxCaption, or
    // when the display text itself ends in it.
    if (s.kind == KindBits && !caption.endsWith(QLatin1String("...")))
        caption += QLatin1String("...");
    return caption;
}

} // namespace veriz

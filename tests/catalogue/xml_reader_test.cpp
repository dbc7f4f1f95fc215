/*
 * Tests getXMLData, which reads the switch definition file named by the program state into the
 * sorted switch table, the patch version text and ID, the version ID in the settings store, and
 * the noCategories flag, sending faults to the prompts. Each test builds a ReaderState, points it
 * at a fixture or at XML written to its temporary folder, reads once, then checks records by name
 * through expectRecord and counts the prompts. Together the tests fix the order the kinds are read
 * in, how records are sorted and marked as built-in, which page each switch lands on, how unusable
 * names, ranges and bits are skipped and reported once, and what is kept or reset when the file
 * cannot be parsed.
 */
#include "reader_state.h"

#include "catalogue/name_order.h"
#include "catalogue/switch_category.h"

#include <QFile>
#include <cmath>

namespace veriz::test {
namespace {

// One expected switch: category is the page number and known marks a built-in name.
struct Expected {
    const char* name;
    quint8 kind;
    double minValue;
    double maxValue;
    quint8 format;
    const char* text; // nullptr: not checked
    quint8 category;
    bool known;
};

// Finds the record by exact name, failing the test when it is absent, and also requires value 0,
// since reading definitions sets no value.
void expectRecord(const ReaderState& r, const Expected& e)
{
    const SwitchInfo& s = r.record(QString::fromUtf8(e.name));
    EXPECT_EQ(s.kind, e.kind) << e.name;
    EXPECT_EQ(s.minValue, e.minValue) << e.name;
    EXPECT_EQ(s.maxValue, e.maxValue) << e.name;
    EXPECT_EQ(s.format, e.format) << e.name;
    if (e.text) {
        EXPECT_EQ(s.text.toStdString(), e.text) << e.name;
    }
    EXPECT_EQ(s.category, e.category) << e.name;
    EXPECT_EQ(s.known, e.known) << e.name;
    EXPECT_EQ(s.value, 0) << e.name;
}

// compareNames gives 2 when the first name belongs after the second, so every neighbouring pair
// must give 0 or 1.
void expectSorted(const SwitchTable& t)
{
    for (int i = 1; i < t.size(); ++i)
        EXPECT_NE(compareNames(t[i - 1].name, t[i].name), 2)
            << t[i - 1].name.toStdString() << " before " << t[i].name.toStdString();
}

TEST(GetXMLData, ReadsTheRealisticDefinitionFile)
{
    ReaderState r;
    r.readFixture(QStringLiteral("switches.xml"));

    EXPECT_EQ(r.messages(), 0u);
    EXPECT_EQ(r.reports(), 0u);
    // Every switch in the fixture becomes one record.
    EXPECT_EQ(r.state.doc.switches.size(), 257);
    expectSorted(r.state.doc.switches);
    EXPECT_EQ(r.state.doc.patchVersionText.toStdString(), "ZRVPatch 2.6 beta 3 (r1974)");
    EXPECT_EQ(r.state.doc.patchVersionId, 0x0E2007B6);
    // The store keeps the ID as decimal text: 0x0E2007B6 is 236980150.
    EXPECT_EQ(r.store.get(QStringLiteral("ZRVPVERSIONID")).toStdString(), "236980150");
    EXPECT_FALSE(r.state.doc.noCategories);

    // A range that does not fit a 32-bit signed value, as in "aichoosechances", makes a text
    // switch, as do "curves" and "mountains" whose ranges do fit, so the kind also depends on the
    // name. A "#" appears in the text only for some format values.
    const Expected expected[] = {
        {"trains", KindNumber, 1, 5000, 0, "", 2, true},
        {"startyear", KindNumber, 1920, 2030, 9, "year #", 5, true},
        {"networktimeout", KindNumber, 5, 255, 9, "# seconds", 1, false},
        {"towngrowthratemax", KindNumber, 0, 255, 9, "# houses/century", 3, true},
        {"signal1waittime", KindNumber, 0, 255, 13, "", 3, true},
        {"tempsnowline", KindNumber, 0, 65535, 0, "", 3, false},
        {"aichoosechances", KindText, 0, 4294967295.0, 0, "", 4, false},
        {"curves", KindText, 0, 3333, 0, "", 3, true},
        {"mountains", KindText, 0, 3333, 0, "", 3, true},
        {"moresteam", KindNumber, 0, 5, 4, "", 5, false},
        {"newgrfcfg", KindText, 0, 0, 16, "", 1, false},
        {"cdpath", KindText, 0, 0, 16, "", 1, true},
        {"semaphores", KindOnOff, 0, 0, 0, "", 3, true},
        {"debtmax", KindOnOff, 0, 0, 0, "", 4, true},
        {"mammothtrains", KindOnOff, 0, 0, 0, "", 2, true},
        {"tracerestrict", KindOnOff, 0, 0, 0, "", 5, false},
        {"miscmods", KindBits, 0, 4095, 0,
            "nobuildonbanks|servicedepots|gradualloadbywagon|(reserved)|dontfixlitres|dontshowaltitude|reserved-bit-6|"
            "nonewsforcashpayments|noroadvehqueueing|nodistantspread|reserved-bit-10|breakdownsatsignals|",
            5, true},
        {"planecrashcontrol", KindBits, 0, 15, 0, "normaldisaster|brokendown|(reserved)|jetonsmallairport|", 2, true},
    };
    for (const Expected& e : expected)
        expectRecord(r, e);

    // Only 114 of the 257 records carry a built-in name.
    int known = 0;
    for (const SwitchInfo& s : r.state.doc.switches.records())
        known += s.known ? 1 : 0;
    EXPECT_EQ(known, 114);

    // Each caption is the description's first sentence with its placeholder removed, as the rules
    // in switch_rules_test fix.
    const struct {
        const char* name;
        const char* caption;
    } captions[] = {
        {"trains", "Sets the maximum number of trains to %ld."},
        {"planespeed", "Planes fly %ld times faster."},
        {"tempsnowline", "Snow line of the temperate climate in 1/8 height units (%ld\xc2\xb0)."},
        {"morecurrencies", "More currencies, among them the Euro, the Swiss franc and the Icelandic kr\xc3\xb3na."},
        {"bridgespeedlimits", "Bridge speed is %ld%% of the fastest engine."},
        {"morenews", "More news items switch"},
        {"cdpath", "Sets the path of the game CD to %s"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(r.record(QString::fromLatin1(c.name)).caption.toStdString(), c.caption) << c.name;
}

// Both range ends must fit qint32 for a number switch: -2147483648 and 2147483647 do, -2147483649
// and 4294967295 make text. "Startyear" gets neither the format nor the built-in mark that
// "startyear" gets, so name-based treatment needs the exact case.
TEST(GetXMLData, ReadsNumberRangesAtTheEdgesOfAValue)
{
    ReaderState r;
    r.readFixture(QStringLiteral("ranges.xml"));
    EXPECT_EQ(r.reports(), 0u);
    const Expected expected[] = {
        {"hexmax", KindNumber, 0, 65535, 0, "", 5, false},
        {"hexinside", KindNumber, 1, 165535, 0, "", 5, false},
        {"unsigned", KindText, 0, 4294967295.0, 0, "", 5, false},
        {"lowest", KindNumber, -2147483648.0, 0, 0, "", 5, false},
        {"belowlowest", KindText, -2147483649.0, 0, 0, "", 5, false},
        {"highest", KindNumber, 0, 2147483647, 0, "", 5, false},
        {"moresteam", KindNumber, 0, 5, 4, "", 5, false},
        {"curves", KindText, 0, 3333, 0, "", 5, true},
        {"mountains", KindText, 0, 3333, 0, "", 5, true},
        {"Startyear", KindNumber, 1920, 2030, 0, "", 5, false},
        {"startyear", KindNumber, 1920, 2030, 9, "year #", 5, true},
        {"networktimeout", KindNumber, 5, 255, 9, "# seconds", 5, false},
        {"wagonspeedlimits", KindNumber, 0, 255, 9, "# km/h", 5, false},
        {"signal1waittime", KindNumber, 0, 255, 13, "", 5, true},
        {"words", KindNumber, 0, 0, 0, "", 5, false},
    };
    for (const Expected& e : expected)
        expectRecord(r, e);
}

// The exchange sort turns b, B, a into a, B, b, and the captions, upper-cased from the
// descriptions, show which record went where.
TEST(GetXMLData, SortsNamesThatDifferOnlyInCaseAsTheExchangeSortDoes)
{
    ReaderState r;
    r.readText(
        QByteArrayLiteral("<switches version='1' ID='1'><category name='other'>"
                          "<bool name='b' desc='first'/><bool name='B' desc='second'/><bool name='a' desc='third'/>"
                          "</category></switches>"));
    ASSERT_EQ(r.state.doc.switches.size(), 3);
    EXPECT_EQ(r.state.doc.switches[0].caption.toStdString(), "Third");
    EXPECT_EQ(r.state.doc.switches[1].caption.toStdString(), "Second");
    EXPECT_EQ(r.state.doc.switches[2].caption.toStdString(), "First");
}

TEST(GetXMLData, ReadsTheKindsInOrderBoolRangeBitsSpecial)
{
    // Record 0 before sorting is the first bool even though a range comes
    // first in the file: the range here is in a category, the bool is not.
    ReaderState r;
    r.readText(QByteArrayLiteral("<switches version='1' ID='1'>"
                                 "<category name='vehicles'><range name='a' desc='x' min='0' max='1'/></category>"
                                 "<bool name='z' desc='y'/>"
                                 "</switches>"));
    // Record 0 in read order stands outside every category, so the whole file counts as having
    // none and even the range inside "vehicles" goes to PageOther.
    EXPECT_TRUE(r.state.doc.noCategories);
    EXPECT_EQ(r.record(QStringLiteral("a")).category, PageOther);
    EXPECT_EQ(r.record(QStringLiteral("z")).category, PageOther);
}

// The bool is read before the range, so it is the first record with the built-in name; the range
// with the same name and "Trains" in other letter case stay unmarked.
TEST(GetXMLData, MarksOnlyTheFirstRecordOfABuiltInName)
{
    ReaderState r;
    r.readText(QByteArrayLiteral("<switches version='1' ID='1'><category name='other'>"
                                 "<range name='trains' desc='second' min='0' max='9'/>"
                                 "<bool name='trains' desc='first'/><bool name='Trains' desc='other case'/>"
                                 "</category></switches>"));
    ASSERT_EQ(r.state.doc.switches.size(), 3);
    for (const SwitchInfo& s : r.state.doc.switches.records())
        EXPECT_EQ(s.known, s.caption == QLatin1String("First")) << s.caption.toStdString();
}

TEST(GetXMLData, PutsEverySwitchOnTheOtherPageWhenTheFileHasNoCategories)
{
    ReaderState r;
    r.readFixture(QStringLiteral("no_categories.xml"));
    EXPECT_TRUE(r.state.doc.noCategories);
    EXPECT_EQ(r.state.doc.switches.size(), 4);
    for (const SwitchInfo& s : r.state.doc.switches.records())
        EXPECT_EQ(s.category, PageOther) << s.name.toStdString();
    EXPECT_EQ(r.state.doc.patchVersionText.toStdString(), "ZRVPatch 2.0.1 alpha 12");
    // 0x1f3 is 499.
    EXPECT_EQ(r.state.doc.patchVersionId, 0x1f3);
    EXPECT_EQ(r.reports(), 0u);
}

TEST(GetXMLData, LeavesASwitchOutsideEveryCategoryOffThePages)
{
    ReaderState r;
    // Set beforehand to show that reading this file clears the flag.
    r.state.doc.noCategories = true;
    r.readFixture(QStringLiteral("outside_category.xml"));
    EXPECT_FALSE(r.state.doc.noCategories);
    EXPECT_EQ(r.record(QStringLiteral("trains")).category, PageVehicles);
    EXPECT_EQ(r.record(QStringLiteral("verbose")).category, PageNone);
    EXPECT_EQ(r.record(QStringLiteral("debtmax")).category, PageDifficulty); // named by its desc
    EXPECT_EQ(r.record(QStringLiteral("noinflation")).category, PageNone); // a category without a name
    EXPECT_EQ(r.reports(), 0u);
}

// The table keeps one empty placeholder record, so size() is 1 while isEmpty() is true; the ID "a"
// read as hexadecimal is 10.
TEST(GetXMLData, EmptyDefinitionsGiveOneEmptyRecordOnTheOtherPage)
{
    ReaderState r;
    r.readText(QByteArrayLiteral("<?xml version='1.0'?><switches version='1' ID='a'/>"));
    ASSERT_EQ(r.state.doc.switches.size(), 1);
    EXPECT_TRUE(r.state.doc.switches.isEmpty());
    EXPECT_EQ(r.state.doc.switches[0].category, PageOther);
    EXPECT_TRUE(r.state.doc.noCategories);
    EXPECT_EQ(r.state.doc.patchVersionId, 10);
    EXPECT_EQ(r.reports(), 0u);
}

// Unusable bits are dropped but their switches kept, and all the bit problems of the file go into
// a single error report that names the routine and the first faulty switch.
TEST(GetXMLData, SkipsUnusableBitsAndReportsThemOnce)
{
    ReaderState r;
    r.readFixture(QStringLiteral("bit_faults.xml"));
    const Expected expected[] = {
        {"backwards", KindBits, 0, 7, 0, "zero|reserved-bit-1|two|", 5, false},
        {"repeated", KindBits, 0, 15, 0, "zero|one|reserved-bit-2|three|", 5, false},
        {"toohigh", KindBits, 0, 1, 0, "zero|", 5, false},
        {"sound", KindBits, 0, 4294967295.0, 0, nullptr, 5, false},
    };
    for (const Expected& e : expected)
        expectRecord(r, e);
    // Thirty reserved slots out of the 32 that a maximum of 4294967295 spans leave two named bits.
    EXPECT_EQ(r.record(QStringLiteral("sound")).text.count(QStringLiteral("reserved-bit-")), 30);

    const auto reports = r.prompts.of(FakePrompts::Kind::ErrorReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].text.contains(QStringLiteral("modReadXML GetXMLData")));
    EXPECT_TRUE(reports[0].text.contains(QStringLiteral("backwards")));
}

// All 5000 bits lie above 31; the report names ten of them, counts the other 4990, and stays under
// 4000 characters.
TEST(GetXMLData, NamesTheFirstBadBitsAndCountsTheRest)
{
    QByteArray bits;
    for (int n = 0; n < 5000; ++n)
        bits += "<bit num='" + QByteArray::number(40 + n) + "' name='b" + QByteArray::number(n) + "'/>";
    ReaderState r;
    r.readText("<switches version='1' ID='1'><category name='basic'><bitswitch name='many' desc='x'>" + bits
        + "</bitswitch></category></switches>");
    const auto reports = r.prompts.of(FakePrompts::Kind::ErrorReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].text.contains(QStringLiteral("and 4990 more"))) << reports[0].text.left(2000).toStdString();
    EXPECT_LT(reports[0].text.size(), 4000);
}

// A missing desc or min does not stop the read: those switches stay, with an empty caption and
// with max 7, while the nameless bool is dropped. With no ID the version ID is 0, and the report
// leaves state.err with nothing pending.
TEST(GetXMLData, GoesOnPastFaultsAndReportsOnceAtTheEnd)
{
    ReaderState r;
    r.readText(QByteArrayLiteral("<switches version='2.6'><category name='basic'>"
                                 "<bool name='nodesc'/>"
                                 "<bool desc='no name'/>"
                                 "<range name='nomin' desc='x' max='7'/>"
                                 "<bool name='fine' desc='fine.'/>"
                                 "</category></switches>"));
    EXPECT_EQ(r.reports(), 1u);
    EXPECT_FALSE(r.state.err.pending());
    EXPECT_EQ(r.state.doc.patchVersionText.toStdString(), "ZRVPatch 2.6");
    EXPECT_EQ(r.state.doc.patchVersionId, 0);
    EXPECT_EQ(r.store.get(QStringLiteral("ZRVPVERSIONID")).toStdString(), "0");
    ASSERT_EQ(r.state.doc.switches.size(), 3);
    EXPECT_EQ(r.record(QStringLiteral("nodesc")).caption.toStdString(), "");
    EXPECT_EQ(r.record(QStringLiteral("nomin")).maxValue, 7);
    EXPECT_EQ(r.record(QStringLiteral("fine")).category, PageGeneral);
}

// Each bad name drops only its own switch, and one report says why, so "fine" is the only record
// left.
TEST(GetXMLData, SkipsAndReportsASwitchWhoseNameOrRangeCannotBeWritten)
{
    // Each would write a key that breaks the configuration file: a line
    // break and a fake section header, a key ending early, blanks the
    // reader trims away.
    const char* badNames[] = {"a&#10;[junk]", "[ships]", "x]", "", " padded", "padded ", "a=b", "tab&#9;name"};
    for (const char* bad : badNames) {
        ReaderState r;
        r.readText(QByteArrayLiteral("<switches version='1' ID='1'><category name='basic'><bool name='")
            + QByteArray(bad)
            + QByteArrayLiteral("' desc='bad.'/><bool name='fine' desc='fine.'/></category></switches>"));
        ASSERT_EQ(r.state.doc.switches.size(), 1) << bad;
        EXPECT_EQ(r.state.doc.switches[0].name.toStdString(), "fine") << bad;
        const auto reports = r.prompts.of(FakePrompts::Kind::ErrorReport);
        ASSERT_EQ(reports.size(), 1u) << bad;
        EXPECT_TRUE(reports[0].text.contains(QStringLiteral("cannot stand in a configuration file"))) << bad;
    }

    // A range whose min lies above its max is dropped the same way, with the switch named in the
    // report.
    ReaderState r;
    r.readText(QByteArrayLiteral("<switches version='1' ID='1'><category name='basic'>"
                                 "<range name='upsidedown' desc='x' min='9' max='2'/>"
                                 "<range name='fine' desc='x' min='2' max='9'/>"
                                 "</category></switches>"));
    ASSERT_EQ(r.state.doc.switches.size(), 1);
    EXPECT_EQ(r.state.doc.switches[0].name.toStdString(), "fine");
    const auto reports = r.prompts.of(FakePrompts::Kind::ErrorReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].text.contains(QStringLiteral("upsidedown: min is above max")));
}

// readIncompletely gets the path of a file with a wrong root, no ID, a skipped switch or broken
// XML, and is cleared on a whole read, replacing what an earlier file left either way.
TEST(GetXMLData, RemembersADefinitionFileItCouldNotReadWhole)
{
    const struct {
        const char* what;
        QByteArray xml;
        bool whole;
    } cases[] = {
        {"a clean file",
            "<switches version='1' ID='1'><category name='basic'><bool name='a' desc='x'/></category></switches>",
            true},
        {"the wrong root", "<settings version='1' ID='1'><bool name='a' desc='x'/></settings>", false},
        {"no ID", "<switches version='1'><category name='basic'><bool name='a' desc='x'/></category></switches>",
            false},
        {"a switch skipped",
            "<switches version='1' ID='1'><category name='basic'><bool desc='x'/></category></switches>", false},
        {"not XML", "<switches", false},
    };
    for (const auto& c : cases) {
        ReaderState r;
        r.state.doc.readIncompletely = QStringLiteral("left from an earlier file");
        r.readText(c.xml);
        EXPECT_EQ(r.state.doc.readIncompletely, c.whole ? QString() : r.state.doc.switchFilePath) << c.what;
    }
}

TEST(GetXMLData, ReportsTheFirstFaultInTheOrderTheKindsAreRead)
{
    // Bools are read before ranges, so the bool's fault is the one reported
    // although the faulty range comes first in the file.
    ReaderState r;
    r.readText(QByteArrayLiteral("<switches version='1' ID='1'><category name='basic'>"
                                 "<range name='nomin' desc='x' max='7'/>"
                                 "<bool name='nodesc'/>"
                                 "</category></switches>"));
    const auto reports = r.prompts.of(FakePrompts::Kind::ErrorReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].text.contains(QStringLiteral("nodesc")));
    EXPECT_FALSE(reports[0].text.contains(QStringLiteral("nomin")));
}

TEST(GetXMLData, TakesThePageFromTheElementBelowTheNearestSwitchesElement)
{
    ReaderState r;
    r.readText(QByteArrayLiteral(
        "<switches version='1' ID='1'>"
        "<category name='vehicles'><category name='terrain'><bool name='deep' desc='x'/></category>"
        "<switches><category name='difficulty'><bool name='inner' desc='x'/></category></switches></category>"
        "<bool name='loose' desc='x'/>"
        "</switches>"));
    EXPECT_EQ(r.record(QStringLiteral("deep")).category, PageVehicles);
    EXPECT_EQ(r.record(QStringLiteral("inner")).category, PageDifficulty);
    EXPECT_EQ(r.record(QStringLiteral("loose")).category, PageNone);
    EXPECT_EQ(r.reports(), 0u);
}

// The ID is read as hexadecimal into qint32, so "ffffffff" is -1 and "80000000" the lowest value;
// blanks around it are trimmed. More than eight digits, a non-hex digit or nothing at all give 0
// and one report. Starting from 99 shows the ID is overwritten even then, and the store gets the
// decimal text of the result.
TEST(GetXMLData, ReadsTheReleaseNumberAsHexadecimal)
{
    const struct {
        const char* id;
        qint32 expected;
        bool fault;
    } cases[] = {
        {"0E2007B6", 0x0E2007B6, false},
        {"ff", 255, false},
        {"ffffffff", -1, false},
        {"80000000", std::numeric_limits<qint32>::min(), false},
        {" 1F ", 31, false},
        {"123456789", 0, true},
        {"12G", 0, true},
        {"", 0, true},
    };
    for (const auto& c : cases) {
        ReaderState r;
        r.state.doc.patchVersionId = 99;
        r.readText(QByteArrayLiteral("<switches version='v' ID='") + c.id
            + QByteArrayLiteral("'><bool name='a' desc='b'/></switches>"));
        EXPECT_EQ(r.state.doc.patchVersionId, c.expected) << c.id;
        EXPECT_EQ(r.reports(), c.fault ? 1u : 0u) << c.id;
        EXPECT_EQ(r.store.get(QStringLiteral("ZRVPVERSIONID")), QString::number(c.expected)) << c.id;
    }
}

// Unlike a start from "quering...", which the file's version text replaces, "none" stays, while
// the ID is still read.
TEST(GetXMLData, KeepsTheVersionTextWhenNoPatchIsKnown)
{
    ReaderState r;
    r.state.doc.patchVersionText = QStringLiteral("none");
    r.readFixture(QStringLiteral("no_categories.xml"));
    EXPECT_EQ(r.state.doc.patchVersionText.toStdString(), "none");
    EXPECT_EQ(r.state.doc.patchVersionId, 0x1f3);
}

// Each fixture declares its own encoding; the expected texts are UTF-8, so captions and version
// text must be decoded, not copied as bytes.
TEST(GetXMLData, DecodesTheDeclaredEncoding)
{
    const struct {
        const char* file;
        const char* caption;
        const char* version;
    } cases[] = {
        {"latin1.xml", "Prices in \xc2\xa3 \xc2\xb0 na\xc3\xafve \xc2\x80.",
            "ZRVPatch 2.6 \xc2\xab"
            "beta\xc2\xbb"},
        {"windows1252.xml", "Prices in \xe2\x82\xac \xe2\x80\xa6 na\xc3\xafve \xe2\x80\x99quoted\xe2\x80\x99.",
            "ZRVPatch 2.6 \xe2\x80\x9c"
            "beta\xe2\x80\x9d"},
        {"utf8.xml", "Prices in \xe2\x82\xac \xe2\x80\xa6 na\xc3\xafve \xe2\x80\x99quoted\xe2\x80\x99.",
            "ZRVPatch 2.6 \xe2\x80\x9c"
            "beta\xe2\x80\x9d"},
    };
    for (const auto& c : cases) {
        ReaderState r;
        r.readFixture(QString::fromLatin1(c.file));
        EXPECT_EQ(r.record(QStringLiteral("currency")).caption.toStdString(), c.caption) << c.file;
        EXPECT_EQ(r.state.doc.patchVersionText.toStdString(), c.version) << c.file;
        EXPECT_EQ(r.reports(), 0u) << c.file;
    }
}

// The read's own faults go to a report of their own; the caller's pending error keeps its number
// and does not leak into that report.
TEST(GetXMLData, KeepsAnErrorTheCallerHasPending)
{
    ReaderState r;
    r.state.err.raise(ErrFileNotFound, QStringLiteral("the caller's"));
    r.readFixture(QStringLiteral("bit_faults.xml"));
    const auto reports = r.prompts.of(FakePrompts::Kind::ErrorReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].text.contains(QStringLiteral("the caller's")));
    ASSERT_TRUE(r.state.err.pending());
    EXPECT_EQ(r.state.err.number(), ErrFileNotFound);
}

// Each case first reads the full fixture and then resets the ID, store entry, version text and
// flag, so the failed read must be seen to clear the table to one empty record and the ID to 0
// while leaving the version text, the flag and the store alone, with one critical message box and
// no error report.
TEST(GetXMLData, TellsTheUserWhenTheFileCannotBeParsed)
{
    const struct {
        const char* title;
        const char* source; // fixture copied in, nullptr for no file at all
        bool substitute; // copied to the substitute file's place
    } cases[] = {
        {"broken substitute", "broken.xml", true},
        {"broken switch file", "broken.xml", false},
        {"missing file", nullptr, false},
        {"empty file", "", false},
    };
    for (const auto& c : cases) {
        ReaderState r;
        r.readFixture(QStringLiteral("switches.xml"));
        ASSERT_GT(r.state.doc.switches.size(), 1);
        r.store.remove(QStringLiteral("ZRVPVERSIONID"));
        r.state.doc.patchVersionText = QStringLiteral("quering...");
        r.state.doc.noCategories = true;

        // The substitute's place is a fixed name in the temporary folder.
        const QString path = c.substitute ? r.state.folders.temp + QStringLiteral("20rev1.xml")
                                          : r.dir.filePath(QStringLiteral("switches.xml"));
        QFile::remove(path);
        if (c.source)
            writeAll(path,
                *c.source ? readAll(fixturePath(QStringLiteral("defs/") + QString::fromLatin1(c.source)))
                          : QByteArray());
        r.read(path);

        const auto boxes = r.prompts.of(FakePrompts::Kind::Message);
        ASSERT_EQ(boxes.size(), 1u) << c.title;
        EXPECT_EQ(boxes[0].message.text.toStdString(),
            "Failed to parse XML file. Please reopen the CFG file or reinstall VEVU Dedovezozora.");
        EXPECT_EQ(boxes[0].message.title.toStdString(), "VEVU Dedovezozora");
        EXPECT_EQ(boxes[0].message.icon, Prompts::Icon::Critical);
        // A broken substitute is deleted, while a broken or empty switch file is left on disk and
        // a missing one stays missing.
        EXPECT_EQ(QFile::exists(path), c.source != nullptr && !c.substitute) << c.title;
        EXPECT_EQ(r.state.doc.switches.size(), 1) << c.title;
        EXPECT_TRUE(r.state.doc.switches.isEmpty()) << c.title;
        EXPECT_EQ(r.state.doc.patchVersionId, 0) << c.title;
        EXPECT_EQ(r.state.doc.patchVersionText.toStdString(), "quering...") << c.title;
        EXPECT_TRUE(r.state.doc.noCategories) << c.title;
        EXPECT_FALSE(r.store.contains(QStringLiteral("ZRVPVERSIONID"))) << c.title;
        EXPECT_EQ(r.reports(), 0u) << c.title;
    }
}

} // namespace
} // namespace veriz::test

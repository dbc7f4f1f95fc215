/*
 * Tests the lookups that read one attribute of a named switch straight from a definition file on
 * disk, through a DefinitionLookup that caches the parsed file and counts its parses. LookupState
 * wraps getDefaultState, getDefaultValue and getSwitchAttribute, each given the lookup, the
 * program state's switch file path and a name, so a test can change the path or the file and then
 * watch the answers and parseCount() together. The cases cover letter case in names, which element
 * answers when several share a name, missing and broken files, and when a changed file is parsed
 * again, including through a stamp function whose file times stay frozen.
 */
#include "reader_state.h"

#include "catalogue/definition_lookup.h"

#include <QDateTime>
#include <QFile>

namespace veriz::test {
namespace {

// One DefinitionLookup for the whole test, so its cache and parseCount() span every call the test
// makes through these helpers.
struct LookupState : ReaderState {
    DefinitionLookup lookup;
    // The trailing underscore keeps this apart from the inherited member state, which the helpers
    // read the switch file path from.
    quint8 state_(const char* name)
    {
        return getDefaultState(lookup, state.doc.switchFilePath, QString::fromUtf8(name));
    }
    std::string value(const char* name)
    {
        // Returned as std::string so EXPECT_EQ can compare with a literal and print both sides on
        // failure.
        return getDefaultValue(lookup, state.doc.switchFilePath, QString::fromUtf8(name)).toStdString();
    }
    std::string attribute(const char* name, const char* attribute)
    {
        return getSwitchAttribute(
            lookup, state.doc.switchFilePath, QString::fromUtf8(name), QString::fromUtf8(attribute))
            .toStdString();
    }
};

// Each name is written in a letter case other than the fixture's and is still found; all six
// lookups use one path, so one parse must serve them all.
TEST(DefinitionLookup, FindsSwitchesWhateverTheirLetterCase)
{
    LookupState l;
    l.state.doc.switchFilePath = fixturePath(QStringLiteral("defs/switches.xml"));
    EXPECT_EQ(l.attribute("PlaneCrashControl", "manpage"), "Planecrashcontrol");
    EXPECT_EQ(l.value("PLANECRASHCONTROL"), "3");
    EXPECT_EQ(l.state_("NewGrfCfg"), 1);
    EXPECT_EQ(l.value("newgrfcfg"), "newgrf.cfg");
    EXPECT_EQ(l.value("Trains"), "500");
    EXPECT_EQ(l.attribute("tempsnowline", "desc"),
        "Snow line of the temperate climate `%s' (%s) in 1/8 height units (%ld\xc2\xb0).");
    // Different names and attributes share a single parse, so the cache holds the whole file
    // rather than one answer per name.
    EXPECT_EQ(l.lookup.parseCount(), 1);
}

// The first element in document order whose name matches answers, whatever its tag, even when it
// has none of the asked attributes.
TEST(DefinitionLookup, TakesTheFirstElementOfAnyTagWithTheName)
{
    LookupState l;
    l.state.doc.switchFilePath = l.write(QStringLiteral("defs.xml"),
        QByteArrayLiteral(
            "<switches version='1' ID='1'>"
            "<category name='Vehicles' desc='Vehicles'>"
            "<bool name='vehicles' defstate='on' default='5'/>"
            "<bool name='onswitch' defstate='on' default='3' manpage='On_page'/>"
            "<bool name='capital' defstate='On' default='1'/>"
            "<bool name='blank' defstate=' on' default=''/>"
            "<bitswitch name='bits' defstate='on' default='6'><bit num='0' name='zoom' default='1'/></bitswitch>"
            "<bool name='ZOOM' defstate='on' default='2'/>"
            "<range name='plain' min='0' max='9'/>"
            "<range name='plain' min='0' max='9' defstate='on' default='8'/>"
            "</category></switches>"));
    // State is 1 only where defstate is exactly "on": "On" and " on" give 0. A missing attribute
    // gives empty text, so the first "plain" hides the second one that has defaults, and the
    // unknown and empty names give 0 and empty text.
    const struct {
        const char* name;
        quint8 state;
        const char* value;
        const char* manpage;
    } cases[] = {
        {"vehicles", 0, "", ""}, // the category comes first
        {"onswitch", 1, "3", "On_page"},
        {"OnSwitch", 1, "3", "On_page"},
        {"capital", 0, "1", ""},
        {"blank", 0, "", ""},
        {"bits", 1, "6", ""},
        {"zoom", 0, "1", ""}, // the bit comes before the switch
        {"plain", 0, "", ""},
        {"absent", 0, "", ""},
        {"", 0, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(l.state_(c.name), c.state) << c.name;
        EXPECT_EQ(l.value(c.name), c.value) << c.name;
        EXPECT_EQ(l.attribute(c.name, "manpage"), c.manpage) << c.name;
    }
    // Ten names times three lookups, still one parse.
    EXPECT_EQ(l.lookup.parseCount(), 1);
}

// An empty path and a path to no file give the same answers.
TEST(DefinitionLookup, AMissingFileGivesOffAndEmpty)
{
    LookupState l;
    for (const QString& path : {QString(), l.dir.filePath(QStringLiteral("nothing.xml"))}) {
        l.state.doc.switchFilePath = path;
        EXPECT_EQ(l.state_("trains"), 0);
        EXPECT_EQ(l.value("trains"), "");
        EXPECT_EQ(l.attribute("trains", "manpage"), "");
    }
    // No parse is counted when there is no file to parse.
    EXPECT_EQ(l.lookup.parseCount(), 0);
}

// Every digit gives a file of the same size, so a rewrite cannot be told apart by its size.
QByteArray definitionWithDefault(char digit)
{
    return QByteArrayLiteral("<switches version='1' ID='1'><bool name='trains' defstate='on' default='") + digit
        + QByteArrayLiteral("'/></switches>");
}

TEST(DefinitionLookup, SeesEveryChangeOfTheFileOnDisk)
{
    LookupState l;
    const QString path = l.write(QStringLiteral("defs.xml"), definitionWithDefault('3'));
    l.state.doc.switchFilePath = path;
    EXPECT_EQ(l.value("trains"), "3");
    EXPECT_EQ(l.state_("trains"), 1);
    EXPECT_EQ(l.lookup.parseCount(), 1);

    // Same size, written at once: within the timestamp's granularity.
    writeAll(path, definitionWithDefault('4'));
    // Although size and likely times match, the new text is seen; the second lookup reuses that
    // parse, so the count is 2, not 3.
    EXPECT_EQ(l.value("trains"), "4");
    EXPECT_EQ(l.value("trains"), "4");
    EXPECT_EQ(l.lookup.parseCount(), 2);

    // After removal the lookup gives empty and off rather than the cached answer.
    QFile::remove(path);
    EXPECT_EQ(l.value("trains"), "");
    EXPECT_EQ(l.state_("trains"), 0);

    writeAll(path, definitionWithDefault('5'));
    EXPECT_EQ(l.value("trains"), "5");

    const QString other = l.write(QStringLiteral("other.xml"), definitionWithDefault('6'));
    // A new path is read even though the old file is still cached and unchanged.
    l.state.doc.switchFilePath = other;
    EXPECT_EQ(l.value("trains"), "6");
}

// A file system whose times do not move when a file is rewritten with the
// same size, as happens within the granularity of its timestamps.
struct FrozenTimes {
    FileStamp stamp;
    // Keeps the rest of the real stamp from fileStampOf and pins both the modified and changed
    // times to the given value, so a later same-size rewrite leaves the stamp exactly as it was.
    FrozenTimes(const QString& path, qint64 modified)
    {
        stamp = fileStampOf(path);
        stamp.modified = modified;
        stamp.changed = modified;
    }
};

TEST(DefinitionLookup, RereadsAFileWhoseTimesCannotTellARewrite)
{
    LookupState l;
    const QString path = l.write(QStringLiteral("defs.xml"), definitionWithDefault('3'));
    FrozenTimes times(path, nowNanoseconds());
    // The lookup gets its stamps from this function instead of the file system, so the test alone
    // decides what times it sees.
    DefinitionLookup lookup([&times](const QString&) { return times.stamp; });
    const auto value = [&] {
        return lookup.attribute(path, QStringLiteral("trains"), QStringLiteral("default"))
            .value_or(QString())
            .toStdString();
    };

    EXPECT_EQ(value(), "3");
    writeAll(path, definitionWithDefault('4'));
    // Times close to now cannot rule out a rewrite, so the file is read again and the new text is
    // found though the stamp did not move.
    EXPECT_EQ(value(), "4");
    EXPECT_EQ(value(), "4");
    // The third call read the same bytes as the second and did not parse them again.
    EXPECT_EQ(lookup.parseCount(), 2);

    // Times long past: a rewrite would have moved them, so the file is not
    // even read (this one, rewritten behind the times' back, is not seen).
    times.stamp.modified = times.stamp.changed = nowNanoseconds() - 3'600'000'000'000;
    EXPECT_EQ(value(), "4");
    writeAll(path, definitionWithDefault('5'));
    EXPECT_EQ(value(), "4");
    // The stale "4" is still served and no parse is counted.
    EXPECT_EQ(lookup.parseCount(), 2);
}

// A changed modification time with unchanged text must not cost a parse.
TEST(DefinitionLookup, DoesNotParseAnUnchangedFileAgain)
{
    LookupState l;
    const QString path = l.write(QStringLiteral("defs.xml"), definitionWithDefault('3'));
    l.state.doc.switchFilePath = path;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(l.value("trains"), "3");
    EXPECT_EQ(l.lookup.parseCount(), 1);

    // Other times, same text.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Moves the modification time one hour back without touching the contents.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(l.value("trains"), "3");
    EXPECT_EQ(l.state_("trains"), 1);
    EXPECT_EQ(l.lookup.parseCount(), 1);
}

// The bool is never closed, so the file does not parse; that failure is cached like a success, and
// both lookups give off and empty text from one parse.
TEST(DefinitionLookup, ParsesABrokenFileOnceUntilItChanges)
{
    LookupState l;
    const QString path = l.write(
        QStringLiteral("defs.xml"), QByteArrayLiteral("<switches><bool name='trains' default='1'></switches>"));
    l.state.doc.switchFilePath = path;
    EXPECT_EQ(l.value("trains"), "");
    EXPECT_EQ(l.state_("trains"), 0);
    EXPECT_EQ(l.lookup.parseCount(), 1);

    // The repaired text is parsed once more and answers.
    writeAll(path, QByteArrayLiteral("<switches><bool name='trains' default='1'/></switches>"));
    EXPECT_EQ(l.value("trains"), "1");
    EXPECT_EQ(l.lookup.parseCount(), 2);
}

// The fixture declares a non-UTF-8 encoding; the expected text is UTF-8, so the attribute must
// come back decoded, not as its raw bytes.
TEST(DefinitionLookup, DecodesTheDeclaredEncoding)
{
    LookupState l;
    l.state.doc.switchFilePath = fixturePath(QStringLiteral("defs/windows1252.xml"));
    EXPECT_EQ(l.attribute("Currency", "desc"),
        "`%s' (%s) Prices in \xe2\x82\xac \xe2\x80\xa6 na\xc3\xafve \xe2\x80\x99quoted\xe2\x80\x99.");
}

} // namespace
} // namespace veriz::test

/*
 * Exercises the parsers behind the release check. readVersionsFile pulls keys and the switch,
 * description and graphics lists out of an INI-like versions file, and whatsNewPage wraps a
 * description in a page template. nightlyFolderOf and nightlyVersionOf read the newest nightly
 * build from a listing page, and newReleaseOf compares the release names found with those stored
 * earlier. The helpers at the top turn Qt lists into standard containers, so gtest can print them
 * when a comparison fails.
 */
#include "update/release_lists.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace veriz;

namespace {

// Copies each entry so EXPECT_EQ can compare and print the list as standard strings.
std::vector<std::string> strings(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;
// Same for lists of pairs, keeping order and duplicates.
Pairs pairs(const QList<QPair<QString, QString>>& list)
{
    Pairs out;
    for (const auto& p : list)
        out.emplace_back(p.first.toStdString(), p.second.toStdString());
    return out;
}

// Section names and keys match whatever their case or the blanks around them, as the stable and
// alpha-beta sections show. A header with more text after its bracket, like the newest-switch and
// graphics-update headers, still selects its section. The [Other] section and its key must leave
// no trace in the result.
const QByteArray versions = "[ZRVP Stable]\r\n"
                            "version=ZRVPatch 2.5.1\r\n"
                            "date=1 March 2026\r\n"
                            "[zrvp alpha-beta]\r\n"
                            "Version = 2.6 beta 4\r\n"
                            "date=12 December 2026\r\n"
                            "[Latest Versions Switches]\r\n"
                            "newest=2.6b4\r\n"
                            "[2.6b4] new in this release\r\n"
                            "trams Trams on every road\r\n"
                            "// comment lines name no switch\r\n"
                            "lonelyword\r\n"
                            "  pathsigs   Path signals\r\n"
                            "[Alpha/Beta Description]\r\n"
                            "Faster trains.\r\n"
                            "\r\n"
                            "[1.0] [GRFUpdate]\r\n"
                            "2.6b4 = trams.zip = extra\r\n"
                            "no pair here\r\n"
                            "[GRFRemoval]\r\n"
                            "2.6b4=oldtrams.grf\r\n"
                            "[Other]\r\n"
                            "ignored=1\r\n";

TEST(ReleaseLists, ReadsTheKeysAndEverySectionOfTheVersionsFile)
{
    // The list is extended in place, so names known before the call stay in front of the new ones.
    QStringList names = {QStringLiteral("earlier"), QString()};
    const VersionsFile v = readVersionsFile(versions, names);
    EXPECT_EQ(v.stableVersion.toStdString(), "ZRVPatch 2.5.1");
    EXPECT_EQ(v.stableDate.toStdString(), "1 March 2026");
    EXPECT_EQ(v.alphaVersion.toStdString(), "2.6 beta 4");
    EXPECT_EQ(v.newestSwitchesVersion.toStdString(), "2.6b4");
    // The empty last entry is taken first; a line without a blank names none.
    EXPECT_EQ(strings(names), (std::vector<std::string>{"earlier", "trams", "pathsigs"}));
    EXPECT_EQ(strings(v.descriptionLines), (std::vector<std::string>{"Faster trains."}));
    // A graphics line splits at its first '=' only, with each side trimmed. The line without '='
    // is dropped rather than kept with an empty value.
    EXPECT_EQ(pairs(v.grfAdditions), (Pairs{{"2.6b4", "trams.zip = extra"}}));
    EXPECT_EQ(pairs(v.grfRemovals), (Pairs{{"2.6b4", "oldtrams.grf"}}));
}

TEST(ReleaseLists, WithoutANewestReleaseTheEmptySectionNameSelectsTheNewSwitches)
{
    QStringList names;
    // Without a newest key, the switch section looked for has an empty name, so the bare "[]"
    // header selects it.
    readVersionsFile("[ZRVP Stable]\nversion=1\n[]\nships More ships\n", names);
    EXPECT_EQ(strings(names), (std::vector<std::string>{"ships"}));
}

TEST(ReleaseLists, TheWhatsNewPageFramesTheDescription)
{
    // Each template part is split at '|' into lines ended by CRLF, and #TITLE# becomes the heading
    // with the version. Each description line gets a trailing <br>, placed between the two parts.
    const QByteArray page = whatsNewPage(QStringLiteral("<html>|<b>#TITLE#</b>"), QStringLiteral("</p>|</html>"),
        QStringLiteral("2.6 beta 4"), {QStringLiteral("Faster trains.")});
    EXPECT_EQ(page.toStdString(),
        "<html>\r\n<b>What's new in ZRVPatch 2.6 beta 4</b>\r\nFaster trains.<br>\r\n</p>\r\n</html>\r\n");
}

TEST(ReleaseLists, TheNightlyPageNamesTheNewestBuild)
{
    struct Case {
        const char* page;
        std::optional<std::string> folder;
        std::optional<std::string> version;
    };
    // The base tag must be in lower case, and its href may open with one quote kind and close with
    // the other, but must be closed. The version is the last path segment, trailing slash or not.
    // The relative href "r9/" gives a folder but no version.
    const Case cases[] = {
        {"<head><base href=\"https://nightly.example/2.6-r2233/\"></head>", "https://nightly.example/2.6-r2233/",
            "2.6-r2233"},
        {"<base href='https://n.example/r9\">", "https://n.example/r9", "r9"},
        {"<BASE HREF=\"https://n.example/r9/\">", std::nullopt, std::nullopt},
        {"<base href=\"https://n.example/r9/", std::nullopt, std::nullopt},
        {"<base href=\"r9/\">", "r9/", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const std::optional<QString> folder = nightlyFolderOf(QByteArray(c.page));
        // ASSERT ends this test at a mismatch, so the dereferences below only run when both sides
        // agree there is a value.
        ASSERT_EQ(folder.has_value(), c.folder.has_value());
        if (!folder)
            continue;
        EXPECT_EQ(folder->toStdString(), *c.folder);
        const std::optional<QString> version = nightlyVersionOf(*folder);
        ASSERT_EQ(version.has_value(), c.version.has_value());
        if (version) {
            EXPECT_EQ(version->toStdString(), *c.version);
        }
    }
}

TEST(ReleaseLists, ANewReleaseIsTheFirstKindThatDiffersFromWhatWasToldBefore)
{
    const auto q = [](const char* s) { return QString::fromLatin1(s); };
    const ReleaseNames found{q("2.5.1"), q("2.6b4"), q("r2233")};
    struct Case {
        StoredReleaseNames stored;
        NewRelease expected;
    };
    // Kinds are tried stable first, then alpha, then nightly, and the first whose found name
    // differs from a stored one is reported. A stored name that was never set counts as no
    // difference. The comparison minds case, so a stored "2.6B4" differs from the found "2.6b4".
    const Case cases[] = {
        {{q("2.5.1"), q("2.6b4"), q("r2233")}, NewRelease::None},
        {{q("2.5.0"), q("2.6b3"), q("r2200")}, NewRelease::Stable},
        {{q("2.5.1"), q("2.6b3"), q("r2200")}, NewRelease::Alpha},
        {{q("2.5.1"), q("2.6b4"), q("r2200")}, NewRelease::Nightly},
        {{std::nullopt, std::nullopt, std::nullopt}, NewRelease::None},
        {{std::nullopt, q("2.6B4"), std::nullopt}, NewRelease::Alpha},
    };
    for (const Case& c : cases)
        EXPECT_EQ(newReleaseOf(found, c.stored), c.expected);
}

} // namespace

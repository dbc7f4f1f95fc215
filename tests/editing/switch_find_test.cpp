/*
 * Tests findSwitch, the search behind the find box. It takes the switch names, their shown
 * captions, the typed text, the current match, and whether Enter was pressed and whether to go
 * backward. It returns an outcome, an index and whether the search went round past an end. A table
 * of cases walks the rules one at a time over five fixed switches, and a second test covers an
 * empty caption list.
 */
#include "editing/switch_find.h"

#include <gtest/gtest.h>

namespace veriz {
namespace {

using Outcome = FindResult::Outcome;

// Indices 1, 2 and 4 all contain "signal" (2 as part of presignals), so a search for it has three
// matches to step through.
const QStringList Names = {
    QStringLiteral("mammothtrains"), // 0
    QStringLiteral("signal1waittime"), // 1
    QStringLiteral("presignals"), // 2
    QStringLiteral("morenews"), // 3
    QStringLiteral("signal2waittime"), // 4
};
// Captions as the boxes show them; box 3 carries a display name.
const QStringList Captions = {
    QStringLiteral("mammothtrains"),
    QStringLiteral("signal1waittime"),
    QStringLiteral("presignals"),
    QStringLiteral("More news items"),
    QStringLiteral("signal2waittime"),
};

// In current, -1 means there is no match yet. In index, -1 goes with Reset and NotFound.
struct Case {
    const char* title;
    const char* typed;
    int current;
    bool enter;
    bool backward;
    Outcome outcome;
    int index;
    bool wrapped;
};

TEST(FindSwitch, FollowsTheFindBoxRules)
{
    // The typed text is trimmed and needs at least two characters, so "  s  " resets. A current of
    // 9, past the five names, counts as no match, yet the search that starts from it reports
    // wrapped.
    const Case cases[] = {
        {"empty text resets", "", 1, true, false, Outcome::Reset, -1, false},
        {"one character resets", "s", 1, true, false, Outcome::Reset, -1, false},
        {"spaces do not count", "  s  ", -1, true, false, Outcome::Reset, -1, false},
        {"first match from the top, without regard to case", "SIGNAL", -1, false, false, Outcome::Found, 1, false},
        {"leading and trailing spaces are trimmed", " Signal ", -1, false, false, Outcome::Found, 1, false},
        {"typing keeps a match that still fits", "signal", 2, false, false, Outcome::Kept, 2, false},
        {"Enter moves on", "SIGNAL", 1, true, false, Outcome::Found, 2, false},
        {"Enter at the last match wraps round", "SIGNAL", 4, true, false, Outcome::Found, 1, true},
        {"backward moves to the match before", "SIGNAL", 4, true, true, Outcome::Found, 2, false},
        {"backward at the first match wraps round to the last", "SIGNAL", 1, true, true, Outcome::Found, 4, true},
        {"backward from no match starts at the end", "SIGNAL", -1, true, true, Outcome::Found, 4, false},
        {"a match that no longer fits moves on from it", "signal2", 1, false, false, Outcome::Found, 4, false},
        {"moving on wraps round too", "mammoth", 3, false, false, Outcome::Found, 0, true},
        {"the box caption matches", "news items", -1, false, false, Outcome::Found, 3, false},
        {"nothing matches", "zzz", -1, true, false, Outcome::NotFound, -1, false},
        {"nothing matches with a previous match", "zzz", 2, false, false, Outcome::NotFound, -1, false},
        {"the only match found again after wrapping", "mammoth", 0, true, false, Outcome::Found, 0, true},
        {"a match beyond the table is no match", "SIGNAL", 9, false, false, Outcome::Found, 1, true},
    };
    for (const Case& c : cases) {
        const FindResult r = findSwitch(Names, Captions, QString::fromLatin1(c.typed), c.current, c.enter, c.backward);
        EXPECT_EQ(r.outcome, c.outcome) << c.title;
        EXPECT_EQ(r.index, c.index) << c.title;
        EXPECT_EQ(r.wrapped, c.wrapped) << c.title;
    }
}

TEST(FindSwitch, SearchesNamesWhenCaptionsAreMissing)
{
    // With no captions the names are searched, so morenews is found at 3 by its name, although its
    // caption reads differently.
    const FindResult r = findSwitch(Names, {}, QStringLiteral("morenews"), -1, true);
    EXPECT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.index, 3);
}

} // namespace
} // namespace veriz

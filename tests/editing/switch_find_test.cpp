#include "editing/switch_find.h"

#include <gtest/gtest.h>

namespace veriz {
namespace {

using Outcome = FindResult::Outcome;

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

struct Case {
    const char* title;
    const char* typed;
    int current;
    bool enter;
    Outcome outcome;
    int index;
};

TEST(FindSwitch, FollowsTheFindBoxRules)
{
    const Case cases[] = {
        {"empty text resets", "", 1, false, Outcome::Reset, -1},
        {"one character resets", "s", 1, true, Outcome::Reset, -1},
        {"spaces do not count", "  s  ", -1, true, Outcome::Reset, -1},
        {"first match from the top, without regard to case", "SIGNAL", -1, false, Outcome::Found, 1},
        {"leading and trailing spaces are trimmed", " Signal ", -1, false, Outcome::Found, 1},
        {"typing keeps a match that still fits", "signal", 2, false, Outcome::Kept, 2},
        {"Enter moves on", "SIGNAL", 1, true, Outcome::Found, 2},
        {"Enter at the last match wraps round", "SIGNAL", 4, true, Outcome::Found, 1},
        {"a match that no longer fits moves on from it", "signal2", 1, false, Outcome::Found, 4},
        {"moving on wraps round too", "mammoth", 3, false, Outcome::Found, 0},
        {"the box caption matches", "news items", -1, false, Outcome::Found, 3},
        {"nothing matches", "zzz", -1, true, Outcome::NotFound, -1},
        {"nothing matches with a previous match", "zzz", 2, false, Outcome::NotFound, -1},
        {"the only match found again after wrapping", "mammoth", 0, true, Outcome::Found, 0},
        {"a match beyond the table is no match", "SIGNAL", 9, false, Outcome::Found, 1},
    };
    for (const Case& c : cases) {
        const FindResult r = findSwitch(Names, Captions, QString::fromLatin1(c.typed), c.current, c.enter);
        EXPECT_EQ(r.outcome, c.outcome) << c.title;
        EXPECT_EQ(r.index, c.index) << c.title;
    }
}

TEST(FindSwitch, SearchesNamesWhenCaptionsAreMissing)
{
    const FindResult r = findSwitch(Names, {}, QStringLiteral("morenews"), -1, true);
    EXPECT_EQ(r.outcome, Outcome::Found);
    EXPECT_EQ(r.index, 3);
}

} // namespace
} // namespace veriz

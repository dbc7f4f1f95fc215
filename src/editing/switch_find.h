#pragma once

#include <QString>
#include <QStringList>

namespace veriz {

// The outcome of one key release in the find box of the switch pages.
struct FindResult {
    enum class Outcome {
        Reset, // fewer than two characters: no search, no match
        Kept, // still typing and the current match fits the text
        Found, // a new match at `index`
        NotFound, // nothing matches at all
    };
    Outcome outcome = Outcome::Reset;
    int index = -1; // the match for Kept and Found, otherwise -1
    bool wrapped = false; // Found only after going round past the end (or, backward, the start)
};

// Finds a switch whose name or box caption contains `typed` (trimmed of
// spaces) without regard to case. `names` and `captions` are in the order
// the search walks (the order of the pages); `current` is the previous match
// or -1. Typing keeps a match that still fits; Enter always moves on to the
// next match after `current` (with `backward` the one before it), wrapping
// round at the end and saying so.
FindResult findSwitch(const QStringList& names, const QStringList& captions, const QString& typed, int current,
    bool enter, bool backward = false);

} // namespace veriz

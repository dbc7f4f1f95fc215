/*
 * Finds the next switch whose name or caption contains the typed text. Matcher tests one position
 * and walks forwards or backwards from a start. findSwitch chooses the direction and the start
 * from the current match. When nothing lies beyond that match, it tries once more from the far
 * end.
 */
#include "switch_find.h"

#include "platform/spaces.h"

namespace veriz {

namespace {

struct Matcher {
    const QStringList& names;
    const QStringList& captions;
    const QString& text;

    bool operator()(qsizetype i) const
    {
        if (i < 0 || i >= names.size())
            return false;
        // `captions` may be shorter than `names`, and a position without a caption is matched by
        // its name alone.
        return names.at(i).contains(text, Qt::CaseInsensitive)
            || (i < captions.size() && captions.at(i).contains(text, Qt::CaseInsensitive));
    }

    int firstFrom(qsizetype start) const
    {
        for (qsizetype i = start; i < names.size(); ++i)
            if ((*this)(i))
                return static_cast<int>(i);
        return -1;
    }

    int lastBefore(qsizetype end) const
    {
        for (qsizetype i = end - 1; i >= 0; --i)
            if ((*this)(i))
                return static_cast<int>(i);
        return -1;
    }
};

} // namespace

FindResult findSwitch(
    const QStringList& names, const QStringList& captions, const QString& typed, int current, bool enter, bool backward)
{
    using Outcome = FindResult::Outcome;
    const QString text = trimmedSpaces(typed);
    if (text.size() < 2)
        return {Outcome::Reset, -1};

    const Matcher matches{names, captions, text};
    // While the user is still typing, a match that still fits stays put instead of jumping on.
    if (!enter && current >= 0 && matches(current))
        return {Outcome::Kept, current};

    int found = -1;
    bool wrapped = false;
    if (backward) {
        found = matches.lastBefore(current < 0 ? names.size() : current);
        if (found < 0 && current >= 0) {
            found = matches.lastBefore(names.size());
            wrapped = true;
        }
    } else {
        found = matches.firstFrom(current < 0 ? 0 : current + 1);
        if (found < 0 && current >= 0) {
            // The wrapped search starts from the very beginning. So when `current` is the only
            // match, it is found again with `wrapped` set.
            found = matches.firstFrom(0);
            wrapped = true;
        }
    }
    if (found < 0)
        return {Outcome::NotFound, -1};
    return {Outcome::Found, found, wrapped};
}

} // namespace veriz

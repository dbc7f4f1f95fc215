#pragma once

#include <QString>

namespace veriz {

class GrfListModel;

// The file name of a GRF list entry: its text before the first blank (the
// rest are the file's parameters).
QString grfFilePart(const QString& entry);

// The entry whose file name part (trimmed) is `name` exactly; -1 when none.
int findGrfEntry(const GrfListModel& list, const QString& name);

// What the GRF page's toolbar offers for a list of `count` entries with the
// entry `selected` chosen.
struct GrfControls {
    bool moveUp = false;
    bool moveDown = false;
    bool parameters = false;
    bool addFile = true; // always offered
    bool remove = false;
    bool noGrfWarning = false; // the list is empty
};
GrfControls grfControlsFor(int count, int selected);

// Moves the entry at `selected` one place up or down with its enabled mark;
// returns the index it then has.
int moveGrfUp(GrfListModel& list, int selected);
int moveGrfDown(GrfListModel& list, int selected);

// Sets an entry's text (file name and parameters) from what the user typed:
// upper-cased, as the list keeps its entries. An empty answer changes nothing.
void setGrfParameters(GrfListModel& list, int index, const QString& answer);

} // namespace veriz

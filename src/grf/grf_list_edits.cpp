/*
 * Small functions over the GRF list that the editor uses: splitting an entry's file name from its
 * parameters, finding an entry by name, deciding what the toolbar offers, and moving or rewriting
 * entries. The functions that move or rewrite entries check their index against the list's count
 * and leave the list untouched when it is out of range.
 */
#include "grf_list_edits.h"

#include "config/grf_list_model.h"

namespace veriz {

QString grfFilePart(const QString& entry)
{
    const qsizetype blank = entry.indexOf(u' ');
    return blank < 0 ? entry : entry.left(blank);
}

int findGrfEntry(const GrfListModel& list, const QString& name)
{
    for (int i = 0; i < list.count(); ++i)
        if (grfFilePart(list.entries()[static_cast<size_t>(i)].text).trimmed() == name)
            return i;
    return -1;
}

GrfControls grfControlsFor(int count, int selected)
{
    GrfControls c;
    if (count == 0) {
        c.noGrfWarning = true;
        return c;
    }
    c.parameters = true;
    c.remove = true;
    // With one entry neither move is offered; with three and entry 2 chosen, moveUp is true and
    // moveDown false; a selected of -1 turns both off.
    if (count >= 2) {
        c.moveUp = selected > 0;
        c.moveDown = selected >= 0 && selected != count - 1;
    }
    return c;
}

int moveGrfUp(GrfListModel& list, int selected)
{
    if (selected <= 0 || selected >= list.count())
        return selected;
    list.swap(selected - 1, selected);
    return selected - 1;
}

int moveGrfDown(GrfListModel& list, int selected)
{
    if (selected < 0 || selected >= list.count() - 1)
        return selected;
    list.swap(selected, selected + 1);
    return selected + 1;
}

void setGrfParameters(GrfListModel& list, int index, const QString& answer)
{
    if (answer.isEmpty() || index < 0 || index >= list.count())
        return;
    // e.g. "abc.grf 1 2" is stored as "ABC.GRF 1 2".
    list.setText(index, answer.toUpper());
}

} // namespace veriz

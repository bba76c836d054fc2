/*
 * Maps the groups and people of the shown list to pane rows through their stored display lines.
 * ForEachRosterRow walks the whole list, while the two lookup functions find a single row and
 * confirm it through the document. Nothing here assigns line numbers, so the numbering must be up
 * to date before a call.
 */
#include "view/RosterRows.h"

#include "model/CKXDoc.h"
#include "model/CPresentationSettings.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "view/RosterGeometry.h"

namespace korvex {

void ForEachRosterRow(const CKXDoc& document, const std::function<void(const RosterRow&)>& visit)
{
    const bool activeList = (document.GetViewFlags() & CKXDoc::kShowActive) != 0;
    const bool showGroupNames = GetPresentationSettings().showGroupNames != 0;
    const PtrArrayC<RstrGroupC>& groups = activeList ? document.GetGroups() : document.GetRetiredGroups();
    const std::int32_t filter = document.GetGroupFilter();
    for (std::int32_t g = 0; g < groups.GetCount(); ++g) {
        const RstrGroupC& group = *groups.GetAt(g);
        // The filter is a position among the active groups, with -1 for no filter; the retired
        // list ignores it.
        if (activeList && filter != -1 && filter != g)
            continue;
        if (!showGroupNames && group.GetPeople().IsEmpty())
            continue;
        // A group the numbering left out has no rows.
        if (group.GetDisplayLine() < 0)
            continue;
        visit({RosterGeometry::LineToRow(group.GetDisplayLine()), &group, nullptr});
        for (const RstrPersonC* person : group.GetPeople()) {
            if (person->GetDisplayLine() >= 0)
                visit({RosterGeometry::LineToRow(person->GetDisplayLine()), &group, person});
        }
    }
}

int ShownPersonRow(const CKXDoc& document, const RstrPersonC& person)
{
    const std::int32_t line = document.GetPersonLine(person);
    // A line number alone is not enough, since the shown list can have someone else on it; the
    // line must lead back to this very person.
    if (line < 0 || document.GetPersonAtLine(line) != &person)
        return -1;
    return RosterGeometry::LineToRow(line);
}

int ShownGroupRow(const CKXDoc& document, const RstrGroupC& group)
{
    const std::int32_t line = group.GetDisplayLine();
    if (line < 0 || document.GetGroupAtLine(line) != &group)
        return -1;
    return RosterGeometry::LineToRow(line);
}

}  // namespace korvex

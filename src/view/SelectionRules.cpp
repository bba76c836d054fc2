/*
 * Answers questions about a selection from the document passed in, keeping no state between calls.
 * Dates are turned into offsets from the roster's start and checked against day counts. People are
 * found by position: in their group's member list when an extension is counted, and by walking
 * display lines when a key moves, because a line may hold nobody.
 */
#include "view/SelectionRules.h"

#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"

#include <algorithm>

namespace korvex {

namespace {

// The index of the group in the list; -1 when it is not there.
std::int32_t GroupIndex(const PtrArrayC<RstrGroupC>& list, const RstrGroupC* group)
{
    return group == nullptr ? -1 : list.IndexOf(group);
}

// The lines to search: the longer of the two lists (a line beyond the shown
// list holds nobody).
std::int32_t LineBound(const CKXDoc& doc)
{
    return std::max(doc.GetLineCount(), doc.GetRetiredLineCount());
}

}  // namespace

DaySpan ClampSelection(const CKXDoc& doc, const DateC& date, std::int32_t days)
{
    const DateC first = doc.GetStartDate();
    const DateC end = first.AddDays(doc.GetDayCount());
    DaySpan span;
    // The upper limit is the day after the last day, so a date past the roster lands there and
    // leaves room for 0 days. In a 28-day roster, day index 25 with a count of 5 leaves 28 - 25 =
    // 3 days.
    span.date = std::clamp(date, first, end);
    span.days = std::clamp(days, 0, end.DaysSince(span.date));
    return span;
}

std::int32_t ExtendedPeopleCount(const CKXDoc& doc, const RstrPersonC& selected,
                                 const RstrPersonC& target)
{
    const RstrGroupC* group = selected.GetGroup();
    if (group == nullptr)
        return 1;
    const PtrArrayC<RstrPersonC>& members = group->GetPeople();
    const std::int32_t from = members.IndexOf(&selected);
    if (from < 0)
        return 1;
    if (target.GetGroup() == group) {
        const std::int32_t to = members.IndexOf(&target);
        // Both ends count: from index 2 to index 5 is 4 people. A target missing from the members
        // has a negative index and also gives 1.
        return to < from ? 1 : to - from + 1;
    }
    for (const PtrArrayC<RstrGroupC>* list : {&doc.GetGroups(), &doc.GetRetiredGroups()}) {
        // Positions can be compared just within one list, so both groups must be found in the same
        // one before the order means anything.
        const std::int32_t own = GroupIndex(*list, group);
        const std::int32_t other = GroupIndex(*list, target.GetGroup());
        if (own >= 0 && other >= 0)
            return other > own ? members.GetCount() - from : 1;
    }
    return 1;
}

bool IsCountedDay(const CKXDoc& doc, const RstrPersonC& person, const DateC& date)
{
    const std::int32_t day = date.DaysSince(doc.GetStartDate());
    // The range is tested first, so GetDayCode is not asked for a day outside the person's line.
    return day >= 0 && day < person.GetDayCount() && !person.GetDayCode(day).IsNotCounted();
}

RstrPersonC* NeighbourPerson(const CKXDoc& doc, const RstrPersonC& person, int step)
{
    const std::int32_t bound = LineBound(doc);
    // The step may go either way, so both ends are tested. It must not be 0, or the walk would
    // stay on one line.
    for (std::int32_t line = doc.GetPersonLine(person) + step; line >= 0 && line < bound; line += step) {
        if (RstrPersonC* found = doc.GetPersonAtLine(line))
            return found;
    }
    return nullptr;
}

RstrPersonC* FirstShownPerson(const CKXDoc& doc)
{
    const std::int32_t bound = LineBound(doc);
    for (std::int32_t line = 0; line < bound; ++line) {
        if (RstrPersonC* found = doc.GetPersonAtLine(line))
            return found;
    }
    return nullptr;
}

RstrPersonC* LastShownPerson(const CKXDoc& doc)
{
    // With no shown lines the walk starts at -1, does not run and gives null.
    for (std::int32_t line = doc.GetShownLineCount() - 1; line >= 0; --line) {
        if (RstrPersonC* found = doc.GetPersonAtLine(line))
            return found;
    }
    return nullptr;
}

DateC LastRosterDay(const CKXDoc& doc)
{
    // Without the lower limit of 0 an empty roster would give the day before its start.
    return doc.GetStartDate().AddDays(std::max<std::int32_t>(doc.GetDayCount() - 1, 0));
}

}  // namespace korvex

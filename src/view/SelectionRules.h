#pragma once

#include "model/DateC.h"

#include <cstdint>

namespace korvex {

class CKXDoc;
class RstrPersonC;

// The arithmetic of the grid's selection over the document, apart from any
// window: what a selection becomes once it is kept within the roster, how
// many people an extended selection covers and which person a key moves to.

// A first date and day count of selected days.
struct DaySpan {
    DateC date;
    std::int32_t days = 0;

    friend bool operator==(const DaySpan&, const DaySpan&) = default;
};

// The span kept within the roster: the date between the roster's first day
// and the day after its last, a negative count made 0 and the count cut so
// that the range ends at the roster's end.
DaySpan ClampSelection(const CKXDoc& doc, const DateC& date, std::int32_t days);

// The people an extension from the selected person to `target` covers:
// within the selected person's group the members from the selected person
// to the target inclusive (1 when the target comes earlier); for a target in
// a later group of the list the rest of the selected person's group; in an
// earlier group (or in no group of the same list) 1.
std::int32_t ExtendedPeopleCount(const CKXDoc& doc, const RstrPersonC& selected,
                                 const RstrPersonC& target);

// Whether the person's day at the date is counted (code bit 7 clear); false
// outside the person's day line.
bool IsCountedDay(const CKXDoc& doc, const RstrPersonC& person, const DateC& date);

// The person on the nearest display line above (step -1) or below (step +1)
// the person's line that holds a person; null when none.
RstrPersonC* NeighbourPerson(const CKXDoc& doc, const RstrPersonC& person, int step);

// The first person of the shown list, in line order; null when it has none.
RstrPersonC* FirstShownPerson(const CKXDoc& doc);
// The last person of the shown list, in line order; null when it has none.
RstrPersonC* LastShownPerson(const CKXDoc& doc);

// The roster's last day (the start date for an empty roster).
DateC LastRosterDay(const CKXDoc& doc);

}  // namespace korvex

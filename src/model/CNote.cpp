/*
 * Supplies the default of covering no date, and answers Covers through the virtual
 * GetCoveredDates.
 */
#include "model/CNote.h"

namespace korvex {

bool CNote::GetCoveredDates(DateC& /*first*/, DateC& /*last*/) const
{
    return false;
}

bool CNote::Covers(const DateC& date) const
{
    DateC first;
    DateC last;
    return GetCoveredDates(first, last) && first <= date && date <= last;
}

}  // namespace korvex

/*
 * Files a leave note's two dates and text, and reports those dates unchecked as its covered range.
 */
#include "model/CLeaveNote.h"

namespace korvex {

void CLeaveNote::Serialize(Archive& archive, std::uint16_t /*version*/)
{
    SerializeDatedText(archive, start_, end_, text_);
}

bool CLeaveNote::GetCoveredDates(DateC& first, DateC& last) const
{
    first = start_;
    last = end_;
    return true;
}

}  // namespace korvex

/*
 * Files a note's date range and text, with the same field order in both directions, and reports
 * the two stored dates as they stand.
 */
#include "model/CDateRangeNote.h"

#include "platform/Archive.h"

namespace korvex {

void CDateRangeNote::Serialize(Archive& archive, std::uint16_t /*version*/)
{
    start_.Serialize(archive);
    end_.Serialize(archive);
    if (archive.IsStoring())
        archive.WriteString(text_);
    else
        text_ = archive.ReadString();
}

bool CDateRangeNote::GetCoveredDates(DateC& first, DateC& last) const
{
    first = start_;
    last = end_;
    return true;
}

}  // namespace korvex

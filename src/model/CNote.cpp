#include "model/CNote.h"

#include "platform/Archive.h"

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

void CNote::SerializeDatedText(Archive& archive, DateC& start, DateC& end, std::string& text)
{
    start.Serialize(archive);
    end.Serialize(archive);
    if (archive.IsStoring())
        archive.WriteString(text);
    else
        text = archive.ReadString();
}

}  // namespace korvex

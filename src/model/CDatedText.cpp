/*
 * Hands the date range and text to one shared filing routine and reports the range as covered.
 */
#include "model/CDatedText.h"

namespace korvex {

void CDatedText::Serialize(Archive& archive, std::uint16_t /*version*/)
{
    SerializeDatedText(archive, start_, end_, text_);
}

bool CDatedText::GetCoveredDates(DateC& first, DateC& last) const
{
    first = start_;
    last = end_;
    return true;
}

}  // namespace korvex

/*
 * Files one day's change of hours and activities and words it for display; loading must follow the
 * field order of storing, since no field is labelled.
 */
#include "model/CTrackedChangeNote.h"

#include "platform/Archive.h"

#include <fmt/printf.h>

namespace korvex {

void CTrackedChangeNote::Serialize(Archive& archive, std::uint16_t version)
{
    if (archive.IsStoring()) {
        date_.Serialize(archive);
        archive.WriteInt32(hoursChange_);
        archive.WriteString(comment_);
        archive.WriteString(oldActivities_);
        archive.WriteString(newActivities_);
        archive.WriteInt32(filedValue_);
        return;
    }
    date_.Serialize(archive);
    hoursChange_ = archive.ReadInt32();
    comment_ = archive.ReadString();
    oldActivities_.clear();
    // An older file goes straight from the comment to the new activities, so reading here would
    // take the wrong string.
    if (version >= kOldActivitiesVersion)
        oldActivities_ = archive.ReadString();
    newActivities_ = archive.ReadString();
    filedValue_ = archive.ReadInt32();
}

std::string CTrackedChangeNote::GetDescription() const
{
    // A change of 75000 prints as 7.50, padded to seven characters.
    return fmt::sprintf("%s-%s (%7.2f) : %s", oldActivities_, newActivities_,
                        hoursChange_ / 10000.0, comment_);
}

bool CTrackedChangeNote::GetCoveredDates(DateC& first, DateC& last) const
{
    first = date_;
    last = date_;
    return true;
}

}  // namespace korvex

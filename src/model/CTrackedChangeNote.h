#pragma once

#include "model/CNote.h"

#include <cstdint>
#include <string>
#include <utility>

namespace korvex {

// A formal change of one day's hours: the day, the change in hours (in
// ten-thousandths of an hour), a comment, and the codes of the day's
// activities before and after the change, each joined by ",". Covers its date.
class CTrackedChangeNote : public CNote {
public:
    // The first file version that stores the old activities.
    static constexpr std::uint16_t kOldActivitiesVersion = 0x303;

    // No date, hours 0, empty texts, filed value 0.
    CTrackedChangeNote() : CNote(NoteKind::TrackedChange) {}

    DateC GetDate() const { return date_; }
    void SetDate(DateC date) { date_ = date; }
    std::int32_t GetHoursChange() const { return hoursChange_; }
    void SetHoursChange(std::int32_t tenThousandths) { hoursChange_ = tenThousandths; }
    const std::string& GetComment() const { return comment_; }
    void SetComment(std::string comment) { comment_ = std::move(comment); }
    const std::string& GetOldActivities() const { return oldActivities_; }
    void SetOldActivities(std::string codes) { oldActivities_ = std::move(codes); }
    const std::string& GetNewActivities() const { return newActivities_; }
    void SetNewActivities(std::string codes) { newActivities_ = std::move(codes); }
    // A 32-bit value kept with the note; it starts at 0 and is filed.
    std::int32_t GetFiledValue() const { return filedValue_; }
    void SetFiledValue(std::int32_t value) { filedValue_ = value; }

    // Date, hours, comment, old activities (read only from version 0x303 on,
    // always written), new activities, the filed value.
    void Serialize(Archive& archive, std::uint16_t version) override;
    // "%s-%s (%7.2f) : %s": old activities, new activities, hours, comment.
    std::string GetDescription() const override;
    bool GetCoveredDates(DateC& first, DateC& last) const override;

private:
    DateC date_;
    std::int32_t hoursChange_ = 0;
    std::string comment_;
    std::string oldActivities_;
    std::string newActivities_;
    std::int32_t filedValue_ = 0;
};

}  // namespace korvex

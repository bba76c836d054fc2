#pragma once

#include "model/ActivityType.h"
#include "model/DateC.h"
#include "model/DayCodeC.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class Archive;

// A day line: one code byte per day, day index 0 being the roster's start
// date, plus the timed activities of the days that are split. Used for every
// person's days and for the cycle of a template pattern.
//
// Day indices outside 0..day count - 1 are tolerated, since a line may be
// shorter than the roster: reads answer the void code (no activities, not
// split) and writes are ignored.
class RstrDaysC {
public:
    // An empty, valid line.
    RstrDaysC() = default;
    // That many void days, valid.
    RstrDaysC(DateC start, std::int32_t dayCount);
    // One day per word of the text split at blanks and tabs. Every word
    // that is an activity-type code gives that type's id; from the first that
    // is not, the line is invalid and the remaining days stay void. A text
    // without words gives an empty, invalid line.
    explicit RstrDaysC(std::string_view codeText);

    // Copying takes the start date, the codes and the valid flag; the copy
    // has an open end date and no split-day activities. Moving takes everything.
    RstrDaysC(const RstrDaysC& other);
    RstrDaysC& operator=(const RstrDaysC& other);
    RstrDaysC(RstrDaysC&& other) noexcept = default;
    RstrDaysC& operator=(RstrDaysC&& other) noexcept = default;
    ~RstrDaysC() = default;

    // The first day the person works on the roster; it does not move indices.
    DateC GetStartDate() const { return start_; }
    void SetStartDate(DateC start) { start_ = start; }
    // The end of the person's working period; unset means open. Not filed.
    DateC GetEndDate() const { return end_; }
    void SetEndDate(DateC end) { end_ = end; }
    std::int32_t GetDayCount() const { return static_cast<std::int32_t>(codes_.size()); }
    // False when the line was built from a text holding an unknown code.
    bool IsValid() const { return valid_; }

    // The stored code; for a split day stored as 0, the id of its first activity
    // (the void code when its list is empty).
    DayCodeC GetCode(std::int32_t day) const;
    // Every day's stored byte (0 or an id naming no type on a split day).
    std::span<const std::uint8_t> GetStoredCodes() const { return codes_; }
    // Stores the code and drops the day's split-day activities, so they cannot
    // come back on a day that was overwritten.
    void SetCode(DayCodeC code, std::int32_t day);
    // Sets or clears bit 7 of the stored code only; a split day keeps its
    // activities, so it comes back whole when it is counted again. The void
    // code stays void.
    void SetCounted(std::int32_t day, bool counted);
    // True when bit 7 is clear and the id names no activity type.
    bool IsSplitDay(std::int32_t day) const;
    // A split day's activities (none when it has no list); for another counted
    // day a copy of its activity type; none for a not-counted day.
    std::vector<ActivityType> GetDayActivities(std::int32_t day) const;
    // Empties the day's list of timed activities; the stored code stays.
    void ClearDayActivities(std::int32_t day);
    // Appends a timed activity to the day's list and stores 0, making it a split day.
    void AddDayActivity(std::int32_t day, ActivityType activity);

    // The day count becomes n (a negative n counts as 0); added days are void.
    void SetLength(std::int32_t n);
    // Only lengthens: nothing happens when n is not above the day count.
    void Lengthen(std::int32_t n);

    // The codes of all days separated by one blank; a day whose code names
    // no activity type is written as "?".
    std::string ToString() const;

    // Writes the line or reads it back (file version `version`; files of
    // version 0x108 and lower have bit 7 of every day cleared). After each
    // split day come its activity count and activities. An activity whose id names no
    // activity type is reported ("Error loading activity on day ...") and
    // still added. Throws ArchiveError on a malformed record, leaving the
    // line as it was, and on writing more days than the file can count.
    void Serialize(Archive& archive, std::uint16_t version);

private:
    bool IsInRange(std::int32_t day) const { return day >= 0 && day < GetDayCount(); }
    void Write(Archive& archive) const;
    void Read(Archive& archive, std::uint16_t version);
    void ReadDayActivities(Archive& archive, std::int32_t day);

    DateC start_;
    DateC end_;
    std::vector<std::uint8_t> codes_;
    bool valid_ = true;
    std::map<std::int32_t, std::vector<ActivityType>> splitDays_;
};

}  // namespace korvex

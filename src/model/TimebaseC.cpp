#include "model/TimebaseC.h"

#include "platform/Archive.h"

#include <fmt/printf.h>

#include <algorithm>
#include <limits>

namespace korvex {

namespace {

// A day number in the 32-bit range of DateC, however large the count read
// from a file: far-off bounds stop at the first or last day there is rather
// than wrapping round to the other end.
std::int32_t ClampToInt32(std::int64_t value)
{
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

std::uint8_t FiledByte(std::uint32_t value)
{
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 0xFF));
}

}  // namespace

std::string TimebaseUnitName(std::uint32_t unit)
{
    if (unit == TimebaseC::kWeeks) {
        return "week(s)";
    }
    if (unit == TimebaseC::kDays) {
        return "day(s)";
    }
    return {};
}

DateC TimebaseC::Resolve(const DateC& rosterStart, std::int32_t dayCount) const
{
    switch (kind) {
    case kStartOfRoster:
        return rosterStart;
    case kEndOfRoster:
        return rosterStart.IsSet() ? rosterStart.AddDays(dayCount) : DateC();
    case kToday: {
        DateC today;
        if (!today.SetToday()) {
            return DateC();
        }
        const std::int64_t days = unit == kWeeks ? std::int64_t {count} * 7 : count;
        return DateC(ClampToInt32(today.GetDayNumber() + days));
    }
    case kFixedDate:
        return date;
    default:
        return DateC();
    }
}

std::string TimebaseC::Describe() const
{
    switch (kind) {
    case kStartOfRoster:
        return "start of roster";
    case kEndOfRoster:
        return "end of roster";
    case kToday:
        if (count == 0) {
            return "today";
        }
        if (count > 0) {
            return fmt::sprintf("%d %s from today", count, TimebaseUnitName(unit));
        }
        // -count in 64 bits: the most negative count has no 32-bit opposite.
        return fmt::sprintf("%d %s ago from today", -std::int64_t {count},
                            TimebaseUnitName(unit));
    case kFixedDate:
        return date.GetText();
    default:
        return "Unrecognised timebase";
    }
}

void TimebaseC::Serialize(Archive& archive, std::uint16_t fileVersion)
{
    if (archive.IsStoring()) {
        archive.WriteByte(FiledByte(kind));
        archive.WriteInt32(count);
        archive.WriteByte(FiledByte(unit));
        date.Serialize(archive);
        return;
    }
    kind = archive.ReadByte();
    count = archive.ReadInt32();
    unit = archive.ReadByte();
    if (fileVersion >= kDateFiledFromVersion) {
        date.Serialize(archive);
    } else {
        date.SetToday();
    }
}

}  // namespace korvex

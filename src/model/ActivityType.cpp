#include "model/ActivityType.h"

#include "model/ActivityTypeTable.h"
#include "platform/Archive.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace korvex {

namespace {

bool FitsInt16(std::int32_t value)
{
    return value >= std::numeric_limits<std::int16_t>::min()
        && value <= std::numeric_limits<std::int16_t>::max();
}

// The 16-bit form of a loading. Hundredths beyond 16 bits are written in
// whole percent when that reads back the same; anything else would be filed
// wrongly.
std::int16_t FiledLoading(const ActivityType& record)
{
    const std::optional<std::int32_t> filed = FiledFormOfLoading(record.loading);
    if (filed && FitsInt16(*filed))
        return static_cast<std::int16_t>(*filed);
    if (filed && record.loading % 100 == 0 && record.loading / 100 < kWholePercentLimit &&
        FitsInt16(record.loading / 100))
        return static_cast<std::int16_t>(record.loading / 100);
    throw ArchiveError(fmt::format("The loading {} of activity \"{}\" cannot be stored in a split day",
                                   FormatLoading(record.loading), record.name));
}

void WriteTime(Archive& archive, const TimeC& time)
{
    archive.WriteInt32(time.GetHour() * 100 + time.GetMinute());
}

// hour * 100 + minute, taken as it stands: a time outside a day (a
// duration may exceed 24 hours) is no damage. Hour and minute keep the low
// byte of their parts, as they always did in memory. Read times are not
// valid.
TimeC ReadTime(Archive& archive)
{
    const std::int32_t value = archive.ReadInt32();
    return TimeC(static_cast<std::uint8_t>(value / 100), static_cast<std::uint8_t>(value % 100),
                 false);
}

void Write(Archive& archive, const ActivityType& record)
{
    archive.WriteString(record.name);
    archive.WriteString(record.description);
    archive.WriteInt32(record.id);
    archive.WriteInt16(FiledLoading(record));
    archive.WriteByte(record.leave ? 1 : 0);
    archive.WriteByte(record.paid ? 1 : 0);
    WriteTime(archive, record.startTime);
    WriteTime(archive, record.endTime);
    WriteTime(archive, record.duration);
    WriteTime(archive, record.breakTime);
}

ActivityType Read(Archive& archive, std::string& error)
{
    ActivityType record;
    record.name = archive.ReadString();
    record.description = archive.ReadString();
    record.id = archive.ReadInt32();
    record.loading = LoadingFromFiled(archive.ReadInt16());
    record.leave = archive.ReadByte() != 0;
    record.paid = archive.ReadByte() != 0;
    record.startTime = ReadTime(archive);
    record.endTime = ReadTime(archive);
    record.duration = ReadTime(archive);
    record.breakTime = ReadTime(archive);

    error.clear();
    if (const ActivityType* type = GetActivityType(record.id))
        record.code = type->code;
    else
        error = fmt::sprintf("No Activity for \"%s\" (id) %d", record.name, record.id);
    return record;
}

}  // namespace

ActivityType::ActivityType(std::string name_, std::string description_)
    : name(std::move(name_)), description(std::move(description_))
{
}

void ActivityType::Serialize(Archive& archive, std::string& error)
{
    if (archive.IsStoring()) {
        error.clear();
        Write(archive, *this);
        return;
    }
    *this = Read(archive, error);
}

std::int32_t LoadingFromFiled(std::int32_t filed)
{
    if (filed >= kWholePercentLimit)
        return filed;
    // Whole percent as far as their hundredths fit in 32 bits, so that the
    // loading is a whole percent again when it is filed.
    constexpr std::int32_t kLowestPercent = std::numeric_limits<std::int32_t>::min() / 100;
    return std::max(filed, kLowestPercent) * 100;
}

std::optional<std::int32_t> FiledFormOfLoading(std::int32_t loading)
{
    if (loading >= kWholePercentLimit)
        return loading;
    if (loading % 100 != 0)
        return std::nullopt;
    return loading / 100;
}

std::string FormatLoading(std::int32_t loading)
{
    return fmt::sprintf("%5.2f", loading / 100.0);
}

}  // namespace korvex

#include "model/ActivityType.h"

#include "model/ActivityTypeTable.h"
#include "platform/Archive.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <limits>
#include <utility>

namespace korvex {

namespace {

// Largest loading in whole percent; larger values are hundredths.
constexpr std::int32_t kWholePercentLimit = 1000;

// The 16-bit form of a loading. Values that do not fit are written in whole
// percent when that says the same; anything else would be filed wrongly.
std::int16_t FiledLoading(const ActivityType& record)
{
    const std::int32_t loading = record.loading;
    if (loading >= std::numeric_limits<std::int16_t>::min()
        && loading <= std::numeric_limits<std::int16_t>::max())
        return static_cast<std::int16_t>(loading);
    if (loading % 100 == 0 && loading / 100 <= kWholePercentLimit && loading > 0)
        return static_cast<std::int16_t>(loading / 100);
    throw ArchiveError(fmt::format(
        "The loading {} of activity \"{}\" cannot be stored in a split day", loading, record.name));
}

void WriteTime(Archive& archive, const TimeC& time)
{
    archive.WriteInt32(time.GetHour() * 100 + time.GetMinute());
}

// hour * 100 + minute; the hour must fit its byte. Read times are not valid.
TimeC ReadTime(Archive& archive)
{
    const std::size_t offset = archive.Position();
    const std::int32_t value = archive.ReadInt32();
    if (value < 0 || value / 100 > std::numeric_limits<std::uint8_t>::max())
        throw ArchiveError(fmt::format(
            "Malformed archive: the time {} at byte offset {} is out of range", value, offset));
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
    record.loading = archive.ReadInt16();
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

std::string FormatLoading(std::int32_t loading)
{
    const double shown = loading > kWholePercentLimit ? loading / 100.0 : loading;
    return fmt::sprintf("%5.2f", shown);
}

}  // namespace korvex

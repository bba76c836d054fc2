/*
 * Turns one day of a logged change into display text and moves it to or from an archive, with one
 * Serialize serving both directions.
 */
#include "model/relLogEntC.h"

#include "model/ActivityTypeTable.h"
#include "platform/Archive.h"

#include <fmt/printf.h>

namespace korvex {

namespace {

// The name of the type the code's id names; "null" when no type has it.
std::string TypeName(DayCodeC code)
{
    const ActivityType* type = GetActivityType(code.GetId());
    return type == nullptr ? std::string("null") : type->name;
}

}  // namespace

std::string relLogEntC::Describe() const
{
    // Tested first, so an entry whose absent code has id 0 reads "Skipped" even when a reliever is
    // filed in it.
    if (IsSkipped())
        return "Skipped";
    if (HasReliever())
        return fmt::sprintf("%s relieved by %s (group %s, activity %s)", TypeName(absentCode_),
                            relieverName_, relieverGroup_, TypeName(relieverCode_));
    return fmt::sprintf("Taken off %s", TypeName(absentCode_));
}

void relLogEntC::Serialize(Archive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteByte(absentCode_.GetByte());
        archive.WriteString(relieverGroup_);
        archive.WriteString(relieverName_);
        archive.WriteByte(relieverCode_.GetByte());
        return;
    }
    // The reads follow the order of the writes and go into locals; the entry is replaced only
    // after the last one, so a throw midway cannot leave it half read.
    const DayCodeC absentCode(archive.ReadByte());
    std::string relieverGroup = archive.ReadString();
    std::string relieverName = archive.ReadString();
    const DayCodeC relieverCode(archive.ReadByte());
    *this = relLogEntC(absentCode, std::move(relieverGroup), std::move(relieverName), relieverCode);
}

}  // namespace korvex

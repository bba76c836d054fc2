#include "model/ActivityTypeTable.h"

#include "base/ErrorLog.h"
#include "model/CIniFile.h"
#include "platform/ProfileText.h"
#include "platform/TextUtil.h"

#include <fmt/printf.h>

#include <algorithm>
#include <limits>
#include <set>

namespace korvex {

namespace {

// The role names, indexed by ActivityRole; Blank has none.
constexpr std::array<std::string_view, kActivityRoleCount> kRoleNames = {
    "", "Off", "Unavailable", "Standby", "Day", "Night", "Rday", "Rnight", "Overtime",
};

// Starts at 1 because the empty name of slot 0 would match a type without a name and make it fill
// the Blank role.
std::optional<std::size_t> RoleSlotOfName(std::string_view name)
{
    for (std::size_t slot = 1; slot < kRoleNames.size(); ++slot) {
        if (kRoleNames[slot] == name)
            return slot;
    }
    return std::nullopt;
}

constexpr std::string_view kSection = "ActivityTypes";
// Must agree with the cases of ApplyField and the fields of FormatRecord; fields from this
// position on are not read.
constexpr std::size_t kRecordFieldCount = 18;

std::string RecordKey(std::int32_t index)
{
    return fmt::sprintf("ActType%d", index);
}

// hour * 100 + minute; not valid, as every time read from a file. A value
// that no time can hold (negative, or above 255 hours) reads as 0:00.
TimeC TimeOfNumber(std::int32_t value)
{
    if (value < 0 || value / 100 > std::numeric_limits<std::uint8_t>::max())
        return TimeC();
    // 830 becomes hour 8, minute 30. An hour above 23 is kept, since a duration may be longer than
    // a day.
    return TimeC(static_cast<std::uint8_t>(value / 100), static_cast<std::uint8_t>(value % 100),
                 false);
}

// The reverse of TimeOfNumber: 8:30 gives 830.
std::int32_t NumberOfTime(const TimeC& time)
{
    return time.GetHour() * 100 + time.GetMinute();
}

// The index is the field's position in the filed record. FormatRecord writes the same order, so
// the two must change together, and a new field belongs at the end, where older records simply
// lack it.
void ApplyField(ActivityType& type, std::size_t index, std::string_view text)
{
    switch (index) {
    case 0: type.id = ParseLeadingInt(text); break;
    case 1: type.name = text; break;
    case 2: type.startTime = TimeOfNumber(ParseLeadingInt(text)); break;
    case 3: type.endTime = TimeOfNumber(ParseLeadingInt(text)); break;
    case 4: type.duration = TimeOfNumber(ParseLeadingInt(text)); break;
    case 5: type.breakTime = TimeOfNumber(ParseLeadingInt(text)); break;
    // A filed 50 is 50 % and becomes 5000 hundredths; a filed 1500 is already hundredths and stays
    // 1500, which is 15 %.
    case 6: type.loading = LoadingFromFiled(ParseLeadingInt(text)); break;
    case 7: type.leave = ParseLeadingInt(text) != 0; break;
    case 8: type.paid = ParseLeadingInt(text) != 0; break;
    case 9:
        type.code = text;
        type.displayCode = text;  // until the display code's own field is read
        break;
    case 10: type.description = text; break;
    case 11: type.needLeaveNote = ParseLeadingInt(text) != 0; break;
    case 12: type.reliefSelector = text; break;
    // Replaces the copy of the code made by field 9, even when this field is empty. Only a record
    // that ends before this field keeps its code as display code.
    case 13: type.displayCode = text; break;
    case 14: type.formalChangeTracked = ParseLeadingInt(text) != 0; break;
    case 15: type.reliefActivityCode = text; break;
    case 16: type.aggregateCode = text; break;
    case 17: type.payCode = text; break;
    default: break;  // fields beyond the last are ignored
    }
}

// The record's fields split at every ":", empty fields kept; fields missing
// at the end keep the defaults of a new record.
ActivityType ParseRecord(std::string_view record)
{
    ActivityType type;
    const std::vector<std::string_view> fields = SplitAt(record, ':');
    for (std::size_t index = 0; index < fields.size() && index < kRecordFieldCount; ++index)
        ApplyField(type, index, fields[index]);
    return type;
}

// The loading as filed. The reader takes a value below 1000 for whole
// percent, so a loading below 10 % (1000 hundredths) is filed in whole
// percent; one that is not a whole percent cannot be filed.
std::int32_t FiledLoading(const ActivityType& type)
{
    // 500 hundredths (5 %) is filed as 5 and 1050 as 1050, but 550 (5.5 %) has no filed form and
    // throws.
    const std::optional<std::int32_t> filed = FiledFormOfLoading(type.loading);
    if (!filed)
        throw ProfileError(fmt::sprintf(
            "The loading %.2f %% of activity type \"%s\" cannot be saved: a loading below 10 %% "
            "must be a whole percent.",
            type.loading / 100.0, type.name));
    return *filed;
}

// Forms one record in the field order that ApplyField reads. It can throw through FiledLoading, so
// Write calls it before touching the file.
std::string FormatRecord(const ActivityType& type)
{
    return fmt::sprintf("%d:%s:%d:%d:%d:%d:%d:%d:%d:%s:%s:%d:%s:%s:%d:%s:%s:%s", type.id, type.name,
                        NumberOfTime(type.startTime), NumberOfTime(type.endTime),
                        NumberOfTime(type.duration), NumberOfTime(type.breakTime), FiledLoading(type),
                        type.leave ? 1 : 0, type.paid ? 1 : 0, type.code, type.description,
                        type.needLeaveNote ? 1 : 0, type.reliefSelector, type.displayCode,
                        type.formalChangeTracked ? 1 : 0, type.reliefActivityCode,
                        type.aggregateCode, type.payCode);
}

}  // namespace

ActivityTypeTable::ActivityTypeTable() = default;

// The pointer leads to the table's own record, so a change through it changes the table. Role
// slots hold copies and do not follow such a change; SetSpecial or Add brings them up to date.
ActivityType* ActivityTypeTable::Get(std::int32_t id)
{
    const auto found = types_.find(id);
    return found == types_.end() ? nullptr : &found->second;
}

const ActivityType* ActivityTypeTable::Get(std::int32_t id) const
{
    const auto found = types_.find(id);
    return found == types_.end() ? nullptr : &found->second;
}

ActivityType* ActivityTypeTable::FindByName(std::string_view name)
{
    for (auto& [id, type] : types_) {
        if (type.name == name)
            return &type;
    }
    return nullptr;
}

// Nothing keeps codes unique, so when several types share a code the first one met in the table's
// order is returned. The comparison is exact, with case.
ActivityType* ActivityTypeTable::FindByCode(std::string_view code)
{
    for (auto& [id, type] : types_) {
        if (type.code == code)
            return &type;
    }
    return nullptr;
}

int ActivityTypeTable::GetCodesWithPrefix(std::string_view prefix,
                                          std::vector<std::string>& codes) const
{
    // The set also drops duplicates, so a code shared by two types is listed and counted once. An
    // empty prefix matches every type.
    std::set<std::string> matching;  // std::string orders by unsigned byte value
    for (const auto& [id, type] : types_) {
        if (type.code.starts_with(prefix))
            matching.insert(type.code);
    }
    // Replaces whatever the caller's list held, also when nothing matches.
    codes.assign(matching.begin(), matching.end());
    return static_cast<int>(codes.size());
}

std::optional<std::int32_t> ActivityTypeTable::NextFreeId()
{
    for (std::int32_t id = ActivityType::kMinId; id <= ActivityType::kMaxId; ++id) {
        // Both tests are needed: an id may be in the table without having been handed out, or
        // handed out for a record not yet added. With 1 and 2 in the table and 3 handed out, the
        // result is 4.
        if (!types_.contains(id) && !handedOut_.contains(id)) {
            handedOut_.insert(id);
            return id;
        }
    }
    return std::nullopt;
}

// The record has its id reserved but is not in the table until the caller passes it to Add.
// Nothing is returned once no id from 1 to 127 is free.
std::optional<ActivityType> ActivityTypeTable::NewActivityType()
{
    const std::optional<std::int32_t> id = NextFreeId();
    if (!id)
        return std::nullopt;
    ActivityType record;
    record.id = *id;
    return record;
}

bool ActivityTypeTable::Add(const ActivityType& record)
{
    // Refused before anything changes. Keeping id 0 out also matters because 0 marks a blank role
    // slot.
    if (record.id < ActivityType::kMinId || record.id > ActivityType::kMaxId)
        return false;
    if (types_.contains(record.id)) {
        // A role slot that held the replaced record would name a type the
        // table no longer has; it is blank unless the new record takes it.
        for (ActivityType& slot : special_) {
            // If id 5 was "Off" and its new record is named "Day", the Off slot becomes blank here
            // and SetSpecial below fills the Day slot.
            if (slot.id == record.id)
                slot = ActivityType {};
        }
    }
    types_.insert_or_assign(record.id, record);
    // Must follow the blanking above, which would otherwise wipe the slot just filled. A name that
    // is no role changes nothing.
    SetSpecial(record.name, record);
    return true;
}

// Stores a copy in the slot only; the record is not added to the table, and its id is not checked.
void ActivityTypeTable::SetSpecial(std::string_view name, const ActivityType& record)
{
    if (const std::optional<std::size_t> slot = RoleSlotOfName(name))
        special_[*slot] = record;
}

// Empties the types and the role slots but keeps the handed-out ids and the break setting, so
// NextFreeId does not give out an earlier id again.
void ActivityTypeTable::Clear()
{
    types_.clear();
    special_.fill(ActivityType {});
}

bool ActivityTypeTable::IsUsedAsReliefCode(const ActivityType& record, std::string& message) const
{
    for (const auto& [id, type] : types_) {
        // Without the test for empty, a record with an empty code would count as used by every
        // type that names no relief code. A type that names its own code counts as well. The
        // message is set only when the result is true.
        if (!type.reliefActivityCode.empty() && type.reliefActivityCode == record.code) {
            message = "Used as relief code";
            return true;
        }
    }
    return false;
}

const ActivityType& ActivityTypeTable::GetSpecial(ActivityRole role) const
{
    // The role serves directly as the index, in the order of kRoleNames. A role that no type fills
    // gives a blank record with id 0, not a null.
    return special_[static_cast<std::size_t>(role)];
}

DayCodeC ActivityTypeTable::GetOffCode() const
{
    const ActivityType& off = GetSpecial(ActivityRole::Off);
    // Id 0 means that no type fills the Off role, so there is no activity to make a day code from.
    if (off.id == 0)
        return DayCodeC::Void();
    return DayCodeC::FromActivity(&off);
}

TimeC ActivityTypeTable::GetWorkedTime(const ActivityType& type) const
{
    // The break is taken off only when the setting is off; a file without the setting counts the
    // whole duration.
    if (includeBreakInTotals_)
        return type.duration;
    return type.duration.Difference(type.breakTime);
}

void ActivityTypeTable::Read(const CIniFile& file)
{
    // Read into a fresh table, so that a file error leaves this one as it was.
    ActivityTypeTable loaded;
    loaded.handedOut_ = handedOut_;
    loaded.includeBreakInTotals_ = file.GetInt(kSection, "IncludeBreakInTotals", 1) != 0;
    const std::int32_t count = file.GetInt(kSection, "NumTypes", 0);
    // No value holds a line end, so this default marks a missing key.
    constexpr std::string_view kMissing = "\n";
    std::set<std::int32_t> reportedDuplicates;
    for (std::int32_t index = 0; index < count; ++index) {
        const std::string key = RecordKey(index);
        const std::string record = file.GetString(kSection, key, kMissing);
        if (record == kMissing) {
            ShowMessageF("The environment file lists %d activity types but has no %s; "
                         "the activity types from there on were not read.",
                         count, key);
            break;
        }
        const ActivityType type = ParseRecord(record);
        if (const ActivityType* earlier = loaded.Get(type.id);
            earlier != nullptr && reportedDuplicates.insert(type.id).second)
            ShowMessageF("Activity type %s (\"%s\") has the id %d of the earlier activity type "
                         "\"%s\" and replaces it.",
                         key, type.name, type.id, earlier->name);
        if (!loaded.Add(type))
            ShowMessageF("Activity type %s (\"%s\") has the id %d, outside 1 to 127, "
                         "and was not read.",
                         key, type.name, type.id);
    }
    loaded.BindRepeatedRolesToHighestId();
    *this = std::move(loaded);
}

void ActivityTypeTable::BindRepeatedRolesToHighestId()
{
    // Saving writes the records in id order, so the record that reading in
    // file order binds last is the one of the highest id; binding that one
    // whatever the order in the file keeps the role on the same record
    // through every save and load.
    for (std::size_t slot = 1; slot < kRoleNames.size(); ++slot) {
        const ActivityType* bound = nullptr;
        std::int32_t holders = 0;
        for (const auto& [id, type] : types_) {
            if (type.name == kRoleNames[slot]) {
                bound = &type;
                ++holders;
            }
        }
        if (holders < 2)
            continue;
        ShowMessageF("%d activity types are named \"%s\"; the role goes to the one of id %d "
                     "(code %s).",
                     holders, std::string(kRoleNames[slot]), bound->id, bound->code);
        special_[slot] = *bound;
    }
}

void ActivityTypeTable::Write(CIniFile& file) const
{
    // Every record is formed first, so one that cannot be filed leaves the
    // section as it was.
    std::vector<std::string> records;
    records.reserve(types_.size());
    for (const auto& [id, type] : types_)
        records.push_back(FormatRecord(type));
    file.WriteInt(kSection, "IncludeBreakInTotals", includeBreakInTotals_ ? 1 : 0);
    // Records are numbered from 0 without gaps, whatever their ids, because Read stops at the
    // first missing key. Three types give ActType0 to ActType2 and NumTypes 3.
    std::int32_t index = 0;
    for (const std::string& record : records)
        file.WriteString(kSection, RecordKey(index++), record);
    file.WriteInt(kSection, "NumTypes", index);
}

// Made on the first call and kept for the rest of the run, so a reference to the table itself
// stays good even after a reset.
ActivityTypeTable& ActivityTypes()
{
    static ActivityTypeTable table;
    return table;
}

// Goes further than ClearActivityTypes: the handed-out ids and the break setting return to their
// initial state too. Pointers to records obtained earlier must not be used afterwards.
void ResetActivityTypes()
{
    ActivityTypes() = ActivityTypeTable {};
}

ActivityType* GetActivityType(std::int32_t id)
{
    return ActivityTypes().Get(id);
}

ActivityType* FindActivityTypeByName(std::string_view name)
{
    return ActivityTypes().FindByName(name);
}

ActivityType* FindActivityTypeByCode(std::string_view code)
{
    return ActivityTypes().FindByCode(code);
}

int GetActivityCodesWithPrefix(std::string_view prefix, std::vector<std::string>& codes)
{
    return ActivityTypes().GetCodesWithPrefix(prefix, codes);
}

std::optional<std::int32_t> NextFreeActivityTypeId()
{
    return ActivityTypes().NextFreeId();
}

std::optional<ActivityType> NewActivityType()
{
    return ActivityTypes().NewActivityType();
}

bool AddActivityType(const ActivityType& record)
{
    return ActivityTypes().Add(record);
}

void SetSpecialActivityType(std::string_view name, const ActivityType& record)
{
    ActivityTypes().SetSpecial(name, record);
}

void ClearActivityTypes()
{
    ActivityTypes().Clear();
}

bool IsUsedAsReliefCode(const ActivityType& record, std::string& message)
{
    return ActivityTypes().IsUsedAsReliefCode(record, message);
}

// The reference leads to the table's slot, so its contents change with a later Add, Clear or Read;
// copy the record to keep it.
const ActivityType& GetSpecialActivityType(ActivityRole role)
{
    return ActivityTypes().GetSpecial(role);
}

DayCodeC GetOffCode()
{
    return ActivityTypes().GetOffCode();
}

// Replaces all records, so pointers from the look-up functions have to be fetched again
// afterwards.
void ReadActivityTypes(const CIniFile& file)
{
    ActivityTypes().Read(file);
}

// A ProfileError from a loading that cannot be filed passes through to the caller.
void WriteActivityTypes(CIniFile& file)
{
    ActivityTypes().Write(file);
}

}  // namespace korvex

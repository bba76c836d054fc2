#pragma once

#include "model/ActivityType.h"
#include "model/DayCodeC.h"
#include "model/TimeC.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class CIniFile;

// The roles the engines and views rely on. Each is bound to the type that
// bears the role's exact name; Blank always holds the blank record.
enum class ActivityRole {
    Blank,
    Off,
    Unavailable,
    Standby,
    Day,
    Night,
    Rday,
    Rnight,
    Overtime,
};
inline constexpr std::size_t kActivityRoleCount = 9;

// The environment's activity types: the records by id (iterated in ascending
// id order), the break setting of the totals, the ids handed out in this run
// and the nine role slots. There is one process-wide table (ActivityTypes()).
class ActivityTypeTable {
public:
    ActivityTypeTable();

    // The record of that id, or null.
    ActivityType* Get(std::int32_t id);
    const ActivityType* Get(std::int32_t id) const;
    // The first record in id order whose name (or code) equals the text
    // exactly, or null.
    ActivityType* FindByName(std::string_view name);
    ActivityType* FindByCode(std::string_view code);
    // Replaces `codes` by the codes that begin with the prefix
    // (case-sensitive), sorted by byte value, each once; returns their count.
    int GetCodesWithPrefix(std::string_view prefix, std::vector<std::string>& codes) const;

    // The smallest id from 1 upward that is neither in the table nor handed
    // out before, recorded as handed out. None when every id 1..127 is taken.
    std::optional<std::int32_t> NextFreeId();
    // A default record carrying NextFreeId(), not yet in the table; none when
    // no id is free.
    std::optional<ActivityType> NewActivityType();

    // Puts the record into the table under its id (replacing a record of the
    // same id) and binds its role. A role slot that held the replaced record
    // becomes blank unless the new record bears the role's name. Refused (false, nothing changed) for an id
    // outside 1..127, which no day could store.
    bool Add(const ActivityType& record);
    // When the name is a role name, that role's slot takes a copy of the
    // record; other names change nothing.
    void SetSpecial(std::string_view name, const ActivityType& record);
    // Empties the table and blanks every role slot; the handed-out ids stay.
    void Clear();
    // True, with "Used as relief code" in `message`, when some record has a
    // non-empty relief activity code equal to this record's code.
    bool IsUsedAsReliefCode(const ActivityType& record, std::string& message) const;

    // The role's slot: a copy of its type taken when that was added, or the
    // blank record.
    const ActivityType& GetSpecial(ActivityRole role) const;
    // The code byte that takes someone off: the Off type's id, or the void
    // code when no type is named "Off".
    DayCodeC GetOffCode() const;

    // "Include break in working hour calculations" (default on).
    bool GetIncludeBreakInTotals() const { return includeBreakInTotals_; }
    void SetIncludeBreakInTotals(bool include) { includeBreakInTotals_ = include; }
    // Paid time of a type for the totals: its duration, less its break when
    // breaks are not included.
    TimeC GetWorkedTime(const ActivityType& type) const;

    // Every record by id, in ascending id order.
    const std::map<std::int32_t, ActivityType>& GetAll() const { return types_; }

    // Section "ActivityTypes" of an environment file. Reading clears the
    // table, reads the break setting and the records "ActType0" onwards and
    // adds each (binding the roles). A record whose id is outside 1..127 is
    // reported and left out; a record with the id of an earlier one replaces
    // it, reported once per id; a missing record key ends the reading with a
    // message. A role name borne by several records binds the role to the one
    // of the highest id (the last one a save writes), reported once per role. Writing puts the break setting, one record per type in id
    // order and then "NumTypes". A loading below 10 % is written in whole
    // percent (the reader multiplies values below 1000 by 100); one that is
    // not a whole percent cannot be written and throws ProfileError before
    // anything is written. File errors throw ProfileError.
    void Read(const CIniFile& file);
    void Write(CIniFile& file) const;

private:
    // A role name borne by several records is bound to the one of the
    // highest id, reported once per role.
    void BindRepeatedRolesToHighestId();

    std::map<std::int32_t, ActivityType> types_;
    bool includeBreakInTotals_ = true;
    std::set<std::int32_t> handedOut_;
    std::array<ActivityType, kActivityRoleCount> special_;
};

// The process-wide table.
ActivityTypeTable& ActivityTypes();
// Puts the process-wide table back to its start state, the handed-out ids
// and the break setting included (for tests).
void ResetActivityTypes();

// The process-wide table's operations under their usual names.
ActivityType* GetActivityType(std::int32_t id);
ActivityType* FindActivityTypeByName(std::string_view name);
ActivityType* FindActivityTypeByCode(std::string_view code);
int GetActivityCodesWithPrefix(std::string_view prefix, std::vector<std::string>& codes);
std::optional<std::int32_t> NextFreeActivityTypeId();
std::optional<ActivityType> NewActivityType();
bool AddActivityType(const ActivityType& record);
void SetSpecialActivityType(std::string_view name, const ActivityType& record);
void ClearActivityTypes();
bool IsUsedAsReliefCode(const ActivityType& record, std::string& message);
const ActivityType& GetSpecialActivityType(ActivityRole role);
void ReadActivityTypes(const CIniFile& file);
void WriteActivityTypes(CIniFile& file);
DayCodeC GetOffCode();

}  // namespace korvex

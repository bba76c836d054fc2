#pragma once

#include "model/relLogEntC.h"
#include "model/DayCodeC.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class Archive;
class RstrPersonC;

// One logged change of one person's consecutive days: who made it and when,
// the person's group and name, the day index of the first changed day and
// one entry per day from there on (entry k belongs to day first day + k).
class relLogHdrC {
public:
    // The least a header takes in a roster file: the one-byte lengths of
    // its three strings and the 32-bit time, first day and entry count.
    static constexpr std::size_t kMinFiledBytes = 15;
    // A header covers days of one roster, which holds at most this many days
    // (its day count is a WORD): every day lies in 0 .. kMaxDays - 1.
    static constexpr std::int64_t kMaxDays = 65535;

    // No user, time 0, no names, first day 0, no entries.
    relLogHdrC() = default;
    // A change of the person's days from `firstDay` on, with the person's
    // name and group name. Without a user the logged-in user is filed;
    // time 0 means now.
    relLogHdrC(const RstrPersonC& person, std::int32_t firstDay,
               std::optional<std::string> user = std::nullopt, std::int64_t time = 0);
    relLogHdrC(std::string person, std::string group, std::int32_t firstDay, std::string user,
               std::int64_t time);

    // The name filed for changes made without a user: the logged-in user's.
    // The program sets it at every log-in; empty until then.
    static const std::string& GetLoggedInUser();
    static void SetLoggedInUser(std::string name);
    // Now, from CurrentClock(), in seconds since 1970-01-01 UTC; 0 when the
    // clock cannot tell.
    static std::int64_t CurrentTime();

    const std::string& GetUser() const { return user_; }
    // Seconds since 1970-01-01 UTC.
    std::int64_t GetTime() const { return time_; }
    const std::string& GetGroup() const { return group_; }
    void SetGroup(std::string group) { group_ = std::move(group); }
    const std::string& GetPerson() const { return person_; }
    void SetPerson(std::string person) { person_ = std::move(person); }
    // Day index of the first changed day (0 = the roster's start date).
    std::int32_t GetFirstDay() const { return firstDay_; }

    // Appends the day's entry; with a reliever its group and name are
    // filed, without one they stay empty.
    void AddEntry(DayCodeC absentCode, const RstrPersonC* reliever, DayCodeC relieverCode);
    void AddEntry(DayCodeC absentCode, std::string relieverName, std::string relieverGroup,
                  DayCodeC relieverCode);

    std::int32_t GetEntryCount() const { return static_cast<std::int32_t>(entries_.size()); }
    const std::vector<relLogEntC>& GetEntries() const { return entries_; }
    std::vector<relLogEntC>& GetEntries() { return entries_; }
    // The entry of the day index, null when the header does not cover it.
    const relLogEntC* GetEntryForDay(std::int64_t day) const;
    // True when the day index is one of the header's days.
    bool CoversDay(std::int64_t day) const;
    // True when every day of first .. first + count - 1 is one of the
    // header's days; false for a count below 1.
    bool CoversDays(std::int64_t first, std::int64_t count) const;

    // Writes the header or reads one: user (string), the low 32 bits of the
    // time (read back with the high half 0), group, person (strings), first
    // day (signed DWORD), entry count (DWORD), the entries. Throws
    // ArchiveError, leaving the header as it was, on malformed data and for
    // days outside 0 .. kMaxDays - 1 (also on writing, so that no file is
    // written that could not be read back).
    void Serialize(Archive& archive);

private:
    std::string user_;
    std::int64_t time_ = 0;
    std::string group_;
    std::string person_;
    std::int32_t firstDay_ = 0;
    std::vector<relLogEntC> entries_;
};

}  // namespace korvex

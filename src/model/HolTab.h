#pragma once

#include "model/DateC.h"
#include "model/HolEntry.h"
#include "model/IntervalIndex.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class CIniFile;

// The longest stretch of days one outage marks on the calendar. A longer
// duration is kept as it is but marks only its first days, so that a mistyped
// length cannot exhaust the memory.
inline constexpr std::int32_t kMaxOutageDays = 3660;
// Longest event name and state, in characters.
inline constexpr std::size_t kMaxHolidayNameLength = 255;
inline constexpr std::size_t kMaxHolidayStateLength = 127;

// The public holidays and outages of the whole program: the entries in table
// order and an index from each day's date key to the entries on that day.
// Holidays are indexed under their own key; an outage under the key of every
// day it covers (an every-year outage under every-year keys, wrapping from
// December to January). Outages of more than one day are kept as ranges of
// days, looked up through an interval search, so the index grows with the
// number of outages, not with their lengths. The index is rebuilt by
// RebuildIndex; additions without re-sorting leave it as it was until then.
class HolTab {
public:
    HolTab();
    virtual ~HolTab();

    HolTab(const HolTab&) = delete;
    HolTab& operator=(const HolTab&) = delete;

    // Append a holiday (duration 0) or an outage; with `reSort`, then Sort and
    // RebuildIndex. False, with nothing added, when the date key does not fit
    // in 32 bits.
    bool AddHoliday(int year, int month, int day, std::string name, std::string state, bool reSort);
    bool AddOutage(int year, int month, int day, std::int32_t duration, std::string name,
                   std::string state, bool reSort);
    bool AddEntry(const HolEntry& entry, bool reSort);

    // The first entry equal to `entry` in kind, date key, duration and name
    // (case-sensitive), or null. The entry may be changed in place; Sort and
    // RebuildIndex must follow a change of its date or duration, and
    // RebuildIndex a change of anything else that IsHoliday reads.
    HolEntry* FindEntry(const HolEntry& entry);

    // The entries of one kind in table order, one iteration at a time; null
    // at the end. Changing the table during an iteration never reads past it.
    const HolEntry* FirstOfKind(std::int32_t kind);
    const HolEntry* NextOfKind();

    // Copies of every entry in table order (an editing dialog's copy).
    std::vector<HolEntry> GetEntries() const;
    // The table becomes exactly these entries, sorted and indexed.
    void ReplaceEntries(const std::vector<HolEntry>& entries);

    // Delete every entry of the kind (or every entry), then rebuild the index.
    void RemoveKind(std::int32_t kind);
    void Clear();

    // Orders the entries by kind, then by date key (equal ones keep their order).
    void Sort();
    void RebuildIndex();

    // 0 nothing, 1 only holidays, 2 only outages, 3 both, over the entries of
    // the day's key and of its every-year key.
    int GetDayKind(int year, int month, int day) const;
    // A holiday on that day, or on that day and month every year, whose state
    // is empty, equal to `state` (case-sensitive), or `state` is empty.
    // Outages never count.
    bool IsHolidayOn(int year, int month, int day, std::string_view state) const;
    // IsHolidayOn for a date; an unset date is no holiday. The answers are
    // kept per calendar and block of days, so that asking day after day
    // costs no calendar conversion; every change of the table drops them.
    bool IsHoliday(const DateC& date, std::string_view state) const;
    // Adds to `days` every day of [first, first + count) that IsHoliday holds for.
    void GetHolidaysInPeriod(std::set<DateC>& days, std::string_view state, const DateC& first,
                             std::int32_t count) const;
    // The names of the day's events (the day's key first, then its every-year
    // key), each followed by " (state)" when it has a state; every distinct
    // text once.
    std::vector<std::string> GetNamesOn(const DateC& date) const;

    // Replaces the table by section "Holidays" of the profile (keys "Dates"
    // and "Outages"). A profile that cannot be read is reported and leaves
    // the table empty (false).
    bool Load(const CIniFile& profile);
    // Writes the table to section "Holidays" of the profile; a failed write is
    // reported (false).
    bool Save(CIniFile& profile) const;

    // Imports holidays (date, name, state) or, with `outages`, outages (date,
    // name, state, duration) from a CSV file whose first line is a heading;
    // lines starting with "#" are comments and empty lines are skipped. All
    // or nothing: each bad line is written to the error log (emptied first)
    // and one warning names their count, and then nothing is imported. With
    // `replace`, the entries of the imported kind are replaced by those of
    // the file (kept when the file yields none).
    // False when the file cannot be read or holds a bad line.
    bool ImportCsv(const std::filesystem::path& path, bool replace, bool outages);

private:
    // Days per block of the holiday cache.
    static constexpr std::int32_t kBlockDays = 1024;
    // More calendars than this and the cache starts again.
    static constexpr std::size_t kMaxCachedCalendars = 64;

    using DayBlock = std::bitset<kBlockDays>;
    // The holidays of one calendar (state): one bit per day, one block of
    // days built at a time, the first block starting at 1 January of year 1.
    struct CalendarDays {
        std::string state;
        std::vector<std::unique_ptr<DayBlock>> blocks;
    };

    void IndexOutage(const HolEntry& entry, std::size_t position);
    // The table positions of the entries indexed under the date key, in
    // table order.
    std::vector<std::size_t> EntriesUnder(std::int32_t key) const;
    // Whether an outage of more than one day covers the day of the date key.
    bool OutageRangeCovers(std::int32_t key) const;
    // Drops the cached holiday answers; called on every change of the table.
    void DropHolidayCache() const;
    CalendarDays& CachedCalendar(std::string_view state) const;
    const DayBlock& CachedBlock(CalendarDays& calendar, std::size_t block) const;

    std::vector<std::unique_ptr<HolEntry>> entries_;
    // Holidays and the outages that stand under one key, by date key; the
    // values are table positions.
    std::multimap<std::int32_t, std::size_t> index_;
    // Longer outages: dated ones by day number, every-year ones by the day
    // of a leap year (0 for 1 January to 365 for 31 December).
    IntervalIndex datedOutages_;
    IntervalIndex yearlyOutages_;
    std::int32_t iterKind_ = 0;
    std::size_t iterPos_ = 0;

    // The holiday cache: the calendars asked for, the last one asked for,
    // and the day numbers it covers (years 1 to 9999).
    mutable std::vector<std::unique_ptr<CalendarDays>> calendars_;
    mutable CalendarDays* lastCalendar_ = nullptr;
    std::int32_t firstCachedDay_;
    std::int32_t lastCachedDay_;
};

// Reads the date of an events import line: "y/m/d", "y-m-d", "d/m/y" and
// "d-m-y" (the third number is the year when it is above 31), "d/m" (every
// year), and a day with a month name or its start, "25-Dec" or "Dec-25"
// (every year; month names compare without letter case). Year 0 means every
// year. The numbers are not range-checked; text after the date other than
// blanks makes it unreadable (false).
bool ParseEventDate(std::string_view text, int& year, int& month, int& day);

// True when the day, month and year form a date an event can be on: with
// year 0, month 1..12 and a day of that month (29 February included); else a
// calendar date of the years 1 to 9999.
bool IsValidEventDate(int year, int month, int day);

// A date key as the events dialog shows it: "dd/mm" for every year, else
// "dd/mm/yyyy".
std::string EventDateText(std::int32_t dateKey);

// Why the text cannot be an event name, or a holiday calendar (state), or
// empty when it can. Names and states are kept inside one profile value, so
// they may not hold its separators ":" and ";", nor "=", "[", "]", line breaks
// or other control characters, nor begin or end with a blank; a name may not
// be empty (an empty state means every calendar). At most 255 characters for
// a name and 127 for a state.
std::string ValidateHolidayName(std::string_view name);
std::string ValidateHolidayState(std::string_view state);

// The program's one event table, and its reset to an empty table (tests).
HolTab& HolidayTable();
void ResetHolidayTable();

}  // namespace korvex

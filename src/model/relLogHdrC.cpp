/*
 * Builds, queries and files the record of one change to a person's consecutive days. The
 * constructors fill in the user and time the caller leaves out, the user coming from one name
 * shared by the whole process. Entries carry no day of their own: their position after the first
 * day gives it, so AddEntry has to be called in day order without gaps. Serialize checks the day
 * range in both directions.
 */
#include "model/relLogHdrC.h"

#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "platform/Archive.h"
#include "platform/Clock.h"

#include <fmt/format.h>

#include <ctime>
#include <utility>

namespace korvex {

namespace {

std::string& LoggedInUser()
{
    // Created on first use, so it is ready even for a caller that runs during static
    // initialisation.
    static std::string name;
    return name;
}

std::string GroupNameOf(const RstrPersonC& person)
{
    return person.GetGroup() == nullptr ? std::string() : person.GetGroup()->GetName();
}

// Refuses days a roster cannot hold, so that no later date arithmetic on
// them can overflow.
void CheckDays(std::int64_t firstDay, std::int64_t count)
{
    // Subtracting from the limit gives the room left: from day 65530 a count of 5 passes and 6 is
    // refused. A first day beyond 65535 makes the room negative, so even a count of 0 fails.
    if (firstDay < 0 || count > relLogHdrC::kMaxDays - firstDay)
        throw ArchiveError(fmt::format(
            "Malformed change log: a change of {} days from day {} lies outside the {} days a "
            "roster can hold",
            count, firstDay, relLogHdrC::kMaxDays));
}

}  // namespace

// Only a missing user is replaced by the logged-in one; an empty string passed on purpose is filed
// as it is.
relLogHdrC::relLogHdrC(const RstrPersonC& person, std::int32_t firstDay,
                       std::optional<std::string> user, std::int64_t time)
    : relLogHdrC(person.GetName(), GroupNameOf(person), firstDay,
                 user ? std::move(*user) : GetLoggedInUser(), time)
{
}

// Time 0 is replaced by the current time, and stays 0 if the clock fails.
relLogHdrC::relLogHdrC(std::string person, std::string group, std::int32_t firstDay,
                       std::string user, std::int64_t time)
    : user_(std::move(user)),
      time_(time == 0 ? CurrentTime() : time),
      group_(std::move(group)),
      person_(std::move(person)),
      firstDay_(firstDay)
{
}

const std::string& relLogHdrC::GetLoggedInUser()
{
    return LoggedInUser();
}

void relLogHdrC::SetLoggedInUser(std::string name)
{
    LoggedInUser() = std::move(name);
}

std::int64_t relLogHdrC::CurrentTime()
{
    LocalDateTime now;
    if (!CurrentClock().Now(now))
        return 0;
    std::tm local {};
    // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    local.tm_year = now.year - 1900;
    local.tm_mon = now.month - 1;
    local.tm_mday = now.day;
    local.tm_hour = now.hour;
    local.tm_min = now.minute;
    local.tm_sec = now.second;
    local.tm_isdst = -1;  // the system decides on daylight saving
    const std::time_t seconds = std::mktime(&local);
    // mktime reports failure as -1, which is turned into the 0 that stands for an unknown time.
    return seconds == static_cast<std::time_t>(-1) ? 0 : static_cast<std::int64_t>(seconds);
}

// The reliever code is filed even without a reliever; only the name and group stay empty.
void relLogHdrC::AddEntry(DayCodeC absentCode, const RstrPersonC* reliever, DayCodeC relieverCode)
{
    if (reliever == nullptr) {
        AddEntry(absentCode, std::string(), std::string(), relieverCode);
        return;
    }
    AddEntry(absentCode, reliever->GetName(), GroupNameOf(*reliever), relieverCode);
}

void relLogHdrC::AddEntry(DayCodeC absentCode, std::string relieverName, std::string relieverGroup,
                          DayCodeC relieverCode)
{
    // The entry's constructor takes the group before the name, the reverse of this method's
    // parameters. Both are strings, so a swap would compile unnoticed.
    entries_.emplace_back(absentCode, std::move(relieverGroup), std::move(relieverName),
                          relieverCode);
}

bool relLogHdrC::CoversDay(std::int64_t day) const
{
    // With first day 10 and 3 entries, days 10 to 12 are covered; 13 - 10 = 3 is not. Without
    // entries no day is covered.
    return day >= firstDay_ && day - firstDay_ < GetEntryCount();
}

bool relLogHdrC::CoversDays(std::int64_t first, std::int64_t count) const
{
    // A header's days have no gaps, so testing both ends of the range settles every day between
    // them.
    return count >= 1 && CoversDay(first) && CoversDay(first + count - 1);
}

const relLogEntC* relLogHdrC::GetEntryForDay(std::int64_t day) const
{
    if (!CoversDay(day))
        return nullptr;
    return &entries_[static_cast<std::size_t>(day - firstDay_)];
}

void relLogHdrC::Serialize(Archive& archive)
{
    if (archive.IsStoring()) {
        // Checked before the first write, so a refused header adds no bytes to the archive.
        CheckDays(firstDay_, GetEntryCount());
        archive.WriteString(user_);
        // The file keeps 32 bits of the time.
        archive.WriteDword(static_cast<std::uint32_t>(static_cast<std::uint64_t>(time_)));
        archive.WriteString(group_);
        archive.WriteString(person_);
        archive.WriteInt32(firstDay_);
        archive.WriteDword(static_cast<std::uint32_t>(entries_.size()));
        for (relLogEntC& entry : entries_)
            entry.Serialize(archive);
        return;
    }
    std::string user = archive.ReadString();
    const std::int64_t time = archive.ReadDword();
    std::string group = archive.ReadString();
    std::string person = archive.ReadString();
    const std::int32_t firstDay = archive.ReadInt32();
    // The count is held against the bytes left, so a corrupt one is refused before the vector
    // below is sized by it.
    const std::int32_t count = archive.ReadCount32(relLogEntC::kMinFiledBytes);
    CheckDays(firstDay, count);
    std::vector<relLogEntC> entries(static_cast<std::size_t>(count));
    for (relLogEntC& entry : entries)
        entry.Serialize(archive);
    // Members change only from here on, once every read and check has succeeded; the steps left
    // are moves and plain copies.
    user_ = std::move(user);
    time_ = time;
    group_ = std::move(group);
    person_ = std::move(person);
    firstDay_ = firstDay;
    entries_ = std::move(entries);
}

}  // namespace korvex

/*
 * Decides whether the roster may be edited and moves, cuts, copies and pastes stretches of days,
 * with queries about who works a day and which activity types are in use. Days travel as a code
 * plus split pieces through TakeDay and PutDay, so a split day survives each transfer. Copying
 * fills blockLines_, which pasting later reads and leaves intact; cutting copies first and then
 * sets the days to the off code. Cut and paste write the replaced codes to reliefLog_, where the
 * crew search can look them up. The edits check rights and ranges before the first write and call
 * FinishEdit once at the end.
 */
#include "model/CKXDoc.h"

#include "base/ErrorLog.h"
#include "model/ActivityTypeTable.h"
#include "model/DayRange.h"
#include "model/ReliefLogC.h"
#include "model/ReservedName.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/UiPort.h"
#include "model/WorkActivity.h"

#include <fmt/printf.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace korvex {

namespace {

// The code of an empty day that is counted but adds no activity.
DayCodeC BlankCode()
{
    return DayCodeC::FromActivity(&GetSpecialActivityType(ActivityRole::Blank));
}

// A day as moves and the block buffer carry it: its code and, for a split
// day, its pieces.
struct DayContent {
    DayCodeC code;
    // Empty for a day that isn't split, so PutDay then writes the code alone.
    std::vector<ActivityType> pieces;
};

DayContent TakeDay(const RstrDaysC& line, std::int32_t day)
{
    DayContent content {line.GetCode(day), {}};
    if (line.IsSplitDay(day)) {
        content.pieces = line.GetDayActivities(day);
        // A split day without pieces stays a counted empty day.
        if (content.pieces.empty() && content.code.IsVoid())
            content.code = BlankCode();
    }
    return content;
}

// Writes the day over whatever the line held there, pieces included.
void PutDay(RstrDaysC& line, std::int32_t day, const DayContent& content)
{
    // The code goes first and the pieces after it. This relies on SetCode dropping the pieces the
    // day held; otherwise the new ones would be added to the old.
    line.SetCode(content.code, day);
    for (const ActivityType& piece : content.pieces)
        line.AddDayActivity(day, piece);
}

// The person's place among the members of its group; -1 without a group.
std::int32_t PlaceInGroup(const RstrPersonC& person)
{
    const RstrGroupC* group = person.GetGroup();
    return group == nullptr ? -1 : group->GetPeople().IndexOf(&person);
}

// Whether `people` members of the person's group, from the person on, exist.
bool GroupHoldsBlock(const RstrPersonC& person, std::int32_t people)
{
    const std::int32_t place = PlaceInGroup(person);
    if (place < 0)
        return false;
    // Summed in 64 bits so that a huge `people` cannot overflow. With place 2 and 3 people the end
    // is 5, so the group needs at least 5 members. Zero people passes for anyone who has a group.
    const std::int64_t end = static_cast<std::int64_t>(place) + people;
    return end <= person.GetGroup()->GetPeople().GetCount();
}

// The member `offset` places after the person in its group.
RstrPersonC& MemberAfter(const RstrPersonC& person, std::int32_t offset)
{
    // The person must be in a group and the offset within its members; callers run GroupHoldsBlock
    // first. Offset 0 gives the person itself.
    return *person.GetGroup()->GetPeople().GetAt(PlaceInGroup(person) + offset);
}

// Hour * 100 + minute.
int ClockNumber(const TimeC& time)
{
    return time.GetHour() * 100 + time.GetMinute();
}

// The end of a shift as a clock number, past 2400 when it ends the next day.
int ShiftEnd(const TimeC& start, const TimeC& duration)
{
    const int begin = ClockNumber(start);
    int end = ClockNumber(start.Add(duration));
    // A shift from 22:00 for 8 hours ends at 600, which is below 2200, so it becomes 3000. An end
    // equal to the start is left as it is.
    if (end < begin)
        end += 2400;
    return end;
}

// Whether some working activity of the other person's day overlaps one of
// the person's activities of that day.
bool WorksOverlappingShift(const std::vector<ActivityType>& own, const RstrPersonC& other,
                           std::int32_t day)
{
    for (const ActivityType& theirs : other.GetDays().GetDayActivities(day)) {
        // Only the other person's activities are filtered for work; the person's own are all
        // compared.
        if (!IsWorkActivity(&theirs))
            continue;
        for (const ActivityType& mine : own) {
            if (CKXDoc::ShiftTimesOverlap(mine.startTime, mine.duration, theirs.startTime, theirs.duration))
                return true;
        }
    }
    return false;
}

// Whether the change log holds the code as the person's previous code of the day.
bool WasLoggedWithCode(const ReliefLogC& log, const RstrPersonC& person, std::int32_t day, DayCodeC code)
{
    const relLogEntC* entry = log.FindEntry(person, day);
    return entry != nullptr && entry->GetAbsentCode() == code;
}

// Whether the day bears the activity type: its code, a piece of a split day,
// counted or not.
bool DayBearsType(const RstrDaysC& line, std::int32_t day, std::int32_t id)
{
    if (line.GetCode(day).GetId() == id)
        return true;
    if (!line.IsSplitDay(day))
        return false;
    const std::vector<ActivityType> pieces = line.GetDayActivities(day);
    return std::any_of(pieces.begin(), pieces.end(), [id](const ActivityType& piece) {
        // A piece's id can carry bits outside the id mask, so they are stripped before comparing.
        return (piece.id & DayCodeC::kIdMask) == id;
    });
}

}  // namespace

// --- Permission --------------------------------------------------------------

bool CKXDoc::CanChangeRoster(const DateC& first, std::int32_t dayCount)
{
    DateC periodFirst;
    DateC periodEnd;
    GetEditPeriod(periodFirst, periodEnd);

    const DateC today = DateC::Today();
    // Both lock-down dates are inclusive. The lock is tested before the edit period, so the right
    // to change restricted periods does not lift it.
    const bool lockedDown = settings_.lockDownFlag != 0 && settings_.lockDownFirst <= today && today <= settings_.lockDownLast;
    const std::string& loginGroup = GetUserLoginGroup();
    // An empty login group never counts as the reserved one, whatever the reserved name is.
    const bool reservedGroup = !loginGroup.empty() && loginGroup == GetReservedName();
    if (lockedDown && !reservedGroup) {
        ShowMessageF("Roster is locked for change.");
        return false;
    }

    // The end is compared as the day after the last one changed: 3 days from the 10th need
    // periodEnd to be the 13th or later. A negative count is taken as 0.
    if (first >= periodFirst && first.AddDays(std::max(dayCount, 0)) <= periodEnd)
        return true;

    // Holders of this right decide for themselves; any answer but Yes refuses the change without a
    // further message.
    if ((GetUserRights() & kRightChangeRestrictedPeriods) != 0)
        return MessageUi().AskYesNo("You are modifying a restricted time period.Proceed anyway?") == Answer::Yes;

    ShowMessageF("The roster cannot be changed in period from %s to %s", settings_.entryPeriodFirst.Describe(),
                 settings_.entryPeriodLast.Describe());
    return false;
}

// Tells the user when it refuses, so callers just return false.
bool CKXDoc::MayChangeActivities() const
{
    if (HasUserRight(UserRight::ChangeActivities))
        return true;
    ShowMessageF("Current user cannot change activities.");
    return false;
}

// --- Moving days ---------------------------------------------------------------

bool CKXDoc::MoveDays(RstrPersonC& source, RstrPersonC& target, const DateC& first,
                      std::int32_t dayCount, bool exchange)
{
    if (!MayChangeActivities())
        return false;
    // With the same person on both sides, a plain move would write the day and then blank it.
    if (&source == &target || !first.IsSet())
        return false;
    // Only days both lines hold are moved: a day the other line lacks would
    // be lost on the way.
    const std::int32_t limit = std::min({static_cast<std::int32_t>(settings_.dayCount), source.GetDayCount(),
                                         target.GetDayCount()});
    // With a limit of 28, a move of 5 days from day 26 covers days 26 and 27 only.
    const DayRange range = ClipDays(first.DaysSince(settings_.startDate), dayCount, limit);
    if (range.count == 0)
        return false;
    // Both people's days of the range are written: one check covers them.
    if (!CanChangeRoster(settings_.startDate.AddDays(range.first), range.count))
        return false;

    for (std::int32_t day = range.first; day < range.first + range.count; ++day) {
        const DayContent moved = TakeDay(source.GetDays(), day);
        // Both days are read before either is written; otherwise an exchange would read back the
        // day just moved in. Without an exchange the source is left with the blank code, not the
        // off code that CutBlock uses.
        const DayContent left = exchange ? TakeDay(target.GetDays(), day) : DayContent {BlankCode(), {}};
        PutDay(target.EditDays(DayWriteKey {}), day, moved);
        PutDay(source.EditDays(DayWriteKey {}), day, left);
    }
    FinishEdit(DayEdit::Days({&source, &target}));
    return true;
}

// --- Crew of a day ---------------------------------------------------------------

bool CKXDoc::ShiftTimesOverlap(const TimeC& startA, const TimeC& durationA, const TimeC& startB,
                               const TimeC& durationB)
{
    // The comparisons are strict, so 06:00 to 14:00 and 14:00 to 22:00 do not overlap. Both starts
    // count as on the same day: a shift from 22:00 to 06:00 (2200 to 3000) does not meet one from
    // 02:00 to 10:00, since 2200 is not below 1000.
    return ClockNumber(startA) < ShiftEnd(startB, durationB) &&
           ClockNumber(startB) < ShiftEnd(startA, durationA);
}

// Appends to `crew` without clearing it and returns how many were added by this call. The person
// is not left out, so it can appear in its own crew. An unknown mode finds nobody.
std::int32_t CKXDoc::FindDayCrew(std::int32_t mode, const RstrPersonC& person, std::int32_t day,
                                 std::vector<RstrPersonC*>& crew) const
{
    const DayCodeC code = person.GetDayCode(day);
    // The person's activities of the day: the day's type, or the pieces of
    // a split day, whose own times are compared.
    const std::vector<ActivityType> own =
        mode == kCrewShift ? person.GetDays().GetDayActivities(day) : std::vector<ActivityType> {};

    std::int32_t found = 0;
    for (RstrGroupC* group : groups_) {
        for (RstrPersonC* other : group->GetPeople()) {
            const DayCodeC otherCode = other->GetDayCode(day);
            // Tested ahead of the modes, so someone whose present code is not counted is skipped
            // even if the change log holds a matching code.
            if (otherCode.IsNotCounted())
                continue;
            bool inCrew = false;
            if (mode == kCrewShift) {
                // Any one match is enough: the same code now, the same code before a logged
                // change, or working hours that overlap.
                inCrew = otherCode == code || WasLoggedWithCode(*reliefLog_, *other, day, code) ||
                         WorksOverlappingShift(own, *other, day);
            } else if (mode == kCrewDay) {
                inCrew = true;
            } else if (mode == kCrewGroup) {
                inCrew = other->GetGroup() == person.GetGroup();
            }
            if (inCrew) {
                crew.push_back(other);
                ++found;
            }
        }
    }
    return found;
}

// --- Block buffer ------------------------------------------------------------------

bool CKXDoc::CopyBlock(const RstrPersonC& person, std::int32_t people, const DateC& first,
                       std::int32_t dayCount)
{
    // A negative count becomes 0, and copying no people empties the buffer.
    const std::int32_t lines = std::max(people, 0);
    if (!GroupHoldsBlock(person, lines)) {
        ShowMessageF("Internal error: copy  past end of group");
        return false;
    }
    const std::int32_t days = std::max(dayCount, 0);
    const std::int32_t firstDay = first.DaysSince(settings_.startDate);
    // The buffer's lines are replaced; its storage is kept for the next block.
    blockLines_.resize(static_cast<std::size_t>(lines));
    for (std::int32_t i = 0; i < lines; ++i) {
        const RstrDaysC& from = MemberAfter(person, i).GetDays();
        // Day k of the buffer line holds roster day firstDay + k. Each line has the same length,
        // which PasteBlock uses when it takes the block's length from the first one.
        RstrDaysC line(first, days);
        for (std::int32_t k = 0; k < days; ++k)
            PutDay(line, k, TakeDay(from, firstDay + k));
        blockLines_[static_cast<std::size_t>(i)] = std::move(line);
    }
    return true;
}

bool CKXDoc::CutBlock(RstrPersonC& person, std::int32_t people, const DateC& first,
                      std::int32_t dayCount)
{
    if (!MayChangeActivities())
        return false;
    const std::int32_t lines = std::max(people, 0);
    if (!GroupHoldsBlock(person, lines)) {
        ShowMessageF("Internal error: cut past end of group");
        return false;
    }
    if (!first.IsSet())
        return false;
    // Must run before the loop below overwrites the days. The result needs no test, because the
    // group check it could fail on has just passed.
    CopyBlock(person, lines, first, dayCount);

    const DayCodeC off = GetOffCode();
    // Starts without people; only members with days in range are added, so FinishEdit hears of
    // just those.
    DayEdit edit = DayEdit::Days({}).TellingSelection();
    for (std::int32_t i = 0; i < lines; ++i) {
        RstrPersonC& member = MemberAfter(person, i);
        const DayRange range = ClipDays(first.DaysSince(settings_.startDate), dayCount, member.GetDayCount());
        if (range.count == 0)
            continue;
        auto header = std::make_unique<relLogHdrC>(member, range.first);
        for (std::int32_t day = range.first; day < range.first + range.count; ++day) {
            // The old code is logged before the next line replaces it. Entries follow day order
            // from the header's first day.
            header->AddEntry(member.GetDayCode(day), nullptr, DayCodeC(0));
            member.SetDayCode(off, day, DayWriteKey {});
        }
        reliefLog_->Add(std::move(header));
        edit.people.push_back(&member);
    }
    FinishEdit(edit);
    return true;
}

bool CKXDoc::PasteBlock(RstrPersonC& person, const DateC& first)
{
    if (!MayChangeActivities())
        return false;
    const auto lines = static_cast<std::int32_t>(blockLines_.size());
    if (!GroupHoldsBlock(person, lines)) {
        ShowMessageF("Cannot paste past end of group");
        return false;
    }
    // Comes after the group check, so an empty buffer still gives the message for a person without
    // a group.
    if (lines == 0)
        return false;
    // The block is cut at the roster's last day.
    const std::int32_t firstDay = first.DaysSince(settings_.startDate);
    if (firstDay < 0 || firstDay >= settings_.dayCount)
        return false;
    // In a roster of 28 days, a block of 7 days pasted at day 25 is cut to 3.
    const DayRange pasted = ClipDays(firstDay, blockLines_.front().GetDayCount(), settings_.dayCount);
    if (pasted.count == 0)
        return false;
    if (!CanChangeRoster(first, pasted.count))
        return false;

    DayEdit edit = DayEdit::Days({}).TellingSelection();
    for (std::int32_t i = 0; i < lines; ++i) {
        RstrPersonC& member = MemberAfter(person, i);
        const RstrDaysC& line = blockLines_[static_cast<std::size_t>(i)];
        // Clipped again for each member, whose line may be shorter than the roster. Since firstDay
        // is not negative, the buffer is read from its day 0.
        const DayRange range = ClipDays(firstDay, std::min(pasted.count, line.GetDayCount()),
                                        member.GetDayCount());
        if (range.count == 0)
            continue;
        auto header = std::make_unique<relLogHdrC>(member, range.first);
        for (std::int32_t k = 0; k < range.count; ++k) {
            header->AddEntry(member.GetDayCode(range.first + k), nullptr, DayCodeC(0));
            // TakeDay copies the day out of the buffer, so the same block can be pasted again.
            PutDay(member.EditDays(DayWriteKey {}), range.first + k, TakeDay(line, k));
        }
        reliefLog_->Add(std::move(header));
        edit.people.push_back(&member);
    }
    FinishEdit(edit);
    return true;
}

// --- Inspecting days --------------------------------------------------------------

bool CKXDoc::CheckRangeAvailable() const
{
    if (selection_.selectedPerson == nullptr)
        return false;
    const std::int32_t unavailable = GetSpecialActivityType(ActivityRole::Unavailable).id;
    // An id of 0 means there is no such type. Then, or when the type is not a leave type, the
    // range counts as available without looking at the days.
    const ActivityType* type = unavailable == 0 ? nullptr : GetActivityType(unavailable);
    if (type == nullptr || !type->leave)
        return true;
    const std::int32_t firstDay = selection_.selectionDate.DaysSince(settings_.startDate);
    for (std::int32_t k = 0; k < selection_.selectionDays; ++k) {
        // Only the day's code is compared, not the pieces of a split day. An empty selection ends
        // as available.
        if (selection_.selectedPerson->GetDayCode(firstDay + k).GetId() == unavailable)
            return false;
    }
    return true;
}

bool CKXDoc::IsActivityTypeUsed(const ActivityType& type, std::string& message) const
{
    // A type whose id is out of range is reported as unused without searching.
    if (type.id < ActivityType::kMinId || type.id > ActivityType::kMaxId)
        return false;
    // Retired groups are searched too, so a type borne only there still counts as used. The search
    // stops at the first day found, and `message` is left untouched when there is none.
    for (const PtrArrayC<RstrGroupC>* list : {&groups_, &retiredGroups_}) {
        for (const RstrGroupC* group : *list) {
            for (const RstrPersonC* person : group->GetPeople()) {
                for (std::int32_t day = 0; day < person->GetDayCount(); ++day) {
                    if (!DayBearsType(person->GetDays(), day, type.id))
                        continue;
                    message = fmt::sprintf("Used in Roster by %s (%s), day %s", person->GetName(),
                                           group->GetName(), settings_.startDate.AddDays(day).GetText());
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace korvex

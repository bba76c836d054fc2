/*
 * Finds, adds, moves, retires, reinstates and renames people, and carries grade and skill edits
 * over to them. A person is owned by a group in one of two lists, the active groups_ or
 * retiredGroups_, and changes place by being detached as a unique_ptr and handed to another group.
 * Adding, removing, moving, retiring and reinstating test the right to change activities before
 * touching a list, and end in FinishPeopleChange. Renames leave the lines alone, so they set the
 * modified flag and update the views themselves.
 */
#include "model/CKXDoc.h"

#include "base/ErrorLog.h"
#include "base/MessagePort.h"
#include "model/ReliefLogC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "platform/TextUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace korvex {

namespace {

// New members are named "New-1" to "New-99".
constexpr std::int32_t kLastNewMemberNumber = 99;

// Names the single group of the retired list when RetirePerson has to make it.
constexpr const char* kRetiredGroupName = "Retired";

// Calls `change` with every person of the list.
template <typename Change>
void ForEachPerson(const PtrArrayC<RstrGroupC>& list, Change change)
{
    // Both loops run over the live lists, so `change` may edit a person but must not add or remove
    // people or groups.
    for (RstrGroupC* group : list) {
        for (RstrPersonC* person : group->GetPeople())
            change(*person);
    }
}

// The stored byte of the day; the void code beyond the line.
std::uint8_t StoredByte(const RstrDaysC& days, std::int32_t day)
{
    // The stored line may be shorter than the range compared. A day outside it reads as void, so
    // two lines of different length can be compared day by day.
    const auto codes = days.GetStoredCodes();
    return day >= 0 && day < static_cast<std::int32_t>(codes.size()) ? codes[static_cast<std::size_t>(day)]
                                                                     : DayCodeC::kVoidByte;
}

}  // namespace

// --- Lookups ----------------------------------------------------------------

RstrPersonC* CKXDoc::FindPersonByName(std::string_view name) const
{
    // Names are kept unique within a group only (see CheckPersonName), so with the same name in
    // two groups the earlier group wins. Retired people are not searched.
    for (const RstrGroupC* group : groups_) {
        if (RstrPersonC* person = group->FindPerson(name))
            return person;
    }
    return nullptr;
}

RstrPersonC* CKXDoc::FindPerson(std::string_view groupName, std::string_view personName) const
{
    // The null test below covers a group name that is not on the active list.
    const RstrGroupC* group = groups_.GetAt(groups_.FindByName(groupName));
    return group != nullptr ? group->FindPerson(personName) : nullptr;
}

void CKXDoc::GetGroupNames(std::vector<std::string>& names) const
{
    names.clear();
    for (const RstrGroupC* group : groups_)
        names.push_back(group->GetName());
}

std::vector<std::string> CKXDoc::GetPersonNames() const
{
    std::vector<std::string> names;
    ForEachPerson(groups_, [&names](const RstrPersonC& person) { names.push_back(person.GetName()); });
    return names;
}

std::vector<std::string> CKXDoc::GetPeopleWithSkill(std::string_view skill) const
{
    std::vector<std::string> names;
    ForEachPerson(groups_, [&names, skill](const RstrPersonC& person) {
        if (person.HasSkill(skill))
            names.push_back(person.GetName());
    });
    return names;
}

bool CKXDoc::ListPeopleWithGrade(std::int32_t grade, std::string& names) const
{
    names.clear();
    // Kept apart from the text, so the answer and the commas do not depend on the names being
    // non-empty.
    bool any = false;
    ForEachPerson(groups_, [&](const RstrPersonC& person) {
        if (person.GetGrade().GetIndex() != grade)
            return;
        if (any)
            names += ", ";
        names += person.GetName();
        any = true;
    });
    return any;
}

// --- Structure --------------------------------------------------------------

RstrGroupC* CKXDoc::AddGroup(std::string name)
{
    return groups_.Add(std::make_unique<RstrGroupC>(std::move(name)));
}

// Only puts the person on the list: the rights, the day line and the line numbers are left to the
// caller.
RstrPersonC* CKXDoc::InsertPersonAfter(std::unique_ptr<RstrPersonC> person, RstrGroupC& group,
                                       const RstrPersonC* after)
{
    return group.InsertPerson(std::move(person), after);
}

// Takes the lowest number free in this group: with "New-1" and "New-3" present the result is
// "New-2". The person knows its group but is not on the group's list until the caller adds it.
// Null when all the numbers are taken.
std::unique_ptr<RstrPersonC> CKXDoc::NewPersonInGroup(RstrGroupC& group) const
{
    for (std::int32_t number = 1; number <= kLastNewMemberNumber; ++number) {
        std::string name = fmt::format("New-{}", number);
        if (group.FindPerson(name) != nullptr)
            continue;
        DateC today;
        today.SetToday();
        return std::make_unique<RstrPersonC>(&group, std::move(name), today, 0);
    }
    ShowMessageF("Error: Cannot allocate unique name for new member.");
    return nullptr;
}

// Takes ownership in any case: when the addition is refused, the person is destroyed on return and
// the result is null.
RstrPersonC* CKXDoc::AddPerson(RstrGroupC& group, std::unique_ptr<RstrPersonC> person)
{
    if (!MayChangeActivities())
        return nullptr;
    const DateC rosterEnd = GetStartDate().AddDays(GetDayCount());
    if (person->GetStartDate() > rosterEnd) {
        ShowMessageF("Error: Cannot add person after roster end.");
        return nullptr;
    }
    // A start before the roster is cut to its first day, and an unset end becomes the day after
    // the last one. A person without an end date who started before a 28-day roster thus gets the
    // range from 0 to 28.
    const DateC first = std::max(person->GetStartDate(), GetStartDate());
    DateC end = person->GetEndDate();
    if (!end.IsSet())
        end = rosterEnd;
    RstrPersonC* added = group.AddPerson(std::move(person));
    const std::int32_t from = DayIndex(first);
    // An end date before the first day must not give a reversed range, so `to` never falls below
    // `from`.
    const std::int32_t to = std::max(from, DayIndex(end));
    GenerateLine(added, from, to, -1, true);
    // The question comes once the group's pattern is in place; the customisations then go over the
    // same range, and any other answer leaves the generated line.
    if (MessageUi().AskYesNo("Apply Customisations?") == Answer::Yes)
        ApplyMatrixPattern(added, from, to);
    FinishPeopleChange(added);
    return added;
}

// The person passes to the caller, and dropping the result deletes it. Null means that the right
// is missing or that the person was in no group.
std::unique_ptr<RstrPersonC> CKXDoc::RemovePerson(RstrPersonC& person)
{
    if (!MayChangeActivities())
        return nullptr;
    std::unique_ptr<RstrPersonC> removed = DetachPerson(person);
    if (removed == nullptr)
        return nullptr;
    // The caller may delete the person at once, so the document's references to it must go first.
    ForgetPerson(removed.get());
    FinishPeopleChange(nullptr);
    return removed;
}

// Takes the person off the group's list and nothing more; references, counted days and line
// numbers are the business of the calling operation.
std::unique_ptr<RstrPersonC> CKXDoc::DetachPerson(RstrPersonC& person)
{
    RstrGroupC* group = person.GetGroup();
    return group != nullptr ? group->RemovePerson(&person) : nullptr;
}

bool CKXDoc::MovePerson(RstrPersonC& person, RstrGroupC& target, const RstrPersonC* after,
                        const DateC& date)
{
    RstrGroupC* oldGroup = person.GetGroup();
    // The person is off the list when it is inserted again, so it cannot serve as its own anchor.
    if (oldGroup == nullptr || after == &person)
        return false;
    // Between active groups only: the retired list is reached by retiring,
    // and left by reinstating, which also count the days.
    const std::int32_t oldGroupIndex = groups_.IndexOf(oldGroup);
    if (oldGroupIndex < 0 || groups_.IndexOf(&target) < 0)
        return false;
    if (!MayChangeActivities())
        return false;
    // Read before the person is detached, since the old pattern is generated for this place in the
    // group.
    const std::int32_t oldLine = oldGroup->GetPeople().IndexOf(&person);
    // A date before the roster's start counts as day 0. Days before `from` keep their codes even
    // when the group changes.
    const std::int32_t from = std::max(0, DayIndex(date));
    const std::int32_t end = person.GetDayCount();

    // The days as they are (with the pieces of split days), and the days the
    // old group's pattern gives at the old place: where they differ, the
    // user or a relief changed the day.
    const RstrDaysC kept = person.GetDays();
    // Holds copies of the pieces, because generating the new group's line overwrites the person's
    // own days.
    std::vector<std::pair<std::int32_t, std::vector<ActivityType>>> keptPieces;
    for (std::int32_t day = from; day < end; ++day) {
        if (person.GetDays().IsSplitDay(day))
            keptPieces.emplace_back(day, person.GetDays().GetDayActivities(day));
    }
    // The old pattern is laid over a copy, so the person's real days stay as they are for the
    // comparison.
    RstrPersonC regenerated(person);
    if (oldGroupIndex >= 0)
        GenerateLine(&regenerated, oldGroupIndex, from, end, oldLine, true);

    std::unique_ptr<RstrPersonC> moving = DetachPerson(person);
    RstrPersonC* moved = target.InsertPerson(std::move(moving), after);

    bool carriedOver = false;
    // A move within the group changes the order only. In another group the new pattern is laid
    // first and the changed days are put back on top of it.
    if (&target != oldGroup) {
        GenerateLine(moved, from, end, -1, true);
        for (std::int32_t day = from; day < end; ++day) {
            // A day that the old pattern gives as code 5 and that still holds 5 takes the new
            // group's pattern; one that now holds 7 is carried over. A split day is carried over
            // even when the codes agree.
            if (!kept.IsSplitDay(day) && StoredByte(kept, day) == StoredByte(regenerated.GetDays(), day))
                continue;
            // The user or a relief changed the day: it goes with the person.
            moved->SetDayCode(DayCodeC(StoredByte(kept, day)), day, DayWriteKey {});
            // The day code alone does not bring back the pieces of a split day, so they are added
            // again after it, in their old order.
            const auto pieces = std::find_if(keptPieces.begin(), keptPieces.end(),
                                             [day](const auto& entry) { return entry.first == day; });
            if (pieces != keptPieces.end()) {
                for (const ActivityType& piece : pieces->second)
                    moved->EditDays(DayWriteKey {}).AddDayActivity(day, piece);
            }
            carriedOver = true;
        }
    }
    FinishPeopleChange(moved);
    if (carriedOver)
        ShowMessageF("Special activities were carried over during the move, please check these.");
    return true;
}

bool CKXDoc::RetirePerson(RstrPersonC& person, const DateC& date)
{
    // A retired person's group is not in groups_, so nobody can be retired twice.
    RstrGroupC* oldGroup = person.GetGroup();
    if (oldGroup == nullptr || groups_.IndexOf(oldGroup) < 0)
        return false;
    if (!MayChangeActivities())
        return false;
    std::unique_ptr<RstrPersonC> retiring = DetachPerson(person);
    ForgetPerson(retiring.get());
    // One group holds all retired people, so the old group's name goes in front to tell them
    // apart: "Smith" of group "A" becomes "A:Smith". This reads the old group's name, not the
    // retired group's.
    retiring->SetName(oldGroup->GetName() + ":" + retiring->GetName());
    // Retiring on day 10 of a 28-day line stops days 10 to 27 from counting; days 0 to 9 still
    // count.
    SetCountedFrom(*retiring, DayIndex(date), false);
    // Made on demand, so that index 0 below exists.
    if (retiredGroups_.IsEmpty())
        retiredGroups_.Add(std::make_unique<RstrGroupC>(kRetiredGroupName));
    RstrPersonC* retired = retiredGroups_.GetAt(0)->AddPerson(std::move(retiring));
    FinishPeopleChange(retired);
    return true;
}

bool CKXDoc::ReinstatePerson(RstrPersonC& person, RstrGroupC& target, const DateC& date)
{
    RstrGroupC* retiredGroup = person.GetGroup();
    // The reverse of the test for retiring: the person must come from the retired list and the
    // target must be an active group.
    if (retiredGroup == nullptr || retiredGroups_.IndexOf(retiredGroup) < 0 || groups_.IndexOf(&target) < 0)
        return false;
    if (!MayChangeActivities())
        return false;
    std::unique_ptr<RstrPersonC> returning = DetachPerson(person);
    // Only the days from the date on count again. After retiring on day 10 and returning on day
    // 20, days 10 to 19 stay uncounted.
    SetCountedFrom(*returning, DayIndex(date), true);
    RstrPersonC* reinstated = target.AddPerson(std::move(returning));
    FinishPeopleChange(reinstated);
    return true;
}

void CKXDoc::SetCountedFrom(RstrPersonC& person, std::int32_t from, bool counted)
{
    // A date before the roster's start counts from its first day.
    for (std::int32_t day = std::max(0, from); day < person.GetDayCount(); ++day)
        person.EditDays(DayWriteKey {}).SetCounted(day, counted);
}

bool CKXDoc::RenamePerson(RstrPersonC& person, std::string newName)
{
    if (!MayChangeActivities())
        return false;
    if (const std::string problem = CheckPersonName(person, newName); !problem.empty()) {
        ShowMessageF("%s", problem);
        return false;
    }
    // CheckPersonName trims as well, so the name stored is the one that was checked.
    newName = std::string(TrimWhiteSpace(newName));
    const std::string oldName = person.GetName();
    const RstrGroupC* group = person.GetGroup();
    // The relief log finds people by group and name, so it must follow the rename. It comes before
    // SetName, which moves newName away.
    if (group != nullptr)
        GetReliefLog().RenamePerson(group->GetName(), oldName, newName);
    person.SetName(std::move(newName));
    SetModifiedFlag();
    UpdateAllViews(UpdateHint::PeopleChanged);
    return true;
}

bool CKXDoc::RenameGroup(RstrGroupC& group, std::string newName)
{
    if (!MayChangeActivities())
        return false;
    if (const std::string problem = CheckGroupName(group, newName); !problem.empty()) {
        ShowMessageF("%s", problem);
        return false;
    }
    newName = std::string(TrimWhiteSpace(newName));
    // Must come before SetName, while the group still gives its old name.
    GetReliefLog().RenameGroup(group.GetName(), newName);
    group.SetName(std::move(newName));
    SetModifiedFlag();
    UpdateAllViews(UpdateHint::PeopleChanged);
    return true;
}

// --- Environment edits ------------------------------------------------------
// Retired people's grades and skills follow too, so that a reinstated person
// comes back with the grade and skills held when retired.

void CKXDoc::OnGradeDeleted(std::int32_t grade)
{
    // Deleting grade 2 leaves its holders without a grade and turns 3 into 2 and 4 into 3, as the
    // grades below it in the table move up one place. Lower indexes stay.
    ForEachRosterPerson([grade](RstrPersonC& person) {
        const std::int32_t index = person.GetGrade().GetIndex();
        if (index == grade)
            person.SetGrade(GradeRef());
        else if (index > grade)
            person.SetGrade(GradeRef(index - 1));
    });
}

void CKXDoc::OnGradeMovedUp(std::int32_t grade)
{
    // Grade 0 has no grade above it to trade with.
    if (grade > 0)
        SwapGrades(grade - 1, grade);
}

void CKXDoc::OnGradeMovedDown(std::int32_t grade)
{
    // Only the lower bound is tested here; MoveGradeEntry makes sure that grade + 1 exists.
    if (grade >= 0)
        SwapGrades(grade, grade + 1);
}

void CKXDoc::SwapGrades(std::int32_t a, std::int32_t b)
{
    // Both directions are handled in one visit to each person. Changing all a to b and then all b
    // to a would leave everybody on a.
    ForEachRosterPerson([a, b](RstrPersonC& person) {
        const std::int32_t index = person.GetGrade().GetIndex();
        if (index == a)
            person.SetGrade(GradeRef(b));
        else if (index == b)
            person.SetGrade(GradeRef(a));
    });
}

void CKXDoc::RenameSkill(std::string_view oldName, const std::string& newName)
{
    ForEachRosterPerson([oldName, &newName](RstrPersonC& person) { person.RenameSkill(oldName, newName); });
}

// Takes in the retired list too, unlike the lookups above, which stay with the active groups.
void CKXDoc::ForEachRosterPerson(const std::function<void(RstrPersonC&)>& change)
{
    ForEachPerson(groups_, change);
    ForEachPerson(retiredGroups_, change);
}

// The start date gives 0 and earlier dates give negative numbers. The result is not limited to the
// roster, so callers cut it to their range.
std::int32_t CKXDoc::DayIndex(const DateC& date) const
{
    return date.GetDayNumber() - GetStartDate().GetDayNumber();
}

// Null means that nobody's days changed; the people-changed hint goes out all the same. The lines
// are numbered first, so the finished edit already has the new order.
void CKXDoc::FinishPeopleChange(RstrPersonC* daysChanged)
{
    NumberLines();
    FinishEdit(DayEdit::Days(daysChanged != nullptr ? std::vector {daysChanged} : std::vector<RstrPersonC*> {})
                   .WithHints({UpdateHint::PeopleChanged}));
}

}  // namespace korvex

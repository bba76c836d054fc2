#include "model/CKXDoc.h"

#include "model/ActivityTypeTable.h"
#include "model/CPresentationSettings.h"
#include "model/ReliefLogC.h"
#include "model/RstrPatternRec.h"
#include "model/RstrPersonC.h"
#include "platform/TextCase.h"

#include <algorithm>

namespace korvex {

namespace {

// The code of the type bound to the role, the void code when none bears it.
DayCodeC RoleCode(ActivityRole role)
{
    const ActivityType& type = GetSpecialActivityType(role);
    return type.id == 0 ? DayCodeC::Void() : DayCodeC::FromActivity(&type);
}

DateC Today()
{
    DateC today;
    today.SetToday();
    return today;
}

}  // namespace

CKXDoc::CKXDoc() : reliefLog_(std::make_unique<ReliefLogC>())
{
    SetDefaults();
}

CKXDoc::~CKXDoc() = default;

// --- Lifecycle -------------------------------------------------------------

void CKXDoc::SetDefaults()
{
    fileVersion_ = kFileVersion;
    templateName_.clear();
    title_ = "Untitled";
    startDate_ = Today();
    dayCount_ = 365;
    valueA_ = 0;
    peoplePerGroup_ = 4;
    peoplePerExternalGroup_ = 4;
    valueB_ = 0;
    valuesC_ = {1, 1, 0, 0, 1, 0};
    settingD_ = 1;
    AddDefaultShiftOffsets();
    entryPeriodFirst_ = TimebaseC();
    entryPeriodLast_ = TimebaseC();
    lockDownFlag_ = 0;
    lockDownFirst_ = DateC();
    lockDownLast_ = DateC();
    historyWeeks_ = -1;

    groupCount_ = 0;
    multiPattern_ = 0;
    majorCycleLength_ = 1;
    reliefStrategy_ = 0;
    useUnavailable_ = false;
    formalChangeTrigger_ = 0;
    scaleTargets_ = 0;
    targets_.Clear();

    totalsStart_ = startDate_;
    totalsLength_ = dayCount_;

    viewFlags_ = kShowActive;
    groupFilter_ = -1;
    lineCount_ = 0;
    retiredLineCount_ = 0;
    ForgetAllReferences();
    selectionDate_ = DateC();
    selectionDays_ = 0;
    selectionPeople_ = 1;
    currentDate_ = DateC();
    currentDateShown_ = false;
    findText_.clear();

    noFormalChangePrompt_ = false;
    workPrefsLog_ = false;
    workPrefsLogText_.clear();
    workPrefsLastText_.clear();
}

void CKXDoc::AddDefaultShiftOffsets()
{
    const DayCodeC day = RoleCode(ActivityRole::Day);
    const DayCodeC night = RoleCode(ActivityRole::Night);
    shiftOffsets_.RemoveAll(true);
    shiftOffsets_.Add(std::make_unique<ShiftOffsetC>(9, day));
    shiftOffsets_.Add(std::make_unique<ShiftOffsetC>(6, day));
    shiftOffsets_.Add(std::make_unique<ShiftOffsetC>(7, night));
    shiftOffsets_.Add(std::make_unique<ShiftOffsetC>(4, night));
}

void CKXDoc::ResetRoster()
{
    // The references go first, so nothing points at a deleted person.
    ForgetAllReferences();
    shiftOffsets_.RemoveAll(true);
    groups_.RemoveAll(true);
    retiredGroups_.RemoveAll(true);
    reliefLog_->Clear();
    patternRecords_.clear();
    workCounts_.Clear();
    SetDefaults();
    UpdateAllViews(UpdateHint::RosterRebuilt);
}

void CKXDoc::DeleteContents()
{
    ResetRoster();
}

void CKXDoc::ForgetAllReferences()
{
    selectedPerson_ = nullptr;
    selectedGroup_ = nullptr;
    lastFound_ = nullptr;
    reliefCandidates_.clear();
    previousRelief_ = nullptr;
    DropReliefRun();
}

void CKXDoc::ForgetPerson(const RstrPersonC* person)
{
    if (person == nullptr)
        return;
    if (selectedPerson_ == person) {
        selectedPerson_ = nullptr;
        selectionDays_ = 0;
    }
    if (lastFound_ == person)
        lastFound_ = nullptr;
    std::erase_if(reliefCandidates_, [person](const PersonDay& entry) { return entry.person == person; });
    if (previousRelief_ == person)
        previousRelief_ = nullptr;
    ForgetReliefPerson(person);
}

// --- Update hints and callbacks --------------------------------------------

CKXDoc::ObserverId CKXDoc::AddObserver(UpdateObserver observer)
{
    const ObserverId id = nextObserverId_++;
    observers_.push_back({id, std::move(observer)});
    return id;
}

void CKXDoc::RemoveObserver(ObserverId id)
{
    std::erase_if(observers_, [id](const ObserverEntry& entry) { return entry.id == id; });
}

bool CKXDoc::IsObserver(ObserverId id) const
{
    return std::any_of(observers_.begin(), observers_.end(),
                       [id](const ObserverEntry& entry) { return entry.id == id; });
}

void CKXDoc::UpdateAllViews(UpdateHint hint, const CUpdates* changed)
{
    // Observers may add or remove observers while they are told: walk a copy
    // and skip any that left in the meantime.
    const std::vector<ObserverEntry> snapshot = observers_;
    for (const ObserverEntry& entry : snapshot) {
        if (entry.observer && IsObserver(entry.id))
            entry.observer(hint, changed);
    }
}

void CKXDoc::NotifySelection(RstrPersonC* person, RstrGroupC* group)
{
    // A copy: the window behind the slot may clear it while it is called.
    const SelectionCallback callback = selectionCallback_;
    if (callback)
        callback(person, group);
}

// --- View state ------------------------------------------------------------

void CKXDoc::SetViewFlags(std::uint32_t flags)
{
    viewFlags_ = flags;
    if (printerOrientationHook_)
        printerOrientationHook_((flags & kPersonalTotals) == 0);
    UpdateAllViews(UpdateHint::ViewChanged);
}

void CKXDoc::SetGroupFilter(std::int32_t index)
{
    groupFilter_ = index;
    NumberLines();
    UpdateAllViews(UpdateHint::ViewChanged);
}

// --- Selection -------------------------------------------------------------

void CKXDoc::SelectPerson(RstrPersonC* person)
{
    if (person == selectedPerson_)
        return;
    selectedGroup_ = nullptr;
    selectedPerson_ = person;
    selectionDays_ = 0;
    UpdateAllViews(UpdateHint::Selection);
    NotifySelection(person, nullptr);
}

void CKXDoc::SelectGroup(RstrGroupC* group)
{
    selectedGroup_ = group;
    NotifySelection(nullptr, group);
}

// --- Find ------------------------------------------------------------------

bool CKXDoc::SetFindText(std::string_view text)
{
    findText_ = LowerCaseText(text);
    lastFound_ = nullptr;
    return FindNextName();
}

bool CKXDoc::FindNextName()
{
    const PtrArrayC<RstrGroupC>& list = ShownList();

    // Where the last search ended, found by pointer only: the person may have
    // left the list since, and then the search starts from the top.
    std::int32_t groupIndex = 0;
    std::int32_t personIndex = 0;
    if (lastFound_ != nullptr) {
        for (std::int32_t g = 0; g < list.GetCount(); ++g) {
            const std::int32_t at = list.GetAt(g)->GetPeople().IndexOf(lastFound_);
            if (at >= 0) {
                groupIndex = g;
                personIndex = at + 1;
                break;
            }
        }
    }

    for (std::int32_t g = groupIndex; g < list.GetCount(); ++g) {
        const PtrArrayC<RstrPersonC>& people = list.GetAt(g)->GetPeople();
        for (std::int32_t p = g == groupIndex ? personIndex : 0; p < people.GetCount(); ++p) {
            RstrPersonC* person = people.GetAt(p);
            if (LowerCaseText(person->GetName()).find(findText_) == std::string::npos)
                continue;
            lastFound_ = person;
            SelectPerson(person);
            UpdateAllViews(UpdateHint::NameFound);
            return true;
        }
    }
    return false;
}

// --- Lines -----------------------------------------------------------------

const PtrArrayC<RstrGroupC>& CKXDoc::ShownList() const
{
    return IsActiveListShown() ? groups_ : retiredGroups_;
}

bool CKXDoc::PassesFilter(std::int32_t groupIndex) const
{
    return groupFilter_ == -1 || groupFilter_ == groupIndex;
}

bool CKXDoc::IsGroupShownAt(const PtrArrayC<RstrGroupC>& list, std::int32_t groupIndex) const
{
    return &list != &groups_ || PassesFilter(groupIndex);
}

std::int32_t CKXDoc::ShownLineCount() const
{
    return IsActiveListShown() ? lineCount_ : retiredLineCount_;
}

namespace {

// Gives the group's heading and its people the next lines of the counter.
void NumberGroup(RstrGroupC& group, std::int32_t& counter)
{
    group.SetDisplayLine(counter++);
    for (RstrPersonC* person : group.GetPeople())
        person->SetDisplayLine(counter++);
}

void UnnumberGroup(RstrGroupC& group)
{
    group.SetDisplayLine(-1);
    for (RstrPersonC* person : group.GetPeople())
        person->SetDisplayLine(-1);
}

}  // namespace

void CKXDoc::NumberLines()
{
    const bool showHeadings = GetPresentationSettings().showGroupNames != 0;
    std::int32_t counter = 0;
    for (std::int32_t g = 0; g < groups_.GetCount(); ++g) {
        RstrGroupC& group = *groups_.GetAt(g);
        const bool numbered = PassesFilter(g) && (!group.GetPeople().IsEmpty() || showHeadings);
        // A group left out gets no line, so no stale number can match.
        if (numbered)
            NumberGroup(group, counter);
        else
            UnnumberGroup(group);
    }
    lineCount_ = counter;

    counter = 0;
    for (RstrGroupC* group : retiredGroups_)
        NumberGroup(*group, counter);
    retiredLineCount_ = counter;
}

RstrPersonC* CKXDoc::GetPersonAtLine(std::int32_t line) const
{
    if (line < 0 || line >= ShownLineCount())
        return nullptr;
    const PtrArrayC<RstrGroupC>& list = ShownList();
    for (std::int32_t g = 0; g < list.GetCount(); ++g) {
        if (!IsGroupShownAt(list, g))
            continue;
        for (RstrPersonC* person : list.GetAt(g)->GetPeople()) {
            if (person->GetDisplayLine() == line)
                return person;
        }
    }
    return nullptr;
}

RstrGroupC* CKXDoc::GetGroupAtLine(std::int32_t line) const
{
    if (line < 0 || line >= ShownLineCount())
        return nullptr;
    const PtrArrayC<RstrGroupC>& list = ShownList();
    for (std::int32_t g = 0; g < list.GetCount(); ++g) {
        RstrGroupC* group = list.GetAt(g);
        if (IsGroupShownAt(list, g) && group->GetDisplayLine() == line)
            return group;
    }
    return nullptr;
}

std::int32_t CKXDoc::GetPersonLine(const RstrPersonC& person) const
{
    return person.GetDisplayLine();
}

RstrPersonC* CKXDoc::GetLastPerson() const
{
    for (std::int32_t g = groups_.GetCount() - 1; g >= 0; --g) {
        const PtrArrayC<RstrPersonC>& people = groups_.GetAt(g)->GetPeople();
        if (!people.IsEmpty())
            return people.GetAt(people.GetCount() - 1);
    }
    return nullptr;
}

// --- Dates -----------------------------------------------------------------

DateC CKXDoc::GetFirstVisibleDate() const
{
    if ((GetUserRights() & kRightViewRestrictedData) != 0 || historyWeeks_ == -1)
        return startDate_;
    const DateC today = Today();
    if (!today.IsSet())
        return startDate_;
    // Wide arithmetic: a large filed week count must not overflow.
    const std::int64_t first =
        static_cast<std::int64_t>(today.GetDayNumber()) - 7 * static_cast<std::int64_t>(historyWeeks_);
    if (first <= startDate_.GetDayNumber())
        return startDate_;
    return DateC(static_cast<std::int32_t>(std::min<std::int64_t>(first, INT32_MAX)));
}

void CKXDoc::GetEditPeriod(DateC& first, DateC& end) const
{
    first = entryPeriodFirst_.Resolve(startDate_, dayCount_);
    end = entryPeriodLast_.Resolve(startDate_, dayCount_);
    // A fixed date names the last allowed day; the end is the day after it.
    if (entryPeriodLast_.kind == TimebaseC::kFixedDate && end.IsSet())
        end = end.AddDays(1);
}

void CKXDoc::GetCurrentCycle(DateC& first, DateC& end) const
{
    const DateC rosterEnd = startDate_.AddDays(dayCount_);
    const std::int32_t length = majorCycleLength_;
    if (length <= 0) {
        first = startDate_;
        end = rosterEnd;
        return;
    }
    // Today's day index, kept within the roster's days.
    std::int32_t index = Today().DaysSince(startDate_);
    index = std::min<std::int32_t>(index, static_cast<std::int32_t>(dayCount_) - 1);
    index = std::max<std::int32_t>(index, 0);
    first = startDate_.AddDays(index / length * length);
    end = std::min(first.AddDays(length), rosterEnd);
}

}  // namespace korvex

/*
 * Keeps an open roster's state consistent: it empties or replaces the roster, finishes edits,
 * tells observers and the selection callback, numbers the display lines and works out visible,
 * editable and cycle dates. The selection and the relief run refer to people in the group lists,
 * so those references are dropped before the lists are emptied or replaced. Line lookups read the
 * numbers that NumberLines stored in groups and people, so it has to run again after a change to
 * the lists, the filter or the heading setting.
 */
#include "model/CKXDoc.h"

#include "model/CPresentationSettings.h"
#include "model/CUpdates.h"
#include "model/ReliefLogC.h"
#include "model/RstrPatternRec.h"
#include "model/RstrPersonC.h"
#include "platform/TextCase.h"

#include <algorithm>

namespace korvex {

CKXDoc::CKXDoc() : reliefLog_(std::make_unique<ReliefLogC>())
{
    SetDefaults();
}

// Defined here because the unique_ptr needs the complete ReliefLogC type to delete the log.
CKXDoc::~CKXDoc() = default;

// --- Lifecycle -------------------------------------------------------------

void CKXDoc::SetDefaults()
{
    // Touches no group list; ResetRoster empties those itself before it calls this.
    settings_.SetDefaults();
    view_ = ViewState();
    ForgetAllReferences();
    selection_ = SelectionState();

    reliefSession_.prefsLogText.clear();
    reliefSession_.prefsLastText.clear();
}

void CKXDoc::ResetRoster()
{
    // The references go first, so nothing points at a deleted person.
    ForgetAllReferences();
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

// Moves the other document's contents in and leaves that document empty. Observers, the selection
// callback and the printer hook are not taken over, so the windows attached to this document stay
// attached.
void CKXDoc::TakeRoster(CKXDoc& other)
{
    // What emptying drops first: every reference to the old people, the
    // relief run and the work-preferences logs.
    ForgetAllReferences();
    reliefSession_.prefsLogText.clear();
    reliefSession_.prefsLastText.clear();
    workCounts_.Clear();

    // Has to come before the selection is copied below, or this document would start with the
    // other one's selected people.
    other.ForgetAllReferences();
    settings_ = std::move(other.settings_);
    patternRecords_ = std::move(other.patternRecords_);
    groups_ = std::move(other.groups_);
    retiredGroups_ = std::move(other.retiredGroups_);
    // A swap rather than a move: the other document gets the old log, which its ResetRoster clears
    // through the pointer. A move would leave that pointer null.
    std::swap(reliefLog_, other.reliefLog_);
    view_ = other.view_;
    selection_ = other.selection_;
    modified_ = other.modified_;
    pathName_ = std::move(other.pathName_);
    // Comes after the view, selection, modified flag and path were taken, because it puts the view
    // and selection back to defaults. It also tells the other document's own observers.
    other.ResetRoster();

    UpdateAllViews(UpdateHint::RosterRebuilt);
    DateC first;
    DateC last;
    GetTotalsPeriod(first, last);
    // Runs between the two hints, so observers told ViewChanged already see its effect.
    ShowTotalsPeriod(first, last);
    UpdateAllViews(UpdateHint::ViewChanged);
}

void CKXDoc::ForgetAllReferences()
{
    selection_.ForgetPeople();
    DropReliefRun();
}

void CKXDoc::ForgetPerson(const RstrPersonC* person)
{
    if (person == nullptr)
        return;
    selection_.ForgetPerson(person);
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
    // The copy also keeps a callable alive while it runs, even if it removes itself. An observer
    // added during the round is first told in the next one.
    for (const ObserverEntry& entry : snapshot) {
        if (entry.observer && IsObserver(entry.id))
            entry.observer(hint, changed);
    }
}

// Closes an edit in a fixed order: totals, selection callback, modified flag, then hints, so that
// observers read totals that are already recalculated. With people A and B and cells of B and C,
// the touched list is A, B, C and each is recalculated once.
void CKXDoc::FinishEdit(const DayEdit& edit)
{
    // Each person once, in the order given, then the people of the cells.
    std::vector<RstrPersonC*> touched;
    const auto touch = [&touched](RstrPersonC* person) {
        if (person != nullptr && std::find(touched.begin(), touched.end(), person) == touched.end())
            touched.push_back(person);
    };
    for (RstrPersonC* person : edit.people)
        touch(person);
    if (edit.cells != nullptr) {
        for (const CUpdates::Cell& cell : *edit.cells)
            touch(cell.person);
    }

    if (edit.everybody) {
        RecalcAllTotals();
    } else {
        for (RstrPersonC* person : touched)
            RecalcPersonTotals(*person);
    }
    // The callback is told again about the same person only when the edit could have changed that
    // person's data.
    if (edit.tellSelection && selection_.selectedPerson != nullptr &&
        (edit.everybody || std::find(touched.begin(), touched.end(), selection_.selectedPerson) != touched.end()))
        NotifySelection(selection_.selectedPerson, nullptr);
    SetModifiedFlag();
    // The cells go only with the two hints that concern single days. With other hints, or when the
    // edit has no cells, observers receive null.
    for (const UpdateHint hint : edit.hints)
        UpdateAllViews(hint, hint == UpdateHint::ReliefApplied || hint == UpdateHint::DaysChanged ? edit.cells : nullptr);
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
    view_.viewFlags = flags;
    // The hook gets true when the personal totals flag is clear, and is called before the views
    // are told.
    if (printerOrientationHook_)
        printerOrientationHook_((flags & kPersonalTotals) == 0);
    UpdateAllViews(UpdateHint::ViewChanged);
}

void CKXDoc::SetGroupFilter(std::int32_t index)
{
    view_.groupFilter = index;
    // The filter decides which groups get lines, so the numbering has to be renewed before views
    // look anything up.
    NumberLines();
    UpdateAllViews(UpdateHint::ViewChanged);
}

// --- Selection -------------------------------------------------------------

void CKXDoc::SelectPerson(RstrPersonC* person)
{
    if (person == selection_.selectedPerson)
        return;
    // The selection is complete before anyone is told, since observers and the callback may read
    // it.
    selection_.selectedGroup = nullptr;
    selection_.selectedPerson = person;
    selection_.selectionDays = 0;
    UpdateAllViews(UpdateHint::Selection);
    NotifySelection(person, nullptr);
}

void CKXDoc::SelectGroup(RstrGroupC* group)
{
    // The selected person stays as it was and no Selection hint goes out; only the callback hears
    // of the group.
    selection_.selectedGroup = group;
    NotifySelection(nullptr, group);
}

// --- Find ------------------------------------------------------------------

bool CKXDoc::SetFindText(std::string_view text)
{
    // Lowered once here and compared with lowered names, so the search ignores letter case. Empty
    // text matches the first person in the list.
    selection_.findText = LowerCaseText(text);
    selection_.lastFound = nullptr;
    return FindNextName();
}

bool CKXDoc::FindNextName()
{
    const PtrArrayC<RstrGroupC>& list = ShownList();

    // Where the last search ended, found by pointer only: the person may have
    // left the list since, and then the search starts from the top.
    std::int32_t groupIndex = 0;
    std::int32_t personIndex = 0;
    if (selection_.lastFound != nullptr) {
        for (std::int32_t g = 0; g < list.GetCount(); ++g) {
            const std::int32_t at = list.GetAt(g)->GetPeople().IndexOf(selection_.lastFound);
            if (at >= 0) {
                groupIndex = g;
                // The search resumes just after the last hit: found at index 2 of group 1, it goes
                // on at index 3 there and then at index 0 of group 2. If the hit was the group's
                // last person, the inner loop is simply skipped.
                personIndex = at + 1;
                break;
            }
        }
    }

    for (std::int32_t g = groupIndex; g < list.GetCount(); ++g) {
        const PtrArrayC<RstrPersonC>& people = list.GetAt(g)->GetPeople();
        for (std::int32_t p = g == groupIndex ? personIndex : 0; p < people.GetCount(); ++p) {
            RstrPersonC* person = people.GetAt(p);
            if (LowerCaseText(person->GetName()).find(selection_.findText) == std::string::npos)
                continue;
            selection_.lastFound = person;
            SelectPerson(person);
            // Sent separately because SelectPerson returns without any hint when the person found
            // is already selected.
            UpdateAllViews(UpdateHint::NameFound);
            return true;
        }
    }
    // There is no wrap to the top. The last hit is kept, so repeating the call on an unchanged
    // list fails again until SetFindText starts a new search.
    return false;
}

// --- Lines -----------------------------------------------------------------

const PtrArrayC<RstrGroupC>& CKXDoc::ShownList() const
{
    return view_.IsActiveListShown() ? groups_ : retiredGroups_;
}

bool CKXDoc::IsGroupShownAt(const PtrArrayC<RstrGroupC>& list, std::int32_t groupIndex) const
{
    // The filter applies to the active list only, which is recognised by its address; callers must
    // pass the member itself, not a copy.
    return &list != &groups_ || view_.PassesFilter(groupIndex);
}

std::int32_t CKXDoc::ShownLineCount() const
{
    return view_.IsActiveListShown() ? view_.lineCount : view_.retiredLineCount;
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
    // No lookup can match -1, because both line lookups refuse negative lines.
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
        // An empty group gets a line only when headings are shown; a group with people uses up its
        // heading line either way.
        const bool numbered = view_.PassesFilter(g) && (!group.GetPeople().IsEmpty() || showHeadings);
        // A group left out gets no line, so no stale number can match.
        if (numbered)
            NumberGroup(group, counter);
        else
            UnnumberGroup(group);
    }
    view_.lineCount = counter;

    // Retired groups are numbered from 0 again, unfiltered, so one number can occur in both lists.
    // That is why the lookups search the shown list only.
    counter = 0;
    for (RstrGroupC* group : retiredGroups_)
        NumberGroup(*group, counter);
    view_.retiredLineCount = counter;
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
            // A heading's line matches no person and ends in null; GetGroupAtLine answers for it.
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

// Gives -1 for a person whose group the last NumberLines left out.
std::int32_t CKXDoc::GetPersonLine(const RstrPersonC& person) const
{
    return person.GetDisplayLine();
}

RstrPersonC* CKXDoc::GetLastPerson() const
{
    // Walks backwards past empty groups in the active list, whichever list is shown and whatever
    // the filter.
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
    // The history limit is lifted by the user right or by a week count of -1; the whole roster is
    // then visible.
    if ((GetUserRights() & kRightViewRestrictedData) != 0 || settings_.historyWeeks == -1)
        return settings_.startDate;
    const DateC today = DateC::Today();
    if (!today.IsSet())
        return settings_.startDate;
    // Wide arithmetic: a large filed week count must not overflow.
    const std::int64_t first =
        static_cast<std::int64_t>(today.GetDayNumber()) - 7 * static_cast<std::int64_t>(settings_.historyWeeks);
    // Four history weeks give the date 28 days before today, but never one before the roster
    // starts.
    if (first <= settings_.startDate.GetDayNumber())
        return settings_.startDate;
    // A negative week count other than -1 moves the date past today, so the upper end is capped
    // before narrowing.
    return DateC(static_cast<std::int32_t>(std::min<std::int64_t>(first, INT32_MAX)));
}

// The period is half-open: `first` is included and `end` is not.
void CKXDoc::GetEditPeriod(DateC& first, DateC& end) const
{
    first = settings_.entryPeriodFirst.Resolve(settings_.startDate, settings_.dayCount);
    end = settings_.entryPeriodLast.Resolve(settings_.startDate, settings_.dayCount);
    // A bound that names a day (today moved by a count, a fixed date) names
    // the last allowed day; the end is the day after it. The end of the
    // roster is already the day after its last day.
    const std::uint32_t lastKind = settings_.entryPeriodLast.kind;
    // A fixed last day of 10 March gives the end 11 March, while an unset bound stays unset.
    if ((lastKind == TimebaseC::kToday || lastKind == TimebaseC::kFixedDate) && end.IsSet())
        end = end.AddDays(1);
}

void CKXDoc::GetCurrentCycle(DateC& first, DateC& end) const
{
    const DateC rosterEnd = settings_.startDate.AddDays(settings_.dayCount);
    const std::int32_t length = settings_.majorCycleLength;
    // Without a cycle length the whole roster counts as one cycle; this also keeps zero out of the
    // division below.
    if (length <= 0) {
        first = settings_.startDate;
        end = rosterEnd;
        return;
    }
    // Today's day index, kept within the roster's days.
    std::int32_t index = DateC::Today().DaysSince(settings_.startDate);
    // The upper limit comes first: with a day count of 0 it gives -1, which the next step lifts
    // back to 0.
    index = std::min<std::int32_t>(index, static_cast<std::int32_t>(settings_.dayCount) - 1);
    index = std::max<std::int32_t>(index, 0);
    // Integer division rounds down to the start of a cycle. With length 28 and index 40 the cycle
    // starts at day 28 and would end at day 56; in a roster of 50 days the end is cut to day 50.
    first = settings_.startDate.AddDays(index / length * length);
    end = std::min(first.AddDays(length), rosterEnd);
}

}  // namespace korvex

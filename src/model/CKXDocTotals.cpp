// The document's totals: the totals period, the recalculation of every
// person's counts over it, the carry-over reset and the totals dialogs.
#include "model/CKXDoc.h"

#include "model/CShowItems.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/TotalsItemSets.h"
#include "model/TotalsLookup.h"
#include "model/UiPort.h"

#include <algorithm>
#include <limits>

namespace korvex {

namespace {

// The number of days from first to last, both included; 0 when last lies
// before first.
std::int32_t PeriodDays(const DateC& first, const DateC& last)
{
    // The subtraction is done in 64 bits, so that two day numbers far apart cannot overflow before
    // the clamp. Day numbers 100 and 106 give 7; 106 and 100 give -5, which becomes 0.
    const std::int64_t days = std::int64_t {last.GetDayNumber()} - first.GetDayNumber() + 1;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(days, 0, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t LongestLine(const PtrArrayC<RstrGroupC>& groups)
{
    std::int32_t longest = 0;
    for (const RstrGroupC* group : groups)
        longest = std::max(longest, group->GetLongestLine());
    return longest;
}

}  // namespace

// Expects the period as a first day and a number of days, as PeriodDays gives it. Retired groups
// are recalculated too, so their people's counts follow the same period as everybody else's.
void CKXDoc::CalcAllTotals(const DateC& first, std::int32_t count)
{
    // One lookup for everybody: the activity types are read once and the
    // holidays once per holiday calendar.
    const std::int32_t longest = std::max(LongestLine(groups_), LongestLine(retiredGroups_));
    // The same lookup serves both loops, so it is built for the longest line found in either list.
    TotalsLookup lookup(first, count, settings_.startDate, longest);
    for (RstrGroupC* group : groups_)
        group->CalcTotals(first, count, settings_.startDate, lookup);
    for (RstrGroupC* group : retiredGroups_)
        group->CalcTotals(first, count, settings_.startDate, lookup);
}

void CKXDoc::GetTotalsPeriod(DateC& first, DateC& last) const
{
    // A set start date means a fixed period and takes precedence over the current cycle. The last
    // day is included, hence the -1: a start on day 10 with length 7 ends on day 16. A length of 0
    // is read as the start day alone.
    if (settings_.totalsStart.IsSet()) {
        first = settings_.totalsStart;
        last = settings_.totalsLength == 0 ? first : first.AddDays(settings_.totalsLength - 1);
    } else {
        DateC end;
        GetCurrentCycle(first, end);
        // The cycle's end is treated as the day after it, while this method's callers expect a
        // last day that belongs to the period.
        last = end.SubtractDays(1);
    }
}

void CKXDoc::ShowTotalsPeriod(const DateC& first, const DateC& last)
{
    if (totalsPaneHook_)
        totalsPaneHook_(first, last);
}

void CKXDoc::SetTotalsPeriod(const DateC& first, const DateC& last)
{
    // One unset date is enough to drop the fixed period; GetTotalsPeriod then falls back to the
    // current cycle.
    if (!first.IsSet() || !last.IsSet()) {
        settings_.totalsStart = DateC();
        settings_.totalsLength = 0;
    } else if (settings_.dayCount == 0) {
        // An empty roster has no last day to clamp to: dayCount - 1 would put the upper bound
        // before the lower one, which std::clamp does not allow.
        settings_.totalsStart = settings_.startDate;
        settings_.totalsLength = 0;
    } else {
        // Both days are kept within the roster, so the length always fits
        // its 16 bits and never wraps.
        const DateC rosterLast = settings_.startDate.AddDays(settings_.dayCount - 1);
        const DateC from = std::clamp(first, settings_.startDate, rosterLast);
        // The lower bound is the clamped first day, so a reversed range shrinks to one day. In a
        // roster of days 1 to 28, a request for 20 to 40 becomes 20 to 28 with length 9, and 12 to
        // 5 becomes 12 to 12 with length 1.
        const DateC to = std::clamp(last, from, rosterLast);
        settings_.totalsStart = from;
        settings_.totalsLength = static_cast<std::uint16_t>(PeriodDays(from, to));
    }

    // The period is read back from the settings, because it may have been clamped or replaced by
    // the current cycle. The callback comes last, when the totals already match the new period.
    DateC periodFirst;
    DateC periodLast;
    GetTotalsPeriod(periodFirst, periodLast);
    ShowTotalsPeriod(periodFirst, periodLast);
    CalcAllTotals(periodFirst, PeriodDays(periodFirst, periodLast));
    // A copy: the window behind the slot may clear it while it is called.
    const TotalsPeriodCallback callback = totalsPeriodCallback_;
    if (callback)
        callback(periodFirst, periodLast);
}

void CKXDoc::ChooseTotalsPeriod()
{
    // Without a fixed period this stays unset, so the dialog is not given the current cycle as if
    // it had been chosen.
    RosterPeriod shown;
    if (settings_.totalsStart.IsSet()) {
        shown.from = settings_.totalsStart;
        shown.to = settings_.totalsLength == 0 ? settings_.totalsStart : settings_.totalsStart.AddDays(settings_.totalsLength - 1);
    }
    const DateC rosterLast = settings_.startDate.AddDays(static_cast<std::int32_t>(settings_.dayCount) - 1);
    const std::optional<RosterPeriod> chosen = ReportUi().ChooseRosterPeriod(shown, settings_.startDate, rosterLast);
    if (!chosen)
        return;
    // This recalculates the totals, so it has to come before the views are told to redraw.
    SetTotalsPeriod(chosen->from, chosen->to);
    UpdateAllViews(UpdateHint::TotalsPeriod);
}

void CKXDoc::ResetCarryOverTotals()
{
    // Only the current groups are walked; the retired ones are left alone. No totals are
    // recalculated here.
    for (RstrGroupC* group : groups_) {
        for (RstrPersonC* person : group->GetPeople())
            person->GetCarryOver().clear();
    }
    SetModifiedFlag();
}

void CKXDoc::OnChoosePersonTotals()
{
    // A changed choice of items only needs a redraw; the counts themselves are not recalculated.
    if (ReportUi().ChooseTotalsItems(RosterTotalsItems(), TotalsDisplay::Roster) == Answer::Ok)
        UpdateAllViews(UpdateHint::TotalsItems);
}

void CKXDoc::OnChooseLineTotals()
{
    if (ReportUi().ChooseTotalsItems(LineTotalsItems(), TotalsDisplay::Line) == Answer::Ok)
        UpdateAllViews(UpdateHint::TotalsItems);
}

// Uses the same period as CalcAllTotals but no shared lookup, as only one person is worked out.
void CKXDoc::RecalcPersonTotals(RstrPersonC& person)
{
    DateC first;
    DateC last;
    GetTotalsPeriod(first, last);
    person.CalcTotals(first, PeriodDays(first, last), RstrPersonC::kTotalDays, settings_.startDate);
}

void CKXDoc::PersonDaysChanged(RstrPersonC& person)
{
    // The totals are renewed first, so that whoever is notified of the selection reads the new
    // counts.
    RecalcPersonTotals(person);
    if (&person == selection_.selectedPerson)
        NotifySelection(&person, nullptr);
}

// Works the period out afresh, so without a fixed period the totals follow the current cycle.
// Unlike SetTotalsPeriod it changes no setting and does not call the period callback.
void CKXDoc::RecalcAllTotals()
{
    DateC first;
    DateC last;
    GetTotalsPeriod(first, last);
    ShowTotalsPeriod(first, last);
    CalcAllTotals(first, PeriodDays(first, last));
}

void CKXDoc::ActivityTypesChanged()
{
    // Worked hours and counts follow the types and the break setting.
    FinishEdit(DayEdit::Everybody());
}

}  // namespace korvex

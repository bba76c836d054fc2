// The relief run: absences queued for people's days, walked day by day,
// each day relieved by the person the relief strategy picks or the user
// chooses, and every change filed in the change log, one header per run of
// consecutive days of one person.

#include "model/ReliefLogC.h"
#include "base/ErrorLog.h"
#include "engines/ReliefSelectorTable.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/CNote.h"
#include "model/CUpdates.h"
#include "model/DayRange.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/UiPort.h"
#include "model/WorkActivity.h"
#include "model/relLogHdrC.h"

#include <fmt/printf.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace korvex {

namespace {

bool IsOnLine(const RstrPersonC& person, std::int32_t day)
{
    return day >= 0 && day < person.GetDayCount();
}

bool IsLeave(DayCodeC code)
{
    const ActivityType* type = code.GetActivityType();
    return type != nullptr && type->leave;
}

bool IsOffOrStandbyCode(DayCodeC code)
{
    return HasActivityRole(code.GetId(), ActivityRole::Off) ||
           HasActivityRole(code.GetId(), ActivityRole::Standby);
}

// The code text of the day's activity type; empty when it names none.
std::string CodeText(DayCodeC code)
{
    const ActivityType* type = code.GetActivityType();
    return type == nullptr ? std::string() : type->code;
}

// The activity type its relief is given: the type of the relief activity
// code of the absent activity; null when none is defined or known.
const ActivityType* ReliefActivityOf(DayCodeC absentCode)
{
    const ActivityType* type = absentCode.GetActivityType();
    if (type == nullptr || type->reliefActivityCode.empty())
        return nullptr;
    return FindActivityTypeByCode(type->reliefActivityCode);
}

// The change-log headers of a direct change: each run of consecutive days
// that really changed gets one header, filed when the run breaks or ends,
// since a header's entries stand for consecutive days.
class ChangedDays {
public:
    ChangedDays(ReliefLogC& log, RstrPersonC& person) : log_(log), person_(person) {}
    ChangedDays(const ChangedDays&) = delete;
    ChangedDays& operator=(const ChangedDays&) = delete;
    ~ChangedDays() { File(); }

    void Add(std::int32_t day, DayCodeC oldCode)
    {
        if (header_ && std::int64_t {header_->GetFirstDay()} + header_->GetEntryCount() != day)
            File();
        if (!header_)
            header_ = std::make_unique<relLogHdrC>(person_, day);
        header_->AddEntry(oldCode, nullptr, DayCodeC(0));
        any_ = true;
    }
    void File()
    {
        if (header_)
            log_.Add(std::move(header_));
    }
    bool Any() const { return any_; }

private:
    ReliefLogC& log_;
    RstrPersonC& person_;
    std::unique_ptr<relLogHdrC> header_;
    bool any_ = false;
};

}  // namespace

// --- Setting days ------------------------------------------------------------------

bool CKXDoc::SetDayActivity(RstrPersonC& person, const DateC& first, std::int32_t dayCount, DayCodeC code)
{
    if (!MayChangeActivities())
        return false;
    if (!first.IsSet())
        return false;
    const DayRange range = ClipDays(first.DaysSince(settings_.startDate), dayCount, person.GetDayCount());
    if (range.count == 0)
        return false;
    const DateC from = settings_.startDate.AddDays(range.first);
    if (!RequireRosterNote(code, person, range.first, range.count))
        return false;

    const bool leave = IsLeave(code);
    bool reliefRun = false;
    if (leave && !HandlesReliefsOutside())
        reliefRun = MessageUi().AskYesNo("Do you wish to automatically generate reliefs?") == Answer::Yes;
    ReliefTraceText().clear();

    if (leave && (GetUserRights() & kRightMandatoryLeaveNote) != 0) {
        // The leave notes of the range give way to the new one; they are put
        // back when no new one is given, so a cancel changes nothing.
        // Each note is put back at the list position it was taken from, the
        // last taken first, so the list is as it was.
        std::vector<std::pair<std::int32_t, std::unique_ptr<CNote>>> replaced;
        CNotes& notes = person.GetNotes();
        for (std::int32_t k = 0; k < range.count; ++k) {
            const DateC date = from.AddDays(k);
            if (!notes.HasNoteOn(date))
                continue;
            if (CNote* note = notes.FindCovering(date, NoteKind::LeaveNote)) {
                const std::int32_t index = notes.IndexOf(note);
                replaced.emplace_back(index, notes.Remove(note));
            }
        }
        if (!AddLeaveNote(person, from, range.count)) {
            for (auto it = replaced.rbegin(); it != replaced.rend(); ++it)
                notes.Insert(it->first, std::move(it->second));
            return false;
        }
    }

    if (reliefRun) {
        QueueAbsence(person, from, range.count, code);
        return true;
    }
    ChangedDays changed(*reliefLog_, person);
    // The views repaint only the days changed.
    CUpdates cells;
    for (std::int32_t day = range.first; day < range.first + range.count; ++day) {
        const DayCodeC oldCode = person.GetDayCode(day);
        if (SetOneDay(person, day, code)) {
            changed.Add(day, oldCode);
            cells.Add(&person, day, 1);
        }
    }
    changed.File();
    if (!changed.Any())
        return false;
    FinishEdit(DayEdit::Days({&person}).TellingSelection().WithCells(&cells));
    return true;
}

bool CKXDoc::ApplyActivityRange(RstrPersonC& person, const DateC& first, std::int32_t dayCount,
                                DayCodeC code)
{
    return MayChangeActivities() && SetActivityRange(person, first, dayCount, code);
}

bool CKXDoc::SetActivityRange(RstrPersonC& person, const DateC& first, std::int32_t dayCount, DayCodeC code)
{
    if (!first.IsSet())
        return false;
    const DayRange range = ClipDays(first.DaysSince(settings_.startDate), dayCount, person.GetDayCount());
    if (range.count == 0)
        return false;
    ChangedDays changed(*reliefLog_, person);
    for (std::int32_t day = range.first; day < range.first + range.count; ++day) {
        const DayCodeC oldCode = person.GetDayCode(day);
        const std::optional<DayCodeC> set = SetOneDay(person, day, code);
        if (!set)
            continue;
        changed.Add(day, oldCode);
        if (reliefSession_.applyingPreferences) {
            reliefSession_.prefsLogText += fmt::sprintf("    %s   %-5.5s     %-10.10s   \r\n",
                                                        settings_.startDate.AddDays(day).GetText(), CodeText(*set),
                                                        person.GetName());
        }
        FinishEdit(DayEdit::Days({&person}).TellingSelection());
    }
    return true;
}

std::optional<DayCodeC> CKXDoc::SetOneDay(RstrPersonC& person, std::int32_t day, DayCodeC code)
{
    const DayCodeC oldCode = person.GetDayCode(day);
    // The customisation is tried on the new code and the day put back, so
    // that the user decides which code is set.
    person.SetDayCode(code, day, DayWriteKey {});
    ApplyCustomisation(&person, day, 1, -1);
    const DayCodeC customised = person.GetDayCode(day);
    person.SetDayCode(oldCode, day, DayWriteKey {});
    DayCodeC chosen = code;
    if (customised != code) {
        const std::string question =
            fmt::sprintf("Activity %s has been changed to %s by customisation. Use this instead?",
                         CodeText(code), CodeText(customised));
        if (MessageUi().AskYesNo(question) == Answer::Yes)
            chosen = customised;
    }
    if (!ChangeDayCode(person, chosen, day))
        return std::nullopt;
    KeepDayOff(person, day, oldCode);
    return chosen;
}

void CKXDoc::KeepDayOff(RstrPersonC& person, std::int32_t day, DayCodeC oldCode)
{
    if (!IsLeave(person.GetDayCode(day)) || !IsOffOrStandbyCode(oldCode))
        return;
    const ActivityType& unavailable = GetSpecialActivityType(ActivityRole::Unavailable);
    if (settings_.useUnavailable && unavailable.id != 0)
        person.SetDayCode(DayCodeC::FromActivity(&unavailable), day, DayWriteKey {});
    else
        person.SetDayCode(GetOffCode(), day, DayWriteKey {});
}

// --- The queue ---------------------------------------------------------------------

void CKXDoc::QueueAbsence(RstrPersonC& person, const DateC& first, std::int32_t dayCount, DayCodeC code)
{
    if (!MayChangeActivities())
        return;
    std::set<DateC> dates;
    if (first.IsSet()) {
        const DayRange range = ClipDays(first.DaysSince(settings_.startDate), dayCount, person.GetDayCount());
        for (std::int32_t k = 0; k < range.count; ++k)
            dates.insert(settings_.startDate.AddDays(range.first + k));
    }
    QueueAbsenceDays(person, dates, code);
    StartReliefRun();
}

void CKXDoc::QueueAbsenceDays(RstrPersonC& person, const std::set<DateC>& dates, DayCodeC code)
{
    AbsenceRequest request;
    request.person = &person;
    request.code = code;
    for (const DateC& date : dates) {
        if (date.IsSet() && IsOnLine(person, date.DaysSince(settings_.startDate)))
            request.dates.push_back(date);
    }
    if (!request.dates.empty())
        reliefSession_.Append(std::move(request));
}

void CKXDoc::StartReliefRun()
{
    ReliefSession& run = reliefSession_;
    run.askState = 0;
    run.previousRelief = nullptr;
    run.candidates.clear();
    if (run.IsWalking()) {
        // A walk under way goes on from the day it waits on (or the day after
        // a dropped request): the days before are applied and logged
        // already, and keep their green marks.
        if (run.paused)
            run.RetakeCurrentDay();
        run.paused = false;
    } else {
        run.handled.clear();
        run.Restart();
    }
    ProcessReliefQueue();
}

bool CKXDoc::HasPendingRelief() const
{
    return reliefSession_.paused || reliefSession_.HasFurtherDay();
}

bool CKXDoc::NextPendingRelief()
{
    return reliefSession_.MoveToNextDay();
}

RstrPersonC* CKXDoc::GetPendingReliefPerson() const
{
    const AbsenceRequest* request = reliefSession_.CurrentRequest();
    return request == nullptr ? nullptr : request->person;
}

void CKXDoc::FileOpenHeader()
{
    if (std::unique_ptr<relLogHdrC> header = reliefSession_.TakeOpenHeader())
        reliefLog_->Add(std::move(header));
}

void CKXDoc::ProcessReliefQueue()
{
    ReliefSession& run = reliefSession_;
    run.paused = false;
    for (;;) {
        if (!run.HasFurtherDay() || !NextPendingRelief()) {
            run.EmptyQueue();
            FileOpenHeader();
            run.applyingPreferences = false;
            run.prefsLastText = run.prefsLogText;
            run.noFormalChangePrompt = false;
            break;
        }
        const AbsenceRequest& request = *run.CurrentRequest();
        RstrPersonC& absent = *request.person;
        const DateC date = run.CurrentDate();
        const DayCodeC code = request.code;
        const std::int32_t day = date.DaysSince(settings_.startDate);

        // Only this day's own search offers candidates for it.
        run.candidates.clear();
        ReliefForAbsence(absent, date);

        // A header goes on only with the day its next entry stands for (a
        // paused day taken again is that day still).
        const bool continues = run.openHeader && run.openHeaderPerson == &absent &&
                               std::int64_t {run.openHeader->GetFirstDay()} + run.openHeader->GetEntryCount() == day;
        if (!continues) {
            FileOpenHeader();
            run.openHeader = std::make_unique<relLogHdrC>(absent, day);
        }
        run.openHeaderPerson = &absent;
        run.openHeaderLastDay = date;

        if (run.candidates.size() >= 2) {
            run.paused = true;
            break;
        }
        if (run.candidates.size() == 1) {
            const PersonDay picked = run.candidates.front();
            if (ApplyReliefDay(absent, picked.person, code, date))
                run.handled.push_back(picked);
            run.candidates.clear();
        } else {
            ApplyReliefDay(absent, nullptr, code, date);
        }
    }
    UpdateAllViews(UpdateHint::ReliefListsChanged);
}

bool CKXDoc::ChooseRelief(RstrPersonC& reliever)
{
    ReliefSession& run = reliefSession_;
    const AbsenceRequest* request = run.CurrentRequest();
    if (!run.paused || request == nullptr)
        return false;
    const DateC date = run.CurrentDate();
    if (!IsInReliefList(&reliever, date, true))
        return false;
    if (!MayChangeActivities())
        return false;
    run.paused = false;
    if (ApplyReliefDay(*request->person, &reliever, request->code, date))
        run.handled.push_back({&reliever, date});
    run.candidates.clear();
    ProcessReliefQueue();
    UpdateAllViews(UpdateHint::ReliefListsChanged);
    return true;
}

void CKXDoc::ClearPendingReliefs()
{
    ReliefSession& run = reliefSession_;
    run.candidates.clear();
    run.handled.clear();
    run.paused = false;
    run.EmptyQueue();
    FileOpenHeader();
    // An abandoned run ends a work-preferences run as well.
    if (run.applyingPreferences)
        run.prefsLastText = run.prefsLogText;
    run.applyingPreferences = false;
    run.noFormalChangePrompt = false;
    UpdateAllViews(UpdateHint::ReliefListsChanged);
}

bool CKXDoc::IsInReliefList(const RstrPersonC* person, const DateC& date, bool matchPerson) const
{
    const std::vector<PersonDay>& candidates = reliefSession_.candidates;
    if (!matchPerson)
        return !candidates.empty() && candidates.front().date == date;
    return std::any_of(candidates.begin(), candidates.end(), [&](const PersonDay& entry) {
        return entry.person == person && entry.date == date;
    });
}

// --- One day -----------------------------------------------------------------------

bool CKXDoc::ApplyRelief(RstrPersonC& absent, RstrPersonC* reliever, DayCodeC code, const DateC& date)
{
    return MayChangeActivities() && ApplyReliefDay(absent, reliever, code, date);
}

bool CKXDoc::ApplyReliefDay(RstrPersonC& absent, RstrPersonC* reliever, DayCodeC code, const DateC& date)
{
    if (!date.IsSet())
        return false;
    const std::int32_t day = date.DaysSince(settings_.startDate);
    if (!IsOnLine(absent, day))
        return false;
    // Only the day the run is on goes into its open header; any other day
    // is logged under a header of its own.
    const ReliefSession& run = reliefSession_;
    std::unique_ptr<relLogHdrC> ownHeader;
    relLogHdrC* header = nullptr;
    if (run.openHeader && run.openHeaderPerson == &absent && run.openHeaderLastDay == date &&
        std::int64_t {run.openHeader->GetFirstDay()} + run.openHeader->GetEntryCount() == day)
        header = run.openHeader.get();
    if (header == nullptr) {
        ownHeader = std::make_unique<relLogHdrC>(absent, day);
        header = ownHeader.get();
    }
    CUpdates changed;
    bool announce = true;
    if (reliever != nullptr)
        announce = ApplyReliever(absent, *reliever, code, day, *header, changed);
    else
        announce = ApplyWithoutReliever(absent, code, day, *header, changed);
    if (ownHeader && ownHeader->GetEntryCount() > 0)
        reliefLog_->Add(std::move(ownHeader));
    if (!announce)
        return false;
    // The cells name the reliever, whose totals are recalculated with the absent person's.
    FinishEdit(DayEdit::Days({&absent}).WithHints({UpdateHint::ReliefApplied}).WithCells(&changed));
    return true;
}

bool CKXDoc::ApplyReliever(RstrPersonC& absent, RstrPersonC& reliever, DayCodeC code, std::int32_t day,
                           relLogHdrC& header, CUpdates& changed)
{
    const DayCodeC absentOld = absent.GetDayCode(day);
    const DayCodeC relieverOld = reliever.GetDayCode(day);
    // A refused formal change leaves both days as they were.
    if (!ChangeDayCode(absent, code, day))
        return false;
    if (IsOnLine(reliever, day)) {
        if (const ActivityType* relief = ReliefActivityOf(absentOld)) {
            reliever.SetDayCode(DayCodeC::FromActivity(relief), day, DayWriteKey {});
        } else {
            ShowMessageF("Warning, no relief has been defined for shift (%s). No relief is generated.",
                         CodeText(absentOld));
        }
        ApplyCustomisation(&reliever, day, 1, -1);
    }
    if (reliefSession_.applyingPreferences) {
        reliefSession_.prefsLogText += fmt::sprintf("    %s   %-5.5s     %-10.10s  %-10.10s \r\n",
                                          settings_.startDate.AddDays(day).GetText(), CodeText(absentOld),
                                          absent.GetName(), reliever.GetName());
    }
    changed.Add(&absent, day, 1);
    changed.Add(&reliever, day, 1);
    header.AddEntry(absentOld, &reliever, relieverOld);
    reliefSession_.previousRelief = &reliever;
    return true;
}

bool CKXDoc::ApplyWithoutReliever(RstrPersonC& absent, DayCodeC code, std::int32_t day,
                                  relLogHdrC& header, CUpdates& changed)
{
    const DayCodeC oldCode = absent.GetDayCode(day);
    if (!HandlesReliefsOutside() && IsWorkActivity(oldCode.GetActivityType()) &&
        reliefSession_.askState != -1) {
        const std::string message = fmt::sprintf("Cannot find relief for %s on date %s", absent.GetName(),
                                                 settings_.startDate.AddDays(day).GetText());
        switch (DayUi().ConfirmReplacement(message)) {
        case ReplacementAnswer::Cancel:
            return false;
        case ReplacementAnswer::YesToAll:
            reliefSession_.askState = -1;
            break;
        case ReplacementAnswer::Yes:
            reliefSession_.askState = 1;
            break;
        case ReplacementAnswer::Skip:
            break;
        }
    }
    if (reliefSession_.askState == 0 && !IsOffOrStandbyCode(oldCode)) {
        header.AddEntry(DayCodeC(0), nullptr, DayCodeC(0));
        return false;
    }
    if (reliefSession_.askState > 0)
        --reliefSession_.askState;
    // A refused formal change leaves the day as it was: nothing to log.
    if (!ChangeDayCode(absent, code, day))
        return false;
    ApplyCustomisation(&absent, day, 1, -1);
    KeepDayOff(absent, day, oldCode);
    changed.Add(&absent, day, 1);
    header.AddEntry(oldCode, nullptr, DayCodeC(0));
    return true;
}

// --- Emptying ----------------------------------------------------------------------

void CKXDoc::DropReliefRun()
{
    reliefSession_.Drop();
}

void CKXDoc::ForgetReliefPerson(const RstrPersonC* person)
{
    if (std::unique_ptr<relLogHdrC> header = reliefSession_.Forget(person))
        reliefLog_->Add(std::move(header));
}

}  // namespace korvex

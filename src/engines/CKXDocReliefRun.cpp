// The relief run: absences queued for people's days, walked day by day,
// each day relieved by the person the relief strategy picks or the user
// chooses, and every change filed in the change log, one header per run of
// consecutive days of one person.

#include "model/ReliefLogC.h"
#include "base/ErrorLog.h"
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

}  // namespace

// --- Setting days ------------------------------------------------------------------

bool CKXDoc::SetDayActivity(RstrPersonC& person, const DateC& first, std::int32_t dayCount, DayCodeC code)
{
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
    if (leave && settings_.reliefStrategy != RstrTemplateC::kHandledExternally)
        reliefRun = MessageUi().AskYesNo("Do you wish to automatically generate reliefs?") == Answer::Yes;

    if (leave && (GetUserRights() & kRightMandatoryLeaveNote) != 0) {
        // The leave notes of the range give way to the new one; they are put
        // back when no new one is given, so a cancel changes nothing.
        std::vector<std::unique_ptr<CNote>> replaced;
        CNotes& notes = person.GetNotes();
        for (std::int32_t k = 0; k < range.count; ++k) {
            const DateC date = from.AddDays(k);
            if (!notes.HasNoteOn(date))
                continue;
            if (CNote* note = notes.FindCovering(date, NoteKind::LeaveNote))
                replaced.push_back(notes.Remove(note));
        }
        if (!AddLeaveNote(person, from, range.count)) {
            for (std::unique_ptr<CNote>& note : replaced)
                notes.Add(std::move(note));
            return false;
        }
    }

    if (reliefRun) {
        QueueAbsence(person, from, range.count, code);
        return true;
    }
    auto header = std::make_unique<relLogHdrC>(person, range.first);
    for (std::int32_t day = range.first; day < range.first + range.count; ++day)
        SetOneDay(person, *header, day, code);
    reliefLog_->Add(std::move(header));
    PersonDaysChanged(person);
    SetModifiedFlag();
    UpdateAllViews(UpdateHint::DaysChanged);
    return true;
}

bool CKXDoc::ApplyActivityRange(RstrPersonC& person, const DateC& first, std::int32_t dayCount,
                                DayCodeC code)
{
    if (!first.IsSet())
        return false;
    const DayRange range = ClipDays(first.DaysSince(settings_.startDate), dayCount, person.GetDayCount());
    if (range.count == 0)
        return false;
    auto header = std::make_unique<relLogHdrC>(person, range.first);
    for (std::int32_t day = range.first; day < range.first + range.count; ++day) {
        const DayCodeC set = SetOneDay(person, *header, day, code);
        if (workPrefsLog_) {
            workPrefsLogText_ += fmt::sprintf("    %s   %-5.5s     %-10.10s   \r\n",
                                              settings_.startDate.AddDays(day).GetText(), CodeText(set),
                                              person.GetName());
        }
        PersonDaysChanged(person);
        SetModifiedFlag();
        UpdateAllViews(UpdateHint::DaysChanged);
    }
    reliefLog_->Add(std::move(header));
    return true;
}

DayCodeC CKXDoc::SetOneDay(RstrPersonC& person, relLogHdrC& header, std::int32_t day, DayCodeC code)
{
    const DayCodeC oldCode = person.GetDayCode(day);
    header.AddEntry(oldCode, nullptr, DayCodeC(0));
    // The customisation is tried on the new code and the day put back, so
    // that the user decides which code is set.
    person.SetDayCode(code, day);
    ApplyCustomisation(&person, day, 1, -1);
    const DayCodeC customised = person.GetDayCode(day);
    person.SetDayCode(oldCode, day);
    DayCodeC chosen = code;
    if (customised != code) {
        const std::string question =
            fmt::sprintf("Activity %s has been changed to %s by customisation. Use this instead?",
                         CodeText(code), CodeText(customised));
        if (MessageUi().AskYesNo(question) == Answer::Yes)
            chosen = customised;
    }
    if (ChangeDayCode(person, chosen, day))
        KeepDayOff(person, day, oldCode);
    return chosen;
}

void CKXDoc::KeepDayOff(RstrPersonC& person, std::int32_t day, DayCodeC oldCode)
{
    if (!IsLeave(person.GetDayCode(day)) || !IsOffOrStandbyCode(oldCode))
        return;
    const ActivityType& unavailable = GetSpecialActivityType(ActivityRole::Unavailable);
    if (settings_.useUnavailable && unavailable.id != 0)
        person.SetDayCode(DayCodeC::FromActivity(&unavailable), day);
    else
        person.SetDayCode(GetOffCode(), day);
}

// --- The queue ---------------------------------------------------------------------

void CKXDoc::QueueAbsence(RstrPersonC& person, const DateC& first, std::int32_t dayCount, DayCodeC code)
{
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
        absenceQueue_.push_back(std::move(request));
}

void CKXDoc::StartReliefRun()
{
    reliefAskState_ = 0;
    previousRelief_ = nullptr;
    reliefHandled_.clear();
    reliefRestart_ = true;
    ProcessReliefQueue();
}

bool CKXDoc::SeekNextDate(std::size_t& request, std::int32_t& position) const
{
    ++position;
    while (request < absenceQueue_.size() &&
           position >= static_cast<std::int32_t>(absenceQueue_[request].dates.size())) {
        ++request;
        position = 0;
    }
    return request < absenceQueue_.size();
}

bool CKXDoc::HasPendingRelief() const
{
    std::size_t request = reliefRestart_ ? 0 : queueCursor_;
    std::int32_t position = -1;
    if (!reliefRestart_ && request < absenceQueue_.size())
        position = absenceQueue_[request].cursor;
    return SeekNextDate(request, position);
}

bool CKXDoc::NextPendingRelief()
{
    std::size_t request = reliefRestart_ ? 0 : queueCursor_;
    std::int32_t position = -1;
    if (!reliefRestart_ && request < absenceQueue_.size())
        position = absenceQueue_[request].cursor;
    reliefRestart_ = false;
    const bool found = SeekNextDate(request, position);
    queueCursor_ = request;
    if (found)
        absenceQueue_[request].cursor = position;
    return found;
}

AbsenceRequest* CKXDoc::CurrentRequest()
{
    return const_cast<AbsenceRequest*>(std::as_const(*this).CurrentRequest());
}

const AbsenceRequest* CKXDoc::CurrentRequest() const
{
    if (reliefRestart_ || queueCursor_ >= absenceQueue_.size())
        return nullptr;
    const AbsenceRequest& request = absenceQueue_[queueCursor_];
    if (request.cursor < 0 || request.cursor >= static_cast<std::int32_t>(request.dates.size()))
        return nullptr;
    return &request;
}

RstrPersonC* CKXDoc::GetPendingReliefPerson() const
{
    const AbsenceRequest* request = CurrentRequest();
    return request == nullptr ? nullptr : request->person;
}

void CKXDoc::FileOpenHeader()
{
    if (openHeader_ && openHeader_->GetEntryCount() > 0)
        reliefLog_->Add(std::move(openHeader_));
    openHeader_.reset();
    openHeaderPerson_ = nullptr;
}

void CKXDoc::ProcessReliefQueue()
{
    for (;;) {
        if (!HasPendingRelief() || !NextPendingRelief()) {
            absenceQueue_.clear();
            queueCursor_ = 0;
            FileOpenHeader();
            workPrefsLog_ = false;
            workPrefsLastText_ = workPrefsLogText_;
            noFormalChangePrompt_ = false;
            break;
        }
        const AbsenceRequest& request = *CurrentRequest();
        RstrPersonC& absent = *request.person;
        const DateC date = request.dates[static_cast<std::size_t>(request.cursor)];
        const DayCodeC code = request.code;
        const std::int32_t day = date.DaysSince(settings_.startDate);

        // Candidates left from another day are never applied to this one.
        std::erase_if(reliefCandidates_, [&date](const PersonDay& entry) { return entry.date != date; });
        ReliefForAbsence(absent, date);

        // A header goes on only with the day its next entry stands for.
        const bool continues = openHeader_ && openHeaderPerson_ == &absent &&
                               openHeaderLastDay_.AddDays(1) == date &&
                               std::int64_t {openHeader_->GetFirstDay()} + openHeader_->GetEntryCount() == day;
        if (!continues) {
            FileOpenHeader();
            openHeader_ = std::make_unique<relLogHdrC>(absent, day);
        }
        openHeaderPerson_ = &absent;
        openHeaderLastDay_ = date;

        if (reliefCandidates_.size() >= 2)
            break;
        if (reliefCandidates_.size() == 1) {
            const PersonDay picked = reliefCandidates_.front();
            ApplyRelief(absent, picked.person, code, date);
            reliefHandled_.push_back(picked);
            reliefCandidates_.clear();
        } else {
            ApplyRelief(absent, nullptr, code, date);
        }
    }
    UpdateAllViews(UpdateHint::ReliefListsChanged);
}

bool CKXDoc::ChooseRelief(RstrPersonC& reliever)
{
    const AbsenceRequest* request = CurrentRequest();
    if (request == nullptr)
        return false;
    const DateC date = request->dates[static_cast<std::size_t>(request->cursor)];
    if (!IsInReliefList(&reliever, date, true))
        return false;
    ApplyRelief(*request->person, &reliever, request->code, date);
    reliefHandled_.push_back({&reliever, date});
    reliefCandidates_.clear();
    ProcessReliefQueue();
    UpdateAllViews(UpdateHint::ReliefListsChanged);
    return true;
}

void CKXDoc::ClearPendingReliefs()
{
    reliefCandidates_.clear();
    reliefHandled_.clear();
    absenceQueue_.clear();
    queueCursor_ = 0;
    FileOpenHeader();
    UpdateAllViews(UpdateHint::ReliefListsChanged);
}

bool CKXDoc::IsInReliefList(const RstrPersonC* person, const DateC& date, bool matchPerson) const
{
    if (!matchPerson)
        return !reliefCandidates_.empty() && reliefCandidates_.front().date == date;
    return std::any_of(reliefCandidates_.begin(), reliefCandidates_.end(), [&](const PersonDay& entry) {
        return entry.person == person && entry.date == date;
    });
}

// --- One day -----------------------------------------------------------------------

void CKXDoc::ApplyRelief(RstrPersonC& absent, RstrPersonC* reliever, DayCodeC code, const DateC& date)
{
    if (!date.IsSet())
        return;
    const std::int32_t day = date.DaysSince(settings_.startDate);
    if (!IsOnLine(absent, day))
        return;
    // A day applied outside a run is logged under a header of its own.
    std::unique_ptr<relLogHdrC> ownHeader;
    relLogHdrC* header = openHeader_.get();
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
        return;
    RecalcPersonTotals(absent);
    SetModifiedFlag();
    UpdateAllViews(UpdateHint::ReliefApplied, &changed);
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
            reliever.SetDayCode(DayCodeC::FromActivity(relief), day);
        } else {
            ShowMessageF("Warning, no relief has been defined for shift (%s). No relief is generated.",
                         CodeText(absentOld));
        }
        ApplyCustomisation(&reliever, day, 1, -1);
    }
    if (workPrefsLog_) {
        workPrefsLogText_ += fmt::sprintf("    %s   %-5.5s     %-10.10s  %-10.10s \r\n",
                                          settings_.startDate.AddDays(day).GetText(), CodeText(absentOld),
                                          absent.GetName(), reliever.GetName());
    }
    RecalcPersonTotals(reliever);
    changed.Add(&absent, day, 1);
    changed.Add(&reliever, day, 1);
    header.AddEntry(absentOld, &reliever, relieverOld);
    previousRelief_ = &reliever;
    return true;
}

bool CKXDoc::ApplyWithoutReliever(RstrPersonC& absent, DayCodeC code, std::int32_t day,
                                  relLogHdrC& header, CUpdates& changed)
{
    const DayCodeC oldCode = absent.GetDayCode(day);
    if (settings_.reliefStrategy != RstrTemplateC::kHandledExternally && IsWorkActivity(oldCode.GetActivityType()) &&
        reliefAskState_ != -1) {
        const std::string message = fmt::sprintf("Cannot find relief for %s on date %s", absent.GetName(),
                                                 settings_.startDate.AddDays(day).GetText());
        switch (DayUi().ConfirmReplacement(message)) {
        case ReplacementAnswer::Cancel:
            return false;
        case ReplacementAnswer::YesToAll:
            reliefAskState_ = -1;
            break;
        case ReplacementAnswer::Yes:
            reliefAskState_ = 1;
            break;
        case ReplacementAnswer::Skip:
            break;
        }
    }
    if (reliefAskState_ == 0 && !IsOffOrStandbyCode(oldCode)) {
        header.AddEntry(DayCodeC(0), nullptr, DayCodeC(0));
        return false;
    }
    if (reliefAskState_ > 0)
        --reliefAskState_;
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
    absenceQueue_.clear();
    queueCursor_ = 0;
    reliefRestart_ = true;
    openHeader_.reset();
    openHeaderPerson_ = nullptr;
    openHeaderLastDay_ = DateC();
    reliefAskState_ = 0;
    reliefHandled_.clear();
    workPrefsLog_ = false;
    noFormalChangePrompt_ = false;
}

void CKXDoc::ForgetReliefPerson(const RstrPersonC* person)
{
    std::erase_if(reliefHandled_, [person](const PersonDay& entry) { return entry.person == person; });
    if (openHeaderPerson_ == person)
        FileOpenHeader();
    // The candidates of a day of the person's go with its requests.
    if (GetPendingReliefPerson() == person)
        reliefCandidates_.clear();
    for (std::size_t i = absenceQueue_.size(); i-- > 0;) {
        if (absenceQueue_[i].person != person)
            continue;
        absenceQueue_.erase(absenceQueue_.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < queueCursor_) {
            --queueCursor_;
        } else if (i == queueCursor_ && queueCursor_ < absenceQueue_.size()) {
            // The walk goes on with the first date of the request after it.
            absenceQueue_[queueCursor_].cursor = -1;
        }
    }
}

}  // namespace korvex

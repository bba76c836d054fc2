#include "model/CKXDoc.h"

#include "base/ErrorLog.h"
#include "model/CLeaveNote.h"
#include "model/ReliefLogC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"

#include <vector>

namespace korvex {

namespace {

// The person of that name in the active group of that name, or null.
RstrPersonC* FindActivePerson(const CKXDoc& document, const std::string& group,
                              const std::string& name)
{
    const PtrArrayC<RstrGroupC>& groups = document.GetGroups();
    const RstrGroupC* found = groups.GetAt(groups.FindByName(group));
    return found == nullptr ? nullptr : found->FindPerson(name);
}

// Reports a day the person's line does not hold; false when it holds it.
bool IsOutsideLine(const RstrPersonC& person, std::int32_t day, const DateC& date)
{
    if (day >= 0 && day < person.GetDayCount())
        return false;
    LogError("%s    Cannot restore the day of %s: it lies outside the person's days.\r\n",
             date.GetText(), person.GetName());
    return true;
}

// Removes the leave notes that start on the date and the formal changes of
// the date: they were made with the change being reverted.
void RemoveChangeNotes(RstrPersonC& person, const DateC& date)
{
    CNotes& notes = person.GetNotes();
    if (!notes.HasNoteOn(date))
        return;
    for (CNote* note : notes.GetCovering(date, NoteKind::LeaveNote)) {
        if (static_cast<const CLeaveNote*>(note)->GetStartDate() == date)
            notes.Remove(note);
    }
    for (CNote* note : notes.GetCovering(date, NoteKind::TrackedChange))
        notes.Remove(note);
}

// Gives the day's logged codes back to the person and the reliever. A
// reliever who can no longer be found, or whose line does not hold the day,
// is logged and the person's own day is still restored, since the log entry
// goes with the revert. True when the person's day was reverted; the
// reliever then joins the people changed.
bool RevertLoggedDay(CKXDoc& document, RstrPersonC& person, std::int32_t day,
                     const relLogEntC& entry, std::vector<RstrPersonC*>& changed, DayWriteKey key)
{
    const DateC date = document.GetStartDate().AddDays(day);
    if (IsOutsideLine(person, day, date))
        return false;
    RstrPersonC* reliever = nullptr;
    if (entry.HasReliever()) {
        reliever = FindActivePerson(document, entry.GetRelieverGroup(), entry.GetRelieverName());
        if (reliever == nullptr)
            LogError("%s    Cannot find %s, the original relief for %s.\r\n", date.GetText(),
                     entry.GetRelieverName(), person.GetName());
        else if (IsOutsideLine(*reliever, day, date))
            reliever = nullptr;
    }

    person.SetDayCode(entry.GetAbsentCode(), day, key);
    RemoveChangeNotes(person, date);
    if (reliever != nullptr) {
        reliever->SetDayCode(entry.GetRelieverCode(), day, key);
        changed.push_back(reliever);
    }
    return true;
}

}  // namespace

ReliefLogC& CKXDoc::GetReliefLog()
{
    return *reliefLog_;
}

const ReliefLogC& CKXDoc::GetReliefLog() const
{
    return *reliefLog_;
}

bool CKXDoc::ReinstateReliefs(RstrPersonC& person, const DateC& first, std::int32_t count)
{
    if (!MayChangeActivities())
        return false;
    ClearErrors();
    const std::int32_t firstDay = first.DaysSince(settings_.startDate);
    relLogHdrC* header = reliefLog_->FindHeader(person, firstDay, count);
    bool restored = false;
    DayEdit edit = DayEdit::Days({&person});
    edit.WithHints({UpdateHint::ReliefListsChanged, UpdateHint::DaysChanged});
    if (header == nullptr) {
        LogError("%s:    Could not find change information for %d days.\r\n", first.GetText(), count);
    } else {
        // The header covers every day of the range, so each has its entry.
        for (std::int32_t day = firstDay; day < firstDay + count; ++day) {
            const relLogEntC& entry = *header->GetEntryForDay(day);
            if (!entry.IsSkipped() && RevertLoggedDay(*this, person, day, entry, edit.people, DayWriteKey {}))
                restored = true;
        }
        reliefLog_->Remove(header);
    }

    if (restored) {
        reliefSession_.handled.clear();
        FinishEdit(edit);
    }
    if (GetErrorCount() > 0) {
        ShowWarning("Not all operations succeeded, there were %d errors.", GetErrorCount());
        return false;
    }
    return true;
}

}  // namespace korvex

#include "model/CKXDoc.h"

#include "base/ErrorLog.h"
#include "model/ActivityTypeTable.h"
#include "model/CAbsentMarkerNote.h"
#include "model/CDatedText.h"
#include "model/CLeaveNote.h"
#include "model/CTrackedChangeNote.h"
#include "model/RstrPersonC.h"
#include "model/UiPort.h"

#include <fmt/printf.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace korvex {

namespace {

// The last day of `dayCount` days from `first` (one day at least).
DateC LastDayOf(const DateC& first, std::int32_t dayCount)
{
    return first.AddDays(std::max(dayCount, 1) - 1);
}

// A duration in ten-thousandths of an hour: hours * 10000 + minutes * 10000 / 60.
std::int32_t DurationOf(const ActivityType& activity)
{
    return activity.duration.GetHour() * 10000 + activity.duration.GetMinute() * 10000 / 60;
}

std::int32_t SumOfDurations(const std::vector<ActivityType>& activities)
{
    std::int32_t sum = 0;
    for (const ActivityType& activity : activities)
        sum += DurationOf(activity);
    return sum;
}

// The activities' codes joined by ",".
std::string JoinCodes(const std::vector<ActivityType>& activities)
{
    std::string text;
    for (const ActivityType& activity : activities) {
        if (!text.empty())
            text += ',';
        text += activity.code;
    }
    return text;
}

bool AnyTracked(const std::vector<ActivityType>& activities)
{
    return std::any_of(activities.begin(), activities.end(),
                       [](const ActivityType& activity) { return activity.formalChangeTracked; });
}

// Whether the trigger asks for a formal change: 0 for a tracked new
// activity, 1 for a tracked old one, 2 for either; other values never.
bool TriggerAsks(std::int32_t trigger, bool oldTracked, bool newTracked)
{
    switch (trigger) {
    case 0:
        return newTracked;
    case 1:
        return oldTracked;
    case 2:
        return oldTracked || newTracked;
    default:
        return false;
    }
}

// The activities a day change replaces: the pieces of a split day, else
// the activity type of the day's code.
std::vector<ActivityType> ReplacedActivities(const RstrPersonC& person, std::int32_t day)
{
    if (person.GetDays().IsSplitDay(day))
        return person.GetDays().GetDayActivities(day);
    const ActivityType* type = person.GetDayCode(day).GetActivityType();
    return type == nullptr ? std::vector<ActivityType> {} : std::vector<ActivityType> {*type};
}

bool SameClock(const TimeC& a, const TimeC& b)
{
    return a.GetHour() == b.GetHour() && a.GetMinute() == b.GetMinute();
}

// The activity type the piece stands for unchanged: the type of its name
// with the same start, end and duration; null when there is none.
const ActivityType* PlainTypeOf(const ActivityType& piece)
{
    const ActivityType* type = FindActivityTypeByName(piece.name);
    if (type == nullptr || !SameClock(type->startTime, piece.startTime) ||
        !SameClock(type->endTime, piece.endTime) || !SameClock(type->duration, piece.duration))
        return nullptr;
    return type;
}

void FileRosterNote(RstrPersonC& person, const DateC& first, const DateC& last, std::string text)
{
    person.GetNotes().Add(std::make_unique<CDatedText>(first, last, std::move(text)));
}

// Asks until a note is added (true) or the user gives up (false).
bool AskRequiredNote(RstrPersonC& person, const DateC& first, const DateC& last)
{
    std::string text;
    for (;;) {
        const RosterNoteReply reply = DayUi().EditRosterNote(first, last, text, false);
        if (reply.end == NoteDialogEnd::Add && !reply.text.empty()) {
            FileRosterNote(person, first, last, reply.text);
            return true;
        }
        // The dialog shows again with what was typed.
        if (reply.end != NoteDialogEnd::Cancel)
            text = reply.text;
        if (MessageUi().AskOkCancel("A Note must be entered.") != Answer::Ok)
            return false;
    }
}

// What the user may do with roster notes outside a day edit: change and
// delete existing ones (the right to change activities), file new ones
// (that right or the right to add roster notes).
struct NoteRights {
    const CKXDoc& document;
    bool mayChange;
    bool mayFile;
};

NoteRights NoteRightsOf(const CKXDoc& document)
{
    const bool mayChange = document.HasUserRight(UserRight::ChangeActivities);
    return {document, mayChange, mayChange || document.HasUserRight(UserRight::AllowRosterNote)};
}

// Changes or deletes the note as the dialog ends; true when it did. Without
// the right to change activities the note is only shown.
bool EditExistingNote(RstrPersonC& person, CDatedText& note, const NoteRights& rights)
{
    const RosterNoteReply reply =
        DayUi().EditRosterNote(note.GetStartDate(), note.GetEndDate(), note.GetText(), true);
    const bool changes = (reply.end == NoteDialogEnd::Change && !reply.text.empty()) ||
                         reply.end == NoteDialogEnd::Delete;
    if (changes && !rights.mayChange) {
        rights.document.MayChangeActivities();
        return false;
    }
    if (reply.end == NoteDialogEnd::Change && !reply.text.empty()) {
        note.SetText(reply.text);
        person.GetNotes().SetChanged(true);
        return true;
    }
    if (reply.end == NoteDialogEnd::Delete) {
        person.GetNotes().Remove(&note);
        return true;
    }
    return false;
}

// Edits the note of the range, or one covering a day of it, or adds one;
// true when a note changed.
bool EditNoteOfRange(RstrPersonC& person, const DateC& first, const DateC& last, const NoteRights& rights)
{
    CNotes& notes = person.GetNotes();
    if (CNote* exact = notes.FindExact(first, last, NoteKind::RosterNote))
        return EditExistingNote(person, static_cast<CDatedText&>(*exact), rights);
    // A note covering a day of the range may be edited instead; the first
    // one found is offered.
    for (DateC day = first; day <= last; day = day.AddDays(1)) {
        CNote* covering = notes.FindCovering(day, NoteKind::RosterNote);
        if (covering == nullptr)
            continue;
        auto& note = static_cast<CDatedText&>(*covering);
        const Answer answer = MessageUi().AskYesNo(fmt::sprintf(
            "An existing note has been found for the dates %s to %s.Do you wish to edit this note instead?",
            note.GetStartDate().GetText(), note.GetEndDate().GetText()));
        if (answer == Answer::Yes)
            return EditExistingNote(person, note, rights);
        break;
    }
    if (!rights.mayFile) {
        ShowMessageF("Current user cannot add roster notes.");
        return false;
    }
    const RosterNoteReply reply = DayUi().EditRosterNote(first, last, std::string(), false);
    if (reply.end != NoteDialogEnd::Add || reply.text.empty())
        return false;
    FileRosterNote(person, first, last, reply.text);
    return true;
}


// Changes or deletes the leave note as the dialog ends; true when it did.
bool EditExistingLeaveNote(RstrPersonC& person, CLeaveNote& note)
{
    const LeaveNumberReply reply = DayUi().EditLeaveNumber(note.GetText(), false);
    if (reply.end == NoteDialogEnd::Change && !reply.number.empty()) {
        note.SetText(reply.number);
        person.GetNotes().SetChanged(true);
        return true;
    }
    if (reply.end == NoteDialogEnd::Delete) {
        person.GetNotes().Remove(&note);
        return true;
    }
    return false;
}

// The formal change the user picks among those of the date, or a new one
// (null); false after Cancel.
bool ChooseFormalChange(const std::vector<CNote*>& notes, CTrackedChangeNote*& chosen)
{
    chosen = nullptr;
    if (notes.empty())
        return true;
    std::vector<std::string> descriptions;
    for (const CNote* note : notes)
        descriptions.push_back(note->GetDescription());
    const NoteChoice choice = DayUi().ChooseNote(descriptions);
    if (!choice.accepted)
        return false;
    if (choice.index && *choice.index < notes.size())
        chosen = static_cast<CTrackedChangeNote*>(notes[*choice.index]);
    return true;
}

}  // namespace

// --- Absence markers -----------------------------------------------------------

bool CKXDoc::ToggleAbsentMarker(RstrPersonC& person, const DateC& date, bool add)
{
    if (!MayChangeActivities())
        return false;
    CNotes& notes = person.GetNotes();
    CNote* marker = notes.FindCovering(date, NoteKind::AbsentMarker);
    if (add == (marker != nullptr))
        return false;
    if (add)
        notes.Add(std::make_unique<CAbsentMarkerNote>(date, date, std::string()));
    else
        notes.Remove(marker);
    FinishEdit(DayEdit::Notes());
    return true;
}

// --- Roster notes ----------------------------------------------------------------

bool CKXDoc::AddNote(RstrPersonC& person, const DateC& first, std::int32_t dayCount, bool required)
{
    const DateC last = LastDayOf(first, dayCount);
    bool given = true;
    bool changed = false;
    if (required)
        given = changed = AskRequiredNote(person, first, last);
    else
        changed = EditNoteOfRange(person, first, last, NoteRightsOf(*this));
    // The views hear of the dialog's end even when no note changed.
    if (changed)
        FinishEdit(DayEdit::Notes());
    else
        UpdateAllViews(UpdateHint::DaysChanged);
    return given;
}

bool CKXDoc::RequireRosterNote(DayCodeC code, RstrPersonC& person, std::int32_t day,
                               std::int32_t dayCount)
{
    const ActivityType* type = code.GetActivityType();
    if (type == nullptr || !type->needLeaveNote || (GetUserRights() & kRightMandatoryRosterNote) == 0)
        return true;
    return AddNote(person, settings_.startDate.AddDays(day), dayCount, true);
}

// --- Leave form numbers -------------------------------------------------------------

bool CKXDoc::AddLeaveNote(RstrPersonC& person, const DateC& first, std::int32_t dayCount)
{
    const DateC last = LastDayOf(first, dayCount);
    for (;;) {
        // Always a new number: the dialog offers Add only for an empty one.
        const LeaveNumberReply reply = DayUi().EditLeaveNumber(std::string(), true);
        if (reply.end == NoteDialogEnd::Add && !reply.number.empty()) {
            person.GetNotes().Add(std::make_unique<CLeaveNote>(first, last, reply.number));
            FinishEdit(DayEdit::Notes());
            return true;
        }
        if (reply.end == NoteDialogEnd::Add) {
            ShowMessageF("A leave note must be entered.");
            continue;
        }
        if (MessageUi().AskOkCancel("A leave note must be entered.") != Answer::Ok)
            return false;
    }
}

// --- Formal changes and day codes ------------------------------------------------------

bool CKXDoc::RecordFormalChange(RstrPersonC& person, std::int32_t day,
                                const std::vector<ActivityType>& oldActivities,
                                const std::vector<ActivityType>& newActivities)
{
    if (reliefSession_.noFormalChangePrompt)
        return true;
    if (!TriggerAsks(settings_.formalChangeTrigger, AnyTracked(oldActivities), AnyTracked(newActivities)))
        return true;

    const DateC date = settings_.startDate.AddDays(day);
    const std::int32_t hours = SumOfDurations(newActivities) - SumOfDurations(oldActivities);
    const FormalChangeReply reply = DayUi().AskFormalChange(hours, std::string());
    if (!reply.accepted)
        return false;

    switch (reply.outcome) {
    case FormalChangeOutcome::FormalNote: {
        auto note = std::make_unique<CTrackedChangeNote>();
        note->SetDate(date);
        note->SetHoursChange(reply.hoursChange);
        note->SetComment(reply.comment);
        note->SetOldActivities(JoinCodes(oldActivities));
        note->SetNewActivities(JoinCodes(newActivities));
        person.GetNotes().Add(std::move(note));
        SetModifiedFlag();
        break;
    }
    case FormalChangeOutcome::RosterNote:
        FileRosterNote(person, date, date, reply.comment);
        SetModifiedFlag();
        break;
    case FormalChangeOutcome::NoNote:
        break;
    }
    return true;
}

bool CKXDoc::ChangeDayCode(RstrPersonC& person, DayCodeC code, std::int32_t day)
{
    // A day outside the line cannot change: nothing is asked or recorded for it.
    if (day < 0 || day >= person.GetDayCount())
        return false;
    const std::vector<ActivityType> oldActivities = ReplacedActivities(person, day);
    std::vector<ActivityType> newActivities;
    if (const ActivityType* type = code.GetActivityType())
        newActivities.push_back(*type);
    if (!RecordFormalChange(person, day, oldActivities, newActivities))
        return false;
    person.SetDayCode(code, day, DayWriteKey {});
    return true;
}

// --- Split days ----------------------------------------------------------------------------

bool CKXDoc::SplitDayActivity(RstrPersonC& person, const DateC& date)
{
    if (!MayChangeActivities())
        return false;
    const std::int32_t day = date.DaysSince(settings_.startDate);
    if (!date.IsSet() || day < 0 || day >= person.GetDayCount())
        return false;
    if (!CanChangeRoster(date, 1))
        return false;

    RstrDaysC& line = person.EditDays(DayWriteKey {});
    const std::vector<ActivityType> oldActivities = line.GetDayActivities(day);
    const std::optional<std::vector<ActivityType>> edited = DayUi().EditDayActivities(oldActivities);
    if (!edited)
        return false;

    line.ClearDayActivities(day);
    const ActivityType* plain = edited->size() == 1 ? PlainTypeOf(edited->front()) : nullptr;
    if (edited->empty()) {
        line.SetCode(GetOffCode(), day);
    } else if (plain != nullptr) {
        line.SetCode(DayCodeC::FromActivity(plain), day);
    } else {
        for (const ActivityType& piece : *edited)
            line.AddDayActivity(day, piece);
    }
    // The split stands whatever the formal change answers.
    RecordFormalChange(person, day, oldActivities, *edited);
    FinishEdit(DayEdit::Days({&person}));
    return true;
}

// --- The grid's note commands ----------------------------------------------------------

bool CKXDoc::EditLeaveNote(RstrPersonC& person, const DateC& first, std::int32_t dayCount)
{
    if (!MayChangeActivities())
        return false;
    const DateC last = LastDayOf(first, dayCount);
    CNotes& notes = person.GetNotes();
    bool changed = false;
    if (CNote* exact = notes.FindExact(first, last, NoteKind::LeaveNote)) {
        changed = EditExistingLeaveNote(person, static_cast<CLeaveNote&>(*exact));
    } else if (CNote* covering = notes.FindCovering(first, NoteKind::LeaveNote)) {
        auto& note = static_cast<CLeaveNote&>(*covering);
        const Answer answer = MessageUi().AskYesNo(fmt::sprintf(
            "An existing leave note has been found for the dates %s to %s.You cannot add another number. "
            "Do you wish to change the existing number?",
            note.GetStartDate().GetText(), note.GetEndDate().GetText()));
        if (answer == Answer::Yes)
            changed = EditExistingLeaveNote(person, note);
    } else {
        const LeaveNumberReply reply = DayUi().EditLeaveNumber(std::string(), false);
        if (reply.end == NoteDialogEnd::Add && !reply.number.empty()) {
            notes.Add(std::make_unique<CLeaveNote>(first, last, reply.number));
            changed = true;
        }
    }
    // The views hear of the dialog's end even when no note changed.
    if (changed)
        FinishEdit(DayEdit::Notes());
    else
        UpdateAllViews(UpdateHint::DaysChanged);
    return changed;
}

bool CKXDoc::EditFormalChangeNote(RstrPersonC& person, const DateC& date)
{
    if (!MayChangeActivities())
        return false;
    const std::int32_t day = date.DaysSince(settings_.startDate);
    if (!date.IsSet() || day < 0 || day >= person.GetDayCount())
        return false;
    CTrackedChangeNote* existing = nullptr;
    if (!ChooseFormalChange(person.GetNotes().GetCovering(date, NoteKind::TrackedChange), existing))
        return false;

    // A new formal change starts from the day as it stands.
    CTrackedChangeNote fresh;
    if (existing == nullptr) {
        const std::vector<ActivityType> activities = ReplacedActivities(person, day);
        fresh.SetDate(date);
        fresh.SetOldActivities(JoinCodes(activities));
        fresh.SetHoursChange(SumOfDurations(activities));
    }
    CTrackedChangeNote& note = existing != nullptr ? *existing : fresh;
    const FormalChangeEditReply reply =
        DayUi().EditFormalChange(note.GetHoursChange(), note.GetComment(), existing != nullptr);
    const bool writes = (reply.end == NoteDialogEnd::Add && existing == nullptr) ||
                        (reply.end == NoteDialogEnd::Change && existing != nullptr);
    if (writes) {
        note.SetHoursChange(reply.hoursChange);
        note.SetComment(reply.comment);
        if (existing == nullptr)
            person.GetNotes().Add(std::make_unique<CTrackedChangeNote>(fresh));
        else
            person.GetNotes().SetChanged(true);
    } else if (reply.end == NoteDialogEnd::Delete && existing != nullptr) {
        person.GetNotes().Remove(existing);
    } else {
        return false;
    }
    FinishEdit(DayEdit::Notes());
    return true;
}

}  // namespace korvex

// A person's details and work preferences, taken from their dialogs in one
// step each, and the names a person or a group may bear.

#include "model/CKXDoc.h"

#include "base/ErrorLog.h"
#include "model/CCustomDetailsNote.h"
#include "model/CWorkPrefs.h"
#include "model/CustomLabels.h"
#include "model/GradeTable.h"
#include "model/PersonDetailsForm.h"
#include "model/ReliefLogC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "platform/TextCase.h"
#include "platform/TextUtil.h"

#include <memory>

namespace korvex {

namespace {

// Serves as the preference's text and also as the mark by which AddStateHolidaysPreference
// recognises one that is already there.
constexpr const char* kStateHolidaysText = "Unavailable: State Holidays";

// Returns the first custom details note and adds one if there is none, so even a call made just to
// read may lengthen the person's notes. The kind test is what permits the cast.
CCustomDetailsNote& CustomDetailsOf(RstrPersonC& person)
{
    CNotes& notes = person.GetNotes();
    for (std::int32_t i = 0; i < notes.GetNoteCount(); ++i) {
        if (notes.GetAt(i)->GetKind() == NoteKind::CustomDetails)
            return static_cast<CCustomDetailsNote&>(*notes.GetAt(i));
    }
    return static_cast<CCustomDetailsNote&>(*notes.Add(std::make_unique<CCustomDetailsNote>()));
}

// Whether the person is on its group's list (a new member is not yet).
bool IsListed(const RstrPersonC& person)
{
    return person.GetGroup() != nullptr && person.GetGroup()->GetPeople().IndexOf(&person) >= 0;
}

// Also used on existing preferences, so each setting is written anew. Without a last date the
// stored one is left alone and only the flag says that it does not apply; an interval of 0 weeks
// means no repetition.
void StoreWorkPrefForm(CWorkPrefs& pref, const WorkPrefForm& form)
{
    pref.SetText(form.title);
    pref.SetByteValue(0);
    pref.SetFirstDate(form.first);
    pref.SetHasLastDate(form.hasLast);
    if (form.hasLast)
        pref.SetLastDate(form.last);
    pref.SetIntervalWeeks(form.repeats ? form.weeks : 0);
}

}  // namespace

// An empty result means that the name may be used. Only the person's own group is searched, so two
// groups may each have a "Smith", and a person's present name passes because the match is the
// person itself.
std::string CKXDoc::CheckPersonName(const RstrPersonC& person, std::string_view name) const
{
    if (TrimWhiteSpace(name).empty())
        return "This field cannot be left blank";
    const RstrGroupC* group = person.GetGroup();
    const RstrPersonC* other = group != nullptr ? group->FindPerson(TrimWhiteSpace(name)) : nullptr;
    if (other != nullptr && other != &person)
        return "Name is already used for another person,please use another name.";
    return {};
}

std::string CKXDoc::CheckGroupName(const RstrGroupC& group, std::string_view name) const
{
    if (TrimWhiteSpace(name).empty())
        return "This field cannot be left blank";
    // With a colon in the group's name, the "group:name" of a retired person could be split in
    // more than one place.
    if (name.find(':') != std::string_view::npos)
        return "A group name cannot contain \":\" (retired people are filed as group:name).";
    const RstrGroupC* other = groups_.GetAt(groups_.FindByName(TrimWhiteSpace(name)));
    if (other != nullptr && other != &group)
        return "Name is already used for another group,please use another name.";
    return {};
}

// Serves both people on the roster and new members not yet on a group's list. For a new member
// only the person object is filled in; the relief log, the modified flag and the views are left
// alone.
bool CKXDoc::StorePersonDetails(RstrPersonC& person, const PersonDetailsForm& form)
{
    if (!MayChangeActivities())
        return false;
    if (const std::string problem = CheckPersonName(person, form.name); !problem.empty()) {
        ShowMessageF("%s", problem);
        return false;
    }
    const bool listed = IsListed(person);
    const std::string name(TrimWhiteSpace(form.name));
    // The log needs the old name, so it is told before SetName.
    if (name != person.GetName()) {
        if (listed)
            GetReliefLog().RenamePerson(person.GetGroup()->GetName(), person.GetName(), name);
        person.SetName(name);
    }
    // Kept to choose the update hint at the end.
    const std::int32_t oldGrade = person.GetGrade().GetIndex();
    // A choice outside the grade table is stored as no grade.
    person.SetGrade(form.grade >= 0 && form.grade < GetNumGrades() ? GradeRef(form.grade) : GradeRef());
    // The dates of a person on the roster follow the day line; only a new
    // member's are chosen.
    if (!listed) {
        person.SetStartDate(form.startDate);
        person.SetEndDate(form.endDate);
    }
    person.SetAddress(form.address);
    person.SetCompanyId(form.companyId);
    person.SetFullName(form.fullName);
    person.SetHomePhone(form.homePhone);
    person.SetMobilePhone(form.mobilePhone);
    person.SetHolidayCalendar(form.holidayCalendar);
    CCustomDetailsNote& custom = CustomDetailsOf(person);
    custom.SetValue("custom1", form.custom1);
    custom.SetValue("custom2", form.custom2);
    person.SetSkills(form.skills);
    if (!listed)
        return true;
    // The holiday calendar decides the state-holidays preference.
    RebuildUnavailability(person);
    SetModifiedFlag();
    // A changed grade asks for a wider update than the other details do. The index is read back
    // from the person, so a choice that was turned into no grade is compared as stored.
    UpdateAllViews(person.GetGrade().GetIndex() != oldGrade ? UpdateHint::ViewChanged : UpdateHint::DetailsChanged);
    return true;
}

// The person's notes own the preference; the pointer returned is only for access, and null means
// refused.
CWorkPrefs* CKXDoc::AddWorkPreference(RstrPersonC& person, const WorkPrefForm& form)
{
    if (!MayChangeActivities())
        return nullptr;
    if (const std::string problem = CheckWorkPrefForm(form); !problem.empty()) {
        ShowMessageF("%s", problem);
        return nullptr;
    }
    auto pref = std::make_unique<CWorkPrefs>(CWorkPrefs::kRepeatingDay);
    StoreWorkPrefForm(*pref, form);
    auto* added = static_cast<CWorkPrefs*>(person.GetNotes().Add(std::move(pref)));
    FinishWorkPrefsChange(person);
    return added;
}

CWorkPrefs* CKXDoc::AddStateHolidaysPreference(RstrPersonC& person)
{
    CNotes& notes = person.GetNotes();
    for (std::int32_t i = 0; i < notes.GetNoteCount(); ++i) {
        const CNote* note = notes.GetAt(i);
        // Compared by the beginning of the text and without regard to case, so a preference with
        // words added after the standard text still counts as present. The kind is tested first
        // because the cast depends on it.
        if (note->GetKind() == NoteKind::WorkPrefs &&
            LowerCaseText(static_cast<const CWorkPrefs&>(*note).GetText()).starts_with(LowerCaseText(kStateHolidaysText)))
            return nullptr;
    }
    if (!MayChangeActivities())
        return nullptr;
    auto pref = std::make_unique<CWorkPrefs>(CWorkPrefs::kStateHolidays);
    pref->SetText(kStateHolidaysText);
    auto* added = static_cast<CWorkPrefs*>(notes.Add(std::move(pref)));
    FinishWorkPrefsChange(person);
    return added;
}

bool CKXDoc::ChangeWorkPreference(RstrPersonC& person, CWorkPrefs& pref, const WorkPrefForm& form)
{
    // Only repeating-day preferences can be edited, so a state-holidays one is refused, as is a
    // preference that belongs to another person.
    if (pref.GetPrefKind() != CWorkPrefs::kRepeatingDay || person.GetNotes().IndexOf(&pref) < 0 ||
        !MayChangeActivities())
        return false;
    if (const std::string problem = CheckWorkPrefForm(form); !problem.empty()) {
        ShowMessageF("%s", problem);
        return false;
    }
    StoreWorkPrefForm(pref, form);
    FinishWorkPrefsChange(person);
    return true;
}

bool CKXDoc::RemoveWorkPreference(RstrPersonC& person, const CWorkPrefs& pref)
{
    if (person.GetNotes().IndexOf(&pref) < 0 || !MayChangeActivities())
        return false;
    // The notes own the preference, so `pref` must not be used after this.
    person.GetNotes().Remove(&pref);
    FinishWorkPrefsChange(person);
    return true;
}

bool CKXDoc::SetCustomLabel(int field, std::string label)
{
    // The field numbers start from 1; any other number is refused without a message.
    if ((field != 1 && field != 2) || !MayChangeActivities())
        return false;
    if (field == 1)
        SetCustom1Label(std::move(label));
    else
        SetCustom2Label(std::move(label));
    SetModifiedFlag();
    UpdateAllViews(UpdateHint::DetailsChanged);
    return true;
}

// The unavailability is worked out again for new members too, but the document only counts as
// modified once the person is on a group's list.
void CKXDoc::FinishWorkPrefsChange(RstrPersonC& person)
{
    RebuildUnavailability(person);
    if (IsListed(person))
        SetModifiedFlag();
}

}  // namespace korvex

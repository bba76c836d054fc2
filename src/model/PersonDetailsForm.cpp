/*
 * Copies a person's data into a plain form for the details dialog, and checks the form of a work
 * preference before it is kept. The two functions are independent and change neither the person
 * nor the form.
 */
#include "model/PersonDetailsForm.h"

#include "model/CCustomDetailsNote.h"
#include "model/RstrPersonC.h"

namespace korvex {

PersonDetailsForm PersonDetailsFormOf(const RstrPersonC& person)
{
    PersonDetailsForm form;
    form.name = person.GetName();
    form.companyId = person.GetCompanyId();
    form.grade = person.GetGrade().GetIndex();
    form.fullName = person.GetFullName();
    form.homePhone = person.GetHomePhone();
    form.mobilePhone = person.GetMobilePhone();
    form.address = person.GetAddress();
    form.startDate = person.GetStartDate();
    form.endDate = person.GetEndDate();
    form.holidayCalendar = person.GetHolidayCalendar();
    form.skills = person.GetSkills();
    const CNotes& notes = person.GetNotes();
    for (std::int32_t i = 0; i < notes.GetNoteCount(); ++i) {
        // The kind is tested first because the static_cast below is valid only for a
        // custom-details note.
        if (notes.GetAt(i)->GetKind() != NoteKind::CustomDetails)
            continue;
        const auto& values = static_cast<const CCustomDetailsNote&>(*notes.GetAt(i)).GetValues();
        if (const auto found = values.find("custom1"); found != values.end())
            form.custom1 = found->second;
        if (const auto found = values.find("custom2"); found != values.end())
            form.custom2 = found->second;
        // Only the first custom-details note counts; a later one is never read, even if the first
        // lacks a key.
        break;
    }
    return form;
}

std::string CheckWorkPrefForm(const WorkPrefForm& form)
{
    if (!form.first.IsSet())
        return "Please enter the unavailable date.";
    // Runs after the first date is known to be set, so the comparison has a real date. A last date
    // equal to the first passes, and without hasLast the field is ignored.
    if (form.hasLast && (!form.last.IsSet() || form.last < form.first))
        return "The end date cannot be before the unavailable date.";
    // The weeks matter only for a repeating preference; otherwise 0 passes.
    if (form.repeats && form.weeks < 1)
        return "Repeat every: the number of weeks must be at least 1.";
    return {};
}

}  // namespace korvex

/*
 * Builds the status text of one cell by joining the results of small helpers in a fixed order:
 * activities, notes, grade and skills, reliefs. The activities part always yields some text, while
 * the others return an empty string when they have nothing to say. Notes and reliefs bring their
 * own leading "; ", so the parts can be joined without checks. Holiday names are added last, also
 * after the restricted text.
 */
#include "view/CellStatusText.h"

#include "model/ActivityType.h"
#include "model/CKXDoc.h"
#include "model/HolTab.h"
#include "model/ReliefLogC.h"
#include "model/RstrPersonC.h"
#include "model/relLogEntC.h"

#include <fmt/printf.h>

#include <utility>
#include <vector>

namespace korvex {

namespace {

std::string ActivityWithTimes(const ActivityType& type)
{
    return fmt::sprintf("%s (%s-%s)", type.name, type.startTime.Format(), type.endTime.Format());
}

// A split day lists its pieces; another day names its type, "Void" without one.
std::string DayActivities(const RstrPersonC& person, std::int32_t day)
{
    const RstrDaysC& line = person.GetDays();
    if (line.IsSplitDay(day)) {
        std::string text;
        for (const ActivityType& piece : line.GetDayActivities(day)) {
            if (!text.empty())
                text += ", ";
            text += ActivityWithTimes(piece);
        }
        // A split day without pieces falls through and is described by its day code instead.
        if (!text.empty())
            return text;
    }
    const DayCodeC code = person.GetDayCode(day);
    if (code.GetId() != 0) {
        // An id that has no activity type ends up as "Void", like id 0.
        if (const ActivityType* type = code.GetActivityType())
            return ActivityWithTimes(*type);
    }
    return "Void";
}

std::string NoteKinds(const RstrPersonC& person, const DateC& date)
{
    if (!person.HasNoteOnDay(date))
        return {};
    static const std::pair<NoteKind, const char*> kKinds[] = {
        {NoteKind::LeaveNote, "; Leave Note"},
        {NoteKind::RosterNote, "; Note"},
        {NoteKind::TrackedChange, "; Formal Change"},
        {NoteKind::AbsentMarker, "; Absent"},
    };
    std::string text;
    // Several kinds can cover the same day; their suffixes appear in the order of the table.
    for (const auto& [kind, suffix] : kKinds) {
        if (person.GetNotes().FindCovering(date, kind) != nullptr)
            text += suffix;
    }
    return text;
}

// Grade "A1" with skills X and Y gives "[A1]:X,Y"; without a grade it is ":X,Y".
std::string GradeAndSkills(const RstrPersonC& person)
{
    std::string text;
    if (person.GetGrade().IsGraded())
        text += "[" + person.GetGrade().GetName() + "]";
    const std::vector<std::string> skills = person.GetSkills();
    if (!skills.empty()) {
        text += ":";
        for (std::size_t i = 0; i < skills.size(); ++i)
            text += (i == 0 ? "" : ",") + skills[i];
    }
    return text;
}

std::string Reliefs(const CKXDoc& doc, const RstrPersonC& person, std::int32_t day)
{
    std::string text;
    const ReliefLogC& log = doc.GetReliefLog();
    if (const relLogEntC* entry = log.FindEntry(person, day); entry != nullptr && entry->HasReliever())
        text += "; Rel by " + entry->GetRelieverName();
    if (const std::optional<std::string> relieved = log.FindRelievedPerson(person, day))
        text += "; Relieving " + *relieved;
    return text;
}

std::string PersonDayText(const CKXDoc& doc, const RstrPersonC& person, const DateC& date)
{
    const std::int32_t day = date.DaysSince(doc.GetStartDate());
    // The range is tested first, so GetDayCode() is asked only for days the person has.
    if (day < 0 || day >= person.GetDayCount() || person.GetDayCode(day).IsNotCounted())
        return {};
    return DayActivities(person, day) + NoteKinds(person, date) + GradeAndSkills(person) +
           Reliefs(doc, person, day);
}

}  // namespace

std::string CellStatusText(const CKXDoc& doc, const RstrPersonC* person, const DateC& date)
{
    std::string text;
    if (date < doc.GetFirstVisibleDate())
        text = "Data Restricted";
    else if (person != nullptr)
        text = PersonDayText(doc, *person, date);
    for (const std::string& name : HolidayTable().GetNamesOn(date)) {
        // The separator is left out when the name opens the text, as on a header row.
        if (!text.empty())
            text += "; ";
        text += name;
    }
    return text;
}

}  // namespace korvex

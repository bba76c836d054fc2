/*
 * Writes the leave of all people in the roster as an RTF report. BuildReport goes through groups
 * and people in document order, and WritePerson appends to the same string for each stretch of
 * leave that fits the mode. One NameHeadings object goes along the whole walk: it is told of each
 * new group and person, is asked for a heading only when a line follows, and finally answers
 * whether anything was written.
 */
#include "reports/LeaveReport.h"

#include "model/ActivityType.h"
#include "model/CKXDoc.h"
#include "model/CLeaveNote.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "reports/ReportText.h"
#include "reports/RtfWriter.h"

#include <fmt/printf.h>

#include <algorithm>

namespace korvex {

namespace {

const char* ModeName(LeaveReport::Mode mode)
{
    switch (mode) {
    case LeaveReport::Mode::Approved:
        return "Approved";
    case LeaveReport::Mode::Unapproved:
        return "Unapproved";
    default:
        return "All";
    }
}

bool IsLeaveDay(DayCodeC code)
{
    if (code.IsNotCounted())
        return false;
    const ActivityType* type = code.GetActivityType();
    // A code without an activity type is no leave, so the null test has to stand before the flag
    // is read.
    return type != nullptr && type->leave;
}

bool Counts(LeaveReport::Mode mode, const CLeaveNote* note)
{
    // A note with an empty text is treated like no note at all. Approved and Unapproved are exact
    // opposites on this value, so each leave day falls under one of them and never both.
    const bool numbered = note != nullptr && !note->GetText().empty();
    switch (mode) {
    case LeaveReport::Mode::Approved:
        return numbered;
    case LeaveReport::Mode::Unapproved:
        return !numbered;
    default:
        return true;
    }
}

// The days from `day` on with the same activity type, counted, up to the
// end of the person's line: at least 1.
std::int32_t StretchLength(const RstrPersonC& person, std::int32_t day)
{
    const DayCodeC code = person.GetDayCode(day);
    std::int32_t length = 1;
    while (day + length < person.GetDayCount()) {
        const DayCodeC next = person.GetDayCode(day + length);
        // The ids must be equal, so two kinds of leave side by side form two stretches: three days
        // of one and two of another give 3, then 2.
        if (next.IsNotCounted() || next.GetId() != code.GetId())
            break;
        ++length;
    }
    return length;
}

std::string LeaveLine(const DateC& start, const DateC& end, const std::string& number)
{
    return RtfParagraph(RtfText(fmt::sprintf("    %s  %s  %s", start.GetText(), end.GetText(), number)));
}

// One person's counting leave in the period; the step past each stretch or
// note it writes.
void WritePerson(std::string& rtf, const RstrPersonC& person, const RstrGroupC& group, LeaveReport::Mode mode,
                 const DateC& rosterStart, const DateC& first, const DateC& last, NameHeadings& headings)
{
    const PeriodDays days = DaysInPeriod(person, rosterStart, first, last);
    std::int32_t day = days.first;
    while (day < days.end) {
        if (!IsLeaveDay(person.GetDayCode(day))) {
            ++day;
            continue;
        }
        const DateC date = rosterStart.AddDays(day);
        // Null when no leave note covers the day. The cast relies on the kind asked for in the
        // same call.
        const auto* note = static_cast<const CLeaveNote*>(person.GetNotes().FindCovering(date, NoteKind::LeaveNote));
        if (!Counts(mode, note)) {
            // Moves on by one day only, since the next day may be covered by another note and
            // decided differently.
            ++day;
            continue;
        }
        headings.Write(rtf, group, person);
        // At least 1, so both branches below move the day forward and the loop comes to an end.
        const std::int32_t length = StretchLength(person, day);
        if (note != nullptr) {
            const std::string number =
                note->GetText().empty() ? std::string("*No leave form number") : RtfEscape(note->GetText());
            // The note's end date counts as one of its days: met on the 10th and ending on the
            // 14th, it accounts for 14 - 10 + 1 = 5 days.
            rtf += LeaveLine(note->GetStartDate(), note->GetEndDate(), number);
            // Past the whole note, wherever in it the walk met it.
            day += std::max(length, note->GetEndDate().DaysSince(date) + 1);
        } else {
            // The end date is included, hence the 1 less: 3 days from the 10th end on the 12th.
            rtf += LeaveLine(date, date.AddDays(length - 1), "*No leave form");
            day += length;
        }
    }
}

}  // namespace

std::string LeaveReport::BuildReport(const CKXDoc& document, Mode mode, const DateC& first, const DateC& last)
{
    std::string rtf = RtfDocumentHeader();
    rtf += RtfHeading1(fmt::sprintf("%s leave report", ModeName(mode)));
    rtf += ReportPeriodLines(first, last, "Report date:");
    rtf += RtfParagraph("");

    NameHeadings headings(RtfBold);
    for (const RstrGroupC* group : document.GetGroups()) {
        // Announced before the group's people, as StartPerson is before each person's lines;
        // otherwise the headings would still belong to the previous one.
        headings.StartGroup();
        for (const RstrPersonC* person : group->GetPeople()) {
            headings.StartPerson();
            WritePerson(rtf, *person, *group, mode, document.GetStartDate(), first, last, headings);
        }
    }
    // The text cannot be tested for emptiness here, because it already holds the title and the
    // period.
    if (!headings.AnyWritten())
        rtf += RtfBold("*** No items to report ***");
    rtf += RtfReportFooter(document.GetTitle());
    return rtf;
}

}  // namespace korvex

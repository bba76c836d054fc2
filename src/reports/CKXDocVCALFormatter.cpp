/*
 * Turns each activity of a roster day that is not off into one VEVENT block between the calendar's
 * opening and closing lines. Begin has to run before the first WriteDay and End after the last,
 * since each writes only its own part of the text.
 */
#include "reports/CKXDocVCALFormatter.h"

#include "model/ActivityType.h"
#include "model/RstrPersonC.h"
#include "reports/CalendarStamps.h"
#include "reports/ExportText.h"

namespace korvex {

CKXDocVCALFormatter::CKXDocVCALFormatter(const CKXDoc& document) : CKXDocFormatterBase(document, ".vcs") {}

void CKXDocVCALFormatter::Begin()
{
    WriteLine("BEGIN:VCALENDAR");
    WriteLine("VERSION:1.0");
}

void CKXDocVCALFormatter::WriteDay(const RstrPersonC& person, std::int32_t day)
{
    const DateC date = DayDate(day);
    for (const ActivityType& activity : person.GetDays().GetDayActivities(day)) {
        if (IsOff(activity))
            continue;
        // The end may fall on the next day: 22:00 to 06:00 ends the morning after, and 0:00 to
        // 0:00 runs from midnight to midnight.
        const EventSpan span = ActivitySpan(date, activity.startTime.GetHour(), activity.startTime.GetMinute(),
                                            activity.endTime.GetHour(), activity.endTime.GetMinute());
        WriteLine("BEGIN:VEVENT");
        WriteLine("DTSTART:" + FormatUtcStamp(span.start));
        WriteLine("DTEND:" + FormatUtcStamp(span.end));
        if (!activity.description.empty())
            WriteLine(VcalTextProperty("SUMMARY", activity.description));
        // The note belongs to the day, so a day with two activities repeats it in both events.
        const std::string note = person.GetNoteText(date);
        if (!note.empty())
            WriteLine(VcalTextProperty("DESCRIPTION", note));
        WriteLine("END:VEVENT");
    }
}

void CKXDocVCALFormatter::End()
{
    WriteLine("END:VCALENDAR");
}

}  // namespace korvex

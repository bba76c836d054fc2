/*
 * Writes each activity that is not a day off as one calendar row, its columns named by the heading
 * row from Begin. Begin therefore has to run before the first WriteDay.
 */
#include "reports/CKXDocCSVCalFormatter.h"

#include "model/ActivityType.h"
#include "model/RstrPersonC.h"
#include "reports/CalendarStamps.h"
#include "reports/ExportText.h"

#include <fmt/printf.h>

namespace korvex {

CKXDocCSVCalFormatter::CKXDocCSVCalFormatter(const CKXDoc& document) : CKXDocFormatterBase(document, ".csv") {}

void CKXDocCSVCalFormatter::Begin()
{
    WriteLine(CsvLine({"Subject", "Start Date", "Start Time", "End Date", "End Time", "Description",
                       "All day event", "Show time as"}));
}

void CKXDocCSVCalFormatter::WriteDay(const RstrPersonC& person, std::int32_t day)
{
    const DateC date = DayDate(day);
    for (const ActivityType& activity : person.GetDays().GetDayActivities(day)) {
        if (IsOff(activity))
            continue;
        const EventSpan span = ActivitySpan(date, activity.startTime.GetHour(), activity.startTime.GetMinute(),
                                            activity.endTime.GetHour(), activity.endTime.GetMinute());
        // The eight fields must stay in the order of the headings in Begin. The activity's text is
        // the subject; the note belongs to the person and date, so activities of the same day
        // repeat it.
        WriteLine(CsvLine({
            activity.description,
            FormatCalendarDate(span.start),
            FormatCalendarTime(span.start),
            FormatCalendarDate(span.end),
            FormatCalendarTime(span.end),
            person.GetNoteText(date),
            span.wholeDay ? "True" : "False",
            fmt::sprintf("%d", span.wholeDay ? 3 : 2),
        }));
    }
}

}  // namespace korvex

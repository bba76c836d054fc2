/*
 * Writes the activities of one person's day as CSV lines, as CKXDocFormatterBase walks the people
 * and days.
 */
#include "reports/CKXDocCSVFormatter.h"

#include "model/ActivityType.h"
#include "model/RstrPersonC.h"
#include "reports/ExportText.h"

#include <fmt/printf.h>

namespace korvex {

namespace {

// Pads both parts to two digits: 9:05 becomes "0905".
std::string HoursMinutes(const TimeC& time)
{
    return fmt::sprintf("%02d%02d", time.GetHour(), time.GetMinute());
}

}  // namespace

CKXDocCSVFormatter::CKXDocCSVFormatter(const CKXDoc& document) : CKXDocFormatterBase(document, ".csv") {}

void CKXDocCSVFormatter::WriteDay(const RstrPersonC& person, std::int32_t day)
{
    const DateC date = DayDate(day);
    for (const ActivityType& activity : person.GetDays().GetDayActivities(day)) {
        // Without leave the last field is empty but still there, so each line has six fields. A
        // day without activities writes no line.
        WriteLine(CsvLine({
            SpreadsheetText(person.GetCompanyId()),
            date.Format(3),
            activity.code,
            HoursMinutes(activity.startTime),
            HoursMinutes(activity.endTime),
            IsLeave(activity) ? SpreadsheetText(person.GetLeaveFormNumber(date)) : std::string(),
        }));
    }
}

}  // namespace korvex

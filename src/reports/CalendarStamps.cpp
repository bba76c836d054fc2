/*
 * Turns a roster day and clock times into an event's start and end, and into the text stamps of a
 * calendar export. The formatters share one path: a moment becomes a std::tm, Normalise carries
 * overflowing hours and minutes into the date, and Format prints the fields. The UTC stamp also
 * needs the time value, which gmtime_r turns into UTC fields; the date and time texts print the
 * local fields directly.
 */
#include "reports/CalendarStamps.h"

#include <array>
#include <ctime>

namespace korvex {

namespace {

std::tm LocalFields(const LocalMoment& moment)
{
    int year = 0;
    int month = 0;
    int day = 0;
    moment.date.GetYmd(&year, &month, &day);
    std::tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = moment.hour;
    fields.tm_min = moment.minute;
    fields.tm_isdst = -1;  // the zone's rules decide
    return fields;
}

// The local moment normalised by mktime, and its time value. When mktime
// cannot convert it, the fields are normalised without a zone and `converted`
// is false.
std::tm Normalise(const LocalMoment& moment, std::time_t& value, bool& converted)
{
    std::tm fields = LocalFields(moment);
    fields.tm_wday = -1;  // mktime sets it on success, so -1 marks a failure
    value = std::mktime(&fields);
    converted = fields.tm_wday != -1;
    if (!converted) {
        // The fields are filled afresh, because the first set holds the -1 weekday and has been
        // through mktime. timegm then carries overflow without any zone: 24:30 on the 5th becomes
        // 0:30 on the 6th.
        fields = LocalFields(moment);
        value = timegm(&fields);
    }
    return fields;
}

std::string Format(const std::tm& fields, const char* format)
{
    std::array<char, 64> buffer {};
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), format, &fields);
    return std::string(buffer.data(), length);
}

}  // namespace

EventSpan ActivitySpan(const DateC& day, int startHour, int startMinute, int endHour, int endMinute)
{
    EventSpan span;
    span.start = LocalMoment {day, startHour, startMinute};
    if (startHour == 0 && startMinute == 0 && endHour == 0 && endMinute == 0) {
        span.wholeDay = true;
        span.end = LocalMoment {day.AddDays(1), 0, 0};
        return span;
    }
    // Minutes of the day are compared: 22:00 to 6:00 is 1320 against 360, so the end falls on the
    // next day. Equal times other than 0:00 do the same.
    const bool endsLater = endHour * 60 + endMinute > startHour * 60 + startMinute;
    span.end = LocalMoment {endsLater ? day : day.AddDays(1), endHour, endMinute};
    return span;
}

std::string FormatUtcStamp(const LocalMoment& moment)
{
    std::time_t value = 0;
    bool converted = false;
    std::tm fields = Normalise(moment, value, converted);
    if (converted) {
        std::tm utc {};
        if (gmtime_r(&value, &utc) != nullptr)
            fields = utc;
    }
    return Format(fields, "%Y%m%dT%H%M%SZ");
}

std::string FormatCalendarDate(const LocalMoment& moment)
{
    std::time_t value = 0;
    bool converted = false;
    return Format(Normalise(moment, value, converted), "%Y/%m/%d");
}

std::string FormatCalendarTime(const LocalMoment& moment)
{
    std::time_t value = 0;
    bool converted = false;
    return Format(Normalise(moment, value, converted), "%H:%M:%S");
}

}  // namespace korvex

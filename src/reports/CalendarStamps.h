#pragma once

#include "model/DateC.h"

#include <string>

namespace korvex {

// A moment of a calendar export: a day and a clock time on it, in local time.
// An hour of 24 (or minutes past 59) runs on into the next day.
struct LocalMoment {
    DateC date;
    int hour = 0;
    int minute = 0;
};

// The start and end of one activity on a day: a whole day (both times 0:00)
// from the day's midnight to the next; otherwise from the start time, to the
// end time on the same day when it is after the start time, else on the next
// day.
struct EventSpan {
    LocalMoment start;
    LocalMoment end;
    bool wholeDay = false;
};
EventSpan ActivitySpan(const DateC& day, int startHour, int startMinute, int endHour, int endMinute);

// The moment as UTC, "%Y%m%dT%H%M%SZ": the local time zone decides, with
// daylight saving found by the time-zone rules (a time that the change to
// summer time skips counts as the time it becomes). A moment the system
// cannot convert is written as it stands, as if local time were UTC.
std::string FormatUtcStamp(const LocalMoment& moment);
// The moment normalised as a local calendar time: "%Y/%m/%d" and "%H:%M:%S".
std::string FormatCalendarDate(const LocalMoment& moment);
std::string FormatCalendarTime(const LocalMoment& moment);

}  // namespace korvex

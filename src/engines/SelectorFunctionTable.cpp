// The built-in functions of the relief selector language and their
// counting rules. Every function asks about the candidate X being tested for
// the absent person A on the relieved day i (the context's date as an index
// from the roster's start). No function reads a day outside the roster: such
// a day has no activity.

#include "engines/SelectorFunctionTable.h"

#include "engines/ASLitVal.h"
#include "engines/SelectorContext.h"
#include "engines/ValNode.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrPersonC.h"
#include "model/WorkActivity.h"

#include <fmt/format.h>

#include <algorithm>

namespace korvex {

namespace {

constexpr std::int32_t kMinutesPerDay = 1440;

std::int32_t DayIndex(const SelectorContext& context)
{
    return context.date.DaysSince(context.document->GetStartDate());
}

std::int32_t RosterDays(const SelectorContext& context)
{
    return context.document->GetDayCount();
}

// X's activity type on day n; none outside the roster or when the day's
// code names no type.
const ActivityType* TypeOn(const SelectorContext& context, std::int64_t day)
{
    if (day < 0 || day >= RosterDays(context))
        return nullptr;
    return context.candidate->GetDayCode(static_cast<std::int32_t>(day)).GetActivityType();
}

// A day that is no work; a day naming no type is neither work nor this.
bool IsNonWork(const ActivityType* type)
{
    return type != nullptr && !IsWorkActivity(type);
}

bool IsOffType(const ActivityType* type)
{
    return type != nullptr && HasActivityRole(type->id, ActivityRole::Off);
}

std::string CodeOf(const ActivityType* type)
{
    return type == nullptr ? std::string() : type->code;
}

std::int32_t NumberParam(const SelParams& params, std::size_t index)
{
    const ASLitVal& param = *params[index];
    return param.IsText() ? ValNode::ReadDecimal(param.GetText()) : param.GetNumber();
}

std::string TextParam(const SelParams& params, std::size_t index)
{
    const ASLitVal& param = *params[index];
    return param.IsText() ? param.GetText() : fmt::format("{}", param.GetNumber());
}

// The days [i + start, i + end] clipped to the roster that `counts`.
template <typename Test>
std::int32_t CountInWindow(const SelectorContext& context, std::int64_t start, std::int64_t end, Test counts)
{
    const std::int64_t day = DayIndex(context);
    const std::int64_t first = std::max<std::int64_t>(day + start, 0);
    const std::int64_t last = std::min<std::int64_t>(day + end, RosterDays(context) - 1);
    std::int32_t count = 0;
    for (std::int64_t n = first; n <= last; ++n) {
        if (counts(TypeOn(context, n)))
            ++count;
    }
    return count;
}

// Whether the type is the one with that code (none when no type has it).
auto IsTypeWithCode(const std::string& code)
{
    const ActivityType* wanted = FindActivityTypeByCode(code);
    const std::int32_t id = wanted == nullptr ? -1 : wanted->id;
    return [id](const ActivityType* type) { return type != nullptr && type->id == id; };
}

// Minutes of a clock time; 0:00 for a time never entered.
std::int32_t MinutesOf(const TimeC& time)
{
    return time.IsValid() ? time.GetHour() * 60 + time.GetMinute() : 0;
}

// 24:00 - t, the clock difference, in minutes.
std::int32_t MinutesToMidnight(const TimeC& time)
{
    const TimeC left = TimeC(24, 0).Subtract(time.IsValid() ? time : TimeC(0, 0));
    return left.GetHour() * 60 + left.GetMinute();
}

// 24:00 - start, compared as hours * 100 + minutes, is less than the duration.
bool CrossesMidnight(const ActivityType& type)
{
    const TimeC left = TimeC(24, 0).Subtract(type.startTime.IsValid() ? type.startTime : TimeC(0, 0));
    return left.GetHour() * 100 + left.GetMinute() < type.duration.GetHour() * 100 + type.duration.GetMinute();
}

const ActivityType* RelievedType(const SelectorContext& context)
{
    return context.code.GetActivityType();
}

// --- Bodies ------------------------------------------------------------------

SelValue Qualified(const SelectorContext& context, const SelParams&)
{
    return SelValue::YesNo(context.absent->CanBeCoveredBy(*context.candidate));
}

SelValue Activity(const SelectorContext& context, const SelParams&)
{
    return SelValue::Text(CodeOf(TypeOn(context, DayIndex(context))));
}

SelValue ActivityOnDay(const SelectorContext& context, const SelParams& params)
{
    return SelValue::Text(CodeOf(TypeOn(context, std::int64_t {DayIndex(context)} + NumberParam(params, 0))));
}

SelValue DayInCycle(const SelectorContext& context, const SelParams&)
{
    std::int32_t cycle = 0;
    std::int32_t position = 0;
    context.document->GetPatternPosition(context.candidate, context.date, cycle, position);
    return SelValue::Number(1 + position);
}

SelValue CountInDaysBefore(const SelectorContext& context, const SelParams& params)
{
    const std::int32_t days = NumberParam(params, 1);
    return SelValue::Number(CountInWindow(context, -std::int64_t {days}, -1, IsTypeWithCode(TextParam(params, 0))));
}

SelValue CountInPeriod(const SelectorContext& context, const SelParams& params)
{
    return SelValue::Number(CountInWindow(context, NumberParam(params, 1), NumberParam(params, 2),
                                          IsTypeWithCode(TextParam(params, 0))));
}

SelValue WorkInPeriod(const SelectorContext& context, const SelParams& params)
{
    return SelValue::Number(CountInWindow(context, NumberParam(params, 0), NumberParam(params, 1),
                                          [](const ActivityType* type) { return IsWorkActivity(type); }));
}

SelValue OffInPeriod(const SelectorContext& context, const SelParams& params)
{
    return SelValue::Number(CountInWindow(context, NumberParam(params, 0), NumberParam(params, 1), IsOffType));
}

// The day the backward walk from i stops at: the latest day before i that
// is not a non-work day, or day 0 (never examined); -1 from day 0.
std::int32_t WalkBack(const SelectorContext& context)
{
    std::int32_t n = DayIndex(context) - 1;
    while (n > 0 && IsNonWork(TypeOn(context, n)))
        --n;
    return n;
}

// The day the forward walk from i stops at, going up to `limit`.
std::int32_t WalkForward(const SelectorContext& context, std::int32_t limit)
{
    std::int32_t n = DayIndex(context) + 1;
    while (n < limit && IsNonWork(TypeOn(context, n)))
        ++n;
    return n;
}

SelValue DaysOffBefore(const SelectorContext& context, const SelParams&)
{
    return SelValue::Number(DayIndex(context) - WalkBack(context) - 1);
}

SelValue DaysOffAfter(const SelectorContext& context, const SelParams&)
{
    return SelValue::Number(WalkForward(context, RosterDays(context)) - DayIndex(context) - 1);
}

SelValue HoursOffBefore(const SelectorContext& context, const SelParams&)
{
    const ActivityType* relieved = RelievedType(context);
    const std::int64_t start = relieved == nullptr ? 0 : MinutesOf(relieved->startTime);
    const std::int64_t day = DayIndex(context);
    const std::int32_t n = WalkBack(context);
    std::int64_t minutes = 0;
    if (n < 0) {
        // Nothing before the roster's first day: the time off counts from
        // the roster's edge, midnight before day 0.
        minutes = kMinutesPerDay * day + start;
    } else {
        const ActivityType* previous = TypeOn(context, n);
        const TimeC end = previous == nullptr ? TimeC(0, 0) : previous->endTime;
        minutes = MinutesToMidnight(end) + kMinutesPerDay * (day - n - 1) + start;
        if (previous != nullptr && CrossesMidnight(*previous))
            minutes -= kMinutesPerDay;
    }
    return SelValue::Number(static_cast<std::int32_t>(minutes / 60));
}

SelValue HoursOffAfter(const SelectorContext& context, const SelParams&)
{
    const ActivityType* relieved = RelievedType(context);
    const std::int64_t day = DayIndex(context);
    // On the last day the walk starts beyond the roster, where nothing is
    // read: the next work counts as starting at the roster's edge.
    const std::int32_t n = WalkForward(context, RosterDays(context) - 1);
    const ActivityType* next = TypeOn(context, n);
    std::int64_t minutes = MinutesToMidnight(relieved == nullptr ? TimeC(0, 0) : relieved->endTime) +
                           kMinutesPerDay * (n - day - 1) + (next == nullptr ? 0 : MinutesOf(next->startTime));
    if (relieved != nullptr && CrossesMidnight(*relieved))
        minutes -= kMinutesPerDay;
    return SelValue::Number(static_cast<std::int32_t>(minutes / 60));
}

SelValue NextActivity(const SelectorContext& context, const SelParams&)
{
    return SelValue::Text(CodeOf(TypeOn(context, WalkForward(context, RosterDays(context)))));
}

SelValue CanWork(const SelectorContext& context, const SelParams&)
{
    return SelValue::YesNo(!context.candidate->GetUnavailableDays().Contains(context.date));
}

SelValue HasLeastInCycle(const SelectorContext& context, const SelParams&)
{
    const std::int32_t count = context.cycleWork.CountOf(context, *context.candidate);
    std::int32_t least = 0;
    std::int32_t most = 0;
    return SelValue::YesNo(!context.cycleWork.GetExtremes(context, least, most) || count <= least);
}

SelValue HasMostInCycle(const SelectorContext& context, const SelParams&)
{
    const std::int32_t count = context.cycleWork.CountOf(context, *context.candidate);
    std::int32_t least = 0;
    std::int32_t most = 0;
    return SelValue::YesNo(!context.cycleWork.GetExtremes(context, least, most) || count >= most);
}

SelValue IsWork(const SelectorContext& context, const SelParams&)
{
    return SelValue::YesNo(IsWorkActivity(TypeOn(context, DayIndex(context))));
}

SelValue IsOff(const SelectorContext& context, const SelParams&)
{
    const ActivityType* type = TypeOn(context, DayIndex(context));
    return SelValue::YesNo(type == nullptr || IsOffType(type));
}

SelValue IsSameGroup(const SelectorContext& context, const SelParams&)
{
    const RstrGroupC* group = context.candidate->GetGroup();
    return SelValue::YesNo(group != nullptr && group == context.absent->GetGroup());
}

std::vector<SelFunctionDef> MakeTable()
{
    using P = SelParamDef;
    const P day {"Day", P::kNumber};
    const P activity {"Activity", P::kText};
    const P days {"No of days", P::kNumber};
    const P start {"Start day offset", P::kNumber};
    const P end {"End day offset", P::kNumber};
    constexpr SelValueType kNumber = SelValueType::Number;
    constexpr SelValueType kText = SelValueType::Text;
    constexpr SelValueType kYesNo = SelValueType::YesNo;
    return {
        {"Qualified", "qualified", kYesNo, false, {}, Qualified},
        {"Activity", "activity on day", kText, false, {}, Activity},
        {"ActivityOnDay", "activity on other day", kText, false, {day}, ActivityOnDay},
        {"DayInCycle", "where in cycle", kNumber, true, {}, DayInCycle},
        {"CountInDaysBefore", "activity count in previous days", kNumber, true, {activity, days}, CountInDaysBefore},
        {"CountInPeriod", "activity count in period", kNumber, true, {activity, start, end}, CountInPeriod},
        {"WorkInPeriod", "work count in period", kNumber, true, {start, end}, WorkInPeriod},
        {"OffInPeriod", "off count in period", kNumber, true, {start, end}, OffInPeriod},
        {"DaysOffBefore", "days off previous", kNumber, true, {}, DaysOffBefore},
        {"DaysOffAfter", "days off following", kNumber, true, {}, DaysOffAfter},
        {"HoursOffBefore", "hours off previous", kNumber, true, {}, HoursOffBefore},
        {"HoursOffAfter", "hours off following", kNumber, true, {}, HoursOffAfter},
        {"NextActivity", "next work activity", kText, false, {}, NextActivity},
        {"CanWork", "available", kYesNo, false, {}, CanWork},
        {"HasLeastInCycle", "least work in cycle", kYesNo, false, {}, HasLeastInCycle},
        {"HasMostInCycle", "most work in cycle", kYesNo, false, {}, HasMostInCycle},
        {"IsWork", "work day", kYesNo, false, {}, IsWork},
        {"IsOff", "off day", kYesNo, false, {}, IsOff},
        {"IsSameGroup", "same group", kYesNo, false, {}, IsSameGroup},
    };
}

}  // namespace

const std::vector<SelFunctionDef>& SelectorFunctionTable()
{
    static const std::vector<SelFunctionDef> table = MakeTable();
    return table;
}

void BuildSelectorFunctionTable()
{
    SelectorFunctionTable();
}

const SelFunctionDef* FindSelectorFunction(std::string_view name)
{
    for (const SelFunctionDef& function : SelectorFunctionTable()) {
        if (function.name == name)
            return &function;
    }
    return nullptr;
}

}  // namespace korvex

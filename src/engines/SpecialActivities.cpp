/*
 * Regenerates the pattern into a copy of the person, walks both lines day by day and turns the
 * departures into dated rows. At any moment a run is either open or not, and the lambdas begin and
 * close it using shared local state. ContinuesRun decides whether a differing day joins the open
 * run. The naming helpers label a row from its first day, so rows come out in date order.
 */
#include "engines/SpecialActivities.h"

#include "model/ActivityType.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/DayCodeC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"

#include <fmt/printf.h>

#include <algorithm>

namespace korvex {

namespace {

bool IsUnavailable(DayCodeC code)
{
    const ActivityType* type = code.GetActivityType();
    return type != nullptr && type->name == "Unavailable";
}

bool IsLeave(DayCodeC code)
{
    const ActivityType* type = code.GetActivityType();
    return type != nullptr && type->leave;
}

// Whether the day's code carries on the run whose latest code is `current`.
bool ContinuesRun(DayCodeC day, DayCodeC current)
{
    // This test has to come first: two uncounted days in a row then stay in one run, while the
    // next test would split them.
    if (current.IsNotCounted())
        return true;
    if (day.IsNotCounted())
        return false;
    return day == current || (IsUnavailable(day) && IsLeave(current)) || (IsLeave(day) && IsUnavailable(current));
}

std::string ActivityName(DayCodeC code)
{
    if (code.IsNotCounted())
        return "Void";
    const ActivityType* type = code.GetActivityType();
    return type != nullptr ? type->name : std::string();
}

std::string SplitDayName(const RstrDaysC& days, std::int32_t day)
{
    std::string names;
    for (const ActivityType& piece : days.GetDayActivities(day))
        names += (names.empty() ? "" : ", ") + piece.name;
    return names;
}

}  // namespace

std::string SpecialActivityRow::Text() const
{
    return fmt::sprintf("%s - %s    %s", first.Format(kDateStyleYearMonthDay), last.Format(kDateStyleYearMonthDay),
                        activity);
}

std::vector<SpecialActivityRow> ListSpecialActivities(const CKXDoc& document, const RstrPersonC& person)
{
    std::vector<SpecialActivityRow> rows;
    const std::int32_t count = person.GetDayCount();
    // Generation writes into its target, so it gets a copy and the person's real days remain for
    // the comparison.
    RstrPersonC pattern(person);
    const RstrGroupC* group = person.GetGroup();
    const std::int32_t line = group != nullptr ? group->GetPeople().IndexOf(&person) : -1;
    document.GenerateLine(&pattern, 0, count, line, true);
    const DateC start = document.GetStartDate();
    // A first visible date before the start gives 0; one past the end gives count, and the loop
    // then lists nothing.
    const std::int32_t firstDay = std::clamp(document.GetFirstVisibleDate().DaysSince(start), 0, count);

    const RstrDaysC& days = person.GetDays();
    const auto nameOf = [&days, &person](std::int32_t day) {
        return days.IsSplitDay(day) ? SplitDayName(days, day) : ActivityName(person.GetDayCode(day));
    };
    bool open = false;
    std::int32_t runStart = 0;
    std::string runName;
    DayCodeC current;
    const auto begin = [&](std::int32_t day) {
        open = true;
        runStart = day;
        runName = nameOf(day);
        current = person.GetDayCode(day);
    };
    const auto close = [&](std::int32_t end) {
        // The end is exclusive: a run begun on day 3 and closed on day 6 covers days 3 to 5.
        rows.push_back({start.AddDays(runStart), start.AddDays(end - 1), runName});
        open = false;
    };
    for (std::int32_t day = firstDay; day < count; ++day) {
        const DayCodeC code = person.GetDayCode(day);
        const bool differs = code.GetByte() != pattern.GetDayCode(day).GetByte();
        if (!open) {
            if (differs)
                begin(day);
            else if (days.IsSplitDay(day))
                rows.push_back({start.AddDays(day), start.AddDays(day), SplitDayName(days, day)});
            continue;
        }
        const bool continues = ContinuesRun(code, current);
        if (!continues || !differs)
            close(day);
        if (!differs)
            continue;
        // Only the code moves on, the name stays. For differing days Void, A, A, B, with A and B
        // unrelated, the first three form one run named "Void" and B begins the next.
        if (continues)
            current = code;
        else
            begin(day);
    }
    if (open)
        close(count);
    return rows;
}

}  // namespace korvex

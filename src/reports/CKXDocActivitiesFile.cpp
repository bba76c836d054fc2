/*
 * Writes the chosen day codes of the roster as text, one line per person and day, and reads such a
 * file back. The import works in stages: it collects the lines as days per person, drops days that
 * would not change, asks CanChangeRoster about the span that is left, and only then writes the
 * days with their change-log entries and calls FinishEdit. Day numbers are indexes from the
 * roster's start date. The period line must come before the data, but its dates are tested for
 * form only and do not shift the days.
 */
#include "model/CKXDoc.h"

#include "base/ErrorLog.h"
#include "model/ActivityType.h"
#include "model/ActivityTypeTable.h"
#include "model/ReliefLogC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/relLogHdrC.h"
#include "platform/TextUtil.h"
#include "reports/ExchangeFileText.h"
#include "reports/TextFileLines.h"

#include <fmt/printf.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvex {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// One data line: "group:person:day:activity". The group is the text before
// the first ":", the day and the activity the last two fields, the person
// everything between (so a person's name may hold ":").
struct ActivityLine {
    std::string group;
    std::string person;
    std::int32_t day = 0;
    std::string activity;
};

// Finds the fields from both ends of the line. In "G1:P:X:12:Duty" the colons used are at 2, 6 and
// 9, which gives group "G1", person "P:X", day 12 and activity "Duty". The group and person keep
// their blanks; the day and activity are trimmed.
std::optional<ActivityLine> ParseActivityLine(std::string_view text)
{
    const std::size_t first = text.find(':');
    const std::size_t last = text.rfind(':');
    if (first == std::string_view::npos || last == first)
        return std::nullopt;
    // The test above ensures that last is greater than first, so last - 1 cannot wrap and the
    // search finds at least the first colon. Finding just that one means the line has two colons,
    // one too few.
    const std::size_t beforeLast = text.rfind(':', last - 1);
    if (beforeLast == first)
        return std::nullopt;
    const std::string_view dayText = TrimBlanks(text.substr(beforeLast + 1, last - beforeLast - 1));
    ActivityLine line;
    // The whole text has to be the number: "12x" leaves a rest and a value too large for 32 bits
    // sets the error. A minus sign is accepted here; the import leaves negative days out.
    const auto [rest, error] = std::from_chars(dayText.data(), dayText.data() + dayText.size(), line.day);
    if (dayText.empty() || error != std::errc() || rest != dayText.data() + dayText.size())
        return std::nullopt;
    line.group = std::string(text.substr(0, first));
    line.person = std::string(text.substr(first + 1, beforeLast - first - 1));
    line.activity = std::string(TrimWhiteSpace(text.substr(last + 1)));
    if (line.activity.empty())
        return std::nullopt;
    return line;
}

// "# Period %d/%d/%d for %d <word>".
bool IsPeriodLine(std::string_view text)
{
    constexpr std::string_view kPrefix = "# Period ";
    if (text.substr(0, kPrefix.size()) != kPrefix)
        return false;
    // "# Period 1/2/2030 for 28 days" gives the four words "1/2/2030", "for", "28" and "days". The
    // last word may be anything but must be there. The numbers are not checked to form a real
    // date.
    const std::vector<std::string_view> words = SplitWords(text.substr(kPrefix.size()), " \t");
    if (words.size() < 4 || words[1] != "for")
        return false;
    const std::vector<std::string_view> parts = SplitAt(words[0], '/');
    const auto isNumber = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return parts.size() == 3 && std::all_of(parts.begin(), parts.end(), isNumber) && isNumber(words[2]);
}

// One imported day.
struct ImportedDay {
    std::int32_t day;
    DayCodeC code;
};

}  // namespace

// Walks the stored codes by index, so the result is in ascending day order. An empty list of codes
// selects nothing.
std::vector<std::pair<std::int32_t, DayCodeC>> CKXDoc::GetSelectedDayCodes(const RstrPersonC& person,
                                                                           const std::vector<DayCodeC>& codes) const
{
    std::vector<std::pair<std::int32_t, DayCodeC>> days;
    const std::span<const std::uint8_t> stored = person.GetDays().GetStoredCodes();
    for (std::size_t day = 0; day < stored.size(); ++day) {
        const DayCodeC code(stored[day]);
        if (std::find(codes.begin(), codes.end(), code) != codes.end())
            days.emplace_back(static_cast<std::int32_t>(day), code);
    }
    return days;
}

bool CKXDoc::ExportActivities(const std::filesystem::path& path, const DateC& first, std::int32_t dayCount,
                              const std::vector<DayCodeC>& codes) const
{
    std::string text;
    const auto line = [&text](std::string_view content) {
        text += content;
        text += kLineEnd;
    };
    line(fmt::sprintf("# Activities export for roster %s", pathName_.string()));
    line(fmt::sprintf("# Period %s for %d days", first.Format(1), dayCount));
    line(GeneratedOnLine());
    for (const RstrGroupC* group : groups_) {
        for (const RstrPersonC* person : group->GetPeople()) {
            for (const auto& [day, code] : GetSelectedDayCodes(*person, codes)) {
                // An id without an activity type is written as "null". The import accepts that
                // word and skips the line, so such a day is left as it is.
                const ActivityType* type = GetActivityType(code.GetId());
                line(fmt::sprintf("%s:%s:%d:%s", group->GetName(), person->GetName(), day,
                                  type != nullptr ? type->name : std::string("null")));
            }
        }
    }
    return WriteExchangeFile(path, text, "Cannot create activities file: %s.");
}

// Answers false when the import is refused or the file is bad, and true when it ran to its end,
// even if no day had to change.
bool CKXDoc::ImportActivitiesFile(const std::filesystem::path& path)
{
    if (!MayChangeActivities())
        return false;
    const auto lines = ReadExchangeFile(path, "Cannot open activities file: %s.");
    if (!lines)
        return false;

    // The whole file is read before anything changes; each person's days in
    // day order, a later line for a day replacing an earlier one.
    std::map<RstrPersonC*, std::map<std::int32_t, DayCodeC>> imported;
    std::vector<std::string> unknownPeople;
    bool periodSeen = false;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::string& text = (*lines)[i];
        if (IsCommentLine(text)) {
            // Other comment lines may stand before the period line; once it has been seen, the
            // flag stays set.
            periodSeen = periodSeen || IsPeriodLine(TrimBlanks(text));
            continue;
        }
        if (TrimWhiteSpace(text).empty())
            continue;
        if (!periodSeen) {
            ShowMessageF("Input file corrupt, cannot get start date.");
            return false;
        }
        const std::optional<ActivityLine> parsed = ParseActivityLine(text);
        const ActivityType* type = parsed ? FindActivityTypeByName(parsed->activity) : nullptr;
        // One unreadable line or unknown activity name ends the import before any day is written.
        // "null" is the one unmatched name that is let through.
        if (!parsed || (type == nullptr && parsed->activity != "null")) {
            ShowMessageF("Bad data found in activities file %s, line %d: %s", path.string(),
                         static_cast<int>(i + 1), text);
            return false;
        }
        // Days beyond this roster and days of no activity type are left out.
        if (type == nullptr || parsed->day < 0 || parsed->day >= settings_.dayCount)
            continue;
        RstrPersonC* person = FindPerson(parsed->group, parsed->person);
        if (person == nullptr) {
            const std::string name = parsed->group + ":" + parsed->person;
            if (std::find(unknownPeople.begin(), unknownPeople.end(), name) == unknownPeople.end())
                unknownPeople.push_back(name);
            continue;
        }
        // A person may hold fewer days than the roster, hence this second limit. The map entry is
        // made only here, so a person without a usable day gets none.
        if (parsed->day < person->GetDayCount())
            imported[person][parsed->day] = DayCodeC::FromActivity(type);
    }
    // Days that already hold their code are no change.
    for (auto person = imported.begin(); person != imported.end();) {
        // A split day is kept as a change even when its day code equals the imported one, so that
        // the import replaces the split.
        std::erase_if(person->second, [&person](const auto& day) {
            return !person->first->GetDays().IsSplitDay(day.first) &&
                   person->first->GetDayCode(day.first) == day.second;
        });
        // People without remaining days must go: the span below reads the first and last day of
        // each map, which an empty map does not have.
        person = person->second.empty() ? imported.erase(person) : std::next(person);
    }

    if (!unknownPeople.empty()) {
        std::string names;
        for (const std::string& name : unknownPeople)
            names += (names.empty() ? "" : "; ") + name;
        ShowMessageF("These people are not in the roster; their activities were not imported: %s", names);
    }
    // Both start values lie outside the imported days, so lastDay stays -1 when nothing is left to
    // change. With days 3 and 9 for one person and 5 for another, the span becomes 3 to 9 and
    // permission is asked for 7 days.
    std::int32_t firstDay = settings_.dayCount;
    std::int32_t lastDay = -1;
    for (const auto& [person, days] : imported) {
        firstDay = std::min(firstDay, days.begin()->first);
        lastDay = std::max(lastDay, days.rbegin()->first);
    }
    if (lastDay < 0)
        return true;
    if (!CanChangeRoster(settings_.startDate.AddDays(firstDay), lastDay - firstDay + 1))
        return false;

    // One change-log header per run of consecutive days of one person, in
    // the roster's order of people.
    DayEdit edit = DayEdit::Days({}).TellingSelection();
    // The map is ordered by pointer, so the roster is walked instead to give the log a stable
    // order.
    for (RstrGroupC* group : groups_) {
        for (RstrPersonC* person : group->GetPeople()) {
            const auto found = imported.find(person);
            if (found == imported.end())
                continue;
            std::unique_ptr<relLogHdrC> header;
            std::int32_t nextDay = -1;
            for (const auto& [day, code] : found->second) {
                // A gap ends the run. For days 4, 5 and 8, the header begun at day 4 takes two
                // entries; at day 8 nextDay is 6, so that header is handed over, and the emptied
                // pointer makes the next test begin a new one.
                if (header && day != nextDay)
                    reliefLog_->Add(std::move(header));
                if (!header)
                    header = std::make_unique<relLogHdrC>(*person, day);
                // The entry records the code the day had, so it must be added before SetDayCode
                // replaces it.
                header->AddEntry(person->GetDayCode(day), nullptr, DayCodeC(0));
                person->SetDayCode(code, day, DayWriteKey {});
                nextDay = day + 1;
            }
            // The last run is still open after the loop. The header cannot be null, as people
            // without days were erased above.
            reliefLog_->Add(std::move(header));
            edit.people.push_back(person);
        }
    }
    FinishEdit(edit);
    return true;
}

}  // namespace korvex

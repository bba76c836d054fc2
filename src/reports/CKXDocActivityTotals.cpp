/*
 * Writes each person's activity totals over a period as quoted fields, and reads such a file back
 * as the people's carry-over counts. The first line that is no comment lists the activity types as
 * "id=name"; the lines after it hold a person's name followed by "id=count" fields. The import
 * translates the file's ids through that list, by name, since ids may differ between environments.
 * It collects and checks all lines before it replaces any counts.
 */
#include "model/CKXDoc.h"

#include "base/ErrorLog.h"
#include "model/ActivityType.h"
#include "model/ActivityTypeTable.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "reports/DetailsText.h"
#include "reports/ExchangeFileText.h"
#include "reports/QuotedFields.h"
#include "reports/TextFileLines.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvex {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string Quoted(std::string_view text)
{
    return "\"" + EscapeText(text) + "\"";
}

// The activity list line: every activity type as "id=name", in id order.
std::string ActivityListLine()
{
    std::string line;
    for (const auto& [id, type] : ActivityTypes().GetAll()) {
        if (!line.empty())
            line += ',';
        // Id and name share one quoted field, as in "12=Early/Late".
        line += Quoted(fmt::sprintf("%d=%s", id, type.name));
    }
    return line;
}

// The characters an activity name of the list is made of; text beyond the
// first other character is not part of the name. Letters beyond ASCII count
// as letters.
bool IsActivityNameChar(unsigned char c)
{
    // The parameter is unsigned because isalnum is undefined for negative values other than EOF,
    // which a plain char beyond ASCII could give.
    return std::isalnum(c) != 0 || c == ' ' || c == '_' || c == '/' || c == '-' || c >= 0x80;
}

// A whole decimal number (optional minus sign) and nothing else.
std::optional<std::int32_t> WholeNumber(std::string_view text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // "12 " and "+12" are refused, and so is a number that does not fit 32 bits; "-3" is taken.
    if (error != std::errc() || rest != end || text.empty())
        return std::nullopt;
    return value;
}

// "id=count" as two numbers; none when the piece is not that.
std::optional<std::pair<std::int32_t, std::int32_t>> IdAndCount(std::string_view piece)
{
    // Splits at the first "=", so "7=-3" gives 7 and -3, while "7=3=1" gives nothing because "3=1"
    // is no whole number.
    const std::size_t equals = piece.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const auto id = WholeNumber(piece.substr(0, equals));
    const auto count = WholeNumber(piece.substr(equals + 1));
    if (!id || !count)
        return std::nullopt;
    return std::pair {*id, *count};
}

// The file's ids mapped to this environment's ids, by name. An unknown name
// is reported once; its id stays unmapped.
std::map<std::int32_t, std::int32_t> MapActivityList(const std::vector<std::string>& pieces)
{
    std::map<std::int32_t, std::int32_t> mapped;
    std::set<std::string> reported;
    for (const std::string& raw : pieces) {
        const std::string piece = UnescapeText(raw);
        const std::size_t equals = piece.find('=');
        const auto id = equals == std::string::npos ? std::nullopt : WholeNumber(std::string_view(piece).substr(0, equals));
        // A piece without a readable id is skipped without a message.
        if (!id)
            continue;
        std::size_t end = equals + 1;
        while (end < piece.size() && IsActivityNameChar(static_cast<unsigned char>(piece[end])))
            ++end;
        // For "5=Leave;x" the scan stops at the semicolon, and "Leave" is looked up. An id that is
        // listed twice takes the last name that matches a type.
        const std::string name = piece.substr(equals + 1, end - equals - 1);
        if (const ActivityType* type = FindActivityTypeByName(name))
            mapped[*id] = type->id;
        else if (reported.insert(name).second)
            ShowMessageF("No match found for %s, totals will not be loaded for this activity.", name);
    }
    return mapped;
}

}  // namespace

bool CKXDoc::ExportActivityTotals(const std::filesystem::path& path, bool includeCarryOver, const DateC& first,
                                  std::int32_t dayCount)
{
    std::string text;
    const auto line = [&text](std::string_view content) {
        text += content;
        text += kLineEnd;
    };
    line(fmt::sprintf("# Activity totals export for roster %s", pathName_.string()));
    // The period is shown with its last day included: 28 days from the 1st end on the 28th, hence
    // dayCount - 1.
    line(fmt::sprintf("# for period %s to %s", first.GetText(), first.AddDays(dayCount - 1).GetText()));
    line(GeneratedOnLine());
    line(ActivityListLine());
    for (const RstrGroupC* group : groups_) {
        for (const RstrPersonC* person : group->GetPeople()) {
            // The name stands even without counts, so the person's carry-over
            // counts are emptied when the file is read back.
            std::string personLine = Quoted(person->GetName());
            const auto counts =
                person->CalcTotalsWithCarryOver(first, dayCount, includeCarryOver, settings_.startDate);
            for (const auto& [id, count] : counts)
                personLine += "," + Quoted(fmt::sprintf("%d=%d", id, count));
            line(personLine);
        }
    }
    return WriteExchangeFile(path, text, "Cannot create baseline totals file: %s.");
}

// Answers true also when the file holds just the counts the people already have; nothing is edited
// then.
bool CKXDoc::ImportActivityTotals(const std::filesystem::path& path)
{
    if (!MayChangeActivities())
        return false;
    const auto lines = ReadExchangeFile(path, "Cannot open baseline totals file: %s.");
    if (!lines)
        return false;

    // The whole file is read before anything changes.
    std::optional<std::map<std::int32_t, std::int32_t>> idMap;
    std::vector<std::pair<RstrPersonC*, std::map<std::int32_t, std::int32_t>>> counts;
    std::vector<std::string> unknownPeople;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::string& text = (*lines)[i];
        if (IsCommentLine(text))
            continue;
        const std::optional<std::vector<std::string>> pieces = SplitQuotedFields(text);
        if (!pieces) {
            ShowMessageF("Bad data found in baseline totals file %s, line %d: %s", path.string(),
                         static_cast<int>(i + 1), text);
            return false;
        }
        // The optional tells "list not read yet" from "list read, but no name matched". In the
        // second case the map is empty, and the following lines are still taken as people.
        if (!idMap) {
            idMap = MapActivityList(*pieces);
            continue;
        }
        // Guards the call of front() below, which needs at least one field.
        if (pieces->empty())
            continue;
        const std::string name = UnescapeText(pieces->front());
        RstrPersonC* person = FindPersonByName(name);
        std::map<std::int32_t, std::int32_t> personCounts;
        for (std::size_t k = 1; k < pieces->size(); ++k) {
            // Checked before the person is known to exist, so a malformed count ends the import
            // even on the line of somebody who is not in the roster.
            const auto entry = IdAndCount(UnescapeText((*pieces)[k]));
            if (!entry) {
                ShowMessageF("Bad data found in baseline totals file %s, line %d: %s", path.string(),
                             static_cast<int>(i + 1), text);
                return false;
            }
            // Counts whose id has no match in the list are left out. Two ids of the file can lead
            // to the same type; emplace then keeps the count that comes first on the line.
            const auto mapped = idMap->find(entry->first);
            if (mapped != idMap->end())
                personCounts.emplace(mapped->second, entry->second);  // the first count stays
        }
        if (person == nullptr) {
            if (std::find(unknownPeople.begin(), unknownPeople.end(), name) == unknownPeople.end())
                unknownPeople.push_back(name);
            continue;
        }
        // Added even when personCounts is empty, which clears the person's carry-over counts. If a
        // name stands on several lines, the last of them wins when the counts are assigned.
        counts.emplace_back(person, std::move(personCounts));
    }
    for (const std::string& name : unknownPeople)
        ShowMessageF("No match found for %s, totals will not be loaded for this person.", name);

    bool changes = false;
    // Compares whole maps, so a count the person has but the file lacks is a change too.
    for (const auto& [person, personCounts] : counts)
        changes = changes || person->GetCarryOver() != personCounts;
    if (!changes)
        return true;
    // Carry-over counts are kept by activity id and not by day, so permission is asked for the
    // whole roster period.
    if (!CanChangeRoster(settings_.startDate, settings_.dayCount))
        return false;
    // The map is replaced, not merged: with {1: 4, 2: 6} held and {1: 5} read, only {1: 5} is
    // left.
    for (auto& [person, personCounts] : counts)
        person->GetCarryOver() = std::move(personCounts);
    FinishEdit(DayEdit::Everybody());
    return true;
}

}  // namespace korvex

/*
 * Turns rows of activity types into cell texts, a sort order, a consistency check and a printout.
 * Titles, alignment and cell texts share one column numbering from 0 to 15, and sorting compares
 * the cell texts themselves. A single test of which rows are kept decides both the relief codes
 * offered and the rows that count as using one. No function here changes a row or keeps state
 * between calls.
 */
#include "model/ActivityTypeRows.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>

namespace korvex {

namespace {

// The position is the column number, so a title moved here must move in ActivityColumnText and in
// the right-aligned range too.
constexpr std::array<std::string_view, kActivityColumnCount> kTitles = {
    "Name", "Code", "Displ", "Agg. Code", "P. Code", "Relief", "Start", "End",
    "Dur", "Break", "Load", "Leave", "Paid", "L.N.", "R.S.", "Formal",
};

std::string ClockText(const TimeC& time)
{
    // Two digits are a minimum and hours do not wrap at a day: a duration of 30 hours shows as
    // "30:00".
    return fmt::sprintf("%02d:%02d", time.GetHour(), time.GetMinute());
}

const char* YesNo(bool flag)
{
    return flag ? "yes" : "no";
}

// Unsigned byte order, as std::string compares.
bool BytesLess(const std::string& a, const std::string& b)
{
    return a < b;
}

}  // namespace

std::string_view ActivityColumnTitle(int column)
{
    // The range test comes before the cast, since a negative column would become a huge index.
    return column >= 0 && column < kActivityColumnCount ? kTitles[static_cast<std::size_t>(column)]
                                                        : std::string_view();
}

bool IsActivityColumnRightAligned(int column)
{
    return column >= 6 && column <= 10;
}

std::string ActivityColumnText(const ActivityType& row, int column)
{
    switch (column) {
    case 0: return row.name;
    case 1: return row.code;
    case 2: return row.displayCode;
    case 3: return row.aggregateCode;
    case 4: return row.payCode;
    case 5: return row.reliefActivityCode;
    case 6: return ClockText(row.startTime);
    case 7: return ClockText(row.endTime);
    case 8: return ClockText(row.duration);
    case 9: return ClockText(row.breakTime);
    case 10: return FormatLoading(row.loading);
    case 11: return YesNo(row.leave);
    case 12: return YesNo(row.paid);
    case 13: return YesNo(row.needLeaveNote);
    case 14: return row.reliefSelector;
    case 15: return YesNo(row.formalChangeTracked);
    default: return {};
    }
}

bool ActivityRowLess(const ActivityType& a, const ActivityType& b, int column)
{
    const std::string left = ActivityColumnText(a, column);
    const std::string right = ActivityColumnText(b, column);
    // Equal names compare as not less, which sorting needs; two rows with code "D" fall through to
    // their names.
    if (left != right || column == 0)
        return BytesLess(left, right);
    return BytesLess(a.name, b.name);
}

bool IsKeptRow(const ActivityType& row)
{
    // An id alone is enough, so a new type that is still unnamed counts as kept.
    return !row.name.empty() || row.id != 0;
}

std::vector<std::string> KeptRowCodes(const ActivityTypeRows& rows)
{
    std::vector<std::string> codes;
    for (const ActivityType& row : rows) {
        if (IsKeptRow(row))
            codes.push_back(row.code);
    }
    return codes;
}

bool IsCodeUsedAsRelief(const ActivityTypeRows& rows, const ActivityType& row)
{
    return std::any_of(rows.begin(), rows.end(), [&](const ActivityType& other) {
        return IsKeptRow(other) && other.reliefActivityCode == row.code;
    });
}

std::string ValidateActivityRows(const ActivityTypeRows& rows,
                                 const std::function<bool(std::string_view)>& selectorExists)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ActivityType& row = rows[i];
        // Starting after i compares each pair once. Faults surface row by row: an undefined relief
        // in row 0 is reported before a name shared by rows 1 and 2.
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (rows[j].name == row.name)
                return fmt::sprintf("Duplicate activity name, %s and %s", row.name, rows[j].name);
            if (rows[j].code == row.code)
                return fmt::sprintf("Duplicate activity code %s", row.code);
        }
        // An empty relief means none. The search covers the whole list, so a later row or the row
        // itself may supply the code.
        if (!row.reliefActivityCode.empty() &&
            std::none_of(rows.begin(), rows.end(),
                         [&](const ActivityType& other) { return other.code == row.reliefActivityCode; }))
            return fmt::sprintf("Act code %s has undefined relief %s", row.code, row.reliefActivityCode);
        if (!row.reliefSelector.empty() && !selectorExists(row.reliefSelector))
            return fmt::sprintf("Activity code %s used undefined selector %s", row.code, row.reliefSelector);
    }
    return {};
}

std::string ActivityTypesPrintText(const ActivityTypeRows& rows)
{
    // Width and precision together pad and cut texts to keep columns aligned. The heading repeats
    // these widths, so change both together.
    constexpr const char* kLine =
        "%-20.20s  %-5.5s %-5.5s %-5.5s %-5.5s %-5.5s %-5.5s %-5.5s %-5.5s %-5.5s %4d %-5.5s %-4.4s %-4.4s %-6.6s\r\n";
    std::string text = "Activity Types:\r\n\r\n";
    text += fmt::sprintf("%-20.20s  %-5.5s %-5.5s %-5.5s %-5.5s %-5.5s %-5.5s %-5.5s %-5.5s %-5.5s %4s %-5.5s %-4.4s %-4.4s %-6.6s\r\n",
                         "Name", "Code", "Displ", "Agg.", "P.Cd", "Relf", "Start", "End", "Dur", "Break",
                         "Load", "Leave", "Paid", "L.N.", "R.S.");
    text += "\r\n";
    for (const ActivityType& row : rows) {
        // Arguments must follow the order of kLine. Integer division drops the fraction: a loading
        // of 1250 prints as 12, while the list shows 12.50.
        text += fmt::sprintf(kLine, row.name, row.code, row.displayCode, row.aggregateCode, row.payCode,
                             row.reliefActivityCode, ClockText(row.startTime), ClockText(row.endTime),
                             ClockText(row.duration), ClockText(row.breakTime), row.loading / 100,
                             YesNo(row.leave), YesNo(row.paid), YesNo(row.needLeaveNote), row.reliefSelector);
    }
    return text;
}

}  // namespace korvex

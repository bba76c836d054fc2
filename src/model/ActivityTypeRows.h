#pragma once

#include "model/ActivityType.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The rows of the "Activity Types" dialog: working copies of the activity
// types, in the list's order, with what the dialog shows, sorts, checks and
// prints of them.
using ActivityTypeRows = std::vector<ActivityType>;

// The list's columns, in order.
inline constexpr int kActivityColumnCount = 16;
// The title of a column ("Name", "Code", ... "Formal").
std::string_view ActivityColumnTitle(int column);
// Whether the column is right-aligned (the times and the loading).
bool IsActivityColumnRightAligned(int column);
// The text a column shows for the row: texts as they stand, times as
// "%02d:%02d" from hour and minute, the loading by FormatLoading, flags as
// "yes" or "no".
std::string ActivityColumnText(const ActivityType& row, int column);
// Ascending order by the texts shown in the column, compared as unsigned
// bytes; equal texts of a column other than the name are ordered by name.
bool ActivityRowLess(const ActivityType& a, const ActivityType& b, int column);

// A row the table keeps: one with a name or an id (the blank record is not).
bool IsKeptRow(const ActivityType& row);
// The codes of the kept rows, in list order (the relief codes offered).
std::vector<std::string> KeptRowCodes(const ActivityTypeRows& rows);
// Whether a kept row (the row itself included) names the row's code as its
// relief activity code.
bool IsCodeUsedAsRelief(const ActivityTypeRows& rows, const ActivityType& row);

// The first fault of the rows, as the message to show, or empty: a name
// used twice ("Duplicate activity name, %s and %s"), else a code used twice
// ("Duplicate activity code %s"), a relief code that is no row's code ("Act
// code %s has undefined relief %s"), a relief selector that does not exist
// ("Activity code %s used undefined selector %s").
std::string ValidateActivityRows(const ActivityTypeRows& rows,
                                 const std::function<bool(std::string_view)>& selectorExists);

// The table as plain text for printing: a title, a heading and one line
// per row (the loading in whole percent), every line ending with CR LF.
std::string ActivityTypesPrintText(const ActivityTypeRows& rows);

}  // namespace korvex

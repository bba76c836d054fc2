/*
 * Tests the functions that work on a plain list of activity rows: validation, relief use, sorting,
 * column texts and the printed list. Rows are built by Row and handed straight to the function
 * under test. Validation looks selectors up through a callback, so a test decides which names
 * exist. Sorting and column texts share one column number, and the sort test uses both together.
 */
#include "model/ActivityTypeRows.h"

#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvex {
namespace {

// Each row starts at 07:00 and runs eight hours; the column and print tests rely on the resulting
// 15:00 end.
ActivityType Row(std::int32_t id, const std::string& name, const std::string& code, bool leave = false)
{
    return test::MakeTimedActivityType(id, name, code, 7, 8, leave);
}

// Stands for an environment without selectors. Rows that name none still pass with it, so a blank
// selector is no fault.
bool NoSelector(std::string_view)
{
    return false;
}

// An empty string means no fault. A relief code must belong to a row of the same list, and the row
// itself counts.
TEST(ActivityTypeRowsTest, ValidationNamesTheFirstFault)
{
    const struct {
        const char* what;
        ActivityTypeRows rows;
        std::string fault;
    } cases[] = {
        {"names compare with case", {Row(1, "Day", "D"), Row(2, "day", "d")}, ""},
        {"a repeated code", {Row(1, "Day", "D"), Row(2, "Late", "D")}, "Duplicate activity code D"},
        {"a repeated name", {Row(1, "Day", "D"), Row(2, "Day", "L")}, "Duplicate activity name, Day and Day"},
        {"an undefined relief", {[] { ActivityType r = Row(1, "Day", "D"); r.reliefActivityCode = "RD"; return r; }()},
         "Act code D has undefined relief RD"},
        {"its own code as relief", {[] { ActivityType r = Row(1, "Day", "D"); r.reliefActivityCode = "D"; return r; }()},
         ""},
        {"an undefined selector", {[] { ActivityType r = Row(1, "Leave", "AL"); r.reliefSelector = "Gone"; return r; }()},
         "Activity code AL used undefined selector Gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ValidateActivityRows(c.rows, NoSelector), c.fault);
    }
    // The same kind of row passes once the callback knows the selector's name.
    ActivityType withSelector = Row(1, "Leave", "AL");
    withSelector.reliefSelector = "Seniors";
    EXPECT_EQ(ValidateActivityRows({withSelector}, [](std::string_view name) { return name == "Seniors"; }), "");
}

TEST(ActivityTypeRowsTest, ACodeIsUsedAsReliefByAnyKeptRowItselfIncluded)
{
    ActivityType day = Row(1, "Day", "D");
    day.reliefActivityCode = "D";
    // This record keeps its default id and name, so its relief code does not count and
    // KeptRowCodes leaves it out.
    ActivityType blank;
    blank.reliefActivityCode = "N";
    const ActivityTypeRows rows {day, Row(2, "Night", "N"), blank};
    EXPECT_TRUE(IsCodeUsedAsRelief(rows, rows[0]));
    EXPECT_FALSE(IsCodeUsedAsRelief(rows, rows[1])) << "the blank record is no row";
    EXPECT_EQ(KeptRowCodes(rows), (std::vector<std::string> {"D", "N"}));
}

TEST(ActivityTypeRowsTest, SortingByAColumnOrdersItsTextsThenTheNames)
{
    ActivityTypeRows rows {Row(1, "b", "B", true), Row(2, "a", "A"), Row(3, "C", "C", true), Row(4, "d", "D")};
    // The sort is stable, so without the comparison by name "b" would stay before "C", as
    // inserted. Column 11 is the leave flag, and "no" sorts before "yes" as text.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ActivityType& a, const ActivityType& b) { return ActivityRowLess(a, b, 11); });
    std::vector<std::string> names;
    for (const ActivityType& row : rows)
        names.push_back(row.name + ":" + ActivityColumnText(row, 11));
    EXPECT_EQ(names, (std::vector<std::string> {"a:no", "d:no", "C:yes", "b:yes"})) << "\"C\" sorts before \"b\"";
}

TEST(ActivityTypeRowsTest, ColumnTextsShowTimesLoadingAndFlags)
{
    ActivityType row = Row(1, "Day", "D");
    row.breakTime = TimeC(0, 30);
    row.loading = 15000;
    EXPECT_EQ(ActivityColumnText(row, 6), "07:00");
    EXPECT_EQ(ActivityColumnText(row, 7), "15:00");
    EXPECT_EQ(ActivityColumnText(row, 9), "00:30");
    EXPECT_EQ(ActivityColumnText(row, 10), "150.00");
    EXPECT_EQ(ActivityColumnText(row, 12), "yes");
    EXPECT_EQ(ActivityColumnTitle(10), "Load");
}

TEST(ActivityTypeRowsTest, ThePrintTextHasOneFixedWidthLinePerRow)
{
    ActivityType row = Row(1, "Day shift", "D");
    row.displayCode = "DS";
    row.loading = 15000;
    const std::string text = ActivityTypesPrintText({row});
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(text.rfind("Activity Types:\r\n\r\n", 0), 0u);
    EXPECT_NE(text.find("Day shift             D     DS    "), std::string::npos) << text;
    // The loading prints as whole percent, 150, where the column text shows 150.00.
    EXPECT_NE(text.find("07:00 15:00 08:00 00:00  150 no    yes  no         \r\n"), std::string::npos) << text;
    // One row gives five line ends: two from the title and its blank line, one from the row and
    // two from other fixed lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
}

}  // namespace
}  // namespace korvex

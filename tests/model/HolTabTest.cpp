/*
 * Exercises the table of holidays and outages from its lookups by date and state through saving
 * and loading a profile to importing CSV files, with two date helpers and the name checks at the
 * end. The table is one shared object, so the fixture resets it around every test that uses it.
 * Entries added with a last argument of false reach the lookups only after a rebuild of the index,
 * which is why many tests add in bulk, call Sort and RebuildIndex, and only then ask. Whole-table
 * checks copy the entries into plain rows and compare these with literal lists. Messages and
 * answers to warnings go through a scripted user interface that has to be primed before the call
 * that asks.
 */
#include "model/HolTab.h"

#include "base/ErrorLog.h"
#include "model/CIniFile.h"
#include "platform/Profile.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;

// kind, date key, duration, name, state
using Row = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::string, std::string>;

// The table itself holds the position of the iteration, as NextOfKind takes no argument, so two
// walks over one table must not be interleaved. Fields are copied into the rows, which therefore
// stay valid for comparison after the table is cleared or loaded again.
std::vector<Row> RowsOfKind(HolTab& table, std::int32_t kind)
{
    std::vector<Row> rows;
    for (const HolEntry* e = table.FirstOfKind(kind); e != nullptr; e = table.NextOfKind())
        rows.emplace_back(e->kind, e->dateKey, e->duration, e->name, e->state);
    return rows;
}

// Runs the two walks one after the other because they share the table's single iteration. Holidays
// (kind 1) come before outages (kind 2), the order Sort gives, so for a sorted table a row's index
// is also the entry's place in the whole table.
std::vector<Row> AllRows(HolTab& table)
{
    std::vector<Row> rows = RowsOfKind(table, HolEntry::kHoliday);
    const std::vector<Row> outages = RowsOfKind(table, HolEntry::kOutage);
    rows.insert(rows.end(), outages.begin(), outages.end());
    return rows;
}

// Binary mode keeps "\r\n" and "\n" exactly as the test spells them, since text mode would change
// line ends on Windows. Truncation lets a test write the same file name repeatedly, and the stream
// closes on return, so the file is complete before it is read.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// googletest builds a new fixture for each test, but the table outlives them all. Resetting before
// and after keeps entries from leaking in from an earlier test or out to a later one, even when a
// test stops early at a failed ASSERT.
class HolTabTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        test::ResetSharedState();
    }

    fs::path WriteCsv(const std::string& name, const std::string& bytes) const
    {
        const fs::path file = folder.File(name);
        WriteBytes(file, bytes);
        return file;
    }

    // A reference, not a copy: the tests work on the same object that ResetHolidayTable empties,
    // and go on using this reference after such a reset.
    HolTab& table = HolidayTable();
    test::ScriptedUi ui;
    test::TempFolder folder;
};

// ---- lookups ----------------------------------------------------------------

TEST_F(HolTabTest, HolidaysAreFoundPerStateAndEveryYear)
{
    // Year 0 stands for every year. The entries mix yearly and dated ones, with and without a
    // state, and the outage is there to show that a holiday lookup does not report outages.
    table.AddHoliday(0, 12, 25, "Christmas Day", "", false);
    table.AddHoliday(2014, 6, 9, "Queen's Birthday", "NSW", false);
    table.AddHoliday(0, 1, 1, "New Year's Day", "", false);
    table.AddHoliday(0, 2, 14, "Show Day", "NSW", false);
    table.AddHoliday(0, 2, 29, "Leap Day", "VIC", false);
    table.AddOutage(2014, 7, 1, 3, "Shutdown", "", false);
    // All adds above passed false, so both calls are needed before the first lookup; without the
    // rebuild the expected holidays would not be found.
    table.Sort();
    table.RebuildIndex();

    struct Case {
        int year, month, day;
        const char* state;
        bool holiday;
    };
    // An entry without a state counts for every state, and asking with an empty state finds
    // entries of any state: 9 June 2014 is true for "" and "NSW" but false for "VIC". States
    // compare with case, so "nsw" misses. The yearly 29 February entry shifts to neither 28
    // February nor 1 March in 2015.
    const Case cases[] = {
        {2014, 12, 25, "", true},    {2030, 12, 25, "VIC", true}, {1, 12, 25, "NSW", true},
        {2014, 6, 9, "NSW", true},   {2014, 6, 9, "", true},      {2014, 6, 9, "VIC", false},
        {2014, 6, 9, "nsw", false},  {2015, 6, 9, "NSW", false},  {2015, 1, 1, "QLD", true},
        {2015, 1, 2, "", false},     {2014, 12, 31, "", false},   {2014, 2, 14, "NSW", true},
        {2014, 2, 14, "VIC", false}, {2014, 2, 13, "NSW", false}, {2014, 2, 15, "NSW", false},
        {2016, 2, 29, "VIC", true},  {2016, 2, 29, "NSW", false}, {2015, 2, 28, "VIC", false},
        {2015, 3, 1, "VIC", false},  {2014, 7, 1, "", false},     {2014, 7, 2, "NSW", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}-{}-{} state '{}'", c.year, c.month, c.day, c.state));
        // The lookup by year, month and day and the one by DateC must give the same answer for
        // each case.
        EXPECT_EQ(table.IsHolidayOn(c.year, c.month, c.day, c.state), c.holiday);
        EXPECT_EQ(table.IsHoliday(DateC(c.year, c.month, c.day), c.state), c.holiday);
    }
    // A default-constructed DateC is no day of the calendar and so no holiday.
    EXPECT_FALSE(table.IsHoliday(DateC(), ""));
}

TEST_F(HolTabTest, AddingWithoutReSortLeavesTheIndexUntilRebuilt)
{
    table.AddHoliday(2014, 12, 25, "Christmas Day", "", false);
    EXPECT_FALSE(table.IsHolidayOn(2014, 12, 25, ""));
    // One add with true brings in the pending entry as well, so a batch needs it only on its last
    // add.
    table.AddHoliday(2014, 12, 26, "Boxing Day", "", true);
    EXPECT_TRUE(table.IsHolidayOn(2014, 12, 25, ""));
    EXPECT_TRUE(table.IsHolidayOn(2014, 12, 26, ""));
}

TEST_F(HolTabTest, HolidayOfADateAgreesWithTheCalendarLookupOverTheYears)
{
    // Yearly 1 January has key 101 and the dated one in year 1 has key 10101, so the lowest year
    // tests that the two are kept apart. The outage added last passes true, which also indexes the
    // five holidays before it.
    table.AddHoliday(0, 1, 1, "New Year's Day", "", false);
    table.AddHoliday(0, 2, 29, "Leap Day", "VIC", false);
    table.AddHoliday(1, 1, 1, "First Day", "NSW", false);
    table.AddHoliday(2016, 3, 7, "Labour Day", "VIC", false);
    table.AddHoliday(9999, 12, 31, "Last Day", "NSW", false);
    table.AddOutage(0, 12, 24, 3, "Shutdown", "", true);

    // Calendars asked for in turn, over block boundaries and the ends of the
    // years 1 to 9999, and just outside them.
    const char* const states[] = {"", "NSW", "VIC", "QLD"};
    // Each start is walked for 800 days. The first and last begin 400 days before 1 January of
    // year 1 and 31 December 9999, so the walk crosses that edge halfway; the middle one runs from
    // 2015 into March 2017 and takes in 29 February and 7 March 2016.
    const DateC starts[] = {DateC(1, 1, 1).AddDays(-400), DateC(2015, 1, 1), DateC(9999, 12, 31).AddDays(-400)};
    for (const DateC& start : starts) {
        for (std::int32_t i = 0; i < 800; ++i) {
            const DateC date = start.AddDays(i);
            int year = 0;
            int month = 0;
            int day = 0;
            date.GetYmd(&year, &month, &day);
            for (const char* state : states) {
                SCOPED_TRACE(fmt::format("{}-{}-{} state '{}'", year, month, day, state));
                // ASSERT rather than EXPECT, so the first mismatch ends the test instead of
                // repeating itself over up to 9600 comparisons.
                ASSERT_EQ(table.IsHoliday(date, state), table.IsHolidayOn(year, month, day, state));
            }
        }
    }
    // Fixed answers beside the comparison above, which alone would also pass if both lookups were
    // wrong in the same way. The empty state finds the NSW entry on the last day of 9999, while
    // VIC does not.
    EXPECT_TRUE(table.IsHoliday(DateC(1, 1, 1), "NSW"));
    EXPECT_TRUE(table.IsHoliday(DateC(9999, 12, 31), ""));
    EXPECT_FALSE(table.IsHoliday(DateC(9999, 12, 31), "VIC"));
    EXPECT_TRUE(table.IsHoliday(DateC(2016, 2, 29), "VIC"));
    EXPECT_FALSE(table.IsHoliday(DateC(2016, 2, 29), "NSW"));
}

TEST_F(HolTabTest, HolidayOfADateFollowsEveryChangeOfTheTable)
{
    // The same two dates are asked again after each kind of change, so an answer kept from before
    // the change would show up as a failure.
    const DateC christmas(2014, 12, 25);
    const DateC boxingDay(2014, 12, 26);
    table.AddHoliday(0, 12, 25, "Christmas Day", "NSW", true);
    EXPECT_TRUE(table.IsHoliday(christmas, "NSW"));
    EXPECT_FALSE(table.IsHoliday(christmas, "VIC"));
    EXPECT_FALSE(table.IsHoliday(boxingDay, "NSW"));

    table.AddHoliday(2014, 12, 26, "Boxing Day", "", true);
    EXPECT_TRUE(table.IsHoliday(boxingDay, "NSW"));
    EXPECT_TRUE(table.IsHoliday(boxingDay, "VIC"));

    // Found although the entry's state is "NSW" and the one asked for is empty, because the state
    // plays no part in the match.
    HolEntry* found = table.FindEntry(HolEntry(HolEntry::kHoliday, 1225, 0, "Christmas Day", ""));
    ASSERT_NE(found, nullptr);
    // Writing through the pointer changes the entry but not the index, so the rebuild must follow.
    // Sort can be left out here because kind and date key stay the same.
    found->state = "VIC";
    table.RebuildIndex();
    EXPECT_FALSE(table.IsHoliday(christmas, "NSW"));
    EXPECT_TRUE(table.IsHoliday(christmas, "VIC"));

    table.RemoveKind(HolEntry::kHoliday);
    EXPECT_FALSE(table.IsHoliday(christmas, "VIC"));
    EXPECT_FALSE(table.IsHoliday(boxingDay, ""));

    table.AddHoliday(2014, 12, 25, "Christmas Day", "", true);
    EXPECT_TRUE(table.IsHoliday(christmas, "QLD"));
    table.Clear();
    EXPECT_FALSE(table.IsHoliday(christmas, "QLD"));

    CIniFile profile(folder.File("events.ini").string());
    // Saved with only Boxing Day in the table, then the table is given only Christmas Day. After
    // the load the two answers must swap, which shows that Load both replaces the entries and
    // renews the index.
    table.AddHoliday(2014, 12, 26, "Boxing Day", "NSW", true);
    ASSERT_TRUE(table.Save(profile));
    table.Clear();
    table.AddHoliday(2014, 12, 25, "Christmas Day", "", true);
    EXPECT_TRUE(table.IsHoliday(christmas, "NSW"));
    ASSERT_TRUE(table.Load(profile));
    EXPECT_FALSE(table.IsHoliday(christmas, "NSW"));
    EXPECT_TRUE(table.IsHoliday(boxingDay, "NSW"));

    const fs::path file = WriteCsv("events.csv", "Date,Name,State\n25/12/2014,Christmas Day,VIC\n");
    // The second argument asks for replacement of the existing entries and the third says whether
    // the lines are outages. Boxing Day, loaded just before, must therefore be gone afterwards.
    ASSERT_TRUE(table.ImportCsv(file, true, false));
    EXPECT_TRUE(table.IsHoliday(christmas, "VIC"));
    EXPECT_FALSE(table.IsHoliday(boxingDay, "NSW"));
}

TEST_F(HolTabTest, OutagesMarkEveryDayOfTheirDuration)
{
    struct Outage {
        int year, month, day, duration;
    };
    // kind is a sum of flags: 0 for nothing, 1 for a holiday, 2 for an outage and 3 for both on
    // one day.
    struct Day {
        int year, month, day, kind;
    };
    struct Case {
        const char* what;
        std::vector<Outage> outages;
        std::vector<Day> days;
    };
    // The first day counts as part of the duration: 5 days from 30 December end on 3 January.
    // Yearly outages are counted over a 29-day February whatever the year asked for. From 27
    // February, 4 days are 27, 28, 29 February and 1 March, so 1 March is marked in 2015 too. From
    // 1 December, 100 days are 31 + 31 + 29 + 9, ending on 9 March. Zero and negative lengths are
    // accepted but mark no day.
    const std::vector<Case> cases = {
        {"three days from 30 June with a holiday on 1 July",
         {{2014, 6, 30, 3}},
         {{2014, 6, 29, 0}, {2014, 6, 30, 2}, {2014, 7, 1, 3}, {2014, 7, 2, 2}, {2014, 7, 3, 0},
          {2015, 6, 30, 0}}},
        {"one day",
         {{2014, 8, 4, 1}},
         {{2014, 8, 3, 0}, {2014, 8, 4, 2}, {2014, 8, 5, 0}}},
        {"no days",
         {{2014, 8, 4, 0}, {2014, 9, 4, -3}},
         {{2014, 8, 4, 0}, {2014, 9, 4, 0}}},
        {"dated, over the year end",
         {{2014, 12, 30, 5}},
         {{2014, 12, 29, 0}, {2014, 12, 30, 2}, {2014, 12, 31, 2}, {2015, 1, 1, 2}, {2015, 1, 3, 2},
          {2015, 1, 4, 0}, {2014, 1, 1, 0}, {2016, 1, 1, 0}}},
        {"every year, over the year end",
         {{0, 12, 30, 5}},
         {{2020, 12, 29, 0}, {2020, 12, 30, 2}, {2021, 1, 1, 2}, {2021, 1, 3, 2}, {2021, 1, 4, 0},
          {2030, 1, 2, 2}, {2030, 1, 4, 0}}},
        {"every year, over the end of February",
         {{0, 2, 27, 4}},
         {{2016, 2, 26, 0}, {2016, 2, 27, 2}, {2016, 2, 29, 2}, {2016, 3, 1, 2}, {2016, 3, 2, 0},
          {2015, 2, 28, 2}, {2015, 3, 1, 2}, {2015, 3, 2, 0}}},
        {"every year, from December through February",
         {{0, 12, 1, 100}},
         {{2015, 11, 30, 0}, {2015, 12, 1, 2}, {2016, 2, 29, 2}, {2015, 3, 9, 2}, {2015, 3, 10, 0}}},
        {"every year, longer than a year",
         {{0, 3, 1, 400}},
         {{2015, 2, 28, 2}, {2016, 2, 29, 2}, {2015, 7, 1, 2}, {2015, 12, 31, 2}}},
        {"a mistyped length",
         {{2014, 6, 30, 2'000'000'000}},
         {{2014, 6, 29, 0}, {2014, 6, 30, 2}, {2020, 1, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty table, or outages of earlier cases would mark its days. The
        // holiday on 1 July is added unindexed and comes into the index with the first outage
        // below.
        ResetHolidayTable();
        table.AddHoliday(2014, 7, 1, "Holiday", "", false);
        for (const Outage& o : c.outages)
            ASSERT_TRUE(table.AddOutage(o.year, o.month, o.day, o.duration, "Outage", "", true));
        for (const Day& d : c.days) {
            SCOPED_TRACE(fmt::format("{}-{}-{}", d.year, d.month, d.day));
            EXPECT_EQ(table.GetDayKind(d.year, d.month, d.day), d.kind);
            // A day that has only an outage must not pass for a holiday. Days of kind 3 are left
            // out because a holiday really falls on them.
            EXPECT_FALSE(d.kind == 2 && table.IsHolidayOn(d.year, d.month, d.day, ""));
        }
    }
}

// The entries (by table position) under each date key when every day of an
// outage is indexed on its own: the plain way of marking outages, kept here
// as the measure of the table's answers.
std::multimap<std::int32_t, std::size_t> DayByDayIndex(const std::vector<Row>& rows)
{
    // Entries with equal keys stay in the order of insertion in a multimap, so the positions under
    // one key rise in table order. The expected order of names relies on this.
    std::multimap<std::int32_t, std::size_t> index;
    for (std::size_t position = 0; position < rows.size(); ++position) {
        const auto& [kind, key, duration, name, state] = rows[position];
        // The key packs the date in decimal digits: 20140630 gives 2014, 6 and 30, while 1230
        // gives year 0, month 12 and day 30, an every-year entry.
        const int year = key / 10000;
        const int month = key / 100 % 100;
        const int day = key % 100;
        // Only outages are dropped here. Holidays carry a duration of 0 and must still reach the
        // next test.
        if (kind == HolEntry::kOutage && duration <= 0)
            continue;
        // An outage whose start is no calendar date cannot be walked day by day, so it is kept
        // under its own key alone: 20140230 with 3 days marks just that key.
        if (kind == HolEntry::kHoliday || duration == 1 || !IsValidEventDate(year, month, day)) {
            index.emplace(key, position);
            continue;
        }
        const bool everyYear = year == 0;
        // Every-year outages walk a year whose February has 29 days.
        const DateC start(everyYear ? (month >= 3 ? 1999 : 2000) : year, month, day);
        // For a yearly outage 366 steps reach each month and day once; going on would enter the
        // same position twice under a key. The limit for dated ones keeps a length such as
        // 2,000,000,000 from running that many steps.
        const std::int32_t days = std::min(duration, everyYear ? 366 : kMaxOutageDays);
        for (std::int32_t i = 0; i < days; ++i) {
            int y = 0;
            int m = 0;
            int d = 0;
            start.AddDays(i).GetYmd(&y, &m, &d);
            // Dated outages stop at the end of year 9999: 30 days from 20 December 9999 give only
            // the 12 days up to 31 December.
            if (!everyYear && y > 9999)
                break;
            // The year used for walking is left out of a yearly key, so 1 January 2000, reached
            // from 30 December 1999, is stored as 101.
            index.emplace((everyYear ? 0 : y * 10000) + m * 100 + d, position);
        }
    }
    return index;
}

TEST_F(HolTabTest, OutageRangesGiveTheAnswersOfDayByDayIndexing)
{
    struct Event {
        int year, month, day, duration;  // duration -1: a holiday
        const char* name;
        const char* state;
    };
    // The outages overlap on purpose around the end of February, the year end and the last year,
    // with lengths of zero, below zero, one day, a full year and far too many days. The name
    // "Leap" occurs on two dated outages and a yearly holiday, so that repeated texts meet on one
    // day.
    const Event events[] = {
        {2000, 2, 27, 5, "Leap", ""},          {2000, 2, 28, 2, "Leap", ""},
        {1999, 12, 25, 14, "Year end", "NSW"}, {2001, 3, 1, 3660, "Long", ""},
        {9999, 12, 20, 30, "Last", ""},        {2000, 1, 1, 2'000'000'000, "Mistyped", "VIC"},
        {2014, 2, 30, 3, "No such day", ""},   {1999, 6, 1, 1, "One day", ""},
        {1999, 6, 2, 0, "None", ""},           {1999, 6, 3, -4, "Negative", ""},
        {0, 2, 29, 3, "Yearly leap", ""},      {0, 12, 30, 5, "Yearly end", ""},
        {0, 3, 5, 366, "Yearly round", ""},    {0, 1, 10, 400, "Yearly long", ""},
        {0, 2, 10, 366, "Yearly February", "QLD"}, {0, 2, 30, 5, "Yearly no day", ""},
        {0, 2, 28, -1, "Leap", ""},            {2000, 2, 29, -1, "Leap day", ""},
        {0, 12, 31, -1, "Yearly end", ""},     {2000, 3, 1, -1, "Holiday", "NSW"},
    };
    for (const Event& e : events) {
        if (e.duration < 0)
            ASSERT_TRUE(table.AddHoliday(e.year, e.month, e.day, e.name, e.state, false));
        else
            ASSERT_TRUE(table.AddOutage(e.year, e.month, e.day, e.duration, e.name, e.state, false));
    }
    // Sorting has to come before the rows are copied, since the expected index refers to entries
    // by their position and lists names in that order.
    table.Sort();
    table.RebuildIndex();
    const std::vector<Row> rows = AllRows(table);
    const std::multimap<std::int32_t, std::size_t> expected = DayByDayIndex(rows);

    // Combines the flags of all entries under one key, so several outages on a day still give 2
    // and an outage with a holiday gives 3.
    auto expectedKind = [&](std::int32_t key) {
        int kind = 0;
        const auto [first, last] = expected.equal_range(key);
        for (auto it = first; it != last; ++it)
            kind |= std::get<0>(rows[it->second]) == HolEntry::kHoliday ? 1 : 2;
        return kind;
    };
    // Looks under the dated key first and the yearly key second, for example 20000228 and then
    // 228. Names are searched linearly instead of being put in a set, because the order of first
    // appearance is part of the answer: on 28 February 2000 the yearly "Leap" adds nothing after
    // the dated one.
    auto expectedNames = [&](int year, int month, int day) {
        std::vector<std::string> names;
        for (const std::int32_t key : {year * 10000 + month * 100 + day, month * 100 + day}) {
            const auto [first, last] = expected.equal_range(key);
            for (auto it = first; it != last; ++it) {
                const auto& [kind, k, duration, name, state] = rows[it->second];
                const std::string text = state.empty() ? name : name + " (" + state + ")";
                if (std::find(names.begin(), names.end(), text) == names.end())
                    names.push_back(text);
            }
        }
        return names;
    };

    // Five whole years around the leap year 2000, which hold the edges of most dated outages
    // above.
    std::vector<DateC> days;
    for (DateC date(1998, 1, 1); date < DateC(2003, 1, 1); date = date.AddDays(1))
        days.push_back(date);
    // Runs a few days past 31 December 9999, where dated outages have ended but yearly ones still
    // apply.
    for (DateC date(9998, 12, 1); date < DateC(10000, 1, 10); date = date.AddDays(1))
        days.push_back(date);
    for (const DateC& date : days) {
        int year = 0;
        int month = 0;
        int day = 0;
        date.GetYmd(&year, &month, &day);
        SCOPED_TRACE(fmt::format("{}-{}-{}", year, month, day));
        EXPECT_EQ(table.GetDayKind(year, month, day),
                  expectedKind(year * 10000 + month * 100 + day) | expectedKind(month * 100 + day));
        EXPECT_EQ(table.GetNamesOn(date), expectedNames(year, month, day));
    }
    // Every-year keys and keys that are no calendar date stand only for the
    // entries under them.
    std::vector<std::tuple<int, int, int>> keys = {{2014, 2, 30}, {2014, 13, 1}, {2000, 1, 130}, {1999, 0, 5}};
    // Months 0 and 13 and days 0 and 32 lie just outside the calendar, and the loops also take in
    // dates such as 30 February, which has a yearly entry of its own.
    for (int month = 0; month <= 13; ++month) {
        for (int day = 0; day <= 32; ++day)
            keys.emplace_back(0, month, day);
    }
    for (const auto& [year, month, day] : keys) {
        SCOPED_TRACE(fmt::format("{}-{}-{}", year, month, day));
        // An odd date can give a key that looks like another one: 2000, 1, 130 makes 20000230,
        // which lies between 29 February and 1 March. An answer taken from the plain number range
        // would count the dated "Leap" outages here, but the only entry expected is the yearly one
        // under 230. For year 0 the key already is the yearly key, so it is not looked up twice.
        const std::int32_t key = year * 10000 + month * 100 + day;
        EXPECT_EQ(table.GetDayKind(year, month, day),
                  expectedKind(key) | (year == 0 ? 0 : expectedKind(month * 100 + day)));
    }
}

TEST_F(HolTabTest, NamesOnADayListEachTextOnceDatedFirst)
{
    // Two pairs of equal holidays and a text with percent signs, which must come back unchanged
    // and not be treated as a format.
    table.AddHoliday(0, 12, 25, "Christmas Day", "", false);
    table.AddHoliday(2014, 12, 25, "Works Party", "NSW", false);
    table.AddHoliday(2014, 12, 25, "Works Party", "NSW", false);
    table.AddHoliday(0, 12, 25, "Christmas Day", "", false);
    table.AddOutage(2014, 12, 20, 10, "50% off %s shutdown", "VIC", false);
    // Sort is not called, so names under the same key are expected in the order they were added.
    table.RebuildIndex();

    EXPECT_EQ(table.GetNamesOn(DateC(2014, 12, 25)),
              (std::vector<std::string> {"Works Party (NSW)", "50% off %s shutdown (VIC)",
                                         "Christmas Day"}));
    EXPECT_EQ(table.GetNamesOn(DateC(2015, 12, 25)), (std::vector<std::string> {"Christmas Day"}));
    EXPECT_TRUE(table.GetNamesOn(DateC(2015, 12, 24)).empty());
    EXPECT_TRUE(table.GetNamesOn(DateC()).empty());
    // Repeats are dropped only from the list of names; the table still holds all four holidays.
    EXPECT_EQ(RowsOfKind(table, HolEntry::kHoliday).size(), 4u);
}

TEST_F(HolTabTest, HolidaysInPeriodAreAddedForTheState)
{
    table.AddHoliday(0, 1, 1, "New Year's Day", "", false);
    table.AddHoliday(0, 12, 26, "Boxing Day", "", false);
    table.AddHoliday(2015, 1, 26, "Australia Day", "", false);
    table.AddHoliday(2014, 12, 29, "Local Day", "VIC", false);
    table.AddHoliday(2015, 1, 2, "Other Day", "NSW", true);

    // The set starts with a date outside the period to show that the call adds to it and does not
    // clear it.
    std::set<DateC> days {DateC(2014, 6, 1)};
    // 31 days from 26 December 2014 end on 25 January 2015. Boxing Day falls on the first day and
    // is taken, Australia Day on 26 January is one day too late, and the VIC day on 29 December
    // does not apply to NSW.
    table.GetHolidaysInPeriod(days, "NSW", DateC(2014, 12, 26), 31);
    EXPECT_EQ(days, (std::set<DateC> {DateC(2014, 6, 1), DateC(2014, 12, 26), DateC(2015, 1, 1),
                                      DateC(2015, 1, 2)}));

    std::set<DateC> none;
    table.GetHolidaysInPeriod(none, "NSW", DateC(2014, 12, 26), 0);
    EXPECT_TRUE(none.empty());
}

TEST_F(HolTabTest, SortOrdersByKindThenDateAndIterationFollowsIt)
{
    table.AddOutage(2014, 3, 1, 2, "B outage", "", false);
    table.AddHoliday(2014, 5, 1, "Later", "", false);
    table.AddHoliday(0, 12, 25, "Every year", "", false);
    table.AddHoliday(2014, 1, 1, "First", "", false);
    table.AddHoliday(2014, 1, 1, "Second", "", false);
    table.AddOutage(2014, 2, 1, 2, "A outage", "", false);
    table.Sort();

    // Yearly keys are small numbers, so 1225 sorts before 20140101. Entries with the same key keep
    // the order in which they were added, as "First" and "Second" show.
    EXPECT_EQ(AllRows(table),
              (std::vector<Row> {{1, 1225, 0, "Every year", ""},
                                 {1, 20140101, 0, "First", ""},
                                 {1, 20140101, 0, "Second", ""},
                                 {1, 20140501, 0, "Later", ""},
                                 {2, 20140201, 2, "A outage", ""},
                                 {2, 20140301, 2, "B outage", ""}}));

    // Removing during an iteration ends it instead of reading past the table.
    ASSERT_NE(table.FirstOfKind(HolEntry::kOutage), nullptr);
    table.RemoveKind(HolEntry::kOutage);
    EXPECT_EQ(table.NextOfKind(), nullptr);
    EXPECT_EQ(RowsOfKind(table, HolEntry::kHoliday).size(), 4u);
    // No RebuildIndex is called in this test and every add passed false, so this answer depends on
    // Sort or RemoveKind having renewed the index.
    EXPECT_TRUE(table.IsHolidayOn(2014, 1, 1, ""));
    table.Clear();
    EXPECT_TRUE(AllRows(table).empty());
    EXPECT_FALSE(table.IsHolidayOn(2014, 1, 1, ""));
}

TEST_F(HolTabTest, FoundEntryCanBeChangedInPlace)
{
    table.AddHoliday(0, 12, 25, "Christmas", "NSW", false);
    table.AddOutage(2014, 6, 30, 3, "Shutdown", "", true);

    // The state does not take part; name, key and duration do.
    EXPECT_EQ(table.FindEntry(HolEntry(1, 1225, 0, "christmas", "NSW")), nullptr);
    // A duration of 4 instead of 3 is enough to miss, and on the next line the dated key 20141225
    // does not match the yearly 1225.
    EXPECT_EQ(table.FindEntry(HolEntry(2, 20140630, 4, "Shutdown", "")), nullptr);
    EXPECT_EQ(table.FindEntry(HolEntry(1, 20141225, 0, "Christmas", "NSW")), nullptr);
    HolEntry* found = table.FindEntry(HolEntry(2, 20140630, 3, "Shutdown", "VIC"));
    ASSERT_NE(found, nullptr);

    // Changing the key can change the entry's place, so Sort must run as well as RebuildIndex. The
    // pointer is not used after the sort, when it may refer to a different entry.
    found->dateKey = 20140701;
    found->duration = 1;
    table.Sort();
    table.RebuildIndex();
    // The outage used to cover 30 June to 2 July. Both outer days must be free now, leaving only 1
    // July.
    EXPECT_EQ(table.GetDayKind(2014, 6, 30), 0);
    EXPECT_EQ(table.GetDayKind(2014, 7, 1), 2);
    EXPECT_EQ(table.GetDayKind(2014, 7, 2), 0);
}

TEST_F(HolTabTest, ImpossibleDateKeysAreRefused)
{
    // Year 300000 would need the key 3,000,010,101 or so, beyond the 2,147,483,647 a 32-bit key
    // can hold, and the negative year falls below the lower limit. The adds must return false and
    // store nothing, and lookups with such a year must answer that there is nothing.
    EXPECT_FALSE(table.AddHoliday(300000, 1, 1, "Far", "", true));
    EXPECT_FALSE(table.AddOutage(-300000, 1, 1, 2, "Far", "", true));
    EXPECT_TRUE(AllRows(table).empty());
    EXPECT_EQ(table.GetDayKind(300000, 1, 1), 0);
    EXPECT_FALSE(table.IsHolidayOn(300000, 1, 1, ""));
}

// ---- the profile ----------------------------------------------------------

TEST_F(HolTabTest, ProfileRoundTripKeepsEveryEntry)
{
    const std::string path = folder.File("Korvex.ini").string();
    CIniFile profile(path);
    table.AddHoliday(0, 12, 25, "Christmas Day", "", false);
    table.AddHoliday(2014, 6, 9, "Queen's Birthday", "NSW", false);
    table.AddHoliday(0, 2, 29, "50% off %s day", "VIC", false);
    table.AddHoliday(2015, 1, 26, "Australia Day - observed", "", false);
    table.AddOutage(2014, 6, 30, 14, "Mid-year shutdown", "NSW", false);
    table.AddOutage(0, 12, 30, 5, "Year-end break", "", false);
    table.AddOutage(2014, 12, 22, 3, "Après-ski & co.", "WA", true);
    ASSERT_TRUE(table.Save(profile));

    // A holiday is written as key, name and state, an outage as key, duration, name and state,
    // with a colon between fields and a semicolon after each entry. Keys are padded to eight
    // digits, so 1225 becomes 00001225, and an empty state still leaves its colon.
    EXPECT_EQ(profile.GetString("Holidays", "Dates"),
              "00000229:50% off %s day:VIC;00001225:Christmas Day:;20140609:Queen's Birthday:NSW;"
              "20150126:Australia Day - observed:;");
    EXPECT_EQ(profile.GetString("Holidays", "Outages"),
              "00001230:5:Year-end break:;20140630:14:Mid-year shutdown:NSW;"
              "20141222:3:Après-ski & co.:WA;");

    // Taken before the reset, since the rows are the only record of the table to compare the
    // loaded one with.
    const std::vector<Row> saved = AllRows(table);
    ResetHolidayTable();
    // Cleared so that the load below has to get its values from the file and not from what was
    // kept when saving.
    profile::ClearCache();
    ASSERT_TRUE(table.Load(CIniFile(path)));
    EXPECT_EQ(AllRows(table), saved);
    // Derived from the loaded durations: 5 days from 30 December reach 3 January, and 14 days from
    // 30 June end on 13 July.
    EXPECT_EQ(table.GetDayKind(2015, 1, 2), 2);
    EXPECT_EQ(table.GetDayKind(2014, 7, 13), 2);
    EXPECT_TRUE(table.IsHolidayOn(2016, 2, 29, "VIC"));

    // Loading again replaces the table instead of doubling it.
    ASSERT_TRUE(table.Load(CIniFile(path)));
    EXPECT_EQ(AllRows(table), saved);
}

TEST_F(HolTabTest, ProfileKeepsAValueLongerThanAnyLineBuffer)
{
    const std::string path = folder.File("Korvex.ini").string();
    // The years differ for every entry and the day stays within 1 to 28, so all 500 keys are
    // distinct and valid in any month.
    for (int i = 0; i < 500; ++i)
        table.AddHoliday(2000 + i, 1 + i % 12, 1 + i % 28, fmt::format("Holiday number {}", i),
                         "NSW", false);
    table.Sort();
    CIniFile profile(path);
    ASSERT_TRUE(table.Save(profile));
    // Guards the purpose of the test: if the names were shortened so far that the value fitted
    // into 8191 characters, the round trip would no longer prove anything about long values.
    ASSERT_GT(profile.GetString("Holidays", "Dates").size(), 8191u);

    const std::vector<Row> saved = AllRows(table);
    ResetHolidayTable();
    ASSERT_TRUE(table.Load(profile));
    EXPECT_EQ(AllRows(table), saved);
}

TEST_F(HolTabTest, SavingWithoutOutagesWritesAnEmptyValue)
{
    const fs::path file = folder.File("Korvex.ini");
    // The file starts with an old outage, so a save that merely skipped the key for lack of
    // outages would leave it there to be loaded again.
    WriteBytes(file, "[Holidays]\r\nOutages=00001230:5:Old:;\r\n");
    CIniFile profile(file.string());
    table.AddHoliday(0, 12, 25, "Christmas Day", "", true);
    ASSERT_TRUE(table.Save(profile));
    // The default "missing" tells a key that is present with an empty value from one that is
    // absent.
    EXPECT_EQ(profile.GetString("Holidays", "Outages", "missing"), "");
    EXPECT_EQ(profile.GetString("Holidays", "Dates"), "00001225:Christmas Day:;");
}

TEST_F(HolTabTest, LoadPassesOverMalformedPiecesAndReadsTheRest)
{
    const fs::path file = folder.File("Korvex.ini");
    WriteBytes(file,
               "[HOLIDAYS]\n"
               "dates = garbage;00001225:Christmas Day;20140101:New:Year:X;x:Bad key:;;\n"
               "OUTAGES = 20140630:3:Mid-year shutdown:NSW;bad;1:x;00001230:abc:Bad length:;"
               "00001230:5:Year end break;20150101:2:Trailing:ACT\n");
    // Section and key names match without regard to case, and spaces around the equals sign are
    // ignored. A holiday may lack its state, and only the first colon after the key ends the name,
    // so "New:Year:X" gives the name "New" and the state "Year:X". Pieces with a bad key or length
    // are dropped one by one. The last piece counts even without a semicolon, and the result is
    // sorted.
    ASSERT_TRUE(table.Load(CIniFile(file.string())));
    EXPECT_EQ(AllRows(table),
              (std::vector<Row> {{1, 1225, 0, "Christmas Day", ""},
                                 {1, 20140101, 0, "New", "Year:X"},
                                 {2, 1230, 5, "Year end break", ""},
                                 {2, 20140630, 3, "Mid-year shutdown", "NSW"},
                                 {2, 20150101, 2, "Trailing", "ACT"}}));
}

TEST_F(HolTabTest, MissingProfileGivesAnEmptyTable)
{
    table.AddHoliday(0, 12, 25, "Christmas Day", "", true);
    // A profile that does not exist is a normal start and no error: Load succeeds without a
    // message, but still removes the entries held before.
    ASSERT_TRUE(table.Load(CIniFile(folder.File("none.ini").string())));
    EXPECT_TRUE(AllRows(table).empty());
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(HolTabTest, FailedSaveIsReported)
{
    table.AddHoliday(0, 12, 25, "Christmas Day", "", true);
    // The parent folder is not there, so the file cannot be created. Save must return false and
    // show exactly one message.
    CIniFile profile((folder.Path() / "no such folder" / "Korvex.ini").string());
    EXPECT_FALSE(table.Save(profile));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_FALSE(ui.Messages()[0].empty());
}

// ---- the events import ----------------------------------------------------

TEST_F(HolTabTest, ImportReadsEveryDateFormWithHeadingCommentsAndCrlf)
{
    // Numeric dates put the day first unless the year leads, so 6-10-2014 is 6 October. Forms
    // without a year become yearly entries. The byte EA is "ê" in a single-byte encoding and must
    // arrive as the UTF-8 pair C3 AA. Fields after the third are ignored, and the last line counts
    // without a line end.
    const fs::path file = WriteCsv("events.csv",
                                   "Date,Event,State\r\n"
                                   "# a comment line, with, commas\r\n"
                                   "25/12/2014,Christmas Day,\r\n"
                                   "2015-01-26,Australia Day,NSW\r\n"
                                   "2015/04/25,Anzac Day,VIC\r\n"
                                   "6-10-2014,Labour Day,ACT\r\n"
                                   "26/12,Boxing Day,\r\n"
                                   "1-Jan,New Year's Day,\r\n"
                                   "MAR-10,Canberra Day,ACT\r\n"
                                   "3-sept,F\xEAte day,QLD\r\n"
                                   "29/2,Leap Day,\r\n"
                                   "1/5,50% off %s day,WA\r\n"
                                   "7/7/2014,Extra,SA,ignored,fields\r\n"
                                   "2/2/2015,No line end,TAS");
    ASSERT_TRUE(table.ImportCsv(file, false, false));
    EXPECT_TRUE(ui.Log().empty());
    EXPECT_EQ(RowsOfKind(table, HolEntry::kHoliday),
              (std::vector<Row> {{1, 101, 0, "New Year's Day", ""},
                                 {1, 229, 0, "Leap Day", ""},
                                 {1, 310, 0, "Canberra Day", "ACT"},
                                 {1, 501, 0, "50% off %s day", "WA"},
                                 {1, 903, 0, "F\xC3\xAAte day", "QLD"},
                                 {1, 1226, 0, "Boxing Day", ""},
                                 {1, 20140707, 0, "Extra", "SA"},
                                 {1, 20141006, 0, "Labour Day", "ACT"},
                                 {1, 20141225, 0, "Christmas Day", ""},
                                 {1, 20150126, 0, "Australia Day", "NSW"},
                                 {1, 20150202, 0, "No line end", "TAS"},
                                 {1, 20150425, 0, "Anzac Day", "VIC"}}));
    // The import was the only change to the table, so it must have renewed the index itself.
    EXPECT_TRUE(table.IsHolidayOn(2015, 1, 26, "NSW"));
    EXPECT_TRUE(table.IsHolidayOn(2020, 3, 10, "ACT"));
}

TEST_F(HolTabTest, AFileWithBadLinesImportsNothingAndNamesEachLineOnce)
{
    // Puts a stale entry in the log; it must be gone from the text and the count checked below.
    LogError("left over from an earlier run\r\n");
    table.AddHoliday(0, 1, 1, "New Year", "", false);
    // Eight lines are bad, each for its own reason: a missing state field, an impossible month or
    // day, an unreadable date, a year after a month name, and a name or state that the profile
    // format cannot hold. The blank line is not counted, and the good last line must not be
    // imported on its own.
    const fs::path file = WriteCsv("events.csv",
                                   "Date,Event,State\n"
                                   "\n"
                                   "25/12/2014,Christmas Day\n"
                                   "12/25,Month 25,\n"
                                   "2014-02-30,No such day,\n"
                                   "someday,100% %s %d wrong,\n"
                                   "25-Dec-2014,Year dropped,\n"
                                   "25/12/2014, Padded,\n"
                                   "25/12/2014,Colon: here,\n"
                                   "25/12/2014,Fine,N=S\n"
                                   "26/12/2014,Boxing Day,\n");
    // Queued before the import, because the warning takes its answer during the call. This answer
    // leads on to the second logged item, the error text.
    ui.Answer(Answer::Ok);  // "View Errors"
    ASSERT_FALSE(table.ImportCsv(file, true, false));

    const std::string expectedLog =
        "Insufficient fields in entry: 25/12/2014,Christmas Day\r\n"
        "Unable to process line: 12/25,Month 25,\r\n"
        "Unable to process line: 2014-02-30,No such day,\r\n"
        "Unable to process line: someday,100% %s %d wrong,\r\n"
        "Unable to process line: 25-Dec-2014,Year dropped,\r\n"
        "Unable to process line: 25/12/2014, Padded,\r\n"
        "Unable to process line: 25/12/2014,Colon: here,\r\n"
        "Unable to process line: 25/12/2014,Fine,N=S\r\n";
    EXPECT_EQ(GetErrorText(), expectedLog) << "the import starts a fresh log; empty lines are no errors";
    EXPECT_EQ(GetErrorCount(), 8);
    ASSERT_EQ(ui.Log().size(), 2u);
    EXPECT_EQ(ui.Log()[0].kind, "warning");
    EXPECT_EQ(ui.Log()[0].text, "No events were imported: 8 lines of the file could not be read.");
    EXPECT_EQ(ui.Log()[1].kind, "errortext");
    EXPECT_EQ(ui.Log()[1].text, expectedLog);
    EXPECT_EQ(RowsOfKind(table, HolEntry::kHoliday), (std::vector<Row> {{1, 101, 0, "New Year", ""}}))
        << "nothing of the file is taken, nothing replaced";
}

TEST_F(HolTabTest, CleanImportShowsNoWarning)
{
    const fs::path file = WriteCsv("clean.csv", "Date,Event,State\r\n25/12/2014,Christmas Day,\r\n");
    ASSERT_TRUE(table.ImportCsv(file, false, false));
    EXPECT_TRUE(ui.Log().empty());
    // An import without errors leaves the log empty as well as the screen.
    EXPECT_EQ(GetErrorCount(), 0);
}

TEST_F(HolTabTest, ImportOfOutagesReadsTheirDuration)
{
    // The duration is the fourth field and may have a space before it, unlike a name, where a
    // leading space makes the line bad.
    const fs::path file = WriteCsv("outages.csv",
                                   "Date,Event,State,Days\r\n"
                                   "30/12/2014,Christmas shutdown,,5\r\n"
                                   "30/12,Every year break,VIC, 3\r\n"
                                   "1/7/2014,Mid-year shutdown,NSW,2\r\n");
    ASSERT_TRUE(table.ImportCsv(file, false, true));
    EXPECT_TRUE(ui.Log().empty());
    EXPECT_EQ(RowsOfKind(table, HolEntry::kOutage),
              (std::vector<Row> {{2, 1230, 3, "Every year break", "VIC"},
                                 {2, 20140701, 2, "Mid-year shutdown", "NSW"},
                                 {2, 20141230, 5, "Christmas shutdown", ""}}));
    EXPECT_TRUE(RowsOfKind(table, HolEntry::kHoliday).empty());
    // 5 days from 30 December 2014 end on 3 January 2015, while the yearly break of 3 days ends on
    // 1 January.
    EXPECT_EQ(table.GetDayKind(2015, 1, 3), 2);
    EXPECT_EQ(table.GetDayKind(2015, 1, 4), 0);
    EXPECT_EQ(table.GetDayKind(2031, 1, 1), 2);
    EXPECT_EQ(table.GetDayKind(2031, 1, 2), 0);
}

TEST_F(HolTabTest, OutagesWithoutAUsableDurationAreBadLines)
{
    // Empty, zero, not a number, too large, and no fourth field at all. Each is put in a file
    // behind a good line, which must be held back too.
    const std::vector<std::string> lines = {
        "1/8/2014,No length,NSW,", "1/8/2014,Zero length,NSW,0", "1/8/2014,Word length,NSW,abc",
        "1/8/2014,Too long,NSW,99999999", "1/8/2014,Three fields,NSW",
    };
    for (const std::string& line : lines) {
        // The interface is shared by all passes, so each one starts with a clean record and a
        // fresh answer for its own warning.
        ui.Clear();
        ui.Answer(Answer::Cancel);  // the warning's "OK"
        const fs::path file = WriteCsv("outages.csv", "Date,Event,State,Days\r\n30/12/2014,Fine,,5\r\n" + line + "\r\n");
        EXPECT_FALSE(table.ImportCsv(file, false, true)) << line;
        EXPECT_NE(GetErrorText().find(line), std::string::npos) << GetErrorText();
        EXPECT_TRUE(RowsOfKind(table, HolEntry::kOutage).empty()) << line;
    }
}

TEST_F(HolTabTest, ReplaceSwapsOnlyTheImportedKind)
{
    table.AddHoliday(0, 12, 25, "Old holiday", "", false);
    table.AddOutage(2014, 6, 30, 3, "Old outage", "", true);
    const fs::path file = WriteCsv("events.csv", "Date,Event,State\n26/12,Boxing Day,\n");

    // Replacing applies to holidays only, so the outage stays.
    ASSERT_TRUE(table.ImportCsv(file, true, false));
    EXPECT_EQ(AllRows(table), (std::vector<Row> {{1, 1226, 0, "Boxing Day", ""},
                                                 {2, 20140630, 3, "Old outage", ""}}));
    EXPECT_FALSE(table.IsHolidayOn(2014, 12, 25, ""));

    // The same file again without replacement: equal entries are not merged, giving two Boxing
    // Days.
    ASSERT_TRUE(table.ImportCsv(file, false, false));
    EXPECT_EQ(RowsOfKind(table, HolEntry::kHoliday).size(), 2u);
}

TEST_F(HolTabTest, ReplaceWithAFileThatYieldsNothingKeepsTheEntries)
{
    table.AddOutage(2014, 6, 30, 3, "Old outage", "", true);
    // A holidays file imported as outages: every line lacks the duration.
    const fs::path file = WriteCsv("events.csv", "Date,Event,State\n26/12,Boxing Day,\n");
    ui.Answer(Answer::Cancel);
    // Replacement is asked for, yet the old outage must survive, so entries may be removed only
    // once the whole file has been read without errors. The heading is not counted, which leaves
    // one bad line.
    ASSERT_FALSE(table.ImportCsv(file, true, true));
    EXPECT_EQ(GetErrorCount(), 1);
    EXPECT_EQ(AllRows(table), (std::vector<Row> {{2, 20140630, 3, "Old outage", ""}}));
}

TEST_F(HolTabTest, ImportWithoutAReadableFileIsReported)
{
    // No path, a path to nothing and a path to a folder must each fail with one message. The
    // percent signs in the missing name have to appear in the message as they are.
    EXPECT_FALSE(table.ImportCsv("", true, false));
    const fs::path missing = folder.File("50% missing %s.csv");
    EXPECT_FALSE(table.ImportCsv(missing, true, false));
    EXPECT_FALSE(table.ImportCsv(folder.Path(), true, false));
    EXPECT_EQ(ui.Messages(),
              (std::vector<std::string> {"No file specified.",
                                         "Cannot open events import file: " + missing.string() + ".",
                                         "Cannot open events import file: " +
                                             folder.Path().string() + "."}));
}

TEST_F(HolTabTest, FileWithOnlyAHeadingImportsNothingQuietly)
{
    table.AddHoliday(0, 12, 25, "Christmas Day", "", true);
    // Replacement is asked for here too, but a file with no events counts as a success that
    // changes nothing, rather than as an order to empty the table.
    ASSERT_TRUE(table.ImportCsv(WriteCsv("empty.csv", "Date,Event,State\r\n"), true, false));
    ASSERT_TRUE(table.ImportCsv(WriteCsv("none.csv", ""), true, false));
    EXPECT_TRUE(ui.Log().empty());
    EXPECT_EQ(RowsOfKind(table, HolEntry::kHoliday).size(), 1u);
}

// ---- date forms and names -------------------------------------------------

TEST(HolTabParseEventDateTest, ReadsTheDateFormsOfTheImport)
{
    struct Case {
        const char* text;
        bool ok;
        int year, month, day;
    };
    // The parser splits and orders the parts but does not check their range: "12/25" gives month
    // 25, which the import then refuses as no valid date. Two numbers need a slash, so "25-12"
    // fails, while a month name goes with a dash. A part of a name is enough: "e" gives February,
    // the first month with that letter. Without a four-digit year the first part is taken as the
    // year, so "25/12/14" is the year 25.
    const Case cases[] = {
        {"25-Dec", true, 0, 12, 25},
        {"Dec-25", true, 0, 12, 25},
        {"december-25", true, 0, 12, 25},
        {"3-SEPT", true, 0, 9, 3},
        {"e-5", true, 0, 2, 5},
        {"12/25", true, 0, 25, 12},
        {"26/1", true, 0, 1, 26},
        {"2014-12-25", true, 2014, 12, 25},
        {"25/12/2014", true, 2014, 12, 25},
        {"2014/12/25", true, 2014, 12, 25},
        {"25-12-2014", true, 2014, 12, 25},
        {"25/12/14", true, 25, 12, 14},
        {" 25/12/2014 ", true, 2014, 12, 25},
        {"25-Dec-2014", false, 0, 0, 0},
        {"Dec-25-2014", false, 0, 0, 0},
        {"25/12/2014/1", false, 0, 0, 0},
        {"25-12", false, 0, 0, 0},
        {"25-Xyz", false, 0, 0, 0},
        {"Dec 25", false, 0, 0, 0},
        {"25", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"99999999999/1/2014", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Start values that no case expects, so a part the parser forgot to set cannot pass by
        // chance, above all a year of 0. After a failure the three values are left unchecked.
        int year = -7;
        int month = -7;
        int day = -7;
        ASSERT_EQ(ParseEventDate(c.text, year, month, day), c.ok);
        if (c.ok) {
            EXPECT_EQ(year, c.year);
            EXPECT_EQ(month, c.month);
            EXPECT_EQ(day, c.day);
        }
    }
}

TEST(HolTabParseEventDateTest, ValidEventDatesAllowEveryYearLeapDay)
{
    struct Case {
        int year, month, day;
        bool valid;
    };
    // Year 0 allows 29 February because a yearly entry has to cover leap years, but still refuses
    // 30 February. For real years the Gregorian rule holds: 2000 has a leap day and 1900 has none.
    // Years run up to 9999, the most a four-digit year can hold.
    const Case cases[] = {
        {0, 2, 29, true},    {0, 2, 30, false},   {2016, 2, 29, true}, {2015, 2, 29, false},
        {2000, 2, 29, true}, {1900, 2, 29, false}, {0, 4, 31, false},  {0, 12, 31, true},
        {0, 13, 1, false},   {2014, 0, 1, false},  {2014, 1, 0, false}, {10000, 1, 1, false},
        {-1, 1, 1, false},   {1, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}-{}-{}", c.year, c.month, c.day));
        EXPECT_EQ(IsValidEventDate(c.year, c.month, c.day), c.valid);
    }
}

TEST(HolTabValidateTest, NamesAndStatesRefuseWhatTheProfileCannotKeep)
{
    struct Case {
        std::string text;
        bool nameOk;
        bool stateOk;
    };
    // An empty result means the text is accepted. Colon and semicolon separate fields and entries
    // in the profile value, so either one inside a name would be read back as something else. A
    // name needs 1 to 255 characters, while a state may be empty and has at most 127. The lone
    // byte EA is refused because it is not valid UTF-8.
    const Case cases[] = {
        {"Mid-year shutdown", true, true},
        {"50% off %s", true, true},
        {"F\xC3\xAAte", true, true},
        {"", false, true},
        {"A:B", false, false},
        {"A;B", false, false},
        {"A=B", false, false},
        {"[A", false, false},
        {"A]", false, false},
        {"A\rB", false, false},
        {"A\nB", false, false},
        {"A\tB", false, false},
        {" A", false, false},
        {"A ", false, false},
        {"\tA", false, false},
        {"F\xEAte", false, false},
        {std::string(255, 'n'), true, false},
        {std::string(256, 'n'), false, false},
        {std::string(127, 's'), true, true},
        {std::string(128, 's'), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValidateHolidayName(c.text).empty(), c.nameOk) << ValidateHolidayName(c.text);
        EXPECT_EQ(ValidateHolidayState(c.text).empty(), c.stateOk) << ValidateHolidayState(c.text);
    }
    // Lengths count characters, not bytes.
    std::string accented;
    // Each character takes two bytes, so the text has 510 bytes but only 255 characters and is
    // just within the limit.
    for (int i = 0; i < 255; ++i)
        accented += "\xC3\xA9";
    EXPECT_EQ(ValidateHolidayName(accented), "");
    EXPECT_EQ(ValidateHolidayName(":"), "An event name cannot contain \":\".");
}

}  // namespace
}  // namespace korvex

/*
 * Checks how a person's line of day codes is summed into day counts per activity type and into
 * hours per type and loading. The fixture registers three types and builds a 14-day line filled
 * with type D; the tests reshape the days, run the calculation and compare the counters with
 * figures worked out by hand. Those figures depend on day 0 being a Monday and on the durations
 * set in the fixture. Activity types and holidays live in shared tables, so they are reset around
 * each test, and the types are registered before days are set from them.
 */
#include "model/RstrPersonC.h"

#include "model/ActivityTypeTable.h"
#include "model/HolTab.h"
#include "model/TotalsLookup.h"
#include "platform/Clock.h"
#include "support/PersonDaysTestAccess.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Counters = std::array<std::int32_t, ActivityCounts::kCounterCount>;

// Loadings are passed in hundredths of a percent, so 150 % is 15000. Totals hold hours in
// ten-thousandths, so 8:30 adds 85000.
constexpr std::int32_t kD = 1;  // 8:30 with a 0:30 break, loading 150 %
constexpr std::int32_t kN = 2;  // 10:00, loading 100 %
constexpr std::int32_t kL = 3;  // 7:20, loading 100 %

// Monday 14 July 2014: day index 0 of every line here.
const DateC kBase(2014, 7, 14);

// Copies the counters into a plain array so that one comparison covers them together. Slots 0 to 6
// are Sunday to Saturday, 7 is all days, 8 is Monday to Friday and 9 is public holidays. One day
// raises several slots: a Wednesday holiday adds to 3, 7, 8 and 9.
Counters CountersOf(const ActivityCounts& counts)
{
    Counters values {};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = counts.Get(i);
    return values;
}

// The code doubles as the type's name here. The duration includes the break, so 8:30 with a 0:30
// break is 8:00 when breaks are left out.
ActivityType MakeType(std::int32_t id, const std::string& code, TimeC duration, TimeC breakTime,
                      std::int32_t loading)
{
    ActivityType type(code);
    type.id = id;
    type.code = code;
    type.duration = duration;
    type.breakTime = breakTime;
    type.loading = loading;
    return type;
}

class RstrPersonCTotalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 7, 16, 9, 0, 0}));
        test::ResetSharedState();
        ASSERT_TRUE(AddActivityType(MakeType(kD, "D", TimeC(8, 30), TimeC(0, 30), 15000)));
        ASSERT_TRUE(AddActivityType(MakeType(kN, "N", TimeC(10, 0), TimeC(0, 0), 10000)));
        ASSERT_TRUE(AddActivityType(MakeType(kL, "L", TimeC(7, 20), TimeC(0, 0), 10000)));
        // The expected weekday slots rest on this: with Monday as 1, day index 5 is a Saturday and
        // 6 a Sunday.
        ASSERT_EQ(kBase.GetDayOfWeek(), 1);
        person_ = std::make_unique<RstrPersonC>(nullptr, "Ann", kBase, 14);
        Fill(0, 14, kD);
    }

    void TearDown() override
    {
        person_.reset();
        test::ResetSharedState();
        InstallClock(nullptr);
    }

    // Days [from, to) of the person get the type of the id (bit 7 with `notCounted`).
    void Fill(std::int32_t from, std::int32_t to, std::int32_t id, bool notCounted = false)
    {
        for (std::int32_t day = from; day < to; ++day)
            PersonDaysTestAccess::SetDayCode(*person_, DayCodeC::FromActivity(GetActivityType(id), notCounted), day);
    }
    void FillVoid(std::int32_t from, std::int32_t to)
    {
        for (std::int32_t day = from; day < to; ++day)
            PersonDaysTestAccess::SetDayCode(*person_, DayCodeC::Void(), day);
    }

    // An unset date with -1 days means the full length from the person's start date, which is the
    // whole line as the person starts on kBase. By default the hours map is left alone.
    void CountAll(std::uint32_t flags = RstrPersonC::kTotalDays)
    {
        person_->CalcTotals(DateC(), -1, flags, kBase);
    }

    Counters Days(std::int32_t id) const
    {
        const auto found = person_->GetCountTotals().find(id);
        return found == person_->GetCountTotals().end() ? Counters {} : CountersOf(found->second);
    }

    // Hours of one type with different loadings are separate entries, hence the two lookups. If
    // either is missing the result is zeros, so a test that cares whether an entry exists must
    // look at the map itself.
    Counters Hours(std::int32_t id, std::int32_t loading) const
    {
        const auto* rates = person_->FindRateTotals(id);
        if (rates == nullptr)
            return Counters {};
        const auto found = rates->find(loading);
        return found == rates->end() ? Counters {} : CountersOf(found->second);
    }

    std::unique_ptr<RstrPersonC> person_;
};

// --- Day counts ------------------------------------------------------------

TEST_F(RstrPersonCTotalsTest, CountsEveryWeekdayOfTheLine)
{
    CountAll();
    EXPECT_EQ(Days(kD), (Counters {2, 2, 2, 2, 2, 2, 2, 14, 10, 0}));
    EXPECT_EQ(person_->GetCountTotals().size(), 1u);
    EXPECT_TRUE(person_->GetRateTotals().empty());
}

// Only the overlap of the range with the line counts, and an empty overlap must not leave a zero
// entry in the map.
TEST_F(RstrPersonCTotalsTest, RangeIsCutToTheDaysOfTheLine)
{
    struct Case {
        const char* name;
        DateC personStart;
        DateC first;
        std::int32_t count;
        std::int32_t expectedDays;  // D days counted
        std::int32_t expectedMondays;
    };
    // Starting 5 days early with 10 days covers indices -5 to 4; 0 to 4 remain, five days with one
    // Monday. Starting on day 3 with -1 covers 3 to 16, cut to 3 to 13, eleven days. When the
    // person starts on day 4, the range of days 0 to 2 is dropped, but days 0 to 3, whose
    // exclusive end is day 4, count in full, even though they lie before the start.
    const Case cases[] = {
        {"unset first and -1: the whole line", kBase, DateC(), -1, 14, 2},
        {"the line's own days", kBase, kBase, 14, 14, 2},
        {"starting before the base date: cut at it", kBase, kBase.SubtractDays(5), 10, 5, 1},
        {"ending after the line's last day: cut there", kBase, kBase.AddDays(10), 100, 4, 0},
        {"-1 days from a later first: the line's count, cut", kBase, kBase.AddDays(3), -1, 11, 1},
        {"starting the day after the last day", kBase, kBase.AddDays(14), 5, 0, 0},
        {"ending before the person's start", kBase.AddDays(4), kBase, 3, 0, 0},
        {"ending on the person's start day still counts", kBase.AddDays(4), kBase, 4, 4, 1},
        {"unset first: from the person's start date", kBase.AddDays(4), DateC(), 5, 5, 1},
        {"no days", kBase, kBase.AddDays(3), 0, 0, 0},
        {"far-off dates do not overflow", kBase, DateC(std::numeric_limits<std::int32_t>::max() - 2),
         std::numeric_limits<std::int32_t>::max(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        person_->SetStartDate(c.personStart);
        // In the far-off row the first date is two below the largest 32-bit value, so simply
        // adding the count to it would overflow.
        person_->CalcTotals(c.first, c.count, RstrPersonC::kTotalDays, kBase);
        EXPECT_EQ(person_->GetTotal(kD, ActivityCounts::kAllDays), c.expectedDays);
        EXPECT_EQ(person_->GetTotal(kD, 1), c.expectedMondays);
        EXPECT_EQ(person_->GetCountTotals().contains(kD), c.expectedDays > 0);
    }
}

// Void days and days with the not-counted bit may not make an entry in either map. Day 9, a
// Wednesday set to L, is the only day left to count.
TEST_F(RstrPersonCTotalsTest, NotCountedDaysAddNothing)
{
    Fill(0, 5, kD, true);   // Monday to Friday of the first week, bit 7 set
    FillVoid(5, 7);         // the weekend void
    Fill(7, 14, kN, true);  // the second week N, bit 7 set
    PersonDaysTestAccess::SetDayCode(*person_, DayCodeC::FromActivity(GetActivityType(kL)), 9);
    CountAll(RstrPersonC::kTotalDays | RstrPersonC::kTotalHours);
    EXPECT_EQ(person_->GetCountTotals().size(), 1u);
    EXPECT_EQ(Days(kL), (Counters {0, 0, 0, 1, 0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(person_->GetRateTotals().size(), 1u);
    EXPECT_EQ(Hours(kL, 10000)[ActivityCounts::kAllDays], 73333);
}

// A split day counts once per piece, and a piece brings its own duration and loading, not those of
// the registered type: N is registered with 10000 but its piece here has 20000.
TEST_F(RstrPersonCTotalsTest, SplitDayCountsEveryPiece)
{
    FillVoid(0, 14);
    // Wednesday: two timed pieces with their own times and loadings.
    ActivityType morning = MakeType(kD, "D", TimeC(4, 0), TimeC(0, 0), 15000);
    ActivityType evening = MakeType(kN, "N", TimeC(6, 0), TimeC(0, 0), 20000);
    PersonDaysTestAccess::Days(*person_).AddDayActivity(2, morning);
    PersonDaysTestAccess::Days(*person_).AddDayActivity(2, evening);
    // Thursday: a split day whose pieces were all removed.
    PersonDaysTestAccess::Days(*person_).AddDayActivity(3, morning);
    PersonDaysTestAccess::Days(*person_).ClearDayActivities(3);
    // Friday: an id that names no type (a removed type), without pieces.
    PersonDaysTestAccess::SetDayCode(*person_, DayCodeC(50), 4);
    // Saturday: a split day of two pieces of the same type.
    PersonDaysTestAccess::Days(*person_).AddDayActivity(5, morning);
    PersonDaysTestAccess::Days(*person_).AddDayActivity(5, morning);

    CountAll(RstrPersonC::kTotalDays | RstrPersonC::kTotalHours);
    // D has one piece on Wednesday and two on Saturday: three in all, one of them Monday to
    // Friday. The emptied Thursday and the unknown id on Friday add nothing.
    EXPECT_EQ(Days(kD), (Counters {0, 0, 0, 1, 0, 0, 2, 3, 1, 0}));
    EXPECT_EQ(Days(kN), (Counters {0, 0, 0, 1, 0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(person_->GetCountTotals().size(), 2u);
    EXPECT_EQ(Hours(kD, 15000), (Counters {0, 0, 0, 40000, 0, 0, 80000, 120000, 40000, 0}));
    EXPECT_EQ(Hours(kN, 20000), (Counters {0, 0, 0, 60000, 0, 0, 0, 60000, 60000, 0}));
    EXPECT_EQ(Hours(kN, 10000), Counters {});
}

// Pieces take the place of the day's whole-day count. Day 0 gives 2 instead of 1, so 13 whole days
// and 2 pieces make 15, and the Mondays are those 2 pieces plus day 7.
TEST_F(RstrPersonCTotalsTest, SplitPiecesAndWholeDaysOfOneTypeAddUp)
{
    Fill(0, 14, kD);
    ActivityType piece = MakeType(kD, "D", TimeC(2, 0), TimeC(0, 0), 15000);
    PersonDaysTestAccess::Days(*person_).AddDayActivity(0, piece);
    PersonDaysTestAccess::Days(*person_).AddDayActivity(0, piece);
    CountAll(RstrPersonC::kTotalDays | RstrPersonC::kTotalHours);
    EXPECT_EQ(person_->GetTotal(kD, ActivityCounts::kAllDays), 15);
    EXPECT_EQ(person_->GetTotal(kD, 1), 3);
    EXPECT_EQ(Hours(kD, 15000)[ActivityCounts::kAllDays], 13 * 85000 + 2 * 20000);
}

// --- Public holidays -------------------------------------------------------

TEST_F(RstrPersonCTotalsTest, SplitDayOnAHolidayInsideAShiftedRangeKeepsItsWeekdayAndHoliday)
{
    // Thursday 24 July (day 10) is a holiday and a split day; the range
    // starts on Thursday 17 July (day 3), so offsets and day indices differ.
    ASSERT_TRUE(HolidayTable().AddHoliday(2014, 7, 24, "Show day", "", true));
    ActivityType piece = MakeType(kN, "N", TimeC(3, 0), TimeC(0, 0), 10000);
    PersonDaysTestAccess::Days(*person_).AddDayActivity(10, piece);
    // Nine days from day 3 run to day 11. The split day is at offset 7 of the range but at index
    // 10 of the line; mixing the two up would pick day 7, a Monday without a holiday.
    person_->CalcTotals(DateC(2014, 7, 17), 9, RstrPersonC::kTotalDays | RstrPersonC::kTotalHours, kBase);
    // Days 3..11 without day 10: Thu Fri Sat Sun Mon Tue Wed Fri.
    EXPECT_EQ(Days(kD), (Counters {1, 1, 1, 1, 1, 2, 1, 8, 6, 0}));
    EXPECT_EQ(Days(kN), (Counters {0, 0, 0, 0, 1, 0, 0, 1, 1, 1}));
    EXPECT_EQ(Hours(kN, 10000), (Counters {0, 0, 0, 0, 30000, 0, 0, 30000, 30000, 30000}));
}

// A holiday counts when it is for every calendar or for the person's own, and it is added to the
// type worked on that day.
TEST_F(RstrPersonCTotalsTest, PublicHolidaysFollowThePersonsCalendar)
{
    HolTab& holidays = HolidayTable();
    ASSERT_TRUE(holidays.AddHoliday(2014, 7, 19, "Sat all", "", false));  // Saturday, every calendar
    ASSERT_TRUE(holidays.AddHoliday(2014, 7, 18, "Fri NSW", "NSW", false));
    ASSERT_TRUE(holidays.AddHoliday(0, 7, 15, "Tue VIC", "VIC", false));  // every year
    ASSERT_TRUE(holidays.AddHoliday(2014, 7, 16, "Wed NSW", "NSW", true));
    ASSERT_TRUE(holidays.AddOutage(2014, 7, 21, 3, "Outage", "", true));  // outages never count
    Fill(2, 3, kN);  // Wednesday 16 July: N

    struct Case {
        const char* calendar;
        std::int32_t holidayDs;
        std::int32_t holidayNs;
    };
    // For NSW, Saturday and Friday are D days and Wednesday is N, giving 2 and 1. For VIC,
    // Saturday and the yearly Tuesday are both D, giving 2 and 0.
    const Case cases[] = {{"NSW", 2, 1}, {"VIC", 2, 0}, {"QLD", 1, 0}, {"", 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calendar);
        person_->SetHolidayCalendar(c.calendar);
        CountAll();
        EXPECT_EQ(person_->GetTotal(kD, ActivityCounts::kPublicHolidays), c.holidayDs);
        EXPECT_EQ(person_->GetTotal(kN, ActivityCounts::kPublicHolidays), c.holidayNs);
        // Holidays do not change the weekday counters.
        EXPECT_EQ(person_->GetTotal(kD, ActivityCounts::kMondayToFriday), 9);
        EXPECT_EQ(person_->GetTotal(kD, 6), 2);
    }
}

// The holiday slot is independent of the weekday slots: two weekend holidays and a plain Monday
// give 3 days, 1 of them Monday to Friday, and 2 holidays.
TEST_F(RstrPersonCTotalsTest, WeekendHolidayCountsAsHolidayButNotAsMondayToFriday)
{
    ASSERT_TRUE(HolidayTable().AddHoliday(2014, 7, 19, "Saturday", "", true));
    ASSERT_TRUE(HolidayTable().AddHoliday(2014, 7, 20, "Sunday", "", true));
    FillVoid(0, 14);
    Fill(5, 7, kD);  // Saturday 19 and Sunday 20 July
    Fill(7, 8, kD);  // Monday 21 July, no holiday
    CountAll(RstrPersonC::kTotalDays | RstrPersonC::kTotalHours);
    EXPECT_EQ(Days(kD), (Counters {1, 1, 0, 0, 0, 0, 1, 3, 1, 2}));
    EXPECT_EQ(Hours(kD, 15000), (Counters {85000, 85000, 0, 0, 0, 0, 85000, 255000, 85000, 170000}));
}

// --- Hours by loading ------------------------------------------------------

TEST_F(RstrPersonCTotalsTest, HoursAreKeptByLoadingWithOrWithoutBreaks)
{
    Fill(0, 5, kD);   // Monday to Friday
    Fill(5, 7, kL);   // the weekend
    Fill(7, 14, kN);  // the second week
    struct Case {
        const char* name;
        bool includeBreak;
        std::int32_t dayHours;
    };
    // Of the three types only D has a break, so only its figure differs between the two rows.
    const Case cases[] = {{"breaks included", true, 85000}, {"breaks not included", false, 80000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityTypes().SetIncludeBreakInTotals(c.includeBreak);
        // The same person is counted once per row. The hours map is emptied at the start of each
        // run; otherwise the second row would add to the first.
        CountAll(RstrPersonC::kTotalHours);
        const std::int32_t d = c.dayHours;
        EXPECT_EQ(Hours(kD, 15000), (Counters {0, d, d, d, d, d, 0, 5 * d, 5 * d, 0}));
        // Two types of the same loading keep their hours apart.
        EXPECT_EQ(Hours(kN, 10000), (Counters {100000, 100000, 100000, 100000, 100000, 100000, 100000,
                                               700000, 500000, 0}));
        // One day of 7:20 is 73333 and two are 146666, not 146667: the fraction lost on a day is
        // not made up in the sum.
        EXPECT_EQ(Hours(kL, 10000), (Counters {73333, 0, 0, 0, 0, 0, 73333, 146666, 0, 0}));
        EXPECT_EQ(person_->FindRateTotals(kD)->size(), 1u);
        EXPECT_TRUE(person_->GetCountTotals().empty());
    }
}

// --- Which maps ------------------------------------------------------------

TEST_F(RstrPersonCTotalsTest, FlagsChooseWhichMapsAreEmptiedAndFilled)
{
    // Each flag governs one map: a selected map is emptied and filled again, while the other keeps
    // its old figures even if the days have changed since.
    CountAll(RstrPersonC::kTotalDays | RstrPersonC::kTotalHours);
    ASSERT_EQ(person_->GetTotal(kD, ActivityCounts::kAllDays), 14);

    Fill(0, 14, kN);
    CountAll(RstrPersonC::kTotalHours);
    EXPECT_EQ(person_->GetTotal(kD, ActivityCounts::kAllDays), 14);  // counts left as they were
    EXPECT_EQ(person_->FindRateTotals(kD), nullptr);
    EXPECT_EQ(Hours(kN, 10000)[ActivityCounts::kAllDays], 1400000);

    // An empty range still empties the selected map.
    person_->CalcTotals(kBase.AddDays(20), 5, RstrPersonC::kTotalDays, kBase);
    EXPECT_TRUE(person_->GetCountTotals().empty());
    EXPECT_NE(person_->FindRateTotals(kN), nullptr);

    // With no flag set neither map is touched. The counts are empty from the call before, and the
    // N hours are still there.
    person_->CalcTotals(DateC(), -1, 0, kBase);
    EXPECT_TRUE(person_->GetCountTotals().empty());
    EXPECT_NE(person_->FindRateTotals(kN), nullptr);
}

TEST_F(RstrPersonCTotalsTest, GivenMapsAreFilledInsteadOfTheOwnOnes)
{
    CountAll();
    const RstrPersonC::CountTotals own = person_->GetCountTotals();

    RstrPersonC::CountTotals counts;
    // If the given map were only added to, this N entry would survive and the size check below
    // would find two entries.
    counts[kN].AddDay(1, false, 7);  // emptied first
    RstrPersonC::RateTotals rates;
    person_->CalcTotals(kBase, 3, RstrPersonC::kTotalDays | RstrPersonC::kTotalHours, kBase, &counts, &rates);

    EXPECT_EQ(person_->GetCountTotals(), own);
    EXPECT_TRUE(person_->GetRateTotals().empty());
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(CountersOf(counts.at(kD)), (Counters {0, 1, 1, 1, 0, 0, 0, 3, 3, 0}));
    EXPECT_EQ(CountersOf(rates.at(kD).at(15000))[ActivityCounts::kAllDays], 3 * 85000);
    EXPECT_EQ(person_->GetTotal(kD, ActivityCounts::kAllDays, &counts), 3);
}

// GetTotal reads zero for a type without an entry and for an index past the last counter, so
// callers need no check first. FindRateTotals returns null instead, and its result must be checked
// before use.
TEST_F(RstrPersonCTotalsTest, MissingEntriesAndIndicesReadZero)
{
    CountAll();
    EXPECT_EQ(person_->GetTotal(kD, ActivityCounts::kAllDays), 14);
    EXPECT_EQ(person_->GetTotal(kN, ActivityCounts::kAllDays), 0);
    EXPECT_EQ(person_->GetTotal(kD, ActivityCounts::kCounterCount), 0);
    EXPECT_FALSE(person_->GetCountTotals().contains(kN));  // reading makes no entry
    EXPECT_EQ(person_->FindRateTotals(kD), nullptr);
}

TEST_F(RstrPersonCTotalsTest, ALookupOfOtherDaysGivesTheSameTotals)
{
    ASSERT_TRUE(HolidayTable().AddHoliday(2014, 7, 18, "Friday", "", true));
    ASSERT_TRUE(HolidayTable().AddHoliday(2014, 7, 26, "Saturday", "", true));
    CountAll();
    const RstrPersonC::CountTotals expected = person_->GetCountTotals();
    ASSERT_EQ(person_->GetTotal(kD, ActivityCounts::kPublicHolidays), 2);

    // A lookup built for a window that covers only part of the line.
    TotalsLookup lookup(kBase.AddDays(3), 4, kBase, 14);
    // The window covers days 3 to 6, but the holiday on the 26th is day 12. A count that relied on
    // the lookup for days outside its window would miss it.
    person_->CalcTotals(DateC(), -1, RstrPersonC::kTotalDays, kBase, nullptr, nullptr, lookup);
    EXPECT_EQ(person_->GetCountTotals(), expected);
}

// --- Carry-over ------------------------------------------------------------

TEST_F(RstrPersonCTotalsTest, CarryOverIsAddedToThePeriodsTotals)
{
    Fill(10, 14, kN);
    // Id 9 is not a registered type, yet its carried days must come through unchanged.
    person_->GetCarryOver() = {{kD, 5}, {9, 2}};
    struct Case {
        const char* name;
        bool include;
        std::map<std::int32_t, std::int32_t> expected;
    };
    const Case cases[] = {
        {"with carry-over", true, {{kD, 15}, {kN, 4}, {9, 2}}},
        {"without carry-over", false, {{kD, 10}, {kN, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(person_->CalcTotalsWithCarryOver(DateC(), -1, c.include, kBase), c.expected);
    }
    // Days 12 to 18 are cut to 12 and 13, both N. D has no day in the range, so its 5 comes from
    // the carry-over alone.
    EXPECT_EQ(person_->CalcTotalsWithCarryOver(kBase.AddDays(12), 7, true, kBase),
              (std::map<std::int32_t, std::int32_t> {{kD, 5}, {kN, 2}, {9, 2}}));
    // The person's own totals and carry-over stay as they were.
    EXPECT_TRUE(person_->GetCountTotals().empty());
    EXPECT_EQ(person_->GetCarryOver(), (std::map<std::int32_t, std::int32_t> {{kD, 5}, {9, 2}}));
}

TEST_F(RstrPersonCTotalsTest, CarryOverSumStopsAtTheLimit)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The 14 D days would take this sum 11 past the largest value; it is held there instead of
    // wrapping to a negative number.
    person_->GetCarryOver() = {{kD, kMax - 3}};
    EXPECT_EQ(person_->CalcTotalsWithCarryOver(DateC(), -1, true, kBase).at(kD), kMax);
}

}  // namespace
}  // namespace korvex

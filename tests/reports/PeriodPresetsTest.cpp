/*
 * Checks the two numbered lists of date ranges, one for reports and one for the calendar, in both
 * directions: from an index and today's date to a period, and from a period back to an index. The
 * expected dates are written out by hand, mostly around one Wednesday, with extra days placed
 * where a week, month, quarter or year turns. The lookups return the lowest matching index, or the
 * last index of their list when nothing matches.
 */
#include "reports/PeriodPresets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

struct PresetCase {
    DateC today;
    int index;
    DateC from;
    DateC to;
};

// Monday to Sunday, 52 whole weeks. The range equals no calendar week, month, quarter or year, so
// a lookup can only find it as the roster's own period.
const DateC kRosterFirst(2014, 3, 3);
const DateC kRosterLast(2015, 3, 1);

TEST(PeriodPresetsTest, PresetsFromToday)
{
    const DateC wednesday(2014, 7, 16);
    // In January the previous month and quarter lie in the previous year, so the year has to step
    // back as well.
    const DateC january(2015, 1, 14);
    const std::vector<PresetCase> cases = {
        {wednesday, 0, DateC(2014, 7, 14), DateC(2014, 7, 20)},
        {wednesday, 1, DateC(2014, 7, 1), DateC(2014, 7, 31)},
        {wednesday, 2, DateC(2014, 7, 1), DateC(2014, 9, 30)},
        {wednesday, 3, DateC(2014, 1, 1), DateC(2014, 12, 31)},
        {wednesday, 4, DateC(2014, 7, 14), wednesday},
        {wednesday, 5, DateC(2014, 7, 1), wednesday},
        {wednesday, 6, DateC(2014, 1, 1), wednesday},
        {wednesday, 7, DateC(2014, 7, 7), DateC(2014, 7, 13)},
        {wednesday, 8, DateC(2014, 6, 1), DateC(2014, 6, 30)},
        {wednesday, 9, DateC(2014, 4, 1), DateC(2014, 6, 30)},
        {wednesday, 10, DateC(2013, 1, 1), DateC(2013, 12, 31)},
        {wednesday, 11, kRosterFirst, kRosterLast},
        {wednesday, 12, DateC(), DateC()},
        {wednesday, 13, wednesday, wednesday},
        {january, 8, DateC(2014, 12, 1), DateC(2014, 12, 31)},
        {january, 9, DateC(2014, 10, 1), DateC(2014, 12, 31)},
        {DateC(2014, 7, 20), 0, DateC(2014, 7, 14), DateC(2014, 7, 20)},  // a Sunday ends its week
        {DateC(2014, 7, 14), 7, DateC(2014, 7, 7), DateC(2014, 7, 13)},   // a Monday starts one
        {DateC(2014, 2, 10), 8, DateC(2014, 1, 1), DateC(2014, 1, 31)},
        {DateC(2016, 3, 9), 8, DateC(2016, 2, 1), DateC(2016, 2, 29)},
    };
    for (const PresetCase& c : cases) {
        // The roster's dates are passed for all rows, but in this table only index 11 returns
        // them.
        const RosterPeriod period = PeriodPreset(c.index, c.today, kRosterFirst, kRosterLast);
        EXPECT_EQ(period.from, c.from) << c.index << " on " << c.today.GetText();
        EXPECT_EQ(period.to, c.to) << c.index << " on " << c.today.GetText();
    }
}

TEST(PeriodPresetsTest, FindPresetTakesTheFirstMatchElseCustom)
{
    const DateC wednesday(2014, 7, 16);
    // The second row runs one day past July, so it is not This Month and falls to 13. A period of
    // today alone also gives 13, the index whose preset is today to today.
    const std::vector<std::pair<RosterPeriod, int>> cases = {
        {{DateC(2014, 7, 1), DateC(2014, 7, 31)}, 1},
        {{DateC(2014, 7, 1), DateC(2014, 8, 1)}, 13},
        {{DateC(), DateC()}, 12},
        {{wednesday, wednesday}, 13},
        {{kRosterFirst, kRosterLast}, 11},
        // Week to date and This Week coincide on a Sunday: the first wins.
        {{DateC(2014, 7, 14), DateC(2014, 7, 20)}, 0},
    };
    for (const auto& [period, index] : cases)
        EXPECT_EQ(FindPeriodPreset(period, wednesday, kRosterFirst, kRosterLast), index)
            << period.from.GetText() << " " << period.to.GetText();
    // With Sunday 20 July as today, presets 0 and 4 both give 14 to 20 July, so the search order
    // decides.
    EXPECT_EQ(FindPeriodPreset({DateC(2014, 7, 14), DateC(2014, 7, 20)}, DateC(2014, 7, 20), kRosterFirst,
                               kRosterLast),
              0);
}

TEST(PeriodPresetsTest, CalendarPresetsAddTheNextPeriods)
{
    const DateC wednesday(2014, 7, 16);
    // Four next periods sit at 11 to 14, which moves the roster's period from 11 to 15, the empty
    // one from 12 to 16 and today from 13 to 17. An index from one list therefore must not be used
    // with the other.
    const std::vector<PresetCase> cases = {
        {wednesday, 0, DateC(2014, 7, 14), DateC(2014, 7, 20)},
        {wednesday, 10, DateC(2013, 1, 1), DateC(2013, 12, 31)},
        {wednesday, 11, DateC(2014, 7, 21), DateC(2014, 7, 27)},
        {DateC(2014, 7, 20), 11, DateC(2014, 7, 21), DateC(2014, 7, 27)},  // from a Sunday
        {wednesday, 12, DateC(2014, 8, 1), DateC(2014, 8, 31)},
        {DateC(2014, 12, 5), 12, DateC(2015, 1, 1), DateC(2015, 1, 31)},
        {wednesday, 13, DateC(2014, 10, 1), DateC(2014, 12, 31)},
        {DateC(2014, 11, 20), 13, DateC(2015, 1, 1), DateC(2015, 3, 31)},
        {wednesday, 14, DateC(2015, 1, 1), DateC(2015, 12, 31)},
        {wednesday, 15, kRosterFirst, kRosterLast},
        {wednesday, 16, DateC(), DateC()},
        {wednesday, 17, wednesday, wednesday},
    };
    for (const PresetCase& c : cases) {
        const RosterPeriod period = CalendarPreset(c.index, c.today, kRosterFirst, kRosterLast);
        EXPECT_EQ(period.from, c.from) << c.index << " on " << c.today.GetText();
        EXPECT_EQ(period.to, c.to) << c.index << " on " << c.today.GetText();
    }
    EXPECT_EQ(FindCalendarPreset({kRosterFirst, kRosterLast}, wednesday, kRosterFirst, kRosterLast), 15);
    EXPECT_EQ(FindCalendarPreset({}, wednesday, kRosterFirst, kRosterLast), 16);
    // Two days inside a week match no preset, so the last index comes back.
    EXPECT_EQ(FindCalendarPreset({DateC(2014, 7, 2), DateC(2014, 7, 3)}, wednesday, kRosterFirst, kRosterLast), 17);
}

}  // namespace
}  // namespace korvex

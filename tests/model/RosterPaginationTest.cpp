// The pages of the printed roster: how many, and which days each holds, for
// the page layouts and print ranges a planner chooses.
#include "model/RosterPagination.h"

#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/CPrintRange.h"
#include "model/PrintSettings.h"
#include "model/RstrTemplateC.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

const DateC kStart(2014, 6, 2);  // a Monday, three days before today
// Offsets from kStart therefore run from 0 to 99, and Dates(0, 99) is the whole roster.
constexpr int kDays = 100;
constexpr int kCell = 10;  // cell width of the print fonts, in printer pixels

// A roster of 100 days from kStart whose first line pattern is 14 days long.
class RosterPaginationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pattern below uses the letter given here, so the type is added before the template
        // is applied.
        test::AddTestActivityType(1, "Day", "D");
        RstrTemplateC fortnight;
        fortnight.SetName("Fortnight");
        fortnight.SetNumGroups(1);
        // Makes the one pattern that GetPattern(0) then fills. Its 14 entries set the length of a
        // short cycle, on which the Cycles ranges and UnitDays depend.
        fortnight.SetPatternCount(1, false);
        fortnight.GetPattern(0)->pattern = "D D D D D D D D D D D D D D";
        document.SetStartDate(kStart);
        document.SetDayCount(kDays);
        document.ApplyTemplate(fortnight);
    }

    // A page that fits `days` days at two characters a day beside the names.
    PageMeasure PageFitting(int days, const PrintSettings& settings) const
    {
        // The extra half cell must be rounded away. With 24 cells of names and 25 days the width
        // is (24 + 50) * 10 + 5 = 745, which holds 74 whole cells: 50 beside the names, thus 25
        // days.
        return {(PrintedNamesCells(settings) + 2 * days) * kCell + kCell / 2, kCell, 2};
    }

    // Both ends are included. Offsets may be negative, past the end or in reverse order, which the
    // tests use on purpose.
    static CPrintRange Dates(int first, int last)
    {
        CPrintRange range = CPrintRange::New();
        range.fromDate = kStart.AddDays(first);
        range.toDate = kStart.AddDays(last);
        return range;
    }

    // Cycles count from 1 and both ends are included: with 14 days a cycle, 2 to 3 means days 14
    // up to but not including 42.
    static CPrintRange Cycles(int first, int last)
    {
        CPrintRange range = CPrintRange::New();
        range.mode = CPrintRange::kCycles;
        range.firstCycle = first;
        range.lastCycle = last;
        return range;
    }

    // Pages count from 1, days from 0, and the second number is the day after the last one on the
    // page. The line totals page is not among dayPages, so it adds no pair.
    static std::vector<std::pair<int, int>> PageDays(const RosterPages& pages)
    {
        std::vector<std::pair<int, int>> days;
        for (int page = 1; page <= pages.dayPages; ++page)
            days.emplace_back(pages.PageFirstDay(page), pages.PageEndDay(page));
        return days;
    }

    test::CleanEnvironment environment;
    test::ScriptedUi ui;
    CKXDoc document;
};

TEST_F(RosterPaginationTest, PagesAndTheirDaysFollowTheLayoutAndTheRange)
{
    using Days = std::vector<std::pair<int, int>>;
    struct Case {
        const char* name;
        int fitsDays;  // days the page fits
        PrintSettings settings;
        CPrintRange range;
        int pageCount;
        Days days;
    };
    // A fixed number of days is an upper bound: where the page fits only 42, the 70 are cut to 42,
    // and where it fits 42, the 10 are kept.
    PrintSettings fixed70;
    fixed70.fitRange = 1;
    fixed70.daysPerPage = 70;
    PrintSettings fixed10;
    fixed10.fitRange = 1;
    fixed10.daysPerPage = 10;
    PrintSettings lineTotals;
    lineTotals.printLineTots = 1;
    PrintSettings namesBoth;
    namesBoth.namesWhere = 3;
    namesBoth.namesWidth = 10;
    // Ranges are put in order and cut to the roster before they are split. Cycles 7 to 9 would be
    // days 84 to 126 and end at 100, and -10 to 120 becomes 0 to 100. Days 5 to 29 are 25 days, so
    // at 10 a page the last page holds 5.
    const Case cases[] = {
        {"a fixed range cut to the days that fit", 42, fixed70, Dates(0, 99), 3, Days {{0, 42}, {42, 84}, {84, 100}}},
        {"a fixed range that fits", 42, fixed10, Dates(5, 29), 3, Days {{5, 15}, {15, 25}, {25, 30}}},
        {"dates given backwards", 30, {}, Dates(29, 5), 1, Days {{5, 30}}},
        {"short cycles 2 to 3 of a 14-day pattern", 42, {}, Cycles(2, 3), 1, Days {{14, 42}}},
        {"short cycles given backwards", 42, {}, Cycles(3, 2), 1, Days {{14, 42}}},
        {"short cycles past the roster's end", 42, {}, Cycles(7, 9), 1, Days {{84, 100}}},
        {"dates reaching over both ends", 60, {}, Dates(-10, 120), 2, Days {{0, 60}, {60, 100}}},
        {"three pages and the line totals", 40, lineTotals, Dates(0, 99), 4, Days {{0, 40}, {40, 80}, {80, 100}}},
        {"names on both sides", 25, namesBoth, Dates(0, 49), 2, Days {{0, 25}, {25, 50}}},
        {"one day", 42, {}, Dates(99, 99), 1, Days {{99, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RosterPages> pages = PaginateRoster(document, c.settings, c.range, PageFitting(c.fitsDays, c.settings));
        ASSERT_TRUE(pages.has_value());
        EXPECT_EQ(pages->PageCount(), c.pageCount);
        EXPECT_EQ(PageDays(*pages), c.days);
        // The totals page comes last, after the pages with days, so the last page is one exactly
        // when the setting is on.
        EXPECT_EQ(pages->IsLineTotalsPage(c.pageCount), c.settings.printLineTots != 0);
        EXPECT_EQ(pages->PageFirstDay(c.pageCount + 1), pages->endDay) << "no days past the pages";
    }
    // One message for the whole loop: only the cut from 70 to 42 days is told. Reversed or
    // overlong ranges are corrected silently.
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {
                                 "Page settings are set to print 70 days per page. Only 42 days can be printed."});
}

TEST_F(RosterPaginationTest, NamesReserveTwoCellsMoreThanTheirWidthPerSideRoundedUpToEven)
{
    struct Case {
        int where;
        int width;
        int cells;
    };
    // The sum is rounded, not the single side: 9 on both sides gives 2 * 11 = 22, while 9 on one
    // side gives 11 and is rounded up to 12.
    for (const Case c : {Case {3, 10, 24}, Case {3, 9, 22}, Case {1, 9, 12}, Case {2, 10, 12}, Case {0, 10, 0}}) {
        PrintSettings settings;
        settings.namesWhere = c.where;
        settings.namesWidth = c.width;
        EXPECT_EQ(PrintedNamesCells(settings), c.cells) << c.where << " " << c.width;
    }
}

TEST_F(RosterPaginationTest, TheWholeRosterIsPrintedOnlyAfterTheQuestion)
{
    CPrintRange all = CPrintRange::New();
    all.mode = CPrintRange::kAll;
    // The answer has to be given before the call that asks for it.
    ui.Answer(Answer::Cancel);
    EXPECT_FALSE(PaginateRoster(document, {}, all, PageFitting(30, {})).has_value());
    ui.Answer(Answer::Ok);
    const std::optional<RosterPages> pages = PaginateRoster(document, {}, all, PageFitting(30, {}));
    ASSERT_TRUE(pages.has_value());
    EXPECT_EQ(PageDays(*pages), (std::vector<std::pair<int, int>> {{0, 30}, {30, 60}, {60, 90}, {90, 100}}));
    std::vector<std::string> questions;
    // The log holds other kinds of entries too, so only the questions are picked out. There are
    // two because each call asks anew, whatever was answered before.
    for (const test::ScriptedUi::Entry& entry : ui.Log()) {
        if (entry.kind == "okcancel")
            questions.push_back(entry.text);
    }
    EXPECT_EQ(questions, (std::vector<std::string> {"Are you sure you wish to print the entire roster?",
                                                    "Are you sure you wish to print the entire roster?"}));
}

TEST_F(RosterPaginationTest, NothingPrintsWhenNoDayFitsOrTheRangeMissesTheRoster)
{
    PrintSettings wideNames;
    wideNames.namesWhere = 3;
    // Two sides of 32 + 2 cells take 68. The page below has 69, and the one cell left is less than
    // the two a day needs.
    wideNames.namesWidth = 32;
    PrintSettings fixed;
    fixed.fitRange = 1;
    fixed.daysPerPage = 14;
    const PageMeasure narrow {69 * kCell, kCell, 2};  // one cell beside 68 of names
    EXPECT_FALSE(PaginateRoster(document, wideNames, Dates(0, 9), narrow).has_value());
    // A fixed number of days does not force days onto a page that is too narrow.
    EXPECT_FALSE(PaginateRoster(document, fixed, Dates(0, 9), {kCell, kCell, 2}).has_value());
    // The next three ranges miss the roster by the smallest step: one ends the day before it, one
    // starts on day 100, just past the last, and cycle 0 lies before the first cycle.
    EXPECT_FALSE(PaginateRoster(document, {}, Dates(-30, -1), PageFitting(30, {})).has_value());
    EXPECT_FALSE(PaginateRoster(document, {}, Dates(kDays, kDays + 5), PageFitting(30, {})).has_value());
    EXPECT_FALSE(PaginateRoster(document, {}, Cycles(0, 0), PageFitting(30, {})).has_value());
    const std::string noDay =
        "Not one day fits across the page. Choose smaller print fonts or a narrower names column; nothing is printed.";
    const std::string outside = "The print range holds none of the roster's days; nothing is printed.";
    // In the order of the calls, and one message for each refusal.
    EXPECT_EQ(ui.Messages(), (std::vector<std::string> {noDay, noDay, outside, outside, outside}));
}

TEST_F(RosterPaginationTest, ScaledFontsPutTheWholeRosterOnOnePage)
{
    PrintSettings scaled;
    scaled.scaleFontToFit = 1;
    scaled.namesWhere = 1;
    scaled.namesWidth = 8;  // 10 cells
    const std::optional<RosterPages> pages = PaginateRoster(document, scaled, Dates(0, 99), {2100, kCell, 2});
    ASSERT_TRUE(pages.has_value());
    EXPECT_EQ(pages->PageCount(), 1);
    EXPECT_EQ(pages->daysPerPage, kDays);
    // 2100 / (10 + 200) gives a cell of 10 pixels.
    EXPECT_EQ(pages->scaledCellWidth, 2100 / (10 + 2 * kDays));
    // Too many days for even one pixel a cell.
    EXPECT_FALSE(PaginateRoster(document, scaled, Dates(0, 99), {150, kCell, 2}).has_value());
}

TEST_F(RosterPaginationTest, PersonalTotalsPrintOnePage)
{
    document.SetViewFlags(CKXDoc::kShowActive | CKXDoc::kPersonalTotals);
    PrintSettings lineTotals;
    lineTotals.printLineTots = 1;
    // At 10 days a page the 100 days would otherwise need ten pages; the personal totals view
    // takes the day range off the page count.
    const std::optional<RosterPages> single = PaginateRoster(document, {}, Dates(0, 99), PageFitting(10, {}));
    ASSERT_TRUE(single.has_value());
    EXPECT_EQ(single->PageCount(), 1);
    const std::optional<RosterPages> withTotals = PaginateRoster(document, lineTotals, Dates(0, 99), PageFitting(10, {}));
    ASSERT_TRUE(withTotals.has_value());
    EXPECT_EQ(withTotals->PageCount(), 2);
    EXPECT_TRUE(withTotals->IsLineTotalsPage(2));
}

TEST_F(RosterPaginationTest, SettingsReadAndWriteTheNineKeysAndUnitsCountDays)
{
    test::TempFolder folder;
    CIniFile profile(folder.File("korvex.ini").string());
    // The folder is new and holds no ini file yet, so loading must leave the default values in
    // place.
    PrintSettings missing;
    missing.Load(profile);
    EXPECT_EQ(missing, PrintSettings {});
    // Filled in the order the members are declared; the sixth value, 12, is the names width looked
    // up below.
    const PrintSettings written {1, 2, 28, 1, 3, 12, 1, 1, 1};
    written.Save(profile);
    PrintSettings read;
    // Read through a second CIniFile, so the values must have reached the disk and not just the
    // first object.
    read.Load(CIniFile(folder.File("korvex.ini").string()));
    EXPECT_EQ(read, written);
    // Fixes the section and key name, which a round trip alone would not: a key renamed in both
    // Load and Save would still read back.
    EXPECT_EQ(profile.GetInt("PrintSettings", "NamesWidth", -1), 12);

    // Only the long cycle takes this length. The short cycle stays at 14, from the template's
    // pattern.
    document.SetMajorCycleLength(56);
    EXPECT_EQ(UnitDays(document, PrintSettings::kDays), 1);
    EXPECT_EQ(UnitDays(document, PrintSettings::kWeeks), 7);
    EXPECT_EQ(UnitDays(document, PrintSettings::kCycles), 14);
    EXPECT_EQ(UnitDays(document, PrintSettings::kLongCycles), 56);
    // A unit that is not known counts as single days.
    EXPECT_EQ(UnitDays(document, 9), 1);
}

}  // namespace
}  // namespace korvex

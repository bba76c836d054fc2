/*
 * Exercises how a roster document stores, resolves and counts its totals period. The fixture fixes
 * the clock and the shared tables, builds a 100-day document with two active people and a retired
 * one, and records the document's callbacks as strings in the order they arrive. Tests set a
 * period, or pass unset dates to mean the cycle around today, then compare the resolved day
 * indices with the counts held by the people. Dialog tests queue an answer in the scripted UI
 * before running the command and read its log afterwards. The last tests cover carry-over and the
 * choice of totals items.
 */
#include "model/CKXDoc.h"

#include "model/ActivityTypeTable.h"
#include "model/CPresentationSettings.h"
#include "model/CShowItems.h"
#include "model/HolTab.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/TotalsItemSets.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

// These ids are assigned by hand to the activity types that FixedEnvironment registers, so day
// codes and totals can be looked up by constant.
constexpr std::int32_t kD = 1;
constexpr std::int32_t kN = 2;

// Monday 14 July 2014; the roster has 100 days and a major cycle of 14.
const DateC kStart(2014, 7, 14);
constexpr std::uint16_t kDays = 100;

// The index is not limited to the roster: Day(-5) and Day(120) give dates before and after it,
// which the clamping tests rely on.
DateC Day(std::int32_t index) { return kStart.AddDays(index); }

void SetToday(const DateC& date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.GetYmd(&year, &month, &day);
    InstallClock(std::make_unique<FixedClock>(LocalDateTime {year, month, day, 9, 0, 0}));
}

void ResetTables()
{
    test::ResetSharedState();
}

// Fixes today and puts the process-wide tables back; constructed before the
// document so that the document's defaults see them.
class FixedEnvironment {
public:
    FixedEnvironment()
    {
        SetToday(Day(20));
        // The reset has to come before the loop, because the D and N types are added to the same
        // shared state that it puts back.
        ResetTables();
        for (const auto& [id, code] : {std::pair {kD, "D"}, std::pair {kN, "N"}}) {
            ActivityType type(code);
            type.id = id;
            type.code = code;
            type.duration = TimeC(8, 0);
            EXPECT_TRUE(AddActivityType(type));
        }
    }
    // As the first member of the fixture this object is destroyed last, so the document is gone
    // before the clock and tables are put back.
    ~FixedEnvironment()
    {
        InstallClock(nullptr);
        ResetTables();
    }
    // A copy would reset the shared state a second time in its destructor, possibly while a test
    // still uses it.
    FixedEnvironment(const FixedEnvironment&) = delete;
    FixedEnvironment& operator=(const FixedEnvironment&) = delete;
};

// Puts activity D on every day of the line, so an expected D count is the number of days counted
// less those a test changes to N. The line may be shorter or longer than the roster. The group
// owns the person; the pointer returned is only for access.
RstrPersonC* AddPerson(RstrGroupC* group, const std::string& name, const std::string& calendar,
                       std::int32_t days = kDays)
{
    RstrPersonC* person = group->AddPerson(std::make_unique<RstrPersonC>(group, name, kStart, days));
    person->SetHolidayCalendar(calendar);
    for (std::int32_t day = 0; day < days; ++day)
        PersonDaysTestAccess::SetDayCode(*person, DayCodeC::FromActivity(GetActivityType(kD)), day);
    return person;
}

// Builds the text the scripted UI logs for the period dialog: the day numbers of the period
// offered, then those of the first and last roster days.
std::string DialogText(const DateC& from, const DateC& to)
{
    return fmt::format("{} {} {} {}", from.GetDayNumber(), to.GetDayNumber(), kStart.GetDayNumber(),
                       Day(kDays - 1).GetDayNumber());
}

class CKXDocTotalsTest : public ::testing::Test {
protected:
    CKXDocTotalsTest()
    {
        doc_.SetStartDate(kStart);
        doc_.SetDayCount(kDays);
        doc_.SetMajorCycleLength(14);
        RstrGroupC* active = CKXDocTestAccess::Groups(doc_).Add(std::make_unique<RstrGroupC>("A"));
        ann_ = AddPerson(active, "Ann", "NSW");
        bob_ = AddPerson(active, "Bob", "");
        RstrGroupC* retired = CKXDocTestAccess::RetiredGroups(doc_).Add(std::make_unique<RstrGroupC>("R"));
        cid_ = AddPerson(retired, "Cid", "VIC");

        // The callbacks are attached after the document is filled, so events_ starts empty. Hints
        // and periods share one list, which lets a test check their order as well as their
        // content.
        doc_.AddObserver(
            [this](UpdateHint hint, const CUpdates*) { events_.push_back(fmt::format("hint {}", static_cast<int>(hint))); });
        doc_.SetTotalsPeriodCallback([this](const DateC& first, const DateC& last) {
            events_.push_back(fmt::format("period {} {}", first.DaysSince(kStart), last.DaysSince(kStart)));
        });
        // Kept apart from events_ and overwritten on each call, so pane_ holds the latest period
        // and does not disturb the event lists.
        doc_.SetTotalsPaneHook([this](const DateC& first, const DateC& last) {
            pane_ = fmt::format("{} {}", first.DaysSince(kStart), last.DaysSince(kStart));
        });
    }

    // The resolved totals period as day indices.
    std::pair<std::int32_t, std::int32_t> Period() const
    {
        DateC first;
        DateC last;
        doc_.GetTotalsPeriod(first, last);
        return {first.DaysSince(kStart), last.DaysSince(kStart)};
    }

    static std::int32_t Ds(const RstrPersonC* person)
    {
        return person->GetTotal(kD, ActivityCounts::kAllDays);
    }

    // The order of these members matters: the document is constructed after the environment and
    // the scripted UI. The three person pointers refer to objects owned by the document's groups.
    FixedEnvironment environment_;
    test::ScriptedUi ui_;
    CKXDoc doc_;
    RstrPersonC* ann_ = nullptr;
    RstrPersonC* bob_ = nullptr;
    RstrPersonC* cid_ = nullptr;
    std::vector<std::string> events_;
    std::string pane_;
};

// --- Resolving the period --------------------------------------------------

TEST_F(CKXDocTotalsTest, CurrentCycleMarkerIsTheCycleThatContainsToday)
{
    struct Case {
        const char* name;
        std::uint16_t cycle;
        std::int32_t today;
        std::int32_t first;
        std::int32_t last;
    };
    // A cycle starts at a multiple of its length. Day 20 with length 14 is in cycle 1, days 14 to
    // 27; day 95 is in cycle 6, days 84 to 97. Day 99 starts from 98, and the end at 111 is cut to
    // 99. A date outside the roster uses the cycle of its nearest roster day.
    const Case cases[] = {
        {"today on day 20", 14, 20, 14, 27},
        {"today on day 95", 14, 95, 84, 97},
        {"today on the last day: cut at it", 14, 99, 98, 99},
        {"the roster is over", 14, 130, 98, 99},
        {"before the roster starts: the first cycle", 14, -10, 0, 13},
        {"a cycle longer than the roster: cut at its end", 200, -10, 0, 99},
        {"no cycle: the whole roster", 0, 20, 0, 99},
    };
    // Two unset dates are stored as an unset start with length 0. The period is therefore worked
    // out again at each query, and the cases below can change the cycle and today without setting
    // it again.
    doc_.SetTotalsPeriod(DateC(), DateC());
    EXPECT_FALSE(doc_.GetTotalsStartDate().IsSet());
    EXPECT_EQ(doc_.GetTotalsLength(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc_.SetMajorCycleLength(c.cycle);
        SetToday(Day(c.today));
        EXPECT_EQ(Period(), std::pair(c.first, c.last));
        // The pane shows the period the totals are computed over.
        doc_.RecalcAllTotals();
        EXPECT_EQ(pane_, fmt::format("{} {}", c.first, c.last));
    }
}

TEST_F(CKXDocTotalsTest, SetTotalsPeriodKeepsThePeriodWithinTheRoster)
{
    struct Case {
        const char* name;
        DateC first;
        DateC last;
        std::int32_t storedFirst;  // day index
        std::uint16_t storedLength;
    };
    // The first date is brought into 0 to 99 and the last is cut at 99; if the last is then still
    // before the first, one day is kept. Day(150) to Day(10) becomes first 99 with last 10, so
    // length 1. Both ends are inclusive, so 10 to 19 is 10 days.
    const Case cases[] = {
        {"inside the roster", Day(10), Day(19), 10, 10},
        {"one day", Day(5), Day(5), 5, 1},
        {"from before the start to after the end: the whole roster", Day(-5), Day(120), 0, 100},
        {"last before first: the first day", Day(30), Day(20), 30, 1},
        {"first after the last day: clamped to it", Day(150), Day(160), 99, 1},
        {"first after the end, last before the start", Day(150), Day(10), 99, 1},
        {"both before the start", Day(-20), Day(-10), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc_.SetTotalsPeriod(c.first, c.last);
        EXPECT_EQ(doc_.GetTotalsStartDate(), Day(c.storedFirst));
        EXPECT_EQ(doc_.GetTotalsLength(), c.storedLength);
        EXPECT_EQ(Period(), std::pair(c.storedFirst, c.storedFirst + c.storedLength - 1));
    }
}

TEST_F(CKXDocTotalsTest, EitherDateUnsetStoresTheCurrentCycle)
{
    for (const auto& [first, last] : {std::pair {DateC(), Day(20)}, std::pair {Day(10), DateC()}}) {
        // A real period is stored first, so the checks show that it is replaced by the marker and
        // not merely left unset from the start. With today on day 20 the marker resolves to days
        // 14 to 27.
        doc_.SetTotalsPeriod(Day(0), Day(5));
        doc_.SetTotalsPeriod(first, last);
        EXPECT_FALSE(doc_.GetTotalsStartDate().IsSet());
        EXPECT_EQ(doc_.GetTotalsLength(), 0);
        EXPECT_EQ(Period(), std::pair(14, 27));
    }
}

// Length 0 also appears here, but the start is set, which tells this state from the current-cycle
// marker. Both resolved dates fall on the roster's start, so a caller still gets valid dates.
TEST_F(CKXDocTotalsTest, ARosterWithoutDaysStoresItsStartAlone)
{
    doc_.SetDayCount(0);
    doc_.SetTotalsPeriod(Day(3), Day(9));
    EXPECT_EQ(doc_.GetTotalsStartDate(), kStart);
    EXPECT_EQ(doc_.GetTotalsLength(), 0);
    EXPECT_EQ(Period(), std::pair(0, 0));
}

// --- Computing everybody's totals ------------------------------------------

TEST_F(CKXDocTotalsTest, SetTotalsPeriodCountsEverybodyAndCallsBack)
{
    // An empty calendar on a holiday applies it to everybody, and an empty calendar on a person
    // takes in the holidays of every calendar. In days 10 to 19 Ann therefore has days 11 and 12,
    // Cid has 12 and 14, and Bob has all three.
    HolTab& holidays = HolidayTable();
    ASSERT_TRUE(holidays.AddHoliday(2014, 7, 25, "Friday NSW", "NSW", false));  // day 11
    ASSERT_TRUE(holidays.AddHoliday(2014, 7, 26, "Saturday", "", false));       // day 12
    ASSERT_TRUE(holidays.AddHoliday(2014, 7, 28, "Monday VIC", "VIC", true));   // day 14
    PersonDaysTestAccess::SetDayCode(*bob_, DayCodeC::FromActivity(GetActivityType(kN)), 12);

    doc_.SetTotalsPeriod(Day(10), Day(19));
    // Setting the period directly reports the period but sends no hint to observers; the dialog
    // command adds that.
    EXPECT_EQ(events_, (std::vector<std::string> {"period 10 19"}));
    EXPECT_EQ(Ds(ann_), 10);
    EXPECT_EQ(Ds(bob_), 9);
    // Bob's single N day, day 12, is a Saturday and is counted under index 6.
    EXPECT_EQ(bob_->GetTotal(kN, 6), 1);
    EXPECT_EQ(Ds(cid_), 10);  // retired people are counted too
    EXPECT_EQ(ann_->GetTotal(kD, ActivityCounts::kPublicHolidays), 2);
    EXPECT_EQ(bob_->GetTotal(kD, ActivityCounts::kPublicHolidays), 2);  // every calendar, less his N
    EXPECT_EQ(bob_->GetTotal(kN, ActivityCounts::kPublicHolidays), 1);
    EXPECT_EQ(cid_->GetTotal(kD, ActivityCounts::kPublicHolidays), 2);
    EXPECT_TRUE(ann_->GetRateTotals().empty());  // day counts only

    events_.clear();
    doc_.SetTotalsPeriod(DateC(), DateC());
    EXPECT_EQ(events_, (std::vector<std::string> {"period 14 27"}));
    EXPECT_EQ(Ds(ann_), 14);
    // Of the three holidays only day 14 lies within days 14 to 27, and it belongs to Cid's
    // calendar.
    EXPECT_EQ(cid_->GetTotal(kD, ActivityCounts::kPublicHolidays), 1);
}

TEST_F(CKXDocTotalsTest, LinesLongerOrShorterThanTheRosterAreCutToTheirDays)
{
    RstrGroupC* group = doc_.GetGroups().GetAt(0);
    RstrPersonC* shortLine = AddPerson(group, "Dee", "", 12);
    RstrPersonC* longLine = AddPerson(group, "Eve", "", 130);
    ASSERT_TRUE(HolidayTable().AddHoliday(2014, 11, 20, "Past the roster", "", true));  // day 129
    // The request covers days 5 to 204, and each line is cut at its own end and not at the
    // roster's. Dee has days 5 to 11, which is 7; Eve has 5 to 129, which is 125, including the
    // holiday on her last day; Ann has 5 to 99, which is 95.
    doc_.CalcAllTotals(Day(5), 200);
    EXPECT_EQ(Ds(shortLine), 7);
    EXPECT_EQ(Ds(longLine), 125);
    EXPECT_EQ(longLine->GetTotal(kD, ActivityCounts::kPublicHolidays), 1);
    EXPECT_EQ(Ds(ann_), 95);
}

TEST_F(CKXDocTotalsTest, RecalculationUsesTheResolvedPeriod)
{
    doc_.SetTotalsPeriod(Day(10), Day(19));
    // Changing day codes through the test access leaves the totals already counted as they were,
    // so each recalculation below has a visible effect.
    PersonDaysTestAccess::SetDayCode(*ann_, DayCodeC::FromActivity(GetActivityType(kN)), 15);
    PersonDaysTestAccess::SetDayCode(*bob_, DayCodeC::FromActivity(GetActivityType(kN)), 15);
    PersonDaysTestAccess::SetDayCode(*ann_, DayCodeC::FromActivity(GetActivityType(kN)), 25);  // outside the period

    // Day 15 moves one of Ann's ten days from D to N. Day 25 is outside 10 to 19 and must not add
    // a second N.
    doc_.RecalcPersonTotals(*ann_);
    EXPECT_EQ(Ds(ann_), 9);
    EXPECT_EQ(ann_->GetTotal(kN, ActivityCounts::kAllDays), 1);
    EXPECT_EQ(Ds(bob_), 10);  // not recalculated yet

    doc_.RecalcAllTotals();
    EXPECT_EQ(Ds(bob_), 9);
    EXPECT_EQ(pane_, "10 19");
}

TEST_F(CKXDocTotalsTest, ALargeRosterIsCountedForEveryPerson)
{
    constexpr std::int32_t kPeople = 500;
    constexpr std::int32_t kLongDays = 1095;
    doc_.SetDayCount(kLongDays);
    RstrGroupC* group = CKXDocTestAccess::Groups(doc_).Add(std::make_unique<RstrGroupC>("Big"));
    const char* calendars[] = {"", "NSW", "VIC"};
    for (std::int32_t i = 0; i < kPeople; ++i) {
        RstrPersonC* person = AddPerson(group, fmt::format("P{}", i), calendars[i % 3], kLongDays);
        // Person i has one N day, on day i, as i stays below 1095. The D and N counts must
        // therefore add up to the whole length for everybody.
        PersonDaysTestAccess::SetDayCode(*person, DayCodeC::FromActivity(GetActivityType(kN)), i % kLongDays);
    }
    // Year 0 makes the holiday recur every year, so one entry gives three dates within the 1095
    // days.
    ASSERT_TRUE(HolidayTable().AddHoliday(0, 12, 25, "Christmas", "", false));
    ASSERT_TRUE(HolidayTable().AddHoliday(0, 1, 26, "Australia Day", "NSW", true));

    doc_.CalcAllTotals(kStart, kLongDays);
    for (std::int32_t i = 0; i < kPeople; ++i) {
        const RstrPersonC* person = group->GetPeople().GetAt(i);
        ASSERT_EQ(Ds(person) + person->GetTotal(kN, ActivityCounts::kAllDays), kLongDays) << i;
    }
    // Three Christmases in the three years, and three Australia Days for NSW
    // (the N days of these people fall in the first year's autumn).
    EXPECT_EQ(Ds(group->GetPeople().GetAt(0)), kLongDays - 1);
    // Person 0 has no calendar and person 1 has NSW, so both get three Christmases and three
    // Australia Days. Person 2 has VIC and gets the Christmases alone.
    EXPECT_EQ(group->GetPeople().GetAt(0)->GetTotal(kD, ActivityCounts::kPublicHolidays), 6);
    EXPECT_EQ(group->GetPeople().GetAt(1)->GetTotal(kD, ActivityCounts::kPublicHolidays), 6);
    EXPECT_EQ(group->GetPeople().GetAt(2)->GetTotal(kD, ActivityCounts::kPublicHolidays), 3);
}

// --- The totals period dialog ----------------------------------------------

TEST_F(CKXDocTotalsTest, ChoosingAPeriodSetsItAndSendsHintFive)
{
    doc_.SetTotalsPeriod(Day(10), Day(19));
    events_.clear();
    ui_.ScriptRosterPeriod(RosterPeriod {Day(20), Day(33)});
    doc_.ChooseTotalsPeriod();

    ASSERT_EQ(ui_.Log().size(), 1u);
    EXPECT_EQ(ui_.Log()[0].kind, "rosterperiod");
    EXPECT_EQ(ui_.Log()[0].text, DialogText(Day(10), Day(19)));
    EXPECT_EQ(doc_.GetTotalsStartDate(), Day(20));
    EXPECT_EQ(doc_.GetTotalsLength(), 14);
    EXPECT_EQ(Ds(ann_), 14);
    // The period callback comes before the hint, so the totals are already recounted when
    // observers are told to update. Days 20 to 33 inclusive make the length of 14.
    EXPECT_EQ(events_, (std::vector<std::string> {"period 20 33", "hint 5"}));
    EXPECT_TRUE(ui_.AllDialogsUsed());
}

TEST_F(CKXDocTotalsTest, TheCurrentCycleIsShownAndChosenAsUnsetDates)
{
    doc_.SetTotalsPeriod(DateC(), DateC());
    events_.clear();
    ui_.ScriptRosterPeriod(RosterPeriod {Day(0), Day(99)});
    doc_.ChooseTotalsPeriod();
    // The dialog is offered the unset dates themselves, not the resolved days 14 to 27. Otherwise
    // confirming it would turn the moving cycle into a fixed period.
    EXPECT_EQ(ui_.Log().at(0).text, DialogText(DateC(), DateC()));
    EXPECT_EQ(doc_.GetTotalsStartDate(), Day(0));
    EXPECT_EQ(doc_.GetTotalsLength(), 100);

    events_.clear();
    // A default RosterPeriod has both dates unset, which is how the user goes back to the current
    // cycle. The log still holds the first dialog, so this one is entry 1.
    ui_.ScriptRosterPeriod(RosterPeriod {});
    doc_.ChooseTotalsPeriod();
    EXPECT_EQ(ui_.Log().at(1).text, DialogText(Day(0), Day(99)));
    EXPECT_FALSE(doc_.GetTotalsStartDate().IsSet());
    EXPECT_EQ(events_, (std::vector<std::string> {"period 14 27", "hint 5"}));
    EXPECT_EQ(Ds(ann_), 14);
}

TEST_F(CKXDocTotalsTest, CancellingThePeriodDialogChangesNothing)
{
    doc_.SetTotalsPeriod(Day(10), Day(19));
    events_.clear();
    // An empty optional stands for Cancel, unlike a period with unset dates, which is a real
    // choice.
    ui_.ScriptRosterPeriod(std::nullopt);
    doc_.ChooseTotalsPeriod();
    EXPECT_EQ(ui_.Log().size(), 1u);
    EXPECT_EQ(doc_.GetTotalsStartDate(), Day(10));
    EXPECT_EQ(doc_.GetTotalsLength(), 10);
    EXPECT_TRUE(events_.empty());
}

// --- Carry-over ------------------------------------------------------------

TEST_F(CKXDocTotalsTest, ResettingCarryOverLeavesRetiredPeopleAlone)
{
    ann_->GetCarryOver() = {{kD, 4}};
    bob_->GetCarryOver() = {{kN, 2}, {kD, 1}};
    cid_->GetCarryOver() = {{kD, 7}};
    // The flag is cleared first, so that finding it set afterwards can only come from the reset.
    doc_.SetModifiedFlag(false);
    doc_.ResetCarryOverTotals();
    EXPECT_TRUE(ann_->GetCarryOver().empty());
    EXPECT_TRUE(bob_->GetCarryOver().empty());
    EXPECT_EQ(cid_->GetCarryOver(), (std::map<std::int32_t, std::int32_t> {{kD, 7}}));
    EXPECT_TRUE(doc_.IsModified());
}

// --- The totals items dialogs ----------------------------------------------

TEST_F(CKXDocTotalsTest, ChoosingTotalsItemsSendsHintElevenAfterOk)
{
    // Both commands run through the same steps, with each row pairing a command with the item set
    // it must change.
    struct Case {
        const char* name;
        void (CKXDoc::*command)();
        CShowItems& (*items)();
        const char* logText;
    };
    const Case cases[] = {
        {"roster totals", &CKXDoc::OnChoosePersonTotals, &RosterTotalsItems, "2 PrsnTotals"},
        {"line totals", &CKXDoc::OnChooseLineTotals, &LineTotalsItems, "0 LineTotals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShowItems& items = c.items();
        items.Reload();
        // D is shown beforehand, so the result N, D proves that the answer replaces both the
        // selection and its order.
        items.SetShown("D", true);
        ui_.Clear();
        events_.clear();

        ui_.ScriptTotalsItems({Answer::Ok, true, {"N", "D"}});
        (doc_.*c.command)();
        ASSERT_EQ(ui_.Log().size(), 1u);
        EXPECT_EQ(ui_.Log()[0].kind, "totalsitems");
        EXPECT_EQ(ui_.Log()[0].text, c.logText);
        ASSERT_EQ(items.GetShownCount(), 2);
        EXPECT_EQ(items.GetShownItem(0)->GetName(), "N");
        EXPECT_EQ(items.GetShownItem(1)->GetName(), "D");
        EXPECT_EQ(events_, (std::vector<std::string> {"hint 11"}));

        events_.clear();
        // Cancel must send no hint and must keep the two items chosen in the previous step.
        ui_.ScriptTotalsItems({Answer::Cancel, false, {}});
        (doc_.*c.command)();
        EXPECT_TRUE(events_.empty());
        EXPECT_EQ(items.GetShownCount(), 2);
        EXPECT_TRUE(ui_.AllDialogsUsed());
    }
    // The other display was left alone by each command.
    EXPECT_EQ(ColumnTotalsItems().GetShownCount(), 0);
}

}  // namespace
}  // namespace korvex

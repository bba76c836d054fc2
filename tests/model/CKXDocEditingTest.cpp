/*
 * Exercises the roster document's day editing: who may change which days, moving, cutting, copying
 * and pasting days, finding the crew of a day, and searching days for an activity. Tests put codes
 * straight into the people's lines, call the document, and then compare the lines as text together
 * with totals, the relief log, update hints and the user interface's messages. The fixture
 * rebuilds the document for each test and also resets the process-wide clock, activity types and
 * logged-in user that the document reads. A ScriptedUi has to exist before a call that may show a
 * message or ask a question, because it records the texts and supplies the answers.
 */
#include "model/CKXDoc.h"

#include "model/ActivityTypeTable.h"
#include "model/CPresentationSettings.h"
#include "model/HolTab.h"
#include "model/ReliefLogC.h"
#include "model/ReservedName.h"
#include "model/RstrPersonC.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TestRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace korvex {
namespace {

using test::ScriptedUi;

// The roster runs 30 days from Sunday 1 June 2014; today is day 4.
const DateC kStart(2014, 6, 1);
// Valid day indexes run from 0 to 29, so the last roster day is 30 June.
constexpr std::int32_t kRosterDays = 30;
// Has to agree with the clock installed in SetUp(): index 4 counted from 1 June is 5 June.
constexpr std::int32_t kTodayIndex = 4;

// SetUp() registers a type with a one-letter code under each of these ids; the ids go to Code()
// and GetTotal(), the letters to SetCodes() and DaysText().
constexpr std::int32_t kDayId = 1;
constexpr std::int32_t kNightId = 2;
constexpr std::int32_t kOffId = 3;
constexpr std::int32_t kLeaveId = 4;
constexpr std::int32_t kEveningId = 5;
constexpr std::int32_t kMidId = 6;
constexpr std::int32_t kStandbyId = 7;
constexpr std::int32_t kUnavailableId = 8;

// The index is not limited to the roster. Day(-1) and Day(kRosterDays) give the dates just outside
// it, which the paste test uses.
DateC Day(std::int32_t index)
{
    return kStart.AddDays(index);
}

// A timed piece of a split day.
ActivityType Piece(std::int32_t id, int startHour, int durationHours)
{
    // Works on a copy, so the registered type keeps its own times. The id must already be
    // registered, since the result of the lookup is dereferenced at once. Piece(kDayId, 7, 4)
    // turns the 7 to 15 shift into one from 7 to 11.
    ActivityType piece = *GetActivityType(id);
    piece.startTime = TimeC(static_cast<std::uint8_t>(startHour), 0);
    piece.duration = TimeC(static_cast<std::uint8_t>(durationHours), 0);
    piece.endTime = piece.startTime.Add(piece.duration);
    return piece;
}

// Gives the counted form of the code. Tests that need a day that is not counted call
// FromActivity() themselves with true as the second argument.
DayCodeC Code(std::int32_t id)
{
    return DayCodeC::FromActivity(GetActivityType(id));
}

// Writes the codes of the text (blank-separated) from the day on.
void SetCodes(RstrPersonC& person, std::int32_t firstDay, const std::string& codes)
{
    // Writing goes past the document, so it sets no modified flag, sends no hint and adds nothing
    // to the relief log. Tests can therefore prepare days and still expect all three to be
    // untouched.
    std::istringstream words(codes);
    std::string word;
    // The day advances once per word, so SetCodes(person, 2, "N E M") fills days 2, 3 and 4 and
    // leaves the rest alone.
    for (std::int32_t day = firstDay; words >> word; ++day) {
        const ActivityType* type = FindActivityTypeByCode(word);
        // An unknown code ends only this helper, not the calling test, and the days before it stay
        // written.
        ASSERT_NE(type, nullptr) << word;
        PersonDaysTestAccess::SetDayCode(person, DayCodeC::FromActivity(type), day);
    }
}

// The days as text: the type's code ("!" before it when not counted),
// "[D+E]" for a split day with its pieces, "blank" for a counted empty day,
// "void" for the void code.
std::string DaysText(const RstrPersonC& person, std::int32_t firstDay, std::int32_t count)
{
    // Reads back the notation that SetCodes() writes, so a whole stretch of days can be compared
    // in one expectation. Both person's lines and pieces are read, never changed.
    std::string text;
    for (std::int32_t day = firstDay; day < firstDay + count; ++day) {
        if (!text.empty())
            text += ' ';
        const RstrDaysC& line = person.GetDays();
        const std::vector<ActivityType> pieces = line.GetDayActivities(day);
        // A day marked as split but without pieces falls through and is shown by its plain code.
        if (line.IsSplitDay(day) && !pieces.empty()) {
            text += '[';
            for (std::size_t i = 0; i < pieces.size(); ++i)
                text += (i == 0 ? "" : "+") + pieces[i].code;
            text += ']';
            continue;
        }
        // The order of the tests matters: a code with an activity is shown by its letter first,
        // and only a code without one is sorted into void, blank or "?". A Day shift that is not
        // counted comes out as "!D".
        const DayCodeC code = person.GetDayCode(day);
        if (const ActivityType* type = code.GetActivityType())
            text += code.IsNotCounted() ? "!" + type->code : type->code;
        else if (code.IsVoid())
            text += "void";
        else if (code.GetByte() == 0)
            text += "blank";
        else
            text += "?";
    }
    return text;
}

// Joins kind and text of each entry, so that one comparison checks the number, the order, the kind
// and the wording of everything shown.
std::vector<std::string> LogLines(const ScriptedUi& ui)
{
    std::vector<std::string> lines;
    for (const ScriptedUi::Entry& entry : ui.Log())
        lines.push_back(entry.kind + ": " + entry.text);
    return lines;
}

// A small roster: groups Red (Ann, Bob, Cid) and Blue (Dee, Eve) active,
// Gone (Fay) retired; everybody works Day shifts; editing is allowed over
// the whole roster; today is fixed.
class CKXDocEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes "today" at index 4. Periods relative to today, the lock-down and the time stamps
        // in the relief log all depend on it.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
        // The tables outlive a single test, so they are emptied before this test's types go in.
        ResetProcessTables();
        // The relief log headers carry this name; the cut test expects to find it there.
        relLogHdrC::SetLoggedInUser("tester");
        // The last two numbers are the start hour and the length in hours, so Day runs from 7 to
        // 15 and Night from 23 to 7. The extra true given to Leave and Unavailable marks them as
        // leave.
        AddActivityType(test::MakeTimedActivityType(kDayId, "Day", "D", 7, 8));
        AddActivityType(test::MakeTimedActivityType(kNightId, "Night", "N", 23, 8));
        AddActivityType(test::MakeTimedActivityType(kOffId, "Off", "O", 0, 0));
        AddActivityType(test::MakeTimedActivityType(kLeaveId, "Leave", "L", 7, 8, true));
        AddActivityType(test::MakeTimedActivityType(kEveningId, "Evening", "E", 15, 8));
        AddActivityType(test::MakeTimedActivityType(kMidId, "Mid", "M", 11, 8));
        AddActivityType(test::MakeTimedActivityType(kStandbyId, "Standby", "S", 7, 8));
        AddActivityType(test::MakeTimedActivityType(kUnavailableId, "Unavailable", "U", 0, 0, true));

        doc_ = std::make_unique<CKXDoc>();
        // Without this right the document refuses every kind of day edit that the tests try.
        doc_->SetUserRights(test::kMayEdit);
        doc_->SetStartDate(kStart);
        doc_->SetDayCount(kRosterDays);
        // Opens the whole roster for changes, so a refusal comes up only in tests that narrow the
        // period or take away a right.
        doc_->GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
        doc_->GetEntryPeriodLast() = TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays);
        red_ = AddGroup(CKXDocTestAccess::Groups(*doc_), "Red", {"Ann", "Bob", "Cid"});
        blue_ = AddGroup(CKXDocTestAccess::Groups(*doc_), "Blue", {"Dee", "Eve"});
        gone_ = AddGroup(CKXDocTestAccess::RetiredGroups(*doc_), "Gone", {"Fay"});
        // Totals span all 30 days, which is why a person with five days changed is expected to
        // have kRosterDays - 5 Day shifts.
        doc_->SetTotalsPeriod(kStart, Day(kRosterDays - 1));
        // Both callbacks write into members of the fixture, so the document must not outlive it.
        doc_->AddObserver([this](UpdateHint hint, const CUpdates*) { hints_.push_back(hint); });
        doc_->SetSelectionCallback(
            [this](RstrPersonC* person, RstrGroupC* group) { calls_.emplace_back(person, group); });
        // Comes last, so that IsModified() later speaks only of what the test itself did.
        doc_->SetModifiedFlag(false);
    }

    void TearDown() override
    {
        // The document goes first, while the tables, the clock and the lists its callbacks write
        // to still exist. The group pointers are then invalid until SetUp() assigns them again.
        doc_.reset();
        // Some tests call TearDown() and SetUp() between their cases on the same fixture object,
        // so these lists have to be emptied by hand.
        hints_.clear();
        calls_.clear();
        relLogHdrC::SetLoggedInUser("");
        ResetProcessTables();
        InstallClock(nullptr);
    }

    static void ResetProcessTables()
    {
        test::ResetSharedState();
    }

    // The list owns the group and the group owns its people. The returned pointer is only borrowed
    // and stays good as long as the document does.
    static RstrGroupC* AddGroup(PtrArrayC<RstrGroupC>& list, const std::string& name,
                                const std::vector<std::string>& people)
    {
        RstrGroupC* group = list.Add(std::make_unique<RstrGroupC>(name));
        for (const std::string& person : people) {
            RstrPersonC* added =
                group->AddPerson(std::make_unique<RstrPersonC>(group, person, kStart, kRosterDays));
            // Every day starts as a Day shift, so any other code seen later was put there by the
            // test or by the edit under test.
            for (std::int32_t day = 0; day < kRosterDays; ++day)
                PersonDaysTestAccess::SetDayCode(*added, Code(kDayId), day);
        }
        return group;
    }

    // Looks the person up anew on each call, in the order the names were given to AddGroup(). That
    // keeps the accessors right after the fixture has been rebuilt, where a stored reference would
    // not be.
    RstrPersonC& Member(RstrGroupC* group, std::int32_t index) { return *group->GetPeople().GetAt(index); }
    RstrPersonC& Ann() { return Member(red_, 0); }
    RstrPersonC& Bob() { return Member(red_, 1); }
    RstrPersonC& Cid() { return Member(red_, 2); }
    RstrPersonC& Dee() { return Member(blue_, 0); }
    RstrPersonC& Eve() { return Member(blue_, 1); }
    RstrPersonC& Fay() { return Member(gone_, 0); }

    // The allowed period from the roster's start to the fixed last day of
    // that index.
    void RestrictEditingToDay(std::int32_t lastDay)
    {
        doc_->GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
        // The last day is included: RestrictEditingToDay(9) leaves days 0 to 9 open and closes day
        // 10, which is 11 June.
        TimebaseC last(TimebaseC::kFixedDate, 0, TimebaseC::kDays);
        last.date = Day(lastDay);
        doc_->GetEntryPeriodLast() = last;
    }

    std::unique_ptr<CKXDoc> doc_;
    RstrGroupC* red_ = nullptr;
    RstrGroupC* blue_ = nullptr;
    RstrGroupC* gone_ = nullptr;
    std::vector<UpdateHint> hints_;
    // Holds the person and group of each selection callback in the order they came; the group can
    // be null.
    std::vector<std::pair<RstrPersonC*, RstrGroupC*>> calls_;
};

const std::string kRestrictedQuestion = "yesno: You are modifying a restricted time period.Proceed anyway?";
// The date is Day(9), written day first: 1 June plus nine days.
const std::string kOutsideDay9 =
    "message: The roster cannot be changed in period from start of roster to 10/06/2014";

// --- Permission ------------------------------------------------------------------

TEST_F(CKXDocEditingTest, CanChangeRosterFollowsLockDownAndPeriod)
{
    // Lock dates and the first day are day indexes. The answer is filled in only where a question
    // is expected, and log lists everything the user should see.
    struct Case {
        const char* name;
        std::uint32_t lockFlag;
        std::int32_t lockFirst;
        std::int32_t lockLast;
        const char* loginGroup;
        const char* reservedName;  // null: the default
        std::uint32_t rights;
        std::int32_t firstDay;
        std::int32_t count;
        std::optional<Answer> answer;
        bool allowed;
        std::vector<std::string> log;
    };
    const std::string locked = "message: Roster is locked for change.";
    // The lower bound is shown as the word "today" because it is set relative to today, while the
    // fixed upper bound is shown as a date.
    const std::string period = "message: The roster cannot be changed in period from today to 10/06/2014";
    // The range 5 with count 6 covers days 5 to 10 and fails on day 10 alone. A lock-down blocks
    // the whole roster, not just its own dates: one over days 2 to 6 also stops day 9. It lapses
    // once its last day lies before today, so 0 to 3 no longer blocks but 0 to 4 does. The
    // reserved group, compared with case, passes the lock-down but not the period check.
    const Case cases[] = {
        {"inside the period", 0, 0, 0, "staff", nullptr, 0, kTodayIndex, 6, {}, true, {}},
        {"up to the fixed last day", 0, 0, 0, "staff", nullptr, 0, 9, 1, {}, true, {}},
        {"past the fixed last day", 0, 0, 0, "staff", nullptr, 0, 5, 6, {}, false, {period}},
        {"before the period", 0, 0, 0, "staff", nullptr, 0, 3, 1, {}, false, {period}},
        {"restricted, right, Yes", 0, 0, 0, "staff", nullptr, 0x20, 3, 1, Answer::Yes, true, {kRestrictedQuestion}},
        {"restricted, right, No", 0, 0, 0, "staff", nullptr, 0x20, 3, 1, Answer::No, false, {kRestrictedQuestion}},
        {"lock-down, far from its dates", 1, 2, 6, "staff", nullptr, 0, 9, 1, {}, false, {locked}},
        {"lock-down, restricted right", 1, 2, 6, "staff", nullptr, 0x20, 9, 1, {}, false, {locked}},
        {"lock-down, reserved group", 1, 2, 6, "sysmaster", nullptr, 0, 9, 1, {}, true, {}},
        {"lock-down, reserved name in other case", 1, 2, 6, "Sysmaster", nullptr, 0, 9, 1, {}, false, {locked}},
        {"lock-down, renamed reserved name", 1, 2, 6, "sysmaster", "planners", 0, 9, 1, {}, false, {locked}},
        {"lock-down, group of the renamed name", 1, 2, 6, "planners", "planners", 0, 9, 1, {}, true, {}},
        {"lock-down over before today", 1, 0, 3, "staff", nullptr, 0, 9, 1, {}, true, {}},
        {"lock-down ending today", 1, 0, kTodayIndex, "staff", nullptr, 0, 9, 1, {}, false, {locked}},
        {"lock-down flag clear", 0, 2, 6, "staff", nullptr, 0, 9, 1, {}, true, {}},
        {"reserved group still restricted", 1, 2, 6, "sysmaster", nullptr, 0, 3, 1, {}, false, {period}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        // The reserved name is shared by the process, so a name set by one case would otherwise
        // carry over into the next.
        ResetReservedName();
        if (c.reservedName != nullptr)
            SetReservedName(c.reservedName);
        doc_->GetEntryPeriodFirst() = TimebaseC(TimebaseC::kToday, 0, TimebaseC::kDays);
        TimebaseC last(TimebaseC::kFixedDate, 0, TimebaseC::kDays);
        last.date = Day(9);
        doc_->GetEntryPeriodLast() = last;
        doc_->SetLockDownFlag(c.lockFlag);
        doc_->SetLockDownDates(Day(c.lockFirst), Day(c.lockLast));
        doc_->SetUserLoginGroup(c.loginGroup);
        // Every case gets the basic edit right, so the table lists only what is added to it.
        doc_->SetUserRights(c.rights | test::kMayEdit);
        if (c.answer)
            ui.Answer(*c.answer);

        EXPECT_EQ(doc_->CanChangeRoster(Day(c.firstDay), c.count), c.allowed);
        EXPECT_EQ(LogLines(ui), c.log);
        // Catches a case in which the scripted question was never asked.
        EXPECT_TRUE(ui.AllAnswersUsed());
    }
}

TEST_F(CKXDocEditingTest, TheDefaultBoundsLetTodayBeChanged)
{
    // A new roster's bounds are "today" and "today": today's cell is inside
    // the period, yesterday's and tomorrow's are not.
    doc_->GetEntryPeriodFirst() = TimebaseC();
    doc_->GetEntryPeriodLast() = TimebaseC();
    doc_->SetUserRights(test::kMayEdit);
    const std::string outside = "message: The roster cannot be changed in period from today to today";
    struct Case {
        std::int32_t firstDay;
        std::int32_t count;
        bool allowed;
    };
    // One day outside is enough to refuse the whole range: two days from today reach tomorrow and
    // fail, although today alone is allowed.
    const Case cases[] = {
        {kTodayIndex, 1, true},
        {kTodayIndex, 2, false},
        {kTodayIndex - 1, 1, false},
        {kTodayIndex + 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstDay - kTodayIndex);
        ScriptedUi ui;
        EXPECT_EQ(doc_->CanChangeRoster(Day(c.firstDay), c.count), c.allowed);
        EXPECT_EQ(LogLines(ui), c.allowed ? std::vector<std::string> {} : std::vector<std::string> {outside});
    }
}

// --- Moving days --------------------------------------------------------------------

TEST_F(CKXDocEditingTest, DayEditsNeedTheRightToChangeActivities)
{
    ASSERT_TRUE(doc_->CopyBlock(Ann(), 1, Day(0), 2));  // something to paste
    // The expectations in the loop require an unmodified document, so the flag is cleared after
    // the preparation.
    doc_->SetModifiedFlag(false);
    // Every other right, the save rights and the restricted periods included.
    doc_->SetUserRights(kAllUserRights & ~test::kMayEdit);
    // The edits are kept as functions so that each runs inside the loop, after its own ScriptedUi
    // has been set up.
    struct Edit {
        const char* what;
        std::function<bool()> run;
    };
    const std::vector<Edit> edits = {
        {"setting days", [this] { return doc_->SetDayActivity(Bob(), Day(1), 2, Code(kLeaveId)); }},
        {"moving days", [this] { return doc_->MoveDays(Ann(), Dee(), Day(1), 2, true); }},
        {"cutting a block", [this] { return doc_->CutBlock(Ann(), 1, Day(1), 2); }},
        {"pasting a block", [this] { return doc_->PasteBlock(Bob(), Day(3)); }},
        {"splitting a day", [this] { return doc_->SplitDayActivity(Bob(), Day(1)); }},
        {"marking an absence", [this] { return doc_->ToggleAbsentMarker(Bob(), Day(1), true); }},
        {"reverting days", [this] { return doc_->ReinstateReliefs(Bob(), Day(1), 1); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        ScriptedUi ui;
        // All edits run on the same document, so a refused one that still changed something would
        // show up in the checks of its own round.
        EXPECT_FALSE(edit.run());
        EXPECT_EQ(LogLines(ui), std::vector<std::string> {"message: Current user cannot change activities."});
        EXPECT_EQ(DaysText(Ann(), 0, 5), "D D D D D");
        EXPECT_EQ(DaysText(Bob(), 0, 5), "D D D D D");
        EXPECT_EQ(DaysText(Dee(), 0, 5), "D D D D D");
        EXPECT_EQ(Bob().GetNotes().GetNoteCount(), 0);
        EXPECT_TRUE(doc_->GetReliefLog().IsEmpty());
        EXPECT_FALSE(doc_->IsModified());
    }

    // The right alone is enough for a plain edit.
    doc_->SetUserRights(test::kMayEdit);
    ScriptedUi ui;
    EXPECT_TRUE(doc_->PasteBlock(Bob(), Day(3)));
}

TEST_F(CKXDocEditingTest, MoveDaysWithoutExchangeLeavesTheSourceBlank)
{
    ScriptedUi ui;
    SetCodes(Ann(), 2, "N E M L N");
    ASSERT_TRUE(doc_->MoveDays(Ann(), Bob(), Day(2), 5, false));

    EXPECT_EQ(DaysText(Ann(), 1, 7), "D blank blank blank blank blank D");
    EXPECT_EQ(DaysText(Bob(), 1, 7), "D N E M L N D");
    // Five days on two lines produce a single hint, not one per day or per person.
    EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::DaysChanged});
    EXPECT_TRUE(doc_->IsModified());
    // Moving days is not entered in the relief log, unlike cutting and pasting.
    EXPECT_TRUE(doc_->GetReliefLog().IsEmpty());
    // Both people's totals follow the days.
    EXPECT_EQ(Ann().GetTotal(kDayId, 7), kRosterDays - 5);
    EXPECT_EQ(Bob().GetTotal(kDayId, 7), kRosterDays - 5);
    EXPECT_EQ(Bob().GetTotal(kNightId, 7), 2);
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(CKXDocEditingTest, MoveDaysWithExchangeSwapsTheDays)
{
    ScriptedUi ui;
    SetCodes(Ann(), 2, "N E M");
    SetCodes(Dee(), 2, "L O S");
    ASSERT_TRUE(doc_->MoveDays(Ann(), Dee(), Day(2), 3, true));

    EXPECT_EQ(DaysText(Ann(), 1, 5), "D L O S D");
    EXPECT_EQ(DaysText(Dee(), 1, 5), "D N E M D");
    EXPECT_EQ(Ann().GetTotal(kLeaveId, 7), 1);
    EXPECT_EQ(Dee().GetTotal(kNightId, 7), 1);
}

TEST_F(CKXDocEditingTest, MoveDaysCarriesSplitDaysAndLeavesNoPiecesBehind)
{
    ScriptedUi ui;
    PersonDaysTestAccess::Days(Ann()).AddDayActivity(2, Piece(kDayId, 7, 4));
    PersonDaysTestAccess::Days(Ann()).AddDayActivity(2, Piece(kEveningId, 15, 4));
    // Bob's day 3 is split and lies in the moved range, where Ann has a plain Day. Her day must
    // replace the code and also remove his pieces, or the text would still read [M+N].
    PersonDaysTestAccess::Days(Bob()).AddDayActivity(3, Piece(kMidId, 11, 2));
    PersonDaysTestAccess::Days(Bob()).AddDayActivity(3, Piece(kNightId, 23, 2));
    ASSERT_TRUE(doc_->MoveDays(Ann(), Bob(), Day(2), 2, false));
    EXPECT_EQ(DaysText(Bob(), 2, 2), "[D+E] D");
    EXPECT_EQ(DaysText(Ann(), 2, 2), "blank blank");
    // Asks for the pieces directly, because DaysText() shows them only when the day is also marked
    // as split.
    EXPECT_TRUE(Ann().GetDays().GetDayActivities(2).empty());
    EXPECT_EQ(Bob().GetTotal(kEveningId, 7), 1);

    // Exchanging carries the pieces both ways.
    PersonDaysTestAccess::Days(Ann()).AddDayActivity(5, Piece(kMidId, 11, 2));
    PersonDaysTestAccess::Days(Ann()).AddDayActivity(5, Piece(kNightId, 23, 2));
    // Before the exchange Ann has blank, blank, D, [M+N] on days 2 to 5 and Bob has [D+E], D, D,
    // D. The two rows simply change places, blanks included.
    ASSERT_TRUE(doc_->MoveDays(Ann(), Bob(), Day(2), 4, true));
    EXPECT_EQ(DaysText(Ann(), 2, 4), "[D+E] D D D");
    EXPECT_EQ(DaysText(Bob(), 2, 4), "blank blank D [M+N]");
}

TEST_F(CKXDocEditingTest, MoveDaysRefusesTheSamePersonAndRefusedDays)
{
    ScriptedUi ui;
    SetCodes(Ann(), 8, "N N N");
    // This refusal is silent: the call returns false and no message appears.
    EXPECT_FALSE(doc_->MoveDays(Ann(), Ann(), Day(8), 3, false));
    EXPECT_TRUE(ui.Log().empty());

    // The check covers exactly the days moved: 8 and 9 lie in the allowed
    // period, 10 does not.
    RestrictEditingToDay(9);
    EXPECT_FALSE(doc_->MoveDays(Ann(), Bob(), Day(8), 3, false));
    EXPECT_EQ(LogLines(ui), std::vector<std::string> {kOutsideDay9});
    EXPECT_EQ(DaysText(Ann(), 8, 3), "N N N");
    EXPECT_EQ(DaysText(Bob(), 8, 3), "D D D");
    EXPECT_TRUE(hints_.empty());
    EXPECT_FALSE(doc_->IsModified());

    ui.Clear();
    // The same move, one day shorter, ends on day 9 and goes through without a question.
    EXPECT_TRUE(doc_->MoveDays(Ann(), Bob(), Day(8), 2, false));
    EXPECT_TRUE(ui.Log().empty());
    EXPECT_EQ(DaysText(Bob(), 8, 3), "N N D");
}

TEST_F(CKXDocEditingTest, MoveDaysStopsAtTheRosterEnd)
{
    ScriptedUi ui;
    // Makes the last roster day also the last allowed one. Five days from day 28 would reach day
    // 32, so the range has to be cut to days 28 and 29 before permission is checked, or a message
    // would appear.
    RestrictEditingToDay(kRosterDays - 1);
    SetCodes(Ann(), 28, "N E");
    // Days 28 and 29 are the last; nothing beyond them is asked for or written.
    EXPECT_TRUE(doc_->MoveDays(Ann(), Bob(), Day(28), 5, false));
    EXPECT_TRUE(ui.Log().empty());
    EXPECT_EQ(DaysText(Bob(), 28, 2), "N E");
    EXPECT_EQ(Bob().GetDayCount(), kRosterDays);
}

TEST_F(CKXDocEditingTest, MoveDaysKeepsDaysTheOtherLineCannotHold)
{
    // Bob's line ends after day 2 (as a roster file may hold it): days 3 and
    // 4 have nowhere to go and must stay with their owner.
    struct Case {
        const char* name;
        bool exchange;
        bool bobIsSource;
        const char* ann;
        const char* bob;
    };
    // Ann holds N E M on days 2 to 4 and Bob only L on day 2. Only day 2 exists on both lines, so
    // only it is moved or exchanged; Ann's E and M stay in all three cases. When nothing comes
    // back, the source's day 2 turns blank.
    const Case cases[] = {
        {"move to the short line", false, false, "D blank E M D", "D N"},
        {"move from the short line", false, true, "D L E M D", "D blank"},
        {"exchange", true, false, "D L E M D", "D N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ScriptedUi ui;
        SetCodes(Ann(), 2, "N E M");
        PersonDaysTestAccess::Days(Bob()).SetLength(3);
        SetCodes(Bob(), 2, "L");
        // The references are taken after the rebuild, since it replaces all the people.
        RstrPersonC& source = c.bobIsSource ? Bob() : Ann();
        RstrPersonC& target = c.bobIsSource ? Ann() : Bob();
        EXPECT_TRUE(doc_->MoveDays(source, target, Day(2), 3, c.exchange));
        EXPECT_EQ(DaysText(Ann(), 1, 5), c.ann);
        EXPECT_EQ(DaysText(Bob(), 1, 2), c.bob);
        // The short line must not be lengthened to make room for the days.
        EXPECT_EQ(Bob().GetDayCount(), 3);
    }
}

// --- Block buffer ---------------------------------------------------------------------

TEST_F(CKXDocEditingTest, CutWritesOneHeaderPerPersonAndSetsOff)
{
    ScriptedUi ui;
    SetCodes(Ann(), 2, "N E M");
    SetCodes(Bob(), 2, "L S N");
    doc_->SelectPerson(&Bob());
    // Drops the notification caused by selecting Bob, so that the list shows only what the cut
    // itself reports.
    calls_.clear();
    hints_.clear();

    ASSERT_TRUE(doc_->CutBlock(Ann(), 2, Day(2), 3));

    // Cut days become Off, whereas days moved away become blank.
    EXPECT_EQ(DaysText(Ann(), 1, 5), "D O O O D");
    EXPECT_EQ(DaysText(Bob(), 1, 5), "D O O O D");
    EXPECT_EQ(DaysText(Cid(), 1, 5), "D D D D D");
    // The reference follows the living log, so the count read through it after the paste includes
    // the new headers.
    const ReliefLogC& log = doc_->GetReliefLog();
    ASSERT_EQ(log.GetCount(), 2);
    const std::vector<std::pair<std::string, std::vector<std::int32_t>>> expected = {
        {"Ann", {kNightId, kEveningId, kMidId}},
        {"Bob", {kLeaveId, kStandbyId, kNightId}},
    };
    for (std::int32_t i = 0; i < 2; ++i) {
        const auto& [name, codes] = expected[static_cast<std::size_t>(i)];
        SCOPED_TRACE(name);
        const relLogHdrC& header = *log.GetAt(i);
        EXPECT_EQ(header.GetPerson(), name);
        EXPECT_EQ(header.GetGroup(), "Red");
        EXPECT_EQ(header.GetFirstDay(), 2);
        EXPECT_EQ(header.GetUser(), "tester");
        EXPECT_EQ(header.GetTime(), relLogHdrC::CurrentTime());
        ASSERT_EQ(header.GetEntryCount(), 3);
        for (std::size_t k = 0; k < 3; ++k) {
            const relLogEntC& entry = header.GetEntries()[k];
            // Each entry keeps the code that stood on the day before the cut, not the Off that
            // replaced it.
            EXPECT_EQ(entry.GetAbsentCode(), Code(codes[k]));
            EXPECT_FALSE(entry.HasReliever());
            EXPECT_EQ(entry.GetRelieverCode(), DayCodeC(0));
        }
    }
    EXPECT_EQ(Ann().GetTotal(kOffId, 7), 3);
    // The cut reports the selected person once more, with a null group, although the block starts
    // at Ann.
    EXPECT_EQ(calls_, (std::vector<std::pair<RstrPersonC*, RstrGroupC*>> {{&Bob(), nullptr}}));
    EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::DaysChanged});
    EXPECT_TRUE(doc_->IsModified());

    // The cut block pastes at another group's first two members.
    ASSERT_TRUE(doc_->PasteBlock(Dee(), Day(10)));
    EXPECT_EQ(DaysText(Dee(), 9, 5), "D N E M D");
    EXPECT_EQ(DaysText(Eve(), 9, 5), "D L S N D");
    ASSERT_EQ(log.GetCount(), 4);
    // The paste adds its headers behind those of the cut. Their entries hold the overwritten Day
    // shifts, not the pasted codes.
    for (std::int32_t i = 2; i < 4; ++i) {
        const relLogHdrC& header = *log.GetAt(i);
        EXPECT_EQ(header.GetGroup(), "Blue");
        EXPECT_EQ(header.GetFirstDay(), 10);
        ASSERT_EQ(header.GetEntryCount(), 3);
        for (const relLogEntC& entry : header.GetEntries())
            EXPECT_EQ(entry.GetAbsentCode(), Code(kDayId));
    }
    EXPECT_EQ(log.GetAt(2)->GetPerson(), "Dee");
    EXPECT_EQ(log.GetAt(3)->GetPerson(), "Eve");
    EXPECT_EQ(Eve().GetTotal(kLeaveId, 7), 1);
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(CKXDocEditingTest, CopyChangesNothingAndPastesAgain)
{
    ScriptedUi ui;
    SetCodes(Bob(), 0, "N E");
    ASSERT_TRUE(doc_->CopyBlock(Bob(), 1, Day(0), 2));
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_TRUE(hints_.empty());
    EXPECT_TRUE(doc_->GetReliefLog().IsEmpty());
    // The buffer has one element per person, however many days were copied.
    ASSERT_EQ(doc_->GetBlock().size(), 1u);
    EXPECT_EQ(DaysText(Bob(), 0, 2), "N E");

    ASSERT_TRUE(doc_->PasteBlock(Ann(), Day(5)));
    // Pasting does not use up the buffer, so the same block can be written a second time.
    ASSERT_TRUE(doc_->PasteBlock(Ann(), Day(20)));
    EXPECT_EQ(DaysText(Ann(), 4, 4), "D N E D");
    EXPECT_EQ(DaysText(Ann(), 19, 4), "D N E D");
    EXPECT_EQ(doc_->GetReliefLog().GetCount(), 2);
}

TEST_F(CKXDocEditingTest, BlocksPastTheEndOfTheGroupAreRefused)
{
    ScriptedUi ui;
    SetCodes(Bob(), 0, "N");
    // Fills the buffer with three people first, so that the refused calls below can be shown to
    // leave it alone.
    ASSERT_TRUE(doc_->CopyBlock(Ann(), 3, Day(0), 2));

    // Bob is the second of three members, so three people counted from him would run one past the
    // end of Red.
    EXPECT_FALSE(doc_->CopyBlock(Bob(), 3, Day(0), 1));
    EXPECT_FALSE(doc_->CutBlock(Bob(), 3, Day(0), 1));
    // A three-person block at the second-to-last member of Red.
    EXPECT_FALSE(doc_->PasteBlock(Bob(), Day(4)));
    EXPECT_EQ(LogLines(ui), (std::vector<std::string> {"message: Internal error: copy  past end of group",
                                                       "message: Internal error: cut past end of group",
                                                       "message: Cannot paste past end of group"}));
    // The earlier block is kept and nothing changed.
    EXPECT_EQ(doc_->GetBlock().size(), 3u);
    EXPECT_EQ(DaysText(Bob(), 0, 1), "N");
    EXPECT_EQ(DaysText(Bob(), 4, 1), "D");
    EXPECT_TRUE(doc_->GetReliefLog().IsEmpty());
    EXPECT_TRUE(hints_.empty());
    EXPECT_FALSE(doc_->IsModified());
}

TEST_F(CKXDocEditingTest, BlocksCarrySplitDays)
{
    ScriptedUi ui;
    PersonDaysTestAccess::Days(Ann()).AddDayActivity(1, Piece(kDayId, 7, 4));
    PersonDaysTestAccess::Days(Ann()).AddDayActivity(1, Piece(kEveningId, 15, 4));
    // Day 11 is where the block's split day lands when pasted from day 10. Its code is that of the
    // first piece, Mid, and this is the code the log has to keep.
    PersonDaysTestAccess::Days(Bob()).AddDayActivity(11, Piece(kMidId, 11, 2));
    PersonDaysTestAccess::Days(Bob()).AddDayActivity(11, Piece(kNightId, 23, 2));
    ASSERT_TRUE(doc_->CutBlock(Ann(), 1, Day(0), 3));
    // A cut day leaves no pieces behind.
    EXPECT_EQ(DaysText(Ann(), 0, 3), "O O O");

    // The pasted split day gets the pieces, the overwritten one loses its own.
    ASSERT_TRUE(doc_->PasteBlock(Bob(), Day(10)));
    EXPECT_EQ(DaysText(Bob(), 10, 3), "D [D+E] D");
    const std::vector<ActivityType> pieces = Bob().GetDays().GetDayActivities(11);
    ASSERT_EQ(pieces.size(), 2u);
    // The pieces arrive with their own times, four hours each, and not with the eight hours of the
    // registered types.
    EXPECT_EQ(pieces[0], Piece(kDayId, 7, 4));
    EXPECT_EQ(pieces[1], Piece(kEveningId, 15, 4));
    EXPECT_EQ(Bob().GetTotal(kEveningId, 7), 1);
    // The change log keeps the overwritten split day's code.
    EXPECT_EQ(doc_->GetReliefLog().GetAt(1)->GetEntries()[1].GetAbsentCode(), Code(kMidId));
}

TEST_F(CKXDocEditingTest, PasteIsCutAtTheRosterEnd)
{
    ScriptedUi ui;
    SetCodes(Ann(), 0, "N E M L S");
    ASSERT_TRUE(doc_->CopyBlock(Ann(), 1, Day(0), 5));
    // With day 29 as the last allowed day, a check of all five days from day 27 would be refused.
    // The silent success shows that the block is shortened to three days first.
    RestrictEditingToDay(kRosterDays - 1);

    ASSERT_TRUE(doc_->PasteBlock(Bob(), Day(27)));
    EXPECT_TRUE(ui.Log().empty());
    EXPECT_EQ(DaysText(Bob(), 26, 4), "D N E M");
    EXPECT_EQ(Bob().GetDayCount(), kRosterDays);
    const relLogHdrC& header = *doc_->GetReliefLog().GetAt(0);
    EXPECT_EQ(header.GetFirstDay(), 27);
    // The log has entries only for days 27 to 29, the ones really written.
    EXPECT_EQ(header.GetEntryCount(), 3);

    // A paste that starts outside the roster writes nothing.
    EXPECT_FALSE(doc_->PasteBlock(Bob(), Day(kRosterDays)));
    EXPECT_FALSE(doc_->PasteBlock(Bob(), Day(-1)));
    EXPECT_EQ(doc_->GetReliefLog().GetCount(), 1);
}

TEST_F(CKXDocEditingTest, PasteChecksThePastedDaysNotTheSelection)
{
    SetCodes(Ann(), 0, "N E M L S");
    // Nobody is selected in this test, so the range to check can only come from the target day and
    // the length of the block.
    ASSERT_TRUE(doc_->CopyBlock(Ann(), 1, Day(0), 5));
    RestrictEditingToDay(9);
    {
        SCOPED_TRACE("without the right");
        ScriptedUi ui;
        // The five pasted days 7 to 11 run past the allowed day 9.
        EXPECT_FALSE(doc_->PasteBlock(Bob(), Day(7)));
        EXPECT_EQ(LogLines(ui), std::vector<std::string> {kOutsideDay9});
        EXPECT_EQ(DaysText(Bob(), 7, 5), "D D D D D");
        EXPECT_TRUE(doc_->GetReliefLog().IsEmpty());
    }
    // The added right does not open the period; it turns the refusal into a yes or no question.
    doc_->SetUserRights(CKXDoc::kRightChangeRestrictedPeriods | test::kMayEdit);
    {
        SCOPED_TRACE("with the right, No");
        ScriptedUi ui;
        ui.Answer(Answer::No);
        EXPECT_FALSE(doc_->PasteBlock(Bob(), Day(7)));
        EXPECT_EQ(LogLines(ui), std::vector<std::string> {kRestrictedQuestion});
        EXPECT_EQ(DaysText(Bob(), 7, 5), "D D D D D");
    }
    {
        SCOPED_TRACE("with the right, Yes");
        ScriptedUi ui;
        ui.Answer(Answer::Yes);
        EXPECT_TRUE(doc_->PasteBlock(Bob(), Day(7)));
        EXPECT_EQ(LogLines(ui), std::vector<std::string> {kRestrictedQuestion});
        // After Yes the block is written whole, including days 10 and 11 outside the allowed
        // period.
        EXPECT_EQ(DaysText(Bob(), 7, 5), "N E M L S");
    }
    {
        SCOPED_TRACE("inside the period");
        ScriptedUi ui;
        // Replaces the five-day block by one of two days. Pasted at day 8 it ends exactly on the
        // allowed day 9, so no question comes up even though the right is present.
        ASSERT_TRUE(doc_->CopyBlock(Ann(), 1, Day(0), 2));
        EXPECT_TRUE(doc_->PasteBlock(Cid(), Day(8)));
        EXPECT_TRUE(ui.Log().empty());
        EXPECT_EQ(DaysText(Cid(), 8, 3), "N E D");
    }
}

// --- Crew of a day -------------------------------------------------------------------------

TEST_F(CKXDocEditingTest, ShiftTimesOverlapUnwrapsNightShifts)
{
    struct Case {
        int startA, hoursA, startB, hoursB;
        bool overlap;
    };
    // In hours from midnight the night shift runs from 23 to 31. A shift from 20 to 24 meets it,
    // while one from 3 to 5 does not, because it is not shifted to 27 to 29. Shifts that only
    // touch, such as 7 to 15 and 15 to 23, do not overlap.
    const Case cases[] = {
        {7, 8, 11, 8, true},    // day and mid
        {7, 8, 15, 8, false},   // day ends when the evening starts
        {23, 8, 15, 8, false},  // night starts when the evening ends
        {23, 8, 20, 4, true},   // night and a late shift to midnight
        {23, 8, 3, 2, false},   // the other shift is not moved to the night's next day
        {7, 8, 7, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startA << "+" << c.hoursA << " " << c.startB << "+" << c.hoursB);
        const TimeC startA(static_cast<std::uint8_t>(c.startA), 0);
        const TimeC durationA(static_cast<std::uint8_t>(c.hoursA), 0);
        const TimeC startB(static_cast<std::uint8_t>(c.startB), 0);
        const TimeC durationB(static_cast<std::uint8_t>(c.hoursB), 0);
        EXPECT_EQ(CKXDoc::ShiftTimesOverlap(startA, durationA, startB, durationB), c.overlap);
        // The result must not depend on which shift is named first.
        EXPECT_EQ(CKXDoc::ShiftTimesOverlap(startB, durationB, startA, durationA), c.overlap);
    }
}

TEST_F(CKXDocEditingTest, FindDayCrewByMode)
{
    constexpr std::int32_t kDay = 6;
    // Ann works Day; Bob Mid (overlaps); Cid was logged off a Day shift and
    // is Off now; Dee Evening (does not overlap); Eve Day but not counted;
    // Fay (retired) Day.
    SetCodes(Bob(), kDay, "M");
    SetCodes(Cid(), kDay, "O");
    SetCodes(Dee(), kDay, "E");
    PersonDaysTestAccess::SetDayCode(Eve(), DayCodeC::FromActivity(GetActivityType(kDayId), true), kDay);
    // Logs that Cid had a Day shift here and nobody relieved him. By that logged code he belongs
    // to the shift's crew, although his line now says Off.
    auto header = std::make_unique<relLogHdrC>(Cid(), kDay);
    header->AddEntry(Code(kDayId), nullptr, DayCodeC(0));
    doc_->GetReliefLog().Add(std::move(header));

    struct Case {
        std::int32_t mode;
        std::vector<RstrPersonC*> crew;
    };
    // Mid runs from 11 to 19 and meets Ann's 7 to 15; Evening starts at 15 and does not. The day
    // mode drops the overlap test and so adds Dee, and the group mode stays within Red. Eve and
    // Fay appear in none of the lists.
    const Case cases[] = {
        {CKXDoc::kCrewShift, {&Ann(), &Bob(), &Cid()}},
        {CKXDoc::kCrewDay, {&Ann(), &Bob(), &Cid(), &Dee()}},
        {CKXDoc::kCrewGroup, {&Ann(), &Bob(), &Cid()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The list is appended to.
        RstrPersonC earlier;
        // The entry already in the list must survive, and the returned count covers only the
        // people added after it.
        std::vector<RstrPersonC*> crew {&earlier};
        EXPECT_EQ(doc_->FindDayCrew(c.mode, Ann(), kDay, crew), static_cast<std::int32_t>(c.crew.size()));
        std::vector<RstrPersonC*> expected {&earlier};
        expected.insert(expected.end(), c.crew.begin(), c.crew.end());
        EXPECT_EQ(crew, expected);
    }
}

TEST_F(CKXDocEditingTest, ShiftCrewLeavesOutLeaveOffStandbyAndUnavailable)
{
    constexpr std::int32_t kDay = 6;
    // Overlapping times, but not working activities.
    AddActivityType(test::MakeTimedActivityType(kOffId, "Off", "O", 7, 8));
    // Registering a type under an id already in use replaces the earlier one, here to give it
    // working hours.
    AddActivityType(test::MakeTimedActivityType(kUnavailableId, "Unavailable", "U", 7, 8));
    SetCodes(Bob(), kDay, "L");
    SetCodes(Cid(), kDay, "S");
    SetCodes(Dee(), kDay, "U");
    SetCodes(Eve(), kDay, "O");
    // Ann's Mid, 11 to 19, overlaps the 7 to 15 that all four colleagues now have. Only the kind
    // of their activity can keep them out.
    SetCodes(Ann(), kDay, "M");
    std::vector<RstrPersonC*> crew;
    EXPECT_EQ(doc_->FindDayCrew(CKXDoc::kCrewShift, Ann(), kDay, crew), 1);
    EXPECT_EQ(crew, std::vector<RstrPersonC*> {&Ann()});

    // A split day of the person meets the shifts of its pieces.
    PersonDaysTestAccess::Days(Ann()).AddDayActivity(kDay, Piece(kNightId, 23, 2));
    // Bob's Evening runs from 15 to 23. The night piece starts just as it ends, so only this
    // second piece, 16 to 18, brings him into the crew.
    PersonDaysTestAccess::Days(Ann()).AddDayActivity(kDay, Piece(kEveningId, 16, 2));
    SetCodes(Bob(), kDay, "E");
    // The search appends to the list, so the result of the first call has to be removed.
    crew.clear();
    EXPECT_EQ(doc_->FindDayCrew(CKXDoc::kCrewShift, Ann(), kDay, crew), 2);
    EXPECT_EQ(crew, (std::vector<RstrPersonC*> {&Ann(), &Bob()}));
}

// --- Inspecting days ---------------------------------------------------------------------------

TEST_F(CKXDocEditingTest, CheckRangeAvailableLooksForUnavailableLeave)
{
    // With nobody selected the answer is false.
    EXPECT_FALSE(doc_->CheckRangeAvailable());
    doc_->SelectPerson(&Ann());
    doc_->SetSelectionDate(Day(3));
    doc_->SetSelectionDays(3);
    EXPECT_TRUE(doc_->CheckRangeAvailable());
    SetCodes(Ann(), 5, "U");
    EXPECT_FALSE(doc_->CheckRangeAvailable());
    // Shortens the selection from days 3 to 5 to days 3 and 4, which leaves out the Unavailable on
    // day 5.
    doc_->SetSelectionDays(2);
    EXPECT_TRUE(doc_->CheckRangeAvailable());

    // Unavailable that is not leave does not count.
    doc_->SetSelectionDays(3);
    // Changes a copy and registers it again under the same id. Ann's day 5 is not rewritten, yet
    // it now counts as available.
    ActivityType unavailable = *GetActivityType(kUnavailableId);
    unavailable.leave = false;
    AddActivityType(unavailable);
    EXPECT_TRUE(doc_->CheckRangeAvailable());
}

TEST_F(CKXDocEditingTest, IsActivityTypeUsedSearchesEveryDay)
{
    // The setUp functions call Dee(), Bob() and the others only when run, which is after the
    // rebuild, so they reach the new people.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool used;
        std::string message;
    };
    // Retired groups are searched too, up to the last day: index 29 is 30 June. A split day has to
    // be searched piece by piece, since Mid is only the second piece there. A day that is not
    // counted still makes the type used.
    const Case cases[] = {
        {"unused", [] {}, false, "untouched"},
        {"active person", [this] { SetCodes(Dee(), 3, "M"); }, true,
         "Used in Roster by Dee (Blue), day 04/06/2014"},
        {"retired person", [this] { SetCodes(Fay(), 29, "M"); }, true,
         "Used in Roster by Fay (Gone), day 30/06/2014"},
        {"second piece of a split day",
         [this] {
             PersonDaysTestAccess::Days(Bob()).AddDayActivity(7, Piece(kDayId, 7, 4));
             PersonDaysTestAccess::Days(Bob()).AddDayActivity(7, Piece(kMidId, 11, 4));
         },
         true, "Used in Roster by Bob (Red), day 08/06/2014"},
        {"not-counted day",
         [this] { PersonDaysTestAccess::SetDayCode(Cid(), DayCodeC::FromActivity(GetActivityType(kMidId), true), 12); },
         true, "Used in Roster by Cid (Red), day 13/06/2014"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.setUp();
        // A known starting text shows that the message is left alone when the type is not in use.
        std::string message = "untouched";
        EXPECT_EQ(doc_->IsActivityTypeUsed(*GetActivityType(kMidId), message), c.used);
        EXPECT_EQ(message, c.message);
    }
}

}  // namespace
}  // namespace korvex

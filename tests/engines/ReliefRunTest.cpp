/*
 * Drives a CKXDoc through relief runs and direct day changes with scripted answers, then compares
 * the roster, the change log, the relief lists and the questions asked, mostly as short text. The
 * fixture fills the shared activity table, builds one group from strings of code letters and
 * connects a helper that supplies candidates for the selector strategy. A run takes the queued
 * absence days in turn: a day with one reliever is applied, a day with none leads to a question,
 * and a day with several pauses the run until ChooseRelief or ClearPendingReliefs. Answers and
 * offers have to be in place before the call that uses them.
 */
#include "model/CKXDoc.h"

#include "model/ActivityTypeTable.h"
#include "model/CDateRangeNote.h"
#include "model/CDatedText.h"
#include "model/CLeaveNote.h"
#include "model/CUpdates.h"
#include "model/ReliefLogC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/relLogHdrC.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ReliefOffers.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TestRights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace korvex {

namespace {

// Day 0 of the rosters built here. Tests count days from it, so day 3 is 5 July 2014, which the
// document prints day first, as 05/07/2014.
const DateC kStart(2014, 7, 2);
// The document's day count. A person's line is as long as its string in Build, so "DDDD" ends at
// day 3 although the document runs to day 7.
constexpr std::int32_t kDays = 8;

// Outside SetUp the tests name an activity by its letter through Code(). An id is used directly
// where a table entry itself is changed, as kLeave is for the formal change tests.
constexpr std::int32_t kDay = 1;
constexpr std::int32_t kOff = 3;
constexpr std::int32_t kStandby = 4;
constexpr std::int32_t kUnavailable = 5;
constexpr std::int32_t kRday = 6;
constexpr std::int32_t kLeave = 8;
constexpr std::int32_t kExtra = 9;  // a work activity without a relief code
constexpr std::int32_t kNight = 10;

const char kAskReliefs[] = "Do you wish to automatically generate reliefs?";
// Expected once per day that the within-group search leaves without a reliever, even when an
// earlier "yes to all" means that no question follows.
const char kWithinGroup[] = "Cannot find relief using \"within group\" strategy.";

using Replies = std::vector<ReplacementAnswer>;

// The activity table and the logged-in user are shared between tests, so both SetUp and TearDown
// reset them. Each test gets its own document and scripted user.
class ReliefRunTest : public ::testing::Test {
protected:
    // The offers take the document and the observer calls the offers, so they are created in that
    // order. Registering the observer last keeps the hints of the setup calls out of the recorded
    // list.
    void SetUp() override
    {
        test::ResetSharedState();
        relLogHdrC::SetLoggedInUser("sam");
        ActivityType day("Day");
        day.id = kDay;
        day.code = "D";
        // A reliever of a D day is given this code, which belongs to the Rday entry added below.
        // That is why relievers turn from O to A in the expectations.
        day.reliefActivityCode = "A";
        day.reliefSelector = "Nearest";
        ASSERT_TRUE(AddActivityType(day));
        test::AddTestActivityType(kOff, "Off", "O");
        test::AddTestActivityType(kStandby, "Standby", "S");
        test::AddTestActivityType(kUnavailable, "Unavailable", "U", true);
        test::AddTestActivityType(kRday, "Rday", "A");
        test::AddTestActivityType(kLeave, "Annual leave", "L", true);
        test::AddTestActivityType(kExtra, "Extra", "X");
        test::AddTestActivityType(kNight, "Night", "N");
        document = std::make_unique<CKXDoc>();
        document->SetUserRights(test::kMayEdit);
        document->SetStartDate(kStart);
        document->SetDayCount(kDays);
        offers = std::make_unique<test::ReliefOffers>(*document);
        document->AddObserver([this](UpdateHint hint, const CUpdates* changed) { Observe(hint, changed); });
    }

    void TearDown() override
    {
        // An unused answer means that an expected question was not asked, so every scripted reply
        // is also a check that its question came up.
        EXPECT_TRUE(ui.AllAnswersUsed());
        EXPECT_TRUE(ui.AllDialogsUsed());
        // The document holds an observer that calls into the offers, so it is destroyed while they
        // still exist.
        document.reset();
        offers.reset();
        relLogHdrC::SetLoggedInUser("");
        test::ResetSharedState();
    }

    // One group G1 of people P11, P12, ... with one code letter per day.
    void Build(const std::vector<std::string>& lines, std::int32_t strategy = RstrTemplateC::kWithinGroup)
    {
        // Each call adds a group, but Person() looks in group 0, so a second roster needs
        // ResetRoster first.
        RstrGroupC* group = CKXDocTestAccess::Groups(*document).Add(std::make_unique<RstrGroupC>("G1"));
        for (std::size_t p = 0; p < lines.size(); ++p) {
            RstrPersonC* person = group->AddPerson(std::make_unique<RstrPersonC>(
                group, "P1" + std::to_string(p + 1), kStart, static_cast<std::int32_t>(lines[p].size())));
            // The codes go straight into the person's days rather than through the document's
            // change methods, so the starting roster needs no answers and leaves nothing in the
            // change log.
            for (std::size_t d = 0; d < lines[p].size(); ++d)
                PersonDaysTestAccess::SetDayCode(*person, Code(lines[p][d]), static_cast<std::int32_t>(d));
        }
        document->SetReliefStrategy(strategy);
    }

    // A fresh roster for the next case of a table: nothing asked so far.
    void Rebuild(const std::vector<std::string>& lines)
    {
        // Each case compares the whole log, so the headers of the case before must be gone.
        // Recorded hints and offers are not cleared here, and Build falls back to the within-group
        // strategy; tests needing another strategy repeat these steps themselves.
        document->ResetRoster();
        document->SetStartDate(kStart);
        ui.Clear();
        Build(lines);
    }

    static DayCodeC Code(char letter)
    {
        return DayCodeC::FromActivity(FindActivityTypeByCode(std::string(1, letter)));
    }

    // Negative days are allowed and give dates before the roster, which the range tests use.
    static DateC Day(std::int32_t day) { return kStart.AddDays(day); }

    // Lines count from 0, so Person(0) is P11. The reference belongs to the current roster and
    // must not be kept across ResetRoster.
    RstrPersonC& Person(std::int32_t line) { return *document->GetGroups().GetAt(0)->GetPeople().GetAt(line); }

    static std::string Days(const RstrPersonC& person)
    {
        std::string text;
        for (std::int32_t day = 0; day < person.GetDayCount(); ++day) {
            const ActivityType* type = person.GetDayCode(day).GetActivityType();
            text += type == nullptr ? "." : type->code;
        }
        return text;
    }

    // Keeps two cases apart: id 0 is a day that was skipped and gives "-", while an id with no
    // entry in the activity table gives "?".
    static std::string CodeText(DayCodeC code)
    {
        if (code.GetId() == 0)
            return "-";
        const ActivityType* type = code.GetActivityType();
        return type == nullptr ? "?" : type->code;
    }

    // The change log as "person@first[entry,...]" headers, each entry the
    // absent code ("-" skipped) and "/reliever:code" when relieved.
    std::string Log() const
    {
        // Both codes are the ones held before the change. "P11@4[D/P12:O]" says that on day 4 P11
        // was on D and P12 on O; the new L and A show up only in Days().
        std::string text;
        const ReliefLogC& log = document->GetReliefLog();
        for (std::int32_t i = 0; i < log.GetCount(); ++i) {
            const relLogHdrC& header = *log.GetAt(i);
            text += (text.empty() ? "" : " ") + header.GetPerson() + "@" + std::to_string(header.GetFirstDay()) + "[";
            for (std::size_t e = 0; e < header.GetEntries().size(); ++e) {
                const relLogEntC& entry = header.GetEntries()[e];
                text += (e == 0 ? "" : ",") + CodeText(entry.GetAbsentCode());
                if (!entry.GetRelieverName().empty())
                    text += "/" + entry.GetRelieverName() + ":" + CodeText(entry.GetRelieverCode());
            }
            text += "]";
        }
        return text;
    }

    static std::string Pairs(const std::vector<PersonDay>& list)
    {
        std::string text;
        for (const PersonDay& entry : list)
            text += (text.empty() ? "" : ",") + entry.person->GetName() + "@" +
                    std::to_string(entry.date.DaysSince(kStart));
        return text;
    }

    // Filters by kind because one call can raise a yes/no question, a replacement question and
    // messages together, and most tests check one of them.
    std::vector<std::string> Asked(const std::string& kind) const
    {
        std::vector<std::string> texts;
        for (const auto& entry : ui.Log())
            if (entry.kind == kind)
                texts.push_back(entry.text);
        return texts;
    }

    // Names the people found for a day under the by-activity strategy. A day without an offer has
    // no candidates and ends in the replacement question, so this must be called before the run
    // reaches that day.
    void Offer(std::int32_t day, std::vector<RstrPersonC*> people) { offers->Offer(day, std::move(people)); }

    void Observe(UpdateHint hint, const CUpdates*)
    {
        // Recorded before the offers react, so hints raised from inside their reaction come later
        // in the list.
        hints.push_back(hint);
        offers->Observe(hint);
    }

    // Only queues: the caller starts the run with StartReliefRun, which allows several people to
    // be queued first. QueueAbsence, used by other tests, also runs the queue. The set sorts the
    // days and drops duplicates.
    void Queue(RstrPersonC& person, const std::set<std::int32_t>& days, char code)
    {
        std::set<DateC> dates;
        for (std::int32_t day : days)
            dates.insert(Day(day));
        document->QueueAbsenceDays(person, dates, Code(code));
    }

    // Under the selector strategy P11's days 1-3 are queued: day 1 is
    // relieved by P12, the only one offered, and the run pauses on day 2,
    // where P12 and P13 are offered.
    void PauseOnSecondDay(const std::vector<std::string>& lines)
    {
        // Needs at least three lines, for P11, P12 and P13. On return P11 has L and P12 has A on
        // day 1, the log header is still open, and day 3 waits in the queue without an offer.
        Build(lines, RstrTemplateC::kByActivity);
        Offer(1, {&Person(1)});
        Offer(2, {&Person(1), &Person(2)});
        Queue(Person(0), {1, 2, 3}, 'L');
        document->StartReliefRun();
    }

    test::ScriptedUi ui;
    std::unique_ptr<CKXDoc> document;
    std::vector<UpdateHint> hints;
    std::unique_ptr<test::ReliefOffers> offers;
};

// --- Headers ---------------------------------------------------------------------------

TEST_F(ReliefRunTest, QueuedDaysGiveOneHeaderPerRunOfConsecutiveDays)
{
    Build({"DDDDDDDD", "OOOOOOOO"});
    // Day 6 is missing, so days 4 and 5 share a header and day 7 starts a second one.
    Queue(Person(0), {4, 5, 7}, 'L');
    document->StartReliefRun();
    EXPECT_EQ(Log(), "P11@4[D/P12:O,D/P12:O] P11@7[D/P12:O]");
    EXPECT_EQ(Days(Person(0)), "DDDDLLDL");
    EXPECT_EQ(Days(Person(1)), "OOOOAAOA");
    // The handled list keeps one entry per relieved day, so P12 appears three times although there
    // are two headers.
    EXPECT_EQ(Pairs(document->GetHandledReliefs()), "P12@4,P12@5,P12@7");
    EXPECT_FALSE(document->HasPendingRelief());
    EXPECT_EQ(document->GetPendingReliefPerson(), nullptr);
    EXPECT_EQ(document->GetReliefLog().GetAt(0)->GetUser(), "sam");
    EXPECT_TRUE(document->IsModified());
}

TEST_F(ReliefRunTest, RangeFromTheGridGivesOneHeader)
{
    struct Case {
        Answer reliefs;
        const char* log;
        const char* reliever;
    };
    // Yes sends the range through a relief run and No sets the days directly. Both give a single
    // header from day 2, but only the first names relievers.
    const Case cases[] = {
        {Answer::Yes, "P11@2[D/P12:O,D/P12:O,D/P12:O]", "OOAAAOOO"},
        {Answer::No, "P11@2[D,D,D]", "OOOOOOOO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        Rebuild({"DDDDDDDD", "OOOOOOOO"});
        ui.Answer(c.reliefs);
        EXPECT_TRUE(document->SetDayActivity(Person(0), Day(2), 3, Code('L')));
        EXPECT_EQ(Asked("yesno"), std::vector<std::string> {kAskReliefs});
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(Days(Person(0)), "DDLLLDDD");
        EXPECT_EQ(Days(Person(1)), c.reliever);
    }
}

TEST_F(ReliefRunTest, DaysOutsideTheLineAreNotChanged)
{
    Build({"DDDD", "OOOO"});
    ui.Answer(Answer::Yes);
    // The range covers days -2 to 1, of which only 0 and 1 exist, so two days change and the
    // header starts at day 0.
    EXPECT_TRUE(document->SetDayActivity(Person(0), Day(-2), 4, Code('L')));
    EXPECT_EQ(Log(), "P11@0[D/P12:O,D/P12:O]");
    EXPECT_EQ(Days(Person(0)), "LLDD");

    // The line ends at day 3, so this range lies wholly behind it and the next one, days -3 and
    // -2, wholly before it. Both are refused.
    EXPECT_FALSE(document->SetDayActivity(Person(0), Day(4), 3, Code('X')));
    EXPECT_FALSE(document->ApplyActivityRange(Person(0), Day(-3), 2, Code('X')));
    // Day 6 is inside the document's eight days but past this person's four; day 9 is past both.
    // Neither may change a day or reach the log.
    Queue(Person(0), {6, 9}, 'L');
    hints.clear();
    document->StartReliefRun();
    document->ApplyRelief(Person(0), &Person(1), Code('L'), Day(5));
    EXPECT_EQ(Log(), "P11@0[D/P12:O,D/P12:O]");
    EXPECT_EQ(Days(Person(0)), "LLDD");
    // The run may refresh the relief lists, but a hint about changed or relieved days here would
    // mean that a day outside the line was touched.
    EXPECT_EQ(hints, std::vector<UpdateHint> {UpdateHint::ReliefListsChanged});
}

// --- Days without a reliever -----------------------------------------------------------

TEST_F(ReliefRunTest, DaysOffAndLeaveNeedNoQuestion)
{
    struct Case {
        char old;
        char code;
        bool useUnavailable;
        const char* day;
        const char* log;
    };
    // An off or standby day needs no reliever: leave turns it into U when that option is on and
    // leaves it as it was when off, yet the old code is logged both times. A day already on L or U
    // is kept and logged as "-". X over an off day is simply set.
    const Case cases[] = {
        {'O', 'L', true, "U", "P11@0[O]"},
        {'O', 'L', false, "O", "P11@0[O]"},
        {'S', 'L', true, "U", "P11@0[S]"},
        {'O', 'X', true, "X", "P11@0[O]"},
        {'L', 'X', true, "L", "P11@0[-]"},
        {'U', 'L', true, "U", "P11@0[-]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.old) + " to " + c.code);
        // P12 works that day and could not relieve anyone, so a run that wrongly looked for a
        // reliever would end in a question.
        Rebuild({std::string(1, c.old), "D"});
        document->SetUseUnavailable(c.useUnavailable);
        Queue(Person(0), {0}, c.code);
        document->StartReliefRun();
        EXPECT_EQ(Days(Person(0)), c.day);
        EXPECT_EQ(Log(), c.log);
        EXPECT_TRUE(Asked("replacement").empty());
        EXPECT_TRUE(ui.Messages().empty());
    }
}

TEST_F(ReliefRunTest, ConfirmReplacementDecidesEachDay)
{
    struct Case {
        const char* name;
        Replies replies;
        const char* days;
        const char* log;
        std::size_t asked;
    };
    // Skip keeps D but writes "-", so the header goes on. Cancel keeps D and writes nothing, which
    // ends the header: cancelling day 1 of three gives P11@0[D] and P11@2[D]. Neither stops the
    // run, as the following day is still asked about.
    const Case cases[] = {
        {"yes asks again", {ReplacementAnswer::Yes, ReplacementAnswer::Yes, ReplacementAnswer::Yes}, "LLLD",
         "P11@0[D,D,D]", 3},
        {"yes to all", {ReplacementAnswer::YesToAll}, "LLLD", "P11@0[D,D,D]", 1},
        {"skip", {ReplacementAnswer::Skip, ReplacementAnswer::Yes, ReplacementAnswer::Skip}, "DLDD",
         "P11@0[-,D,-]", 3},
        {"cancel first", {ReplacementAnswer::Cancel, ReplacementAnswer::Yes, ReplacementAnswer::Yes}, "DLLD",
         "P11@1[D,D]", 3},
        {"cancel between", {ReplacementAnswer::Yes, ReplacementAnswer::Cancel, ReplacementAnswer::Yes}, "LDLD",
         "P11@0[D] P11@2[D]", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild({"DDDD", "DDDD"});
        for (ReplacementAnswer reply : c.replies)
            ui.ScriptReplacement(reply);
        // Everybody works, so the within-group search fails on all three days. The call runs the
        // queue itself, so the replies must be scripted before it.
        document->QueueAbsence(Person(0), Day(0), 3, Code('L'));
        EXPECT_EQ(Days(Person(0)), c.days);
        EXPECT_EQ(Days(Person(1)), "DDDD");
        EXPECT_EQ(Log(), c.log);
        const std::vector<std::string> asked = Asked("replacement");
        // Asserted rather than expected, because front() on an empty list would be undefined.
        ASSERT_EQ(asked.size(), c.asked);
        EXPECT_EQ(asked.front(), "Cannot find relief for P11 on date 02/07/2014");
        // Three messages in every case, including "yes to all", which silences the questions but
        // not the failed searches.
        EXPECT_EQ(ui.Messages(), std::vector<std::string>(3, kWithinGroup));
        EXPECT_TRUE(ui.AllDialogsUsed());
    }
}

TEST_F(ReliefRunTest, HandledExternallySkipsWorkDaysWithoutAsking)
{
    // A legacy strategy above 4 is handled outside the roster too.
    for (const std::int32_t strategy : {RstrTemplateC::kHandledExternally, 5, 7}) {
        SCOPED_TRACE(strategy);
        // Rebuild would set the within-group strategy, so its steps are repeated here with the
        // strategy of the case.
        document->ResetRoster();
        document->SetStartDate(kStart);
        ui.Clear();
        Build({"DDOD", "OOOO"}, strategy);
        document->SetUseUnavailable(true);
        document->QueueAbsence(Person(0), Day(0), 4, Code('L'));
        EXPECT_EQ(Days(Person(0)), "DDUD");
        EXPECT_EQ(Days(Person(1)), "OOOO");
        // Work days are skipped and keep D, while the off day still becomes U and logs its old O.
        // All four days stay in one header because skipped days write an entry too.
        EXPECT_EQ(Log(), "P11@0[-,-,O,-]");
        EXPECT_TRUE(ui.Log().empty());

        // From the grid no relief run is offered: the days are set directly.
        EXPECT_TRUE(document->SetDayActivity(Person(0), Day(0), 2, Code('L')));
        EXPECT_EQ(Days(Person(0)), "LLUD");
        EXPECT_TRUE(ui.Log().empty());
    }
}

TEST_F(ReliefRunTest, MissingReliefCodeWarnsAndStillTakesTheAbsentOff)
{
    Build({"XD", "OO"});
    Queue(Person(0), {0, 1}, 'L');
    document->StartReliefRun();
    EXPECT_EQ(ui.Messages(),
              std::vector<std::string> {"Warning, no relief has been defined for shift (X). No relief is generated."});
    // X names no relief code, so P12 keeps O on day 0, but P11 still gets L. Day 1 is a D day and
    // is relieved as usual.
    EXPECT_EQ(Days(Person(0)), "LL");
    EXPECT_EQ(Days(Person(1)), "OA");
    // The log names P12 for day 0 although that line did not change there; the entry records who
    // was found, not who was given a code.
    EXPECT_EQ(Log(), "P11@0[X/P12:O,D/P12:O]");
}

TEST_F(ReliefRunTest, DayAppliedOutsideARunIsLoggedOnItsOwn)
{
    Build({"DDDD", "OOOO"});
    CUpdates cells;
    // A second observer beside the fixture's. It copies the changed cells so that they can be
    // examined after ApplyRelief has returned.
    document->AddObserver([&cells](UpdateHint hint, const CUpdates* changed) {
        if (hint == UpdateHint::ReliefApplied && changed != nullptr)
            cells = *changed;
    });
    document->ApplyRelief(Person(0), &Person(1), Code('L'), Day(2));
    EXPECT_EQ(Log(), "P11@2[D/P12:O]");
    EXPECT_EQ(Days(Person(0)), "DDLD");
    EXPECT_EQ(Days(Person(1)), "OOAO");
    // One cell for the reliever and one for the absent person, with the reliever's at the head.
    ASSERT_EQ(cells.GetCount(), 2u);
    EXPECT_EQ(cells.GetHead()->person, &Person(1));
    EXPECT_EQ(cells.GetHead()->day, 2);
    EXPECT_EQ(document->GetPreviousRelief(), &Person(1));
}

// --- Pausing and choosing --------------------------------------------------------------

TEST_F(ReliefRunTest, TwoCandidatesPauseUntilOneIsChosen)
{
    PauseOnSecondDay({"DDDDDDDD", "OOOOOOOO", "OOOOOOOO", "OOOOOOOO"});

    // The single survivor of day 1 is applied at once; day 2 waits.
    EXPECT_EQ(Days(Person(0)), "DLDDDDDD");
    EXPECT_EQ(Days(Person(1)), "OAOOOOOO");
    // Candidates carry the paused date, so P12@2 stands beside the handled P12@1: relieving day 1
    // does not rule P12 out for day 2.
    EXPECT_EQ(Pairs(document->GetReliefCandidates()), "P12@2,P13@2");
    EXPECT_EQ(Pairs(document->GetHandledReliefs()), "P12@1");
    EXPECT_TRUE(document->HasPendingRelief());
    EXPECT_EQ(document->GetPendingReliefPerson(), &Person(0));
    EXPECT_EQ(hints.back(), UpdateHint::ReliefListsChanged);
    EXPECT_EQ(Log(), "") << "the header stays open while the run is paused";
    EXPECT_TRUE(document->IsInReliefList(&Person(2), Day(2), true));
    EXPECT_FALSE(document->IsInReliefList(&Person(3), Day(2), true));
    EXPECT_FALSE(document->IsInReliefList(&Person(2), Day(3), true));
    // With no person given and the last argument false, an entry for the date is enough.
    EXPECT_TRUE(document->IsInReliefList(nullptr, Day(2), false));

    // Somebody who is not offered cannot be chosen.
    EXPECT_FALSE(document->ChooseRelief(Person(3)));
    EXPECT_EQ(Days(Person(3)), "OOOOOOOO");

    ui.ScriptReplacement(ReplacementAnswer::Yes);  // nobody is offered for day 3
    // Choosing P13 applies day 2 and carries the run on to day 3 within the same call, so the
    // answer for day 3 is scripted first.
    EXPECT_TRUE(document->ChooseRelief(Person(2)));
    EXPECT_EQ(Days(Person(0)), "DLLLDDDD");
    EXPECT_EQ(Days(Person(2)), "OOAOOOOO");
    // The header opened on day 1 is reused after the pause, so the three days form one header
    // instead of two.
    EXPECT_EQ(Log(), "P11@1[D/P12:O,D/P13:O,D]");
    EXPECT_EQ(Pairs(document->GetHandledReliefs()), "P12@1,P13@2");
    EXPECT_TRUE(document->GetReliefCandidates().empty());
    EXPECT_FALSE(document->HasPendingRelief());
    EXPECT_EQ(document->GetPendingReliefPerson(), nullptr);
    EXPECT_FALSE(document->ChooseRelief(Person(1))) << "nothing is paused any more";
}

TEST_F(ReliefRunTest, PauseOnTheLastDayIsStillPending)
{
    Build({"DDDD", "OOOO", "OOOO"}, RstrTemplateC::kByActivity);
    Offer(1, {&Person(1), &Person(2)});
    // The only queued day is the paused one, so pending must be judged by the pause and not just
    // by days left in the queue.
    Queue(Person(0), {1}, 'L');
    document->StartReliefRun();
    // The grid keeps edits blocked and Esc can still abandon the run.
    EXPECT_TRUE(document->HasPendingRelief());
    EXPECT_EQ(document->GetPendingReliefPerson(), &Person(0));
    EXPECT_TRUE(document->ChooseRelief(Person(1)));
    EXPECT_FALSE(document->HasPendingRelief());
    EXPECT_EQ(Log(), "P11@1[D/P12:O]");
    EXPECT_EQ(Days(Person(1)), "OAOO");
}

TEST_F(ReliefRunTest, CandidatesOfAnEarlierSearchAreNeverApplied)
{
    // A candidate for the very date is left in the list; the run's own search
    // finds nobody, so the user is asked and nobody relieves.
    Build({"DDDD", "OOOO", "OOOO"}, RstrTemplateC::kByActivity);
    // Leaves P13 as a candidate for day 2 before the run starts. If the run took the list as it
    // stands, it would find one candidate and apply P13 without asking.
    document->PickRelief({&Person(2)}, nullptr, 2, false);
    ui.ScriptReplacement(ReplacementAnswer::Skip);
    Queue(Person(0), {2}, 'L');
    document->StartReliefRun();
    EXPECT_EQ(Asked("replacement").size(), 1u);
    EXPECT_EQ(Days(Person(0)), "DDDD");
    EXPECT_EQ(Days(Person(2)), "OOOO");
    EXPECT_EQ(Log(), "P11@2[-]");
}

TEST_F(ReliefRunTest, ReliefRefusedByTheFormalChangeIsNotHandled)
{
    Build({"DDDD", "OOOO"});
    // Changes the shared table entry, which TearDown resets. Each tracked change to L then takes
    // one scripted reply, in day order.
    GetActivityType(kLeave)->formalChangeTracked = true;
    document->SetFormalChangeTrigger(0);
    ui.ScriptFormalChange({false, FormalChangeOutcome::NoNote, 0, ""});                                  // day 1 refused
    ui.ScriptFormalChange({true, FormalChangeOutcome::NoNote, 0, ""});  // day 2 taken
    Queue(Person(0), {1, 2}, 'L');
    document->StartReliefRun();
    EXPECT_EQ(Days(Person(0)), "DDLD");
    EXPECT_EQ(Days(Person(1)), "OOAO");
    EXPECT_EQ(Pairs(document->GetHandledReliefs()), "P12@2");
    // The refused day 1 leaves no entry and its reliever keeps O, so the header starts at day 2. A
    // change to the reliever alone would leave the roster half done.
    EXPECT_EQ(Log(), "P11@2[D/P12:O]");

    // Applied on its own, the answer tells whether the day changed.
    ui.ScriptFormalChange({false, FormalChangeOutcome::NoNote, 0, ""});
    EXPECT_FALSE(document->ApplyRelief(Person(0), &Person(1), Code('L'), Day(3)));
    ui.ScriptFormalChange({true, FormalChangeOutcome::NoNote, 0, ""});
    EXPECT_TRUE(document->ApplyRelief(Person(0), &Person(1), Code('L'), Day(3)));
    EXPECT_EQ(Days(Person(0)), "DDLL");
}

TEST_F(ReliefRunTest, RelieverWhoseLineEndsBeforeTheDayIsNoCandidate)
{
    struct Case {
        const char* name;
        bool alsoFullLine;
        const char* absent;
        const char* fullLine;
        const char* log;
        std::size_t asked;
    };
    // P12's line ends at day 1, so on day 3 P12 drops out. With P13 also offered, one candidate is
    // left and is applied without a pause; alone, nobody is left and the user is asked.
    const Case cases[] = {
        {"with another candidate", true, "DDDL", "OOOA", "P11@3[D/P13:O]", 0},
        {"alone", false, "DDDD", "OOOO", "P11@3[-]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document->ResetRoster();
        document->SetStartDate(kStart);
        ui.Clear();
        Build({"DDDD", "OO", "OOOO"}, RstrTemplateC::kByActivity);
        if (c.alsoFullLine)
            Offer(3, {&Person(1), &Person(2)});
        else
            Offer(3, {&Person(1)});
        if (c.asked > 0)
            ui.ScriptReplacement(ReplacementAnswer::Skip);
        Queue(Person(0), {3}, 'L');
        document->StartReliefRun();
        EXPECT_FALSE(document->HasPendingRelief());
        EXPECT_EQ(Asked("replacement").size(), c.asked);
        EXPECT_EQ(Days(Person(0)), c.absent);
        EXPECT_EQ(Days(Person(1)), "OO");
        EXPECT_EQ(Days(Person(2)), c.fullLine);
        EXPECT_EQ(Log(), c.log);
    }
}

TEST_F(ReliefRunTest, RunStartedAgainAfterAPauseGoesOnWhereItPaused)
{
    PauseOnSecondDay({"DDDDDDDD", "OOOOOOOO", "OOOOOOOO", "DDDDDDDD"});
    // Another absence is queued while the run waits; the paused day is
    // searched again, once.
    Offer(2, {&Person(1), &Person(2)});
    Queue(Person(3), {5}, 'L');
    document->StartReliefRun();
    EXPECT_EQ(Pairs(document->GetReliefCandidates()), "P12@2,P13@2");
    EXPECT_EQ(Pairs(document->GetHandledReliefs()), "P12@1");
    EXPECT_EQ(Log(), "");

    ui.ScriptReplacement(ReplacementAnswer::Yes);  // P11, day 3
    ui.ScriptReplacement(ReplacementAnswer::Yes);  // P14, day 5
    EXPECT_TRUE(document->ChooseRelief(Person(2)));
    // P11's header is closed when the run moves on to P14, so the absence queued during the pause
    // gets its own.
    EXPECT_EQ(Log(), "P11@1[D/P12:O,D/P13:O,D] P14@5[D]");
    EXPECT_EQ(Days(Person(0)), "DLLLDDDD");
    EXPECT_EQ(Days(Person(3)), "DDDDDLDD");

    // The first days of the run revert with their relievers.
    EXPECT_TRUE(document->ReinstateReliefs(Person(0), Day(1), 3));
    EXPECT_EQ(Days(Person(0)), "DDDDDDDD");
    EXPECT_EQ(Days(Person(1)), "OOOOOOOO");
    EXPECT_EQ(Days(Person(2)), "OOOOOOOO");
}

TEST_F(ReliefRunTest, DayAppliedForAnotherPersonDuringAPauseIsLoggedOnItsOwn)
{
    PauseOnSecondDay({"DDDDDDDD", "OOOOOOOO", "OOOOOOOO", "DDDDDDDD"});
    EXPECT_TRUE(document->ApplyRelief(Person(3), &Person(2), Code('L'), Day(3)));
    EXPECT_EQ(Log(), "P14@3[D/P13:O]");
    // A day of the paused person that is not the paused day is no day of the run.
    EXPECT_TRUE(document->ApplyRelief(Person(0), &Person(2), Code('L'), Day(5)));
    // Each day applied by hand is filed at once, while the run's own header is still open.
    EXPECT_EQ(Log(), "P14@3[D/P13:O] P11@5[D/P13:O]");
    document->ClearPendingReliefs();
    // Abandoning the run files the open header last, so the log follows the order of filing and
    // day 1 comes after days 3 and 5.
    EXPECT_EQ(Log(), "P14@3[D/P13:O] P11@5[D/P13:O] P11@1[D/P12:O]");
}

TEST_F(ReliefRunTest, AbandonedRunKeepsTheDaysAppliedBeforeThePause)
{
    PauseOnSecondDay({"DDDDDDDD", "OOOOOOOO", "OOOOOOOO"});
    // Drops the hints of the pause, so the comparison below sees only what abandoning sends.
    hints.clear();
    document->ClearPendingReliefs();
    EXPECT_EQ(hints, std::vector<UpdateHint> {UpdateHint::ReliefListsChanged});
    EXPECT_EQ(Log(), "P11@1[D/P12:O]");
    EXPECT_EQ(Days(Person(0)), "DLDDDDDD");
    EXPECT_TRUE(document->GetReliefCandidates().empty());
    // The handled list belongs to the run and is emptied, while the roster and the log keep day 1.
    // Days 2 and 3 are dropped and stay D.
    EXPECT_TRUE(document->GetHandledReliefs().empty());
    EXPECT_FALSE(document->HasPendingRelief());
    EXPECT_FALSE(document->ChooseRelief(Person(2)));
    EXPECT_EQ(Days(Person(2)), "OOOOOOOO");
}

TEST_F(ReliefRunTest, EmptyingTheRosterEndsAPausedRun)
{
    // Both flags are set before the run so that the reset can be seen to turn them off, even
    // though the run does not reach its own end.
    document->SetApplyingPreferences(true);
    document->SetNoFormalChangePrompt(true);
    PauseOnSecondDay({"DDDD", "OOOO", "OOOO"});
    ASSERT_TRUE(document->HasPendingRelief());

    document->ResetRoster();
    EXPECT_FALSE(document->HasPendingRelief());
    EXPECT_EQ(document->GetPendingReliefPerson(), nullptr);
    EXPECT_TRUE(document->GetReliefCandidates().empty());
    EXPECT_TRUE(document->GetHandledReliefs().empty());
    EXPECT_FALSE(document->IsApplyingPreferences());
    EXPECT_FALSE(document->GetNoFormalChangePrompt());

    // A new roster's run starts clean: the dropped header is not filed.
    document->SetStartDate(kStart);
    // The offers point at people of the roster just emptied, so they go before a new one is built.
    offers->Clear();
    Build({"DDDD", "OOOO"});
    document->QueueAbsence(Person(0), Day(0), 1, Code('L'));
    EXPECT_EQ(Log(), "P11@0[D/P12:O]");
}

TEST_F(ReliefRunTest, PersonLeavingTheRosterLeavesTheRun)
{
    PauseOnSecondDay({"DDDD", "OOOO", "OOOO", "DDDD"});
    ASSERT_EQ(document->GetPendingReliefPerson(), &Person(0));

    // Takes P11 out of the run but not out of the group, which is why Person(2) and Person(3)
    // below still mean P13 and P14.
    CKXDocTestAccess::ForgetPerson(*document, &Person(0));
    EXPECT_FALSE(document->HasPendingRelief());
    EXPECT_EQ(document->GetPendingReliefPerson(), nullptr);
    EXPECT_TRUE(document->GetReliefCandidates().empty());
    EXPECT_EQ(Log(), "P11@1[D/P12:O]") << "the days already applied stay logged";
    EXPECT_FALSE(document->ChooseRelief(Person(2)));

    // A reliever leaving drops only its own entries.
    offers->Clear();
    Offer(1, {&Person(1), &Person(2)});
    Queue(Person(3), {1}, 'L');
    document->StartReliefRun();
    CKXDocTestAccess::ForgetPerson(*document, &Person(1));
    // One candidate is left after the pause, but it is not applied by itself; the run still waits
    // for ChooseRelief.
    EXPECT_EQ(Pairs(document->GetReliefCandidates()), "P13@1");
    EXPECT_TRUE(document->ChooseRelief(Person(2)));
    EXPECT_EQ(Days(Person(3)), "DLDD");
}

TEST_F(ReliefRunTest, RunGoesOnAfterThePausedPersonLeaves)
{
    // P14's day 1 is relieved, then the run pauses on P11's day 2; P14's day
    // 3 waits behind it.
    Build({"DDDD", "OOOO", "OOOO", "DDDD"}, RstrTemplateC::kByActivity);
    Offer(1, {&Person(1)});
    Offer(2, {&Person(1), &Person(2)});
    Queue(Person(3), {1}, 'L');
    Queue(Person(0), {2}, 'L');
    document->StartReliefRun();
    // Queued after the pause, so the queue holds a done day of P14, the paused day of P11 and a
    // waiting day of P14. Removing P11's day must not move the run back to the first.
    Queue(Person(3), {3}, 'L');
    CKXDocTestAccess::ForgetPerson(*document, &Person(0));
    // Still pending although nobody is paused on, because P14's day 3 waits in the queue.
    ASSERT_TRUE(document->HasPendingRelief());

    // Started again, the run takes P14's day 3 and never P14's day 1 again.
    ui.ScriptReplacement(ReplacementAnswer::Yes);
    document->StartReliefRun();
    // P11 gets no header since no day was applied. P14's days 1 and 3 are not consecutive and
    // belong to separate headers.
    EXPECT_EQ(Log(), "P14@1[D/P12:O] P14@3[D]");
    EXPECT_EQ(Days(Person(3)), "DLDL");
    EXPECT_FALSE(document->HasPendingRelief());
}

// --- Direct changes --------------------------------------------------------------------

TEST_F(ReliefRunTest, CustomisedCodeIsTakenOnlyWhenTheUserAgrees)
{
    struct Case {
        Answer answer;
        const char* days;
    };
    for (const Case& c : {Case {Answer::Yes, "NDDD"}, Case {Answer::No, "XDDD"}}) {
        SCOPED_TRACE(c.days);
        Rebuild({"DDDD", "OOOO"});
        RstrTemplateC shifts;
        shifts.SetName("Shifts");
        shifts.SetNumGroups(1);
        shifts.SetPatternCount(1, false);
        shifts.GetPattern(0)->pattern = "D D D D";
        // Turns an X typed on a day into N. The pattern entry exists only after SetPatternCount,
        // so the count is set before the text.
        shifts.GetPattern(0)->customise = "if (%sym = X) put N;";
        document->ApplyTemplate(shifts);
        ui.Answer(c.answer);
        EXPECT_TRUE(document->SetDayActivity(Person(0), Day(0), 1, Code('X')));
        // The only yes/no question: changing a work day to X, unlike L, does not bring up the
        // offer of a relief run.
        EXPECT_EQ(Asked("yesno"),
                  std::vector<std::string> {"Activity X has been changed to N by customisation. Use this instead?"});
        EXPECT_EQ(Days(Person(0)), c.days);
        EXPECT_EQ(Log(), "P11@0[D]");
    }
}

TEST_F(ReliefRunTest, MandatoryLeaveNoteReplacesTheOldOneOrChangesNothing)
{
    struct Case {
        const char* name;
        bool filed;
        const char* days;
        const char* notes;
    };
    const Case cases[] = {
        {"given", true, "DLLD", "1-2:new"},
        {"cancelled", false, "DDDD", "1-2:old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild({"DDDD", "OOOO"});
        document->SetUserRights(CKXDoc::kRightMandatoryLeaveNote | test::kMayEdit);
        Person(0).GetNotes().Add(std::make_unique<CLeaveNote>(Day(1), Day(2), "old"));
        // Replies are used in the order asked: first the relief question, then the leave number,
        // and after a cancelled number the message that a note must be entered.
        ui.Answer(Answer::No);  // no relief run
        if (c.filed) {
            ui.ScriptLeaveNumber({NoteDialogEnd::Add, "new"});
        } else {
            ui.ScriptLeaveNumber({NoteDialogEnd::Cancel, ""});
            ui.Answer(Answer::Cancel);  // "A leave note must be entered."
        }
        EXPECT_EQ(document->SetDayActivity(Person(0), Day(1), 2, Code('L')), c.filed);
        EXPECT_EQ(Days(Person(0)), c.days);
        std::string notes;
        for (std::int32_t i = 0; i < Person(0).GetNotes().GetNoteCount(); ++i) {
            // The cast holds because this test adds only leave notes; the next test mixes kinds
            // and casts to their common base.
            const auto* note = static_cast<const CLeaveNote*>(Person(0).GetNotes().GetAt(i));
            notes += std::to_string(note->GetStartDate().DaysSince(kStart)) + "-" +
                     std::to_string(note->GetEndDate().DaysSince(kStart)) + ":" + note->GetText();
        }
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(Log(), c.filed ? "P11@1[D,D]" : "");
    }
}

TEST_F(ReliefRunTest, CancelledLeaveNumberPutsTheNotesBackInTheirOrder)
{
    Build({"DDDD", "OOOO"});
    document->SetUserRights(CKXDoc::kRightMandatoryLeaveNote | test::kMayEdit);
    CNotes& notes = Person(0).GetNotes();
    // Text and leave notes alternate, and "b" on day 3 stands before "old2" on day 2, so the list
    // is not in date order. Putting the leave notes back at the end would give "a b old1 old2".
    notes.Add(std::make_unique<CDatedText>(Day(0), Day(0), "a"));
    notes.Add(std::make_unique<CLeaveNote>(Day(1), Day(1), "old1"));
    notes.Add(std::make_unique<CDatedText>(Day(3), Day(3), "b"));
    notes.Add(std::make_unique<CLeaveNote>(Day(2), Day(2), "old2"));
    ui.Answer(Answer::No);  // no relief run
    ui.ScriptLeaveNumber({NoteDialogEnd::Cancel, ""});
    ui.Answer(Answer::Cancel);  // "A leave note must be entered."
    EXPECT_FALSE(document->SetDayActivity(Person(0), Day(1), 2, Code('L')));
    std::string order;
    for (std::int32_t i = 0; i < notes.GetNoteCount(); ++i)
        order += static_cast<const CDateRangeNote*>(notes.GetAt(i))->GetText() + " ";
    EXPECT_EQ(order, "a old1 b old2 ");
    // One note on each leave day shows that neither was lost nor put back twice.
    EXPECT_EQ(notes.GetCountOn(Day(1)), 1);
    EXPECT_EQ(notes.GetCountOn(Day(2)), 1);
}

TEST_F(ReliefRunTest, DirectChangeLogsOnlyTheDaysThatChanged)
{
    struct Case {
        const char* name;
        bool range;  // ApplyActivityRange rather than SetDayActivity
        std::int32_t first;
        std::int32_t count;
        std::vector<bool> accepted;  // the formal change of each day
        bool result;
        const char* days;
        const char* log;
        bool modified;
    };
    // A refused day splits the header: days 1 to 3 with day 2 refused give P11@1 and P11@3. When
    // every day is refused SetDayActivity returns false, but ApplyActivityRange still returns
    // true, since its result does not tell whether a day changed.
    const Case cases[] = {
        {"refused alone", false, 1, 1, {false}, false, "DDDD", "", false},
        {"refused in the middle", false, 1, 3, {true, false, true}, true, "DLDL", "P11@1[D] P11@3[D]", true},
        {"range refused alone", true, 2, 1, {false}, true, "DDDD", "", false},
        {"range refused first", true, 1, 2, {false, true}, true, "DDLD", "P11@2[D]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild({"DDDD", "OOOO"});
        GetActivityType(kLeave)->formalChangeTracked = true;
        document->SetFormalChangeTrigger(0);
        // Cleared after the roster is built, so a set flag below can only come from the change
        // itself. The hints are cleared later for the same reason.
        document->SetModifiedFlag(false);
        // Only SetDayActivity offers a relief run; an answer scripted for a range would be left
        // unused and fail in TearDown.
        if (!c.range)
            ui.Answer(Answer::No);  // no relief run
        for (bool accepted : c.accepted)
            ui.ScriptFormalChange({accepted, FormalChangeOutcome::NoNote, 0, ""});
        hints.clear();
        const bool result = c.range ? document->ApplyActivityRange(Person(0), Day(c.first), c.count, Code('L'))
                                    : document->SetDayActivity(Person(0), Day(c.first), c.count, Code('L'));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Days(Person(0)), c.days);
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(document->IsModified(), c.modified);
        EXPECT_EQ(std::count(hints.begin(), hints.end(), UpdateHint::DaysChanged) > 0, c.modified);
    }
}

// --- Work preferences ------------------------------------------------------------------

TEST_F(ReliefRunTest, WorkPreferencesRunWritesItsLogAndEndsWithTheQueue)
{
    Build({"DDDD", "OOOO"});
    // Both flags are set by the test but turned off by the run when its queue is empty, so the
    // direct change has to come before the run for both to share one log.
    document->SetApplyingPreferences(true);
    document->SetNoFormalChangePrompt(true);
    EXPECT_TRUE(document->ApplyActivityRange(Person(1), Day(3), 1, Code('X')));
    Queue(Person(0), {0}, 'L');
    document->StartReliefRun();
    // Lines stand in the order written, not by date. The direct change shows the new code X and no
    // reliever, while the relieved day shows the old code D, then the absent person and the
    // reliever. Names are padded, so the trailing blanks count.
    const std::string expected = "    05/07/2014   X         P12          \r\n"
                                 "    02/07/2014   D         P11         P12        \r\n";
    EXPECT_EQ(document->GetWorkPrefsLogText(), expected);
    EXPECT_EQ(document->GetWorkPrefsLastText(), expected);
    EXPECT_FALSE(document->IsApplyingPreferences());
    EXPECT_FALSE(document->GetNoFormalChangePrompt());
    // The ordinary change log is written as well, and there the direct change shows the old code
    // O, not X.
    EXPECT_EQ(Log(), "P12@3[O] P11@0[D/P12:O]");
}

}  // namespace
}  // namespace korvex

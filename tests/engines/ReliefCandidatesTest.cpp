/*
 * Checks how a roster document looks for people to relieve an absence and which of them it picks.
 * The fixture refills the shared activity and grade tables for each test, makes the document after
 * them, and builds small groups whose people hold one code on every day. Some tests call the
 * search (FindReliefCandidates) or the choice (PickRelief) alone, others go through
 * ReliefForAbsence, which joins the two. Outcomes are read from the document's candidate list,
 * from the messages the scripted UI collected and from the update hints an observer stored. Tests
 * that loop over cases empty the roster or the list first, because picking appends.
 */
#include "model/CKXDoc.h"

#include "model/ActivityCounts.h"
#include "model/ActivityTypeTable.h"
#include "model/GradeTable.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

// Day index 0. The searches and PickRelief take indexes counted from here, while ReliefForAbsence
// takes a date, so kStart.AddDays(6) there is index 6 elsewhere.
const DateC kStart(2014, 7, 2);
// Two days more than the 10-day pattern, so that indexes 10 and 11 fall in its second pass: index
// 11 is position 1 again.
constexpr std::int32_t kDays = 12;

constexpr std::int32_t kDay = 1;
constexpr std::int32_t kNight = 2;
constexpr std::int32_t kOff = 3;
constexpr std::int32_t kStandby = 4;
constexpr std::int32_t kUnavailable = 5;
constexpr std::int32_t kRday = 6;
constexpr std::int32_t kRnight = 7;
constexpr std::int32_t kLeave = 8;
constexpr std::int32_t kExtra = 9;    // a work activity with no role
constexpr std::int32_t kByRule = 10;  // a work activity naming a relief selector

const char kWithinGroup[] = "Cannot find relief using \"within group\" strategy.";
const char kWithinRoster[] = "Cannot find relief using \"within roster\" strategy.";
const char kExternal[] = "Cannot find relief using \"external\" strategy.";

// One active group: one code per person, on every day of the person's line,
// and optionally one grade letter per person ("-" ungraded).
struct GroupSpec {
    std::string codes;
    std::string grades = {};
};

// Fixture with a fresh document per test. The helpers count groups and lines from 0, while the
// people's names count from 1, so Person(0, 1) is "P12".
class ReliefCandidatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables are shared between tests. Without the reset a type or grade left by an
        // earlier test could make the additions below fail.
        test::ResetSharedState();
        test::AddTestActivityType(kDay, "Day", "D");
        test::AddTestActivityType(kNight, "Night", "N");
        test::AddTestActivityType(kOff, "Off", "O");
        test::AddTestActivityType(kStandby, "Standby", "S");
        test::AddTestActivityType(kUnavailable, "Unavailable", "U");
        test::AddTestActivityType(kRday, "Rday", "RD");
        test::AddTestActivityType(kRnight, "Rnight", "RN");
        test::AddTestActivityType(kLeave, "Annual leave", "L", true);
        test::AddTestActivityType(kExtra, "Extra", "X");
        // Filled in by hand because the helper used above takes no relief selector.
        ActivityType byRule("By rule");
        byRule.id = kByRule;
        byRule.code = "R";
        byRule.reliefSelector = "Nearest";
        ASSERT_TRUE(AddActivityType(byRule));
        ASSERT_TRUE(AddGrade("A", false));
        ASSERT_TRUE(AddGrade("B", true));  // may step up to A
        ASSERT_TRUE(AddGrade("C", false));
        // Made after the types, so that its default shift offsets carry the
        // Day and Night codes.
        document = std::make_unique<CKXDoc>();
        document->SetStartDate(kStart);
        document->SetDayCount(kDays);
        // The start date and day count are set before the observer is added, so hints does not
        // start with their notifications.
        document->AddObserver([this](UpdateHint hint, const CUpdates*) { hints.push_back(hint); });
    }

    void TearDown() override
    {
        // The document goes while hints still exists: hints is declared after it and would
        // otherwise be destroyed first, leaving the observer with a dead vector.
        document.reset();
        test::ResetSharedState();
    }

    // Active groups G1, G2, ... of people P<group><line> (both from 1).
    void Build(const std::vector<GroupSpec>& groups)
    {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            RstrGroupC* group =
                CKXDocTestAccess::Groups(*document).Add(std::make_unique<RstrGroupC>("G" + std::to_string(g + 1)));
            const GroupSpec& spec = groups[g];
            for (std::size_t p = 0; p < spec.codes.size(); ++p) {
                RstrPersonC* person = group->AddPerson(std::make_unique<RstrPersonC>(
                    group, "P" + std::to_string(g + 1) + std::to_string(p + 1), kStart, kDays));
                // Each character is looked up as a whole code, so the two-letter codes RD and RN
                // cannot be given in a GroupSpec.
                SetAllDays(*person, CodeOf(std::string(1, spec.codes[p])));
                // The grade string may be shorter than the codes. People past its end stay
                // ungraded, just like those marked "-".
                if (p < spec.grades.size() && spec.grades[p] != '-')
                    person->SetGrade(GradeRef(std::string(1, spec.grades[p])));
            }
        }
    }

    // A template of one 10-day pattern ("D" on every day, no skew), or with
    // `multiPattern` one such pattern per group.
    void ApplyTenDayPattern(std::int32_t groups, bool multiPattern, std::int32_t strategy)
    {
        RstrTemplateC shifts;
        shifts.SetName("Shifts");
        shifts.SetNumGroups(groups);
        shifts.SetMultiPattern(multiPattern);
        shifts.SetPatternCount(multiPattern ? groups : 1, false);
        for (std::int32_t i = 0; i < shifts.GetPatternCount(); ++i)
            shifts.GetPattern(i)->pattern = "D D D D D D D D D D";
        // Applied before the strategy is set, so the strategy passed in is the last one written,
        // whatever the template brings along.
        document->ApplyTemplate(shifts);
        document->SetReliefStrategy(strategy);
    }

    static DayCodeC CodeOf(const std::string& code)
    {
        return DayCodeC::FromActivity(FindActivityTypeByCode(code));
    }

    static void SetAllDays(RstrPersonC& person, DayCodeC code)
    {
        for (std::int32_t day = 0; day < kDays; ++day)
            PersonDaysTestAccess::SetDayCode(person, code, day);
    }

    // The pointer chain is not checked: both indexes must name somebody that Build has made. The
    // reference is good until the roster is reset.
    RstrPersonC& Person(std::int32_t group, std::int32_t line)
    {
        return *document->GetGroups().GetAt(group)->GetPeople().GetAt(line);
    }

    // Joins the names in list order, so comparing the text checks the order of the candidates as
    // well as who they are.
    static std::string Names(const std::vector<RstrPersonC*>& people)
    {
        std::string text;
        for (const RstrPersonC* person : people)
            text += (text.empty() ? "" : ",") + person->GetName();
        return text;
    }

    // The candidate list as "name@day index" items.
    std::string CandidateList() const
    {
        std::string text;
        for (const PersonDay& entry : document->GetReliefCandidates()) {
            text += (text.empty() ? "" : ",") + entry.person->GetName() + "@" +
                    std::to_string(entry.date.DaysSince(kStart));
        }
        return text;
    }

    // Sets the person's day count of the activity type over the totals period.
    static void SetDayTotal(RstrPersonC& person, std::int32_t id, std::int32_t days)
    {
        person.GetCountTotals()[id].Set(ActivityCounts::kAllDays, days);
    }

    test::ScriptedUi ui;
    std::unique_ptr<CKXDoc> document;
    std::vector<UpdateHint> hints;
};

TEST_F(ReliefCandidatesTest, StrategiesOfferFreeSuitableMembersInGroupOrder)
{
    struct Case {
        const char* name;
        std::int32_t strategy;
        std::vector<GroupSpec> groups;
        std::string expected;
        std::string message;  // empty: none
    };
    // In every case the absent person is P11, who works Day. In "DONSL" P12 is Off and P14 on
    // Standby, hence "P12,P14". With grades "B-CA" the absent B can be relieved by P14 (A), but
    // not by P12 (ungraded) or P13 (C). With three groups the external search looks at "NSOD"
    // alone and finds P32 and P33.
    const Case cases[] = {
        {"within group: Off and Standby members of the group only",
         RstrTemplateC::kWithinGroup, {{"DONSL"}, {"OO"}}, "P12,P14", ""},
        {"within group: Night, Unavailable and leave are not free",
         RstrTemplateC::kWithinGroup, {{"DNUL"}, {"OS"}}, "", kWithinGroup},
        {"within group: an ungraded member cannot relieve a graded post",
         RstrTemplateC::kWithinGroup, {{"DOOO", "B-CA"}}, "P14", ""},
        {"external: the last active group only",
         RstrTemplateC::kExternalGroup, {{"DO"}, {"NX"}, {"NSOD"}}, "P32,P33", ""},
        {"external: a free member of another group does not count",
         RstrTemplateC::kExternalGroup, {{"DO"}, {"DN"}}, "", kExternal},
        {"handled externally: nobody is searched and nothing is said",
         RstrTemplateC::kHandledExternally, {{"DO"}, {"OO"}}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // People of the case before would shift the group indexes, so the roster is emptied, and
        // the start date is set again before new people are built.
        document->ResetRoster();
        document->SetStartDate(kStart);
        document->SetReliefStrategy(c.strategy);
        Build(c.groups);
        ui.Clear();
        // Starting with the absent person shows that the vector is emptied even under the strategy
        // that searches nobody.
        std::vector<RstrPersonC*> candidates {&Person(0, 0)};  // replaced, not added to
        // Starts as true so that the check for false below proves that the search sets it.
        bool listAll = true;
        const std::int32_t count = document->FindReliefCandidates(Person(0, 0), 3, candidates, listAll);
        EXPECT_EQ(Names(candidates), c.expected);
        EXPECT_EQ(count, static_cast<std::int32_t>(candidates.size()));
        EXPECT_FALSE(listAll);
        const std::vector<std::string> expectedMessages =
            c.message.empty() ? std::vector<std::string> {} : std::vector<std::string> {c.message};
        EXPECT_EQ(ui.Messages(), expectedMessages);
        EXPECT_TRUE(document->GetReliefCandidates().empty()) << "finding changes no list";
    }
}

TEST_F(ReliefCandidatesTest, WithinRosterTakesTheGroupTheShiftOffsetNames)
{
    // Five groups, each of one working and one free person. The default
    // offsets (9 Day, 6 Day, 7 Night, 4 Night) at places 1 to 4 stand for
    // positions 1, 0, 3 and 2 of the 10-day pattern; the place k is added
    // to the absent person's group index, modulo the five groups.
    struct Case {
        const char* name;
        std::int32_t group;  // of the absent person, who works every day
        char code;
        std::int32_t day;    // its pattern position: no skew
        std::string expected;
    };
    // Worked through: Day on day 0 gives place 2, and (0 + 2) mod 5 = 2 is the third group, whose
    // free member is P32. Day 11 is position 1 of the second pass, so place 1 and P22. For the
    // absent person in group index 3, Night at position 3 gives (3 + 3) mod 5 = 1, again P22.
    const Case cases[] = {
        {"Day at position 1: place 1", 0, 'D', 1, "P22"},
        {"Day at position 0: place 2", 0, 'D', 0, "P32"},
        {"Night at position 3: place 3", 0, 'N', 3, "P42"},
        {"Night at position 2: place 4", 0, 'N', 2, "P52"},
        {"the second pass of the pattern", 0, 'D', 11, "P22"},
        {"the group index wraps", 3, 'N', 3, "P22"},
        {"no offset stands for Day at position 3", 0, 'D', 3, ""},
        {"no offset stands for Night at position 1", 0, 'N', 1, ""},
        {"no offset carries the code", 0, 'X', 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document->ResetRoster();
        document->SetStartDate(kStart);
        Build({{"DO"}, {"DO"}, {"DO"}, {"DO"}, {"DO"}});
        ApplyTenDayPattern(5, false, RstrTemplateC::kWithinRoster);
        RstrPersonC& absent = Person(c.group, 0);
        // Written after the template is applied, so that nothing the template does can replace the
        // code being tested.
        SetAllDays(absent, CodeOf(std::string(1, c.code)));
        // Drops whatever the building and the template may have said, so that only the search's
        // own message is compared.
        ui.Clear();
        std::vector<RstrPersonC*> candidates;
        bool listAll = true;
        document->FindReliefCandidates(absent, c.day, candidates, listAll);
        EXPECT_EQ(Names(candidates), c.expected);
        EXPECT_FALSE(listAll);
        // The message is expected exactly when nobody is found; a successful search says nothing.
        const std::vector<std::string> expectedMessages =
            c.expected.empty() ? std::vector<std::string> {kWithinRoster} : std::vector<std::string> {};
        EXPECT_EQ(ui.Messages(), expectedMessages);
    }
}

// The search looks at the one group the offset names and does not move on: P32 of the third group
// is free, yet the result is empty.
TEST_F(ReliefCandidatesTest, WithinRosterFindsNobodyInANamedGroupWithoutFreeMembers)
{
    Build({{"DO"}, {"DN"}, {"DO"}});
    ApplyTenDayPattern(3, false, RstrTemplateC::kWithinRoster);
    std::vector<RstrPersonC*> candidates;
    bool listAll = false;
    // Day at position 1: place 1, the second group, whose second person works.
    EXPECT_EQ(document->FindReliefCandidates(Person(0, 0), 1, candidates, listAll), 0);
    EXPECT_TRUE(candidates.empty());
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {kWithinRoster});
}

TEST_F(ReliefCandidatesTest, WithinRosterPerGroupPatternsCountGroupsInFivesAndFindNobodyPastTheLast)
{
    // Three groups with a pattern each: the group index is taken modulo 5,
    // so the third group (index 2) + place 2 = index 4 names no group.
    Build({{"DO"}, {"DO"}, {"DO"}});
    ApplyTenDayPattern(3, true, RstrTemplateC::kWithinRoster);
    // The counting in fives is tied to one pattern per group, so the test is worth running only if
    // the template really left three pattern records.
    ASSERT_EQ(document->GetPatternRecordCount(), 3);
    std::vector<RstrPersonC*> candidates;
    bool listAll = false;

    // Day at position 0 stands for place 2. Modulo the three real groups, 2 + 2 would be 1 and P22
    // would be found; modulo 5 it is 4, past the last group.
    EXPECT_EQ(document->FindReliefCandidates(Person(2, 0), 0, candidates, listAll), 0);
    EXPECT_TRUE(candidates.empty());
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {kWithinRoster});

    // Index 2 + place 3 = 5: the first group modulo 5 (modulo 3 it would be
    // the absent person's own group).
    ui.Clear();
    // Position 3 is matched by the Night offset only, so the absent person has to work Night to
    // reach place 3.
    SetAllDays(Person(2, 0), CodeOf("N"));
    EXPECT_EQ(document->FindReliefCandidates(Person(2, 0), 3, candidates, listAll), 1);
    EXPECT_EQ(Names(candidates), "P12");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ReliefCandidatesTest, ByActivityOffersOnlyWhatTheSelectorLetsThrough)
{
    // Free members are never offered by this strategy on their own: the
    // absent activity's selector decides. The selector named here is not in
    // the selector table, so it lets nobody through.
    struct Case {
        const char* name;
        char code;
        bool listAll;
        std::vector<UpdateHint> hints;
    };
    const Case cases[] = {
        {"an activity naming no selector: nothing listed, nothing shown", 'D', false, {}},
        {"a named selector that is not held: an empty list is shown", 'R', true,
         {UpdateHint::ReliefListsChanged}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document->ResetRoster();
        document->SetStartDate(kStart);
        document->SetReliefStrategy(RstrTemplateC::kByActivity);
        // Gives "DOO" or "ROO": the absent person and two colleagues who are Off and would be
        // offered by the within-group strategy.
        Build({{std::string(1, c.code) + "OO"}});
        // Resetting and building may notify as well; only the hints sent by the relief calls below
        // are compared.
        hints.clear();
        std::vector<RstrPersonC*> candidates;
        // Starts as the opposite of the expected value, so a search that left it alone would fail
        // the test.
        bool listAll = !c.listAll;
        EXPECT_EQ(document->FindReliefCandidates(Person(0, 0), 2, candidates, listAll), 0);
        EXPECT_TRUE(candidates.empty());
        EXPECT_EQ(listAll, c.listAll);

        // The same absence through the complete path. When listAll comes back true the lists are
        // announced as changed even though they are empty; when it is false no hint is sent.
        document->ReliefForAbsence(Person(0, 0), kStart.AddDays(2));
        EXPECT_TRUE(document->GetReliefCandidates().empty());
        EXPECT_EQ(hints, c.hints);
        // Unlike the within-group, within-roster and external searches, this strategy stays silent
        // when it finds nobody.
        EXPECT_TRUE(ui.Messages().empty());
    }
}

// A person's load is the working days plus the relief days counted twice. The first has 1 + 2 * 1
// = 3, the second 1 + 1 = 2 and the third 2 * 1 = 2, so the second wins over the third by standing
// earlier in the list.
TEST_F(ReliefCandidatesTest, PickingTakesTheLeastLoadedAndTheEarlierOnATie)
{
    Build({{"OOO"}});
    RstrPersonC& first = Person(0, 0);
    RstrPersonC& second = Person(0, 1);
    RstrPersonC& third = Person(0, 2);
    SetDayTotal(first, kDay, 1);
    SetDayTotal(first, kRday, 1);  // relief days count twice: load 3
    SetDayTotal(second, kNight, 1);
    SetDayTotal(second, kExtra, 1);  // load 2; days that are no work add nothing
    SetDayTotal(second, kOff, 5);
    SetDayTotal(second, kStandby, 3);
    SetDayTotal(second, kUnavailable, 2);
    SetDayTotal(second, kLeave, 4);
    SetDayTotal(third, kRnight, 1);  // load 2, a tie with the earlier second

    // The last argument chooses between picking one candidate (true) and listing them all (false).
    // The second is the previous reliever, here none.
    document->PickRelief({&first, &second, &third}, nullptr, 4, true);
    EXPECT_EQ(CandidateList(), "P12@4");

    // A strictly lower load later in the list wins.
    SetDayTotal(third, kRnight, 0);
    document->PickRelief({&first, &second, &third}, nullptr, 5, true);
    EXPECT_EQ(CandidateList(), "P12@4,P13@5") << "picking appends to the list";
}

TEST_F(ReliefCandidatesTest, PickingPrefersThePreviousRelief)
{
    Build({{"OOO"}});
    RstrPersonC& idle = Person(0, 0);
    RstrPersonC& busy = Person(0, 1);
    SetDayTotal(busy, kDay, 6);

    // The previous reliever is taken without regard to load: P12 with 6 days goes before P11 with
    // none.
    document->PickRelief({&idle, &busy}, &busy, 1, true);
    EXPECT_EQ(CandidateList(), "P12@1");

    document->ClearReliefCandidates();
    // P13 is not among the candidates given, so the choice falls back to the least loaded, P11.
    document->PickRelief({&idle, &busy}, &Person(0, 2), 1, true);
    EXPECT_EQ(CandidateList(), "P11@1") << "a previous relief that is no candidate is passed over";

    document->ClearReliefCandidates();
    document->PickRelief({}, &busy, 1, true);
    EXPECT_EQ(CandidateList(), "") << "no candidates, nothing picked";
}

TEST_F(ReliefCandidatesTest, ListingAllAppendsEveryCandidateInOrder)
{
    Build({{"OOO"}});
    SetDayTotal(Person(0, 0), kDay, 9);
    document->PickRelief({&Person(0, 0)}, nullptr, 0, false);
    // The order is the one passed in. Neither the 9 days of P11 nor P12 being the previous
    // reliever moves anybody, and the entry for day 0 stays in front.
    document->PickRelief({&Person(0, 2), &Person(0, 0), &Person(0, 1)}, &Person(0, 1), 7, false);
    EXPECT_EQ(CandidateList(), "P11@0,P13@7,P11@7,P12@7");
    document->ClearReliefCandidates();
    EXPECT_TRUE(document->GetReliefCandidates().empty());
}

TEST_F(ReliefCandidatesTest, ReliefForAbsencePutsThePickedReliefInTheList)
{
    Build({{"DOOO"}, {"O"}});
    document->SetReliefStrategy(RstrTemplateC::kWithinGroup);
    // Loads 2, 1 and 1 for P12, P13 and P14: P13 is picked first, as the earlier of the two with
    // the lower load.
    SetDayTotal(Person(0, 1), kDay, 2);
    SetDayTotal(Person(0, 2), kDay, 1);
    SetDayTotal(Person(0, 3), kDay, 1);

    document->ReliefForAbsence(Person(0, 0), kStart.AddDays(6));
    EXPECT_EQ(CandidateList(), "P13@6");

    // Within the run the previous reliever is kept, though more loaded.
    document->ClearReliefCandidates();
    document->SetPreviousRelief(&Person(0, 1));
    document->ReliefForAbsence(Person(0, 0), kStart.AddDays(7));
    EXPECT_EQ(CandidateList(), "P12@7");
    // hints was not cleared in this test, so this also requires that Build and SetReliefStrategy
    // send none. A picked relief does not announce a list change.
    EXPECT_TRUE(hints.empty());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ReliefCandidatesTest, ReliefForAbsenceDoesNothingOffWork)
{
    struct Case {
        const char* name;
        DayCodeC code;
        std::int32_t day;
    };
    // The first six cases put a code that is no work on a valid day. The last two keep Day but
    // leave the range 0 to 11 on either side: -1 and 12.
    const Case cases[] = {
        {"Off", CodeOf("O"), 2},
        {"Standby", CodeOf("S"), 2},
        {"Unavailable", CodeOf("U"), 2},
        {"leave", CodeOf("L"), 2},
        {"no activity", DayCodeC::Void(), 2},
        {"an id naming no type", DayCodeC(50), 2},
        {"before the roster", CodeOf("D"), -1},
        {"after the person's days", CodeOf("D"), kDays},
    };
    // P12 and P13 are Off, so a search would find somebody; an unchanged list therefore means that
    // no search result was used.
    Build({{"DOO"}});
    document->SetReliefStrategy(RstrTemplateC::kWithinGroup);
    const PersonDay kept {&Person(0, 2), kStart};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAllDays(Person(0, 0), c.code);
        document->ClearReliefCandidates();
        // Puts a known entry into the list, for day 0, which is kStart. It would show both a list
        // that was cleared and one that was added to.
        document->PickRelief({kept.person}, nullptr, 0, false);
        document->ReliefForAbsence(Person(0, 0), kStart.AddDays(c.day));
        EXPECT_EQ(document->GetReliefCandidates(), std::vector<PersonDay> {kept}) << "the list stays as it is";
        EXPECT_TRUE(hints.empty());
        EXPECT_TRUE(ui.Messages().empty());
    }
}

TEST_F(ReliefCandidatesTest, ReliefForAbsenceWithNobodyFreeOnlySaysSo)
{
    // The second group has two free people, but the within-group strategy does not look there, so
    // the message appears although the roster holds free members.
    Build({{"DNL"}, {"OO"}});
    document->SetReliefStrategy(RstrTemplateC::kWithinGroup);
    document->ReliefForAbsence(Person(0, 0), kStart.AddDays(3));
    EXPECT_TRUE(document->GetReliefCandidates().empty());
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {kWithinGroup});
    EXPECT_TRUE(hints.empty());
}

// The list and the previous reliever refer to people by pointer, and the groups own those people.
// Kept past the reset, the pointers would lead to deleted objects.
TEST_F(ReliefCandidatesTest, EmptyingTheRosterForgetsTheCandidatesAndThePreviousRelief)
{
    Build({{"DOO"}});
    document->PickRelief({&Person(0, 1)}, nullptr, 0, false);
    document->SetPreviousRelief(&Person(0, 2));
    document->ResetRoster();
    EXPECT_TRUE(document->GetReliefCandidates().empty());
    EXPECT_EQ(document->GetPreviousRelief(), nullptr);
}

}  // namespace
}  // namespace korvex

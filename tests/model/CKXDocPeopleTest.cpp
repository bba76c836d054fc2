/*
 * Checks how a document finds, adds, moves, retires, reinstates and removes people, and how
 * renames and grade edits reach them. SetUp builds one small roster, and a test then calls the
 * document and compares member names, day strings, totals, messages, the modified flag and the
 * observer hints. Day strings come from Days, which turns a person's line into one character per
 * day. Tests with a case table either go on with one roster or call SetUp again in the loop, which
 * replaces the document, so references to its groups and people have to be taken after that call.
 */
#include "model/CKXDoc.h"

#include "model/ReliefLogC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/relLogHdrC.h"
#include "platform/Clock.h"
#include "support/TestRights.h"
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

const DateC kStart(2014, 7, 2);
constexpr std::int32_t kDays = 28;

// A roster of 28 days from kStart with active groups A (Ann, Ben) and B
// (Cal, Dee), generated from a template whose group A works D every day and
// group B N every day; no retired group.
class CKXDocPeopleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Today is fixed at 10 July 2014, day index 8 of the roster, because a new member takes
        // its start date from the clock.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 7, 10, 9, 30, 0}));
        test::ResetSharedState();
        test::AddTestActivityType(1, "Day", "D");
        test::AddTestActivityType(2, "Night", "N");
        test::AddTestActivityType(3, "Off", "O");
        test::AddTestActivityType(5, "Extra", "X");
        doc = std::make_unique<CKXDoc>();
        doc->SetUserRights(test::kMayEdit);
        doc->SetStartDate(kStart);
        doc->SetDayCount(kDays);
        // The template is applied before the groups are filled, since the generation below needs
        // its patterns: group 0 follows "D" and group 1 follows "N".
        doc->ApplyTemplate(TwoGroupTemplate());
        for (const char* groupName : {"A", "B"}) {
            RstrGroupC* group = doc->AddGroup(groupName);
            const bool first = std::string(groupName) == "A";
            for (const char* name : first ? std::vector {"Ann", "Ben"} : std::vector {"Cal", "Dee"})
                group->AddPerson(std::make_unique<RstrPersonC>(group, name, kStart, 0));
        }
        // The people are built with a day count of 0, so their lines are filled only here. Ann and
        // Ben get 28 times D, Cal and Dee 28 times N.
        ASSERT_TRUE(doc->GenerateRange(0, kDays));
        // The totals period names its last day, not the day after it: kStart plus 27 is 29 July,
        // so all 28 days are counted.
        doc->SetTotalsPeriod(kStart, kStart.AddDays(kDays - 1));
        doc->NumberLines();
        // The flag is cleared and the observer added only when the roster is complete. A test
        // therefore starts with an unmodified document and with no hints from the building steps.
        doc->SetModifiedFlag(false);
        doc->AddObserver([this](UpdateHint hint, const CUpdates*) { hints.push_back(hint); });
    }

    void TearDown() override
    {
        // The document goes first, while the shared tables it was built on are still filled. Its
        // observer holds a pointer to this fixture, so it must not outlive the fixture either.
        doc.reset();
        test::ResetSharedState();
        InstallClock(nullptr);
    }

    static RstrTemplateC TwoGroupTemplate()
    {
        RstrTemplateC result;
        result.SetName("Two");
        result.SetNumGroups(2);
        result.SetMultiPattern(true);
        result.SetReplaceStrategy(0);
        // One pattern per group. Each is a single letter, so it repeats every day and a day's
        // expected code does not depend on where the pattern starts.
        result.SetPatternCount(2, false);
        result.GetPattern(0)->pattern = "D";
        result.GetPattern(1)->pattern = "N";
        return result;
    }

    RstrGroupC& Group(std::int32_t index) { return *doc->GetGroups().GetAt(index); }
    RstrPersonC& Person(std::int32_t group, std::int32_t line)
    {
        return *Group(group).GetPeople().GetAt(line);
    }

    // One character per day: the type's code, "." for the void code, and
    // the code in lower case for a day that is not counted.
    static std::string Days(const RstrPersonC& person, std::int32_t from = 0, std::int32_t count = -1)
    {
        // A negative count means up to the end of the person's line. A count of 0 or more is not
        // cut to the line's length, so from + count must stay within GetDayCount.
        const std::int32_t end = count < 0 ? person.GetDayCount() : from + count;
        std::string text;
        for (std::int32_t day = from; day < end; ++day) {
            const DayCodeC code = person.GetDayCode(day);
            const ActivityType* type = code.GetActivityType();
            // The void test comes first, so a void day shows "." whatever its type is. A "?" means
            // a code that is not void but has no activity type. Lower case is made by adding the
            // distance between the alphabets ('D' is 68, plus 32 gives 'd'), which needs a type
            // code that starts with a capital letter.
            if (code.IsVoid())
                text += '.';
            else if (type == nullptr)
                text += '?';
            else
                text += code.IsNotCounted() ? static_cast<char>(type->code[0] + 'a' - 'A') : type->code[0];
        }
        return text;
    }

    static std::vector<std::string> Names(const RstrGroupC& group)
    {
        std::vector<std::string> names;
        for (const RstrPersonC* person : group.GetPeople())
            names.push_back(person->GetName());
        return names;
    }

    test::ScriptedUi ui;
    std::unique_ptr<CKXDoc> doc;
    std::vector<UpdateHint> hints;
};

TEST_F(CKXDocPeopleTest, LookupsSeeOnlyTheActiveGroupsAndCompareNamesExactly)
{
    Person(0, 0).AddSkill("First aid");
    Person(1, 1).AddSkill("First aid");
    Person(1, 0).SetGrade(GradeRef(1));
    Person(1, 1).SetGrade(GradeRef(1));
    // Retiring files Ben as "A:Ben" in the retired group. He gets the same skill and grade as the
    // others below, so his absence from the results can only come from his being retired.
    ASSERT_TRUE(doc->RetirePerson(Person(0, 1), kStart));  // "A:Ben"
    RstrPersonC& retired = *doc->GetRetiredGroups().GetAt(0)->GetPeople().GetAt(0);
    retired.AddSkill("First aid");
    retired.SetGrade(GradeRef(1));

    EXPECT_EQ(doc->FindPersonByName("Cal"), &Person(1, 0));
    EXPECT_EQ(doc->FindPersonByName("cal"), nullptr);
    EXPECT_EQ(doc->FindPersonByName("A:Ben"), nullptr);
    EXPECT_EQ(doc->FindPerson("B", "Dee"), &Person(1, 1));
    EXPECT_EQ(doc->FindPerson("A", "Dee"), nullptr);
    EXPECT_EQ(doc->FindPerson("C", "Dee"), nullptr);

    // The old content shows that the list is replaced, not added to.
    std::vector<std::string> groups = {"stale"};
    doc->GetGroupNames(groups);
    EXPECT_EQ(groups, (std::vector<std::string> {"A", "B"}));
    EXPECT_EQ(doc->GetPersonNames(), (std::vector<std::string> {"Ann", "Cal", "Dee"}));
    EXPECT_EQ(doc->GetPeopleWithSkill("First aid"), (std::vector<std::string> {"Ann", "Dee"}));

    std::string names = "stale";
    EXPECT_TRUE(doc->ListPeopleWithGrade(1, names));
    EXPECT_EQ(names, "Cal, Dee");
    // Nobody active has grade 0. The answer is then false and the text is emptied, so a caller
    // does not go on showing the names of the previous query.
    EXPECT_FALSE(doc->ListPeopleWithGrade(0, names));
    EXPECT_EQ(names, "");
}

TEST_F(CKXDocPeopleTest, ANewMemberTakesTheSmallestFreeNumber)
{
    struct Case {
        std::vector<std::string> members;
        std::string expected;  // empty: none can be made
    };
    // These are the names New-1 to New-99. With all of them taken the document gives up with an
    // error and a null person rather than going on to 100.
    std::vector<std::string> all;
    for (int i = 1; i <= 99; ++i)
        all.push_back("New-" + std::to_string(i));
    const Case cases[] = {
        {{}, "New-1"},
        {{"New-1", "New-2", "New-3"}, "New-4"},
        {{"New-1", "New-3"}, "New-2"},
        {{"new-1", "New-01"}, "New-1"},  // names compare exactly
        {all, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ui.Clear();
        // This group belongs to the test and not to the document, so the free number has to be
        // found from the members of the group passed in. It is declared before the new person, who
        // points back to it and is destroyed first.
        RstrGroupC group("G");
        for (const std::string& name : c.members)
            group.AddPerson(std::make_unique<RstrPersonC>(&group, name, kStart, 0));
        const std::unique_ptr<RstrPersonC> person = doc->NewPersonInGroup(group);
        if (c.expected.empty()) {
            EXPECT_EQ(person, nullptr);
            EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Error: Cannot allocate unique name for new member."});
            continue;
        }
        ASSERT_NE(person, nullptr);
        EXPECT_EQ(person->GetName(), c.expected);
        EXPECT_EQ(person->GetGroup(), &group);
        EXPECT_EQ(person->GetStartDate(), DateC(2014, 7, 10));  // today
        EXPECT_EQ(person->GetDayCount(), 0);
        // The new person knows its group but is not yet in the group's list. The caller owns it
        // and has to add it, so dropping the pointer leaves the group as it was.
        EXPECT_EQ(group.GetPeople().GetCount(), static_cast<std::int32_t>(c.members.size()));
        EXPECT_TRUE(ui.Messages().empty());
    }
}

TEST_F(CKXDocPeopleTest, AnAddedPersonIsGeneratedFromItsStartToTheRosterEnd)
{
    struct Case {
        const char* name;
        DateC start;
        Answer customise;
        std::string days;
    };
    // The start date is cut to the roster. Day 4 gives 4 void days and 24 times D; a start 3 days
    // before the roster gives the full 28; a start on day 28, one past the last index 27, gives a
    // line that is void throughout.
    const Case cases[] = {
        {"from the fifth day", kStart.AddDays(4), Answer::No, "...." + std::string(kDays - 4, 'D')},
        {"from before the roster", kStart.AddDays(-3), Answer::Yes, std::string(kDays, 'D')},
        // The day after the roster's last day: added, nothing generated.
        {"after the last day", kStart.AddDays(kDays), Answer::No, std::string(kDays, '.')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one roster, so the hints and the flag are reset each time. The added
        // people pile up in group A at positions 2, 3 and 4.
        hints.clear();
        doc->SetModifiedFlag(false);
        ui.Answer(c.customise);
        // The person is handed over by unique pointer and the group owns it from here on. The
        // returned plain pointer is the same object, now with its line extended to the roster's 28
        // days.
        RstrPersonC* added = doc->AddPerson(Group(0), std::make_unique<RstrPersonC>(&Group(0), c.name, c.start, 0));
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(Group(0).GetPeople().GetAt(Group(0).GetPeople().GetCount() - 1), added);
        EXPECT_EQ(Days(*added), c.days);
        EXPECT_EQ(ui.Log().back().text, "Apply Customisations?");
        EXPECT_NE(added->GetDisplayLine(), -1);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(hints, std::vector<UpdateHint> {UpdateHint::PeopleChanged});
    }
    // Position 2 is the person of the first case: 28 days less the 4 void ones leaves 24 counted
    // days of type 1.
    EXPECT_EQ(Group(0).GetPeople().GetAt(2)->GetTotal(1, ActivityCounts::kAllDays), kDays - 4);
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_F(CKXDocPeopleTest, APersonStartingAfterTheRosterEndIsRefused)
{
    const std::int32_t before = Group(0).GetPeople().GetCount();
    // The limit lies one day past the roster's end: day 28 is still accepted in the test above,
    // and day 29 is refused here. A refusal leaves the group, the flag and the hints alone.
    EXPECT_EQ(doc->AddPerson(Group(0), std::make_unique<RstrPersonC>(&Group(0), "Late", kStart.AddDays(kDays + 1), 0)),
              nullptr);
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Error: Cannot add person after roster end."});
    EXPECT_EQ(Group(0).GetPeople().GetCount(), before);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(hints.empty());
}

TEST_F(CKXDocPeopleTest, MovingToAnotherGroupKeepsChangedDaysAndSaysSoOnce)
{
    RstrPersonC& ann = Person(0, 0);
    // Two changed days lie after the move date and one before it. Only days from the move date on
    // are regenerated, and the two changed ones among them are kept and give one message between
    // them, not one each.
    PersonDaysTestAccess::SetDayCode(ann, DayCodeC(5), 12);  // X: the user's change
    PersonDaysTestAccess::SetDayCode(ann, DayCodeC(5), 20);
    PersonDaysTestAccess::SetDayCode(ann, DayCodeC(5), 3);   // before the move: stays as it is
    ASSERT_TRUE(doc->MovePerson(ann, Group(1), &Person(1, 0), kStart.AddDays(10)));

    EXPECT_EQ(Names(Group(0)), std::vector<std::string> {"Ben"});
    EXPECT_EQ(Names(Group(1)), (std::vector<std::string> {"Cal", "Ann", "Dee"}));
    EXPECT_EQ(ann.GetGroup(), &Group(1));
    // Days 0 to 9 keep the D of group A, with the X on day 3. From day 10 the N of group B
    // applies, except for the X on days 12 and 20.
    EXPECT_EQ(Days(ann), "DDDXDDDDDDNNXNNNNNNNXNNNNNNN");
    EXPECT_EQ(ui.Messages(),
              std::vector<std::string> {"Special activities were carried over during the move, please check these."});
    // Days 10 to 27 are 18 days, and the two kept X days are not nights, which leaves 16.
    EXPECT_EQ(ann.GetTotal(2, ActivityCounts::kAllDays), 16);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(hints, std::vector<UpdateHint> {UpdateHint::PeopleChanged});
}

TEST_F(CKXDocPeopleTest, MovingWithoutChangedDaysOrWithinTheGroup)
{
    struct Case {
        const char* name;
        std::int32_t target;
        DateC date;
        std::string days;
        std::vector<std::string> targetNames;
    };
    const Case cases[] = {
        {"to B from before the roster", 1, kStart.AddDays(-5), std::string(kDays, 'N'), {"Ann", "Cal", "Dee"}},
        {"within A", 0, kStart.AddDays(3), std::string(kDays, 'D'), {"Ben", "Ann"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh roster for each case. It replaces doc, so Ann, the target and the person to
        // follow are looked up only afterwards.
        SetUp();
        RstrPersonC& ann = Person(0, 0);
        RstrGroupC& target = Group(c.target);
        // The person after whom Ann is placed. Null puts her first in the target's list, as in the
        // case that expects Ann, Cal, Dee; following Ben puts her last in A.
        const RstrPersonC* after = c.target == 0 ? &Person(0, 1) : nullptr;
        ASSERT_TRUE(doc->MovePerson(ann, target, after, c.date));
        EXPECT_EQ(Days(ann), c.days);
        EXPECT_EQ(Names(target), c.targetNames);
        EXPECT_TRUE(ui.Messages().empty());
    }
}

TEST_F(CKXDocPeopleTest, MovingAPersonAfterItselfChangesNothing)
{
    // A person cannot be her own predecessor in the list. The call answers false before it touches
    // the order, the flag or the hints.
    EXPECT_FALSE(doc->MovePerson(Person(0, 0), Group(0), &Person(0, 0), kStart));
    EXPECT_EQ(Names(Group(0)), (std::vector<std::string> {"Ann", "Ben"}));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(hints.empty());
}

TEST_F(CKXDocPeopleTest, OnlyRetiringAndReinstatingCrossToAndFromTheRetiredList)
{
    RstrPersonC& ann = Person(0, 0);
    ASSERT_TRUE(doc->RetirePerson(Person(1, 0), kStart));
    // Retiring Cal has itself marked the roster and sent a hint. Both are cleared so that the
    // checks at the end speak only of the two refused moves.
    doc->SetModifiedFlag(false);
    hints.clear();
    RstrGroupC& retired = *doc->GetRetiredGroups().GetAt(0);
    const std::vector<std::string> retiredNames = Names(retired);
    // An active person is not moved into the retired list, nor a retired
    // one out of it.
    EXPECT_FALSE(doc->MovePerson(ann, retired, nullptr, kStart));
    EXPECT_FALSE(doc->MovePerson(*retired.GetPeople().GetAt(0), Group(0), nullptr, kStart));
    EXPECT_EQ(Names(retired), retiredNames);
    EXPECT_EQ(Names(Group(0)), (std::vector<std::string> {"Ann", "Ben"}));
    EXPECT_EQ(ann.GetGroup(), &Group(0));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(hints.empty());
}

TEST_F(CKXDocPeopleTest, RetireAndReinstateRoundTripLeavesTheDaysBetweenNotCounted)
{
    RstrPersonC& ann = Person(0, 0);
    // Index 9 is the first retired day, so days 0 to 8 stay counted (9 days) and the other 19 keep
    // their code D but are no longer counted.
    ASSERT_TRUE(doc->RetirePerson(ann, kStart.AddDays(9)));  // the roster's 10th day
    ASSERT_EQ(doc->GetRetiredGroups().GetCount(), 1);
    RstrGroupC& retired = *doc->GetRetiredGroups().GetAt(0);
    EXPECT_EQ(retired.GetName(), "Retired");
    EXPECT_EQ(Names(retired), std::vector<std::string> {"A:Ann"});
    EXPECT_EQ(Names(Group(0)), std::vector<std::string> {"Ben"});
    EXPECT_EQ(Days(ann), std::string(9, 'D') + std::string(kDays - 9, 'd'));
    EXPECT_EQ(ann.GetTotal(1, ActivityCounts::kAllDays), 9);
    EXPECT_EQ(hints, std::vector<UpdateHint> {UpdateHint::PeopleChanged});

    // Retiring changed the name to "A:Ann", and ReinstatePerson does not take the prefix off
    // again.
    ann.SetName("Ann");  // the caller restores the name
    ASSERT_TRUE(doc->ReinstatePerson(ann, Group(1), kStart.AddDays(20)));
    EXPECT_TRUE(retired.GetPeople().IsEmpty());
    EXPECT_EQ(Names(Group(1)), (std::vector<std::string> {"Cal", "Dee", "Ann"}));
    // Days 9 to 19 stay not counted and days 20 to 27 count again, so the total is 9 + 8 = 17.
    // They come back as D although group B works N, because reinstating restores the person's own
    // codes and does not generate new ones.
    EXPECT_EQ(Days(ann), std::string(9, 'D') + std::string(11, 'd') + std::string(kDays - 20, 'D'));
    EXPECT_EQ(ann.GetTotal(1, ActivityCounts::kAllDays), 9 + kDays - 20);
    EXPECT_EQ(doc->GetRetiredGroups().GetCount(), 1) << "no second retired group";
}

TEST_F(CKXDocPeopleTest, RetireAndReinstateDatesOutsideTheLine)
{
    struct Case {
        const char* name;
        std::int32_t retireDay;
        std::string retiredDays;
    };
    // A retirement date before the roster is treated as its first day, and one beyond the line
    // touches no day. Reinstating from the same date undoes either one.
    const Case cases[] = {
        {"before the roster: from the start", -4, std::string(kDays, 'd')},
        {"after the line's end: no day", kDays + 2, std::string(kDays, 'D')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        RstrPersonC& ben = Person(0, 1);
        ASSERT_TRUE(doc->RetirePerson(ben, kStart.AddDays(c.retireDay)));
        EXPECT_EQ(Days(ben), c.retiredDays);
        ASSERT_TRUE(doc->ReinstatePerson(ben, Group(0), kStart.AddDays(c.retireDay)));
        EXPECT_EQ(Days(ben), std::string(kDays, 'D'));
    }
}

TEST_F(CKXDocPeopleTest, RetireAndReinstateRefuseThePersonOfTheOtherList)
{
    RstrPersonC& ann = Person(0, 0);
    // Ann is still active, so there is nothing to reinstate. Once she is retired the same rule
    // works the other way and a second retirement is refused.
    EXPECT_FALSE(doc->ReinstatePerson(ann, Group(1), kStart));
    ASSERT_TRUE(doc->RetirePerson(ann, kStart));
    hints.clear();
    EXPECT_FALSE(doc->RetirePerson(ann, kStart));
    RstrGroupC& retired = *doc->GetRetiredGroups().GetAt(0);
    EXPECT_FALSE(doc->ReinstatePerson(ann, retired, kStart)) << "the target must be an active group";
    EXPECT_EQ(Names(retired), std::vector<std::string> {"A:Ann"});
    EXPECT_TRUE(hints.empty());
}

TEST_F(CKXDocPeopleTest, ARetiredSplitDayComesBackWithItsActivities)
{
    RstrPersonC& ann = Person(0, 0);
    ActivityType early("Early", "");
    early.id = 40;
    early.code = "E";
    // The same type is added twice on purpose: both entries have to survive, so the list is not
    // one of distinct types. Day 15 lies after the retirement date, day 10, and so goes through
    // both changes.
    PersonDaysTestAccess::Days(ann).AddDayActivity(15, early);
    PersonDaysTestAccess::Days(ann).AddDayActivity(15, early);
    ASSERT_TRUE(doc->RetirePerson(ann, kStart.AddDays(10)));
    EXPECT_TRUE(ann.GetDayCode(15).IsNotCounted());
    ASSERT_TRUE(doc->ReinstatePerson(ann, Group(0), kStart.AddDays(10)));
    ASSERT_TRUE(ann.GetDays().IsSplitDay(15));
    EXPECT_EQ(ann.GetDays().GetDayActivities(15).size(), 2u);
}

TEST_F(CKXDocPeopleTest, ARemovedPersonIsForgottenEverywhere)
{
    RstrPersonC& cal = Person(1, 0);
    doc->SelectPerson(&cal);
    // The document holds plain pointers to the selected person and to the previous relief.
    // Removing the person must clear both, or they would point to someone no longer in the roster.
    doc->SetPreviousRelief(&cal);
    hints.clear();
    const std::int32_t lines = doc->GetLineCount();
    // Ownership comes back to the caller, which keeps Cal alive for the last check. There she is
    // in no group, and the answer is null.
    std::unique_ptr<RstrPersonC> removed = doc->RemovePerson(cal);
    ASSERT_EQ(removed.get(), &cal);
    EXPECT_EQ(Names(Group(1)), std::vector<std::string> {"Dee"});
    EXPECT_EQ(doc->GetSelectedPerson(), nullptr);
    EXPECT_EQ(doc->GetPreviousRelief(), nullptr);
    EXPECT_EQ(doc->GetLineCount(), lines - 1) << "the lines were numbered again";
    EXPECT_EQ(doc->GetPersonAtLine(Person(1, 0).GetDisplayLine()), &Person(1, 0));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(hints, std::vector<UpdateHint> {UpdateHint::PeopleChanged});
    EXPECT_EQ(doc->RemovePerson(*removed), nullptr) << "a person in no group";
}

TEST_F(CKXDocPeopleTest, GradeEditsRenumberActiveAndRetiredPeople)
{
    enum class Edit { Delete, MoveUp, MoveDown };
    struct Case {
        const char* name;
        Edit edit;
        std::int32_t grade;
        std::vector<std::int32_t> before;  // Ann, Ben, Cal, Dee (Dee retired)
        std::vector<std::int32_t> after;
    };
    // Grades are held as indexes, with -1 for none. Deleting grade 2 turns its holders to -1 and
    // lowers the indexes above it, so 2, 3, 4, 1 become -1, 2, 3, 1. A move swaps two neighbours:
    // grade 0 down turns 0 into 1 and 1 into 0. Grade 0 cannot go further up, so nothing changes.
    const Case cases[] = {
        {"delete grade 2 of 0..4", Edit::Delete, 2, {2, 3, 4, 1}, {-1, 2, 3, 1}},
        {"delete grade 0", Edit::Delete, 0, {0, 1, -1, 4}, {-1, 0, -1, 3}},
        {"move grade 0 down", Edit::MoveDown, 0, {0, 1, 2, 1}, {1, 0, 2, 0}},
        {"move grade 0 up", Edit::MoveUp, 0, {0, 1, 2, 1}, {0, 1, 2, 1}},
        {"move grade 3 up", Edit::MoveUp, 3, {2, 3, -1, 2}, {3, 2, -1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(doc->RetirePerson(Person(1, 1), kStart));
        // Collected after Dee's retirement, since she is then found in the retired group and no
        // longer in B. She stands last, in the order of the case columns.
        std::vector<RstrPersonC*> people = {&Person(0, 0), &Person(0, 1), &Person(1, 0),
                                            doc->GetRetiredGroups().GetAt(0)->GetPeople().GetAt(0)};
        for (std::size_t i = 0; i < people.size(); ++i)
            people[i]->SetGrade(GradeRef(c.before[i]));
        switch (c.edit) {
        case Edit::Delete:
            doc->OnGradeDeleted(c.grade);
            break;
        case Edit::MoveUp:
            doc->OnGradeMovedUp(c.grade);
            break;
        case Edit::MoveDown:
            doc->OnGradeMovedDown(c.grade);
            break;
        }
        std::vector<std::int32_t> grades;
        for (const RstrPersonC* person : people)
            grades.push_back(person->GetGrade().GetIndex());
        EXPECT_EQ(grades, c.after);
    }
}

TEST_F(CKXDocPeopleTest, SkillRenamesReachRetiredPeople)
{
    Person(0, 0).SetSkills({"Lift", "Radio"});
    Person(1, 1).SetSkills({"Lift"});
    ASSERT_TRUE(doc->RetirePerson(Person(1, 1), kStart));
    doc->RenameSkill("Lift", "Hoist");
    // The renamed skill moves to the end of the list: Lift, Radio becomes Radio, Hoist.
    EXPECT_EQ(Person(0, 0).GetSkills(), (std::vector<std::string> {"Radio", "Hoist"}));
    EXPECT_EQ(doc->GetRetiredGroups().GetAt(0)->GetPeople().GetAt(0)->GetSkills(),
              std::vector<std::string> {"Hoist"});
}

TEST_F(CKXDocPeopleTest, RenamesReachTheChangeLogAndMarkTheRosterModified)
{
    RstrPersonC& ann = Person(0, 0);
    // The log entry stores the person and the group as text, not as pointers, so a rename has to
    // rewrite it or the entry would no longer match anyone.
    doc->GetReliefLog().Add(std::make_unique<relLogHdrC>("Ann", "A", 3, "planner", 1));

    doc->RenamePerson(ann, "Anna");
    EXPECT_EQ(ann.GetName(), "Anna");
    EXPECT_EQ(doc->GetReliefLog().GetAt(0)->GetPerson(), "Anna");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(hints, std::vector<UpdateHint> {UpdateHint::PeopleChanged});

    // Reset between the two renames, so that the group's rename has to mark the roster and send
    // its hint by itself.
    doc->SetModifiedFlag(false);
    hints.clear();
    doc->RenameGroup(Group(0), "Alpha");
    EXPECT_EQ(Group(0).GetName(), "Alpha");
    EXPECT_EQ(doc->GetReliefLog().GetAt(0)->GetGroup(), "Alpha");
    EXPECT_EQ(doc->FindPerson("Alpha", "Anna"), &ann);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(hints, std::vector<UpdateHint> {UpdateHint::PeopleChanged});
}

}  // namespace
}  // namespace korvex

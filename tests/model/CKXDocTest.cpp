/*
 * Exercises a roster document through its public calls and checks the state it ends up in and the
 * notifications it sends on the way. The base fixture fixes the clock, resets the process-wide
 * tables, then logs every update hint and selection callback, so a test can compare the exact
 * sequence a call produced. Derived fixtures fill the active and retired group lists directly
 * through a test accessor, which bypasses the document, so line numbers have to be brought up to
 * date by a call that renumbers. Tests usually clear the logs after their setup and before the
 * call of interest. Dates are computed from one fixed today, which must agree with the installed
 * clock.
 */
#include "model/CKXDoc.h"

#include "model/ActivityTypeTable.h"
#include "model/CPresentationSettings.h"
#include "model/RstrPersonC.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvex {

namespace {

// Must be the same day as the clock installed by FixedEnvironment: expected dates are worked out
// from this constant, while the document's own default start date comes out as the installed day.
const DateC kToday(2014, 6, 5);

// Fixes today and puts the process-wide tables back; constructed before the
// document so that the document's defaults see them.
class FixedEnvironment {
public:
    FixedEnvironment()
    {
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
        ResetActivityTypes();
        // Tests write showGroupNames straight into these shared settings, so without a reset one
        // test's value would reach the next.
        ResetPresentationSettings();
    }
    ~FixedEnvironment()
    {
        InstallClock(nullptr);
        test::ResetSharedState();
    }
    // A copy would run the destructor a second time and reset the shared state while the first
    // object still counts on it.
    FixedEnvironment(const FixedEnvironment&) = delete;
    FixedEnvironment& operator=(const FixedEnvironment&) = delete;
};

// Registers a type under a chosen id, so that a test knows which code a lookup by name must give.
// The short code is the first letter, "D" for "Day". A failed ASSERT_TRUE leaves only this helper,
// and the calling test runs on with the failure recorded.
void AddType(std::int32_t id, const std::string& name)
{
    ActivityType type(name);
    type.id = id;
    type.code = name.substr(0, 1);
    ASSERT_TRUE(AddActivityType(type));
}

// The list owns the new group and the group owns its people; the returned pointer is only
// borrowed. Each person is built with a pointer to the group it is about to join. An empty people
// list gives an empty group, which the numbering and search tests rely on.
RstrGroupC* AddGroup(PtrArrayC<RstrGroupC>& list, const std::string& name,
                     const std::vector<std::string>& people)
{
    RstrGroupC* group = list.Add(std::make_unique<RstrGroupC>(name));
    for (const std::string& person : people)
        group->AddPerson(std::make_unique<RstrPersonC>(group, person, kToday, 7));
    return group;
}

// Takes a zero-based index into the people as they stand now, so the same index means someone else
// after a removal. The pointer stays owned by the group and serves as the person's identity in
// comparisons.
RstrPersonC* Person(RstrGroupC* group, std::int32_t index)
{
    return group->GetPeople().GetAt(index);
}

class CKXDocTest : public ::testing::Test {
protected:
    CKXDocTest()
    {
        // Registered in the constructor body, when the log vectors below have already been
        // constructed. The observer also requires that no hint raised in these tests carries a
        // change record.
        doc_.AddObserver([this](UpdateHint hint, const CUpdates* changed) {
            hints_.push_back(hint);
            EXPECT_EQ(changed, nullptr);
        });
        doc_.SetSelectionCallback([this](RstrPersonC* person, RstrGroupC* group) {
            calls_.emplace_back(person, group);
        });
    }

    // Drops what the setup caused, so that the exact comparisons that follow cover only the call
    // being tested.
    void ClearLogs()
    {
        hints_.clear();
        calls_.clear();
    }

    // Must stay declared before doc_. Members are constructed in this order, so the document sees
    // the fixed clock and the reset tables, and they are destroyed in reverse, so the document is
    // gone before the shared state is put back.
    FixedEnvironment environment_;
    CKXDoc doc_;
    std::vector<UpdateHint> hints_;
    std::vector<std::pair<RstrPersonC*, RstrGroupC*>> calls_;
};

using Call = std::pair<RstrPersonC*, RstrGroupC*>;

// --- Defaults ----------------------------------------------------------------

TEST_F(CKXDocTest, NewDocumentHoldsTheDefaults)
{
    EXPECT_EQ(doc_.GetFileVersion(), 0x310);
    EXPECT_EQ(doc_.GetTemplateName(), "");
    EXPECT_EQ(doc_.GetTitle(), "Untitled");
    // Comes from the installed clock; with the real clock this would hold on one day only.
    EXPECT_EQ(doc_.GetStartDate(), kToday);
    EXPECT_EQ(doc_.GetDayCount(), 365);
    EXPECT_EQ(doc_.GetValueA(), 0);
    EXPECT_EQ(doc_.GetPeoplePerGroup(), 4);
    EXPECT_EQ(doc_.GetPeoplePerExternalGroup(), 4);
    EXPECT_EQ(doc_.GetValueB(), 0);
    EXPECT_EQ(doc_.GetValuesC(), (std::array<std::uint16_t, 6> {1, 1, 0, 0, 1, 0}));
    EXPECT_EQ(doc_.GetSettingD(), 1);
    EXPECT_EQ(doc_.GetEntryPeriodFirst(), TimebaseC());
    EXPECT_EQ(doc_.GetEntryPeriodLast(), TimebaseC());
    EXPECT_EQ(doc_.GetLockDownFlag(), 0u);
    EXPECT_FALSE(doc_.GetLockDownFirst().IsSet());
    EXPECT_FALSE(doc_.GetLockDownLast().IsSet());
    // -1 means no history limit. Zero is a real limit, which hides everything before today.
    EXPECT_EQ(doc_.GetHistoryWeeks(), -1);

    EXPECT_EQ(doc_.GetGroupCount(), 0);
    EXPECT_EQ(doc_.GetMultiPattern(), 0);
    EXPECT_EQ(doc_.GetMajorCycleLength(), 1);
    EXPECT_EQ(doc_.GetReliefStrategy(), 0);
    EXPECT_FALSE(doc_.GetUseUnavailable());
    EXPECT_EQ(doc_.GetFormalChangeTrigger(), 0);
    EXPECT_EQ(doc_.GetScaleTargets(), 0);
    EXPECT_TRUE(doc_.GetTargets().IsEmpty());

    EXPECT_TRUE(doc_.GetGroups().IsEmpty());
    EXPECT_TRUE(doc_.GetRetiredGroups().IsEmpty());
    // The totals period starts out equal to the roster period, the same first day and the same 365
    // days.
    EXPECT_EQ(doc_.GetTotalsStartDate(), kToday);
    EXPECT_EQ(doc_.GetTotalsLength(), 365);

    EXPECT_EQ(doc_.GetViewFlags(), CKXDoc::kShowActive);
    // -1 lets all groups through; values from 0 up pick one group by its index in the active list.
    EXPECT_EQ(doc_.GetGroupFilter(), -1);
    EXPECT_EQ(doc_.GetLineCount(), 0);
    EXPECT_EQ(doc_.GetRetiredLineCount(), 0);
    EXPECT_FALSE(doc_.HasLines());
    EXPECT_EQ(doc_.GetSelectedPerson(), nullptr);
    EXPECT_EQ(doc_.GetSelectedGroup(), nullptr);
    EXPECT_EQ(doc_.GetSelectionDays(), 0);
    EXPECT_EQ(doc_.GetSelectionPeople(), 1);
    EXPECT_FALSE(doc_.IsCurrentDateShown());
    EXPECT_EQ(doc_.GetFindText(), "");
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_EQ(doc_.GetUserRights(), 0u);
}

TEST_F(CKXDocTest, DefaultShiftOffsetsTakeTheDayAndNightRoleCodes)
{
    // dayCode and nightCode are the ids expected in the offsets: 3 and 5 when the types "Day" and
    // "Night" exist, and 0x80 for a role whose name is not found.
    struct Case {
        const char* name;
        bool addDay;
        bool addNight;
        std::uint8_t dayCode;
        std::uint8_t nightCode;
    };
    const Case cases[] = {
        {"both roles", true, true, 3, 5},
        {"no activity types", false, false, 0x80, 0x80},
        {"only Night", false, true, 0x80, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A nested environment empties the activity table for each case, so that a "Day" added by
        // one case is not still there for the next.
        FixedEnvironment environment;
        AddType(1, "Off");
        if (c.addDay)
            AddType(3, "Day");
        if (c.addNight)
            AddType(5, "Night");
        AddType(6, "day");  // not a role name: letter case counts

        // Built only after the types are in the table, since the default offsets take their codes
        // from it.
        CKXDoc doc;
        const PtrArrayC<ShiftOffsetC>& offsets = doc.GetShiftOffsets();
        // Stops the test here on a wrong count, because the lines below index all four entries.
        ASSERT_EQ(offsets.GetCount(), 4);
        const DayCodeC day(c.dayCode);
        const DayCodeC night(c.nightCode);
        // The first two entries carry the day code and the last two the night code. With only
        // "Night" present they are 9 and 6 with 0x80, then 7 and 4 with 5; a 6 as day code would
        // mean that "day" had been taken for the role.
        EXPECT_EQ(*offsets.GetAt(0), ShiftOffsetC(9, day));
        EXPECT_EQ(*offsets.GetAt(1), ShiftOffsetC(6, day));
        EXPECT_EQ(*offsets.GetAt(2), ShiftOffsetC(7, night));
        EXPECT_EQ(*offsets.GetAt(3), ShiftOffsetC(4, night));

        // Setting the defaults again replaces the list rather than adding to it.
        doc.SetDefaults();
        EXPECT_EQ(doc.GetShiftOffsets().GetCount(), 4);
    }
}

// --- Line numbering ------------------------------------------------------------

// Active groups A (2 people), B (empty), C (1 person); retired groups R (1
// person) and S (empty).
class CKXDocLinesTest : public CKXDocTest {
protected:
    // The order of the calls fixes the filter values used below: A is index 0, B is 1 and C is 2.
    // The empty groups B and S are there for the rules on groups without people.
    CKXDocLinesTest()
    {
        a_ = AddGroup(CKXDocTestAccess::Groups(doc_), "A", {"a1", "a2"});
        b_ = AddGroup(CKXDocTestAccess::Groups(doc_), "B", {});
        c_ = AddGroup(CKXDocTestAccess::Groups(doc_), "C", {"c1"});
        r_ = AddGroup(CKXDocTestAccess::RetiredGroups(doc_), "R", {"r1"});
        s_ = AddGroup(CKXDocTestAccess::RetiredGroups(doc_), "S", {});
    }

    // Lines of A, a1, a2, B, C, c1 in that order.
    std::vector<std::int32_t> ActiveLines() const
    {
        return {a_->GetDisplayLine(), Person(a_, 0)->GetDisplayLine(), Person(a_, 1)->GetDisplayLine(),
                b_->GetDisplayLine(), c_->GetDisplayLine(), Person(c_, 0)->GetDisplayLine()};
    }

    // Borrowed pointers into the document's lists, valid as long as the group stays in the
    // document.
    RstrGroupC* a_ = nullptr;
    RstrGroupC* b_ = nullptr;
    RstrGroupC* c_ = nullptr;
    RstrGroupC* r_ = nullptr;
    RstrGroupC* s_ = nullptr;
};

TEST_F(CKXDocLinesTest, NumbersHeadingsAndPeopleByFilterAndHeadings)
{
    // A line of -1 means not shown. With headings the groups and people count straight through: A
    // 0, a1 1, a2 2, B 3, C 4, c1 5. Without headings a group with people still takes a line of
    // its own, and only the empty B loses its line, so C moves up from 3 to 4 minus 1, which is 3.
    struct Case {
        const char* name;
        int showGroupNames;
        std::int32_t filter;
        std::vector<std::int32_t> lines;  // A, a1, a2, B, C, c1
        std::int32_t lineCount;
    };
    const Case cases[] = {
        {"all, headings", 1, -1, {0, 1, 2, 3, 4, 5}, 6},
        {"all, no headings: empty group left out", 0, -1, {0, 1, 2, -1, 3, 4}, 5},
        {"filter on C", 1, 2, {-1, -1, -1, -1, 0, 1}, 2},
        {"filter on empty B, headings", 1, 1, {-1, -1, -1, 0, -1, -1}, 1},
        {"filter on empty B, no headings", 0, 1, {-1, -1, -1, -1, -1, -1}, 0},
        {"filter beyond the groups", 1, 7, {-1, -1, -1, -1, -1, -1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set before the filter: this is a plain assignment that renumbers nothing, and
        // SetGroupFilter is the call that applies it.
        GetPresentationSettings().showGroupNames = c.showGroupNames;
        ClearLogs();
        doc_.SetGroupFilter(c.filter);
        EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::ViewChanged});
        EXPECT_EQ(ActiveLines(), c.lines);
        EXPECT_EQ(doc_.GetLineCount(), c.lineCount);
        EXPECT_EQ(doc_.HasLines(), c.lineCount > 0);

        // Every retired group is numbered, empty or not, whatever the filter.
        EXPECT_EQ(r_->GetDisplayLine(), 0);
        // R takes 0, r1 takes 1 and the empty S takes 2, which makes three lines even in the cases
        // without headings, where the active list leaves out its empty group.
        EXPECT_EQ(Person(r_, 0)->GetDisplayLine(), 1);
        EXPECT_EQ(s_->GetDisplayLine(), 2);
        EXPECT_EQ(doc_.GetRetiredLineCount(), 3);
    }
}

TEST_F(CKXDocLinesTest, FindsPeopleAndHeadingsOnLinesOfTheShownList)
{
    struct Case {
        const char* name;
        std::uint32_t viewFlags;
        std::int32_t filter;
        int showGroupNames;
        std::int32_t line;
        RstrPersonC* person;
        RstrGroupC* group;
    };
    RstrPersonC* a1 = Person(a_, 0);
    RstrPersonC* c1 = Person(c_, 0);
    RstrPersonC* r1 = Person(r_, 0);
    const Case cases[] = {
        {"negative line", CKXDoc::kShowActive, -1, 1, -1, nullptr, nullptr},
        {"heading of A", CKXDoc::kShowActive, -1, 1, 0, nullptr, a_},
        {"first of A", CKXDoc::kShowActive, -1, 1, 1, a1, nullptr},
        {"heading of empty B", CKXDoc::kShowActive, -1, 1, 3, nullptr, b_},
        {"last line", CKXDoc::kShowActive, -1, 1, 5, c1, nullptr},
        {"at the line count", CKXDoc::kShowActive, -1, 1, 6, nullptr, nullptr},
        {"filter on C: its heading", CKXDoc::kShowActive, 2, 1, 0, nullptr, c_},
        {"filter on C: its person", CKXDoc::kShowActive, 2, 1, 1, c1, nullptr},
        {"filter on C: beyond", CKXDoc::kShowActive, 2, 1, 2, nullptr, nullptr},
        {"no headings: C follows A", CKXDoc::kShowActive, -1, 0, 3, nullptr, c_},
        {"retired heading", CKXDoc::kShowRetired, -1, 1, 0, nullptr, r_},
        {"retired person", CKXDoc::kShowRetired, -1, 1, 1, r1, nullptr},
        {"retired empty group", CKXDoc::kShowRetired, -1, 1, 2, nullptr, s_},
        {"retired list ignores the filter", CKXDoc::kShowRetired, 0, 1, 1, r1, nullptr},
        {"retired list ends", CKXDoc::kShowRetired, -1, 1, 3, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetPresentationSettings().showGroupNames = 1;
        doc_.SetGroupFilter(-1);  // all numbered once with headings
        GetPresentationSettings().showGroupNames = c.showGroupNames;
        doc_.SetViewFlags(c.viewFlags);
        doc_.SetGroupFilter(c.filter);
        EXPECT_EQ(doc_.GetPersonAtLine(c.line), c.person);
        EXPECT_EQ(doc_.GetGroupAtLine(c.line), c.group);
    }
}

TEST_F(CKXDocLinesTest, PersonLineAndLastPerson)
{
    // Needed because the fixture added its groups without going through the document. A is on 0
    // and a1 on 1, which puts a2 on 2.
    doc_.NumberLines();
    EXPECT_EQ(doc_.GetPersonLine(*Person(a_, 1)), 2);
    EXPECT_EQ(doc_.GetLastPerson(), Person(c_, 0));

    // The last group without people is passed over.
    AddGroup(CKXDocTestAccess::Groups(doc_), "D", {});
    // Leaves C empty too, so the search for the last person has to go back past D, C and B to a2.
    // RemovePerson hands over ownership, and the local variable keeps c1 alive to the end of the
    // test.
    std::unique_ptr<RstrPersonC> c1 = c_->RemovePerson(Person(c_, 0));
    EXPECT_EQ(doc_.GetLastPerson(), Person(a_, 1));

    CKXDoc empty;
    EXPECT_EQ(empty.GetLastPerson(), nullptr);
}

// --- Selection -------------------------------------------------------------------

TEST_F(CKXDocLinesTest, SelectingAPersonSendsHintSevenAndCallsBackOnce)
{
    RstrPersonC* a1 = Person(a_, 0);
    // A selected group and a day count other than zero are set first, so that their clearing by
    // SelectPerson can be seen.
    doc_.SelectGroup(b_);
    doc_.SetSelectionDays(3);
    ClearLogs();

    doc_.SelectPerson(a1);
    EXPECT_EQ(doc_.GetSelectedPerson(), a1);
    EXPECT_EQ(doc_.GetSelectedGroup(), nullptr);
    EXPECT_EQ(doc_.GetSelectionDays(), 0);
    EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::Selection});
    EXPECT_EQ(calls_, (std::vector<Call> {{a1, nullptr}}));

    // The same person again: nothing at all.
    doc_.SetSelectionDays(2);
    ClearLogs();
    // Selecting the same person must return before it touches anything. The day count of 2 shows
    // this, as a full selection would have put it back to 0.
    doc_.SelectPerson(a1);
    EXPECT_TRUE(hints_.empty());
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(doc_.GetSelectionDays(), 2);

    // No person: the selection is cleared the same way.
    doc_.SelectPerson(nullptr);
    EXPECT_EQ(doc_.GetSelectedPerson(), nullptr);
    // The logs are still empty from the repeated selection, so this one entry belongs to the
    // clearing call alone.
    EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::Selection});
    EXPECT_EQ(calls_, (std::vector<Call> {{nullptr, nullptr}}));
}

TEST_F(CKXDocLinesTest, SelectingAGroupCallsBackWithoutHint)
{
    RstrPersonC* a1 = Person(a_, 0);
    doc_.SelectPerson(a1);
    ClearLogs();

    // The person stays selected beside the group, yet the callback receives a null person: it
    // reports the group that was picked, not the whole selection state.
    doc_.SelectGroup(c_);
    EXPECT_EQ(doc_.GetSelectedGroup(), c_);
    EXPECT_EQ(doc_.GetSelectedPerson(), a1);
    EXPECT_TRUE(hints_.empty());
    EXPECT_EQ(calls_, (std::vector<Call> {{nullptr, c_}}));

    // Selecting a person drops the group again.
    doc_.SelectPerson(Person(c_, 0));
    EXPECT_EQ(doc_.GetSelectedGroup(), nullptr);
}

TEST_F(CKXDocLinesTest, CallbackMayClearItsOwnSlot)
{
    int calls = 0;
    // The tag keeps the closure on the heap, where a slot cleared under a
    // running call would free it.
    doc_.SetSelectionCallback([this, &calls, tag = std::string(64, 'x')](RstrPersonC*, RstrGroupC*) {
        doc_.SetSelectionCallback({});  // the window closes while it is told
        // Reads the captures after the slot has been emptied, so the closure must survive until
        // its own call returns. The tag has 64 characters, and 64 / 64 adds one per call.
        calls += static_cast<int>(tag.size() / 64);
    });
    doc_.SelectPerson(Person(a_, 0));
    // Finds the slot empty, so the count stays at 1 although the selection changes.
    doc_.SelectPerson(Person(a_, 1));
    EXPECT_EQ(calls, 1);
}

TEST_F(CKXDocTest, ObserversAreToldInOrderAndMayLeaveWhileTold)
{
    std::vector<std::string> told;
    // Captured by reference, since the id is known only once the second observer has been added,
    // after the first closure exists.
    CKXDoc::ObserverId second = 0;
    const CKXDoc::ObserverId first = doc_.AddObserver([&](UpdateHint hint, const CUpdates*) {
        told.push_back("first " + std::to_string(static_cast<int>(hint)));
        // Removes an observer that is still waiting for the current hint. It must be skipped in
        // this same round, which is why told holds no entry from it.
        doc_.RemoveObserver(second);
    });
    second = doc_.AddObserver([&](UpdateHint hint, const CUpdates*) { told.push_back("second " + std::to_string(static_cast<int>(hint))); });

    doc_.UpdateAllViews(UpdateHint::DaysChanged);
    EXPECT_EQ(told, std::vector<std::string> {"first 0"});

    doc_.RemoveObserver(first);
    doc_.UpdateAllViews(UpdateHint::CalendarOrLook);
    EXPECT_EQ(told, std::vector<std::string> {"first 0"});
    // The fixture's own observer was there before both of these and receives both hints, so
    // removing others during a round does not disturb the remaining ones.
    EXPECT_EQ(hints_, (std::vector<UpdateHint> {UpdateHint::DaysChanged, UpdateHint::CalendarOrLook}));
}

// --- View flags ------------------------------------------------------------------

TEST_F(CKXDocTest, ViewFlagsSetThePrinterOrientationAndSendHintFour)
{
    // Only the view with personal totals asks for portrait. The first case sets the flags a new
    // document already has and still expects the hook and the hint, so unchanged flags are not
    // filtered out.
    struct Case {
        std::uint32_t flags;
        bool landscape;
    };
    const Case cases[] = {
        {CKXDoc::kShowActive, true},
        {CKXDoc::kShowRetired, true},
        {CKXDoc::kShowActive | CKXDoc::kPersonalTotals, false},
    };
    std::vector<bool> orientations;
    doc_.SetPrinterOrientationHook([&](bool landscape) { orientations.push_back(landscape); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ClearLogs();
        orientations.clear();
        doc_.SetViewFlags(c.flags);
        EXPECT_EQ(doc_.GetViewFlags(), c.flags);
        EXPECT_EQ(orientations, std::vector<bool> {c.landscape});
        EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::ViewChanged});
    }

    // Without a hook the flags and the hint still follow.
    doc_.SetPrinterOrientationHook({});
    ClearLogs();
    doc_.SetViewFlags(CKXDoc::kShowActive);
    EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::ViewChanged});
}

// --- Find ------------------------------------------------------------------------

class CKXDocFindTest : public CKXDocTest {
protected:
    // "smith" occurs in Anna Smith and Carl SMITHERS, with Ben and the empty group B between them,
    // so a search must pass over both a person who does not match and a group without people. Old
    // Smithy matches too, but stands in the retired list.
    CKXDocFindTest()
    {
        a_ = AddGroup(CKXDocTestAccess::Groups(doc_), "A", {"Anna Smith", "Ben Jones"});
        AddGroup(CKXDocTestAccess::Groups(doc_), "B", {});
        c_ = AddGroup(CKXDocTestAccess::Groups(doc_), "C", {"Carl SMITHERS", "\xC3\x89lodie Roux"});
        r_ = AddGroup(CKXDocTestAccess::RetiredGroups(doc_), "R", {"Old Smithy"});
        doc_.NumberLines();
    }

    RstrGroupC* a_ = nullptr;
    RstrGroupC* c_ = nullptr;
    RstrGroupC* r_ = nullptr;
};

TEST_F(CKXDocFindTest, FindsEachMatchInTurnWithoutWrapping)
{
    RstrPersonC* anna = Person(a_, 0);
    RstrPersonC* carl = Person(c_, 0);

    EXPECT_TRUE(doc_.SetFindText("SMITH"));
    // The stored text is the lower-case form, not what was typed.
    EXPECT_EQ(doc_.GetFindText(), "smith");
    EXPECT_EQ(doc_.GetSelectedPerson(), anna);
    // The selection changes first and the found hint follows, so by the time views hear of the
    // match the person is already selected.
    EXPECT_EQ(hints_, (std::vector<UpdateHint> {UpdateHint::Selection, UpdateHint::NameFound}));
    EXPECT_EQ(calls_, (std::vector<Call> {{anna, nullptr}}));

    ClearLogs();
    EXPECT_TRUE(doc_.FindNextName());  // on into the next group with people
    EXPECT_EQ(doc_.GetSelectedPerson(), carl);

    ClearLogs();
    EXPECT_FALSE(doc_.FindNextName());  // no wrap, and not into the retired list
    EXPECT_EQ(doc_.GetSelectedPerson(), carl);
    EXPECT_TRUE(hints_.empty());
    EXPECT_TRUE(calls_.empty());

    // A new text starts from the top again.
    EXPECT_TRUE(doc_.SetFindText("smith"));
    EXPECT_EQ(doc_.GetSelectedPerson(), anna);
}

TEST_F(CKXDocFindTest, AMatchAlreadySelectedOnlyScrolls)
{
    RstrPersonC* ben = Person(a_, 1);
    doc_.SelectPerson(ben);
    ClearLogs();

    EXPECT_TRUE(doc_.SetFindText("jones"));
    EXPECT_EQ(doc_.GetSelectedPerson(), ben);
    // Ben is selected already, so neither the selection hint nor the callback is repeated; the
    // found hint still goes out.
    EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::NameFound});
    EXPECT_TRUE(calls_.empty());
}

TEST_F(CKXDocFindTest, NoMatchChangesNothing)
{
    doc_.SelectPerson(Person(a_, 1));
    ClearLogs();
    // A failed search keeps Ben selected rather than clearing the selection, and sends no hint.
    EXPECT_FALSE(doc_.SetFindText("zed"));
    EXPECT_EQ(doc_.GetSelectedPerson(), Person(a_, 1));
    EXPECT_TRUE(hints_.empty());
}

TEST_F(CKXDocFindTest, FoldsLatinOneLettersOnCodePoints)
{
    // The upper-case É is U+00C9 and the lower-case é is U+00E9, 0x20 apart as with ASCII letters,
    // but each takes two bytes in UTF-8. Folding single bytes with ASCII rules would leave them
    // different.
    struct Case {
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"\xC3\x89LODIE", true},  // "ÉLODIE"
        {"\xC3\xA9lo", true},     // "élo"
        {"elodie", false},        // an accent is not dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared before each search, because a miss keeps the old selection and would otherwise
        // leave Élodie from the case before.
        doc_.SelectPerson(nullptr);
        EXPECT_EQ(doc_.SetFindText(c.text), c.found);
        EXPECT_EQ(doc_.GetSelectedPerson(), c.found ? Person(c_, 1) : nullptr);
    }
    EXPECT_TRUE(doc_.SetFindText("\xC3\x89LO"));
    EXPECT_EQ(doc_.GetFindText(), "\xC3\xA9lo");
}

TEST_F(CKXDocFindTest, SearchesTheRetiredListWhenItIsShown)
{
    doc_.SetViewFlags(CKXDoc::kShowRetired);
    // Anna Smith and Carl SMITHERS contain "smit" as well, so finding Old Smithy, and then nothing
    // more, shows that the active list is left out.
    EXPECT_TRUE(doc_.SetFindText("smit"));
    EXPECT_EQ(doc_.GetSelectedPerson(), Person(r_, 0));
    EXPECT_FALSE(doc_.FindNextName());
}

TEST_F(CKXDocFindTest, RestartsWhenTheLastFoundLeftTheShownList)
{
    EXPECT_TRUE(doc_.SetFindText("smith"));
    EXPECT_TRUE(doc_.FindNextName());
    RstrPersonC* carl = Person(c_, 0);
    ASSERT_EQ(doc_.GetSelectedPerson(), carl);

    // Carl is retired: the next search starts from the top of the active list.
    r_->AddPerson(c_->RemovePerson(carl));
    // Carl still exists but now belongs to R, so he gives no position in the active list. Going on
    // from his old place would reach only Élodie, who does not match; finding Anna proves the
    // restart.
    EXPECT_TRUE(doc_.FindNextName());
    EXPECT_EQ(doc_.GetSelectedPerson(), Person(a_, 0));
}

TEST_F(CKXDocFindTest, RestartsWhenTheListIsSwitched)
{
    doc_.SetViewFlags(CKXDoc::kShowRetired);
    EXPECT_TRUE(doc_.SetFindText("smit"));
    doc_.SetViewFlags(CKXDoc::kShowActive);
    // The last person found is in the retired list, which is no longer the one shown, so the
    // search begins at the top of the active list.
    EXPECT_TRUE(doc_.FindNextName());
    EXPECT_EQ(doc_.GetSelectedPerson(), Person(a_, 0));
}

TEST_F(CKXDocFindTest, ForgettingAPersonDropsSelectionAndLastFound)
{
    EXPECT_TRUE(doc_.SetFindText("smith"));
    EXPECT_TRUE(doc_.FindNextName());
    RstrPersonC* carl = Person(c_, 0);
    doc_.SetSelectionDays(4);

    std::unique_ptr<RstrPersonC> removed = c_->RemovePerson(carl);
    // Comes after the removal and before the person is destroyed. The document refers to Carl both
    // as the selection and as the last match, and both must be dropped while the pointer is still
    // good.
    CKXDocTestAccess::ForgetPerson(doc_, carl);
    removed.reset();

    EXPECT_EQ(doc_.GetSelectedPerson(), nullptr);
    EXPECT_EQ(doc_.GetSelectionDays(), 0);
    // With the last match forgotten, the kept text "smith" is searched from the top again.
    EXPECT_TRUE(doc_.FindNextName());
    EXPECT_EQ(doc_.GetSelectedPerson(), Person(a_, 0));

    // Another person is left alone.
    CKXDocTestAccess::ForgetPerson(doc_, Person(c_, 0));
    // After Carl's removal index 0 of C is Élodie, who is not selected, so forgetting her leaves
    // Anna in place.
    EXPECT_EQ(doc_.GetSelectedPerson(), Person(a_, 0));
}

// --- Dates -----------------------------------------------------------------------

TEST_F(CKXDocTest, FirstVisibleDateFollowsTheHistoryLimitAndTheRight)
{
    struct Case {
        const char* name;
        std::uint32_t rights;
        std::int32_t historyWeeks;
        std::int32_t startDaysAgo;
        DateC expected;
    };
    // The result is the later of the start date and today less seven days per history week. Two
    // weeks give 22 May, but a start ten days ago gives 26 May instead. The value 0x3FFF sets all
    // the bits below 0x4000 and still has no effect on the limit. INT32_MAX weeks do not fit 32
    // bits once turned into days, and must still end at the start date.
    const Case cases[] = {
        {"limited", 0, 2, 365, kToday.SubtractDays(14)},
        {"other rights do not lift the limit", 0x3FFF, 2, 365, kToday.SubtractDays(14)},
        {"right 0x4000 sees everything", CKXDoc::kRightViewRestrictedData, 2, 365, kToday.SubtractDays(365)},
        {"no limit", 0, -1, 365, kToday.SubtractDays(365)},
        {"not before the start", 0, 2, 10, kToday.SubtractDays(10)},
        {"zero weeks: from today", 0, 0, 365, kToday},
        {"huge limit", 0, INT32_MAX, 365, kToday.SubtractDays(365)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc_.SetUserRights(c.rights);
        doc_.SetHistoryWeeks(c.historyWeeks);
        doc_.SetStartDate(kToday.SubtractDays(c.startDaysAgo));
        EXPECT_EQ(doc_.GetFirstVisibleDate(), c.expected);
    }
}

TEST_F(CKXDocTest, CurrentCycleIsTheMajorCycleHoldingTodayWithinTheRoster)
{
    struct Case {
        const char* name;
        // SubtractDays with a negative count moves forward, so -40 puts the start 40 days after
        // today.
        std::int32_t startDaysAgo;  // negative: the roster starts after today
        std::uint16_t dayCount;
        std::uint16_t cycle;
        // endIndex is the day after the last one. Day 30 with cycles of 28 lies in the second
        // cycle, 28 to 56, cut to 40 when the roster has 40 days. Day 400 is beyond the roster, so
        // its last day 364 counts: 364 / 28 is 13, the cycle starts at 364 and ends at 365. A
        // cycle of 0 stands for the whole roster, and a roster without days gives an empty range.
        std::int32_t firstIndex;  // day indices from the start date
        std::int32_t endIndex;
    };
    const Case cases[] = {
        {"today on day 30 of cycles of 28", 30, 365, 28, 28, 56},
        {"shortened to the roster's end", 30, 40, 28, 28, 40},
        {"today on the first day of a cycle", 28, 365, 28, 28, 56},
        {"today on the roster's last day", 364, 365, 28, 364, 365},
        {"roster starts after today: first cycle", -40, 365, 28, 0, 28},
        {"roster ended before today: last cycle", 400, 365, 28, 364, 365},
        {"no cycle: the whole roster", 30, 365, 0, 0, 365},
        {"cycle of one day", 30, 365, 1, 30, 31},
        {"roster without days", 30, 0, 28, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DateC start = kToday.SubtractDays(c.startDaysAgo);
        doc_.SetStartDate(start);
        doc_.SetDayCount(c.dayCount);
        doc_.SetMajorCycleLength(c.cycle);
        DateC first;
        DateC end;
        doc_.GetCurrentCycle(first, end);
        EXPECT_EQ(first, start.AddDays(c.firstIndex));
        EXPECT_EQ(end, start.AddDays(c.endIndex));
    }
}

TEST_F(CKXDocTest, EditPeriodEndsTheDayAfterItsLastDay)
{
    struct Case {
        const char* name;
        TimebaseC firstBound;
        TimebaseC lastBound;
        DateC first;
        DateC end;
    };
    const DateC start = kToday.SubtractDays(100);
    // The constructor takes the kind, a count and a unit; the date itself is filled in separately,
    // and the last case leaves it unset.
    TimebaseC fixed(TimebaseC::kFixedDate, 0, TimebaseC::kDays);
    fixed.date = DateC(2014, 7, 1);
    // A last bound counted from today or given as a date includes its day, so the end is one day
    // later: two weeks become 14 + 1 = 15 days. The roster's start and end are taken as they are,
    // since start plus 365 is already the day after the last day, and adding one would go past the
    // roster. An unset date stays unset.
    const Case cases[] = {
        {"defaults: today to today, today included", TimebaseC(), TimebaseC(), kToday, kToday.AddDays(1)},
        {"a last bound of two weeks from today includes that day", TimebaseC(),
         TimebaseC(TimebaseC::kToday, 2, TimebaseC::kWeeks), kToday, kToday.AddDays(15)},
        {"a last bound of a day ago includes yesterday", TimebaseC(TimebaseC::kToday, -3, TimebaseC::kDays),
         TimebaseC(TimebaseC::kToday, -1, TimebaseC::kDays), kToday.SubtractDays(3), kToday},
        {"a last bound of the roster's start leaves no day", TimebaseC(TimebaseC::kStartOfRoster, 0, 0),
         TimebaseC(TimebaseC::kStartOfRoster, 0, 0), start, start},
        {"the whole roster", TimebaseC(TimebaseC::kStartOfRoster, 0, 0), TimebaseC(TimebaseC::kEndOfRoster, 0, 0),
         start, start.AddDays(365)},
        {"a fixed last day moves on by one", TimebaseC(TimebaseC::kToday, -2, TimebaseC::kWeeks), fixed,
         kToday.SubtractDays(14), DateC(2014, 7, 2)},
        {"a fixed first day stays", fixed, TimebaseC(TimebaseC::kEndOfRoster, 0, 0), DateC(2014, 7, 1),
         start.AddDays(365)},
        {"a fixed bound without a date stays unset", TimebaseC(), TimebaseC(TimebaseC::kFixedDate, 0, 0), kToday,
         DateC()},
    };
    doc_.SetStartDate(start);
    doc_.SetDayCount(365);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The getters return references into the document, so the bounds are assigned in place.
        doc_.GetEntryPeriodFirst() = c.firstBound;
        doc_.GetEntryPeriodLast() = c.lastBound;
        DateC first;
        DateC end;
        doc_.GetEditPeriod(first, end);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(end, c.end);
    }
}

// --- Emptying --------------------------------------------------------------------

TEST_F(CKXDocFindTest, ResetRosterEmptiesEverythingAndSendsHintEight)
{
    // Moves each checked setting away from its default first, so that the reset has something to
    // undo.
    doc_.SetFindText("smith");
    doc_.SelectGroup(c_);
    doc_.SetGroupFilter(2);
    doc_.SetTitle("Station 4");
    doc_.SetDayCount(30);
    doc_.SetHistoryWeeks(3);
    doc_.GetShiftOffsets().Add(std::make_unique<ShiftOffsetC>(1, DayCodeC(2)));
    doc_.SetStartDate(kToday.SubtractDays(50));

    bool emptiedBeforeHint = false;
    // Looks at the document from inside the notification, since views redraw on this hint and must
    // not meet groups or a selection that are about to go.
    doc_.AddObserver([&](UpdateHint hint, const CUpdates*) {
        if (hint == UpdateHint::RosterRebuilt)
            emptiedBeforeHint = doc_.GetGroups().IsEmpty() && doc_.GetSelectedPerson() == nullptr;
    });
    ClearLogs();
    doc_.ResetRoster();

    // Exactly one hint: clearing the selection and the filter on the way must not announce itself
    // separately.
    EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::RosterRebuilt});
    EXPECT_TRUE(emptiedBeforeHint);
    EXPECT_TRUE(doc_.GetGroups().IsEmpty());
    EXPECT_TRUE(doc_.GetRetiredGroups().IsEmpty());
    EXPECT_EQ(doc_.GetSelectedPerson(), nullptr);
    EXPECT_EQ(doc_.GetSelectedGroup(), nullptr);
    EXPECT_EQ(doc_.GetTitle(), "Untitled");
    EXPECT_EQ(doc_.GetStartDate(), kToday);
    EXPECT_EQ(doc_.GetDayCount(), 365);
    EXPECT_EQ(doc_.GetHistoryWeeks(), -1);
    EXPECT_EQ(doc_.GetGroupFilter(), -1);
    EXPECT_EQ(doc_.GetLineCount(), 0);
    EXPECT_EQ(doc_.GetRetiredLineCount(), 0);
    // Five entries before the reset, four after it: the added offset is gone and the defaults are
    // not appended to the old list.
    EXPECT_EQ(doc_.GetShiftOffsets().GetCount(), 4);
    EXPECT_EQ(doc_.GetFindText(), "");

}

TEST_F(CKXDocTest, DeleteContentsEmptiesTheRoster)
{
    AddGroup(CKXDocTestAccess::Groups(doc_), "A", {"a1"});
    doc_.DeleteContents();
    EXPECT_TRUE(doc_.GetGroups().IsEmpty());
    // The logs were not cleared here. Filling the list directly sends no hint, so the single entry
    // comes from DeleteContents.
    EXPECT_EQ(hints_, std::vector<UpdateHint> {UpdateHint::RosterRebuilt});
}

}  // namespace
}  // namespace korvex

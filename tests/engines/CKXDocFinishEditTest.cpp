// Every operation that changes days or day notes ends the same way: the
// totals of the people it touched, the modified mark and its hints; one that
// changes nothing does none of them. Queries change and send nothing.
#include "model/CKXDoc.h"

#include "model/ActivityTypeTable.h"
#include "model/CUpdates.h"
#include "model/ReliefLogC.h"
#include "model/RstrPersonC.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TestRights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvex {
namespace {

using test::ScriptedUi;

const DateC kStart(2014, 6, 1);  // a Sunday
// The roster's day indexes run from 0 to 27, so Day(kDays - 1) is 28 June and Day(kDays) already
// lies past the end.
constexpr std::int32_t kDays = 28;

constexpr std::int32_t kDayId = 1;
constexpr std::int32_t kNightId = 2;
constexpr std::int32_t kOffId = 3;
constexpr std::int32_t kLeaveId = 4;

// Turns a zero-based day index into a date without checking its range. The cases about dates
// outside the roster depend on that: Day(kDays + 5) is 4 July.
DateC Day(std::int32_t index)
{
    return kStart.AddDays(index);
}

// Builds a type with the same hours whichever id it gets, so the cases differ by code and by the
// leave flag, not by times. The type names its own code as its relief activity.
ActivityType MakeType(std::int32_t id, const std::string& name, const std::string& code, bool leave = false)
{
    ActivityType type(name);
    type.id = id;
    type.code = code;
    type.startTime = TimeC(7, 0);
    type.duration = TimeC(8, 0);
    // The end is worked out from the other two, 07:00 plus 8:00 giving 15:00, so the three times
    // stay consistent when the start or the duration is edited.
    type.endTime = type.startTime.Add(type.duration);
    type.leave = leave;
    type.reliefActivityCode = code;
    return type;
}

// Reads the shared type table at the moment of the call, so Build must have added the type before.
// The case tables call it inside their lambdas, which run after Build has filled the table afresh.
DayCodeC Code(std::int32_t id)
{
    return DayCodeC::FromActivity(GetActivityType(id));
}

// One group, Ann, Bob and Cid, working Day shifts over the whole roster,
// which anybody may edit; Ann is selected. After SetUp nothing is recorded,
// the roster is unmodified and every person's totals are stale (empty).
class CKXDocFinishEditTest : public ::testing::Test {
protected:
    void SetUp() override { Build(); }

    // A fresh document and tables; what an earlier case left is gone.
    void Build()
    {
        // The fixed date is day 4 of the roster. QueriesSendNothing depends on it: with a cycle of
        // 7 days, the current cycle becomes days 0 to 6.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 0, 0}));
        // The case loops call Build again after SetUp has already done so. Without this reset the
        // four types would be added a second time on top of the earlier ones.
        test::ResetSharedState();
        relLogHdrC::SetLoggedInUser("tester");
        AddActivityType(MakeType(kDayId, "Day", "D"));
        AddActivityType(MakeType(kNightId, "Night", "N"));
        AddActivityType(MakeType(kOffId, "Off", "O"));
        AddActivityType(MakeType(kLeaveId, "Leave", "L", true));

        doc_ = std::make_unique<CKXDoc>();
        doc_->SetStartDate(kStart);
        doc_->SetDayCount(kDays);
        doc_->SetUserRights(test::kMayEdit);
        // The entry period spans the roster from its first to its last day, so an edit that is
        // refused here is refused for another reason than the period.
        doc_->GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
        doc_->GetEntryPeriodLast() = TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays);
        // TotalsAreCurrent recalculates over exactly this period. If one of the two changes, the
        // other has to follow, or correct totals will compare as stale.
        doc_->SetTotalsPeriod(kStart, Day(kDays - 1));
        CKXDocTestAccess::AddGroup(*doc_, "Red", {"Ann", "Bob", "Cid"}, kDays, Code(kDayId));
        // Ann is selected before the callbacks below are registered, so this selection cannot be
        // counted as one that an operation caused.
        doc_->SelectPerson(&Person(0));

        doc_->AddObserver([this](UpdateHint hint, const CUpdates*) { hints_.push_back(hint); });
        // Settle empties the totals, so true here proves that the recalculation ran before this
        // call. If an operation called first and recalculated later, false would be recorded and
        // the comparison would fail.
        doc_->SetSelectionCallback([this](RstrPersonC* person, RstrGroupC*) {
            // Whether the person's totals were recalculated before the call.
            selectionCalls_.push_back(person != nullptr && !person->GetCountTotals().empty());
        });
        // Both period callbacks raise one counter. The cases expect it to stay at zero, so there
        // is no need to tell which of the two was called.
        doc_->SetTotalsPeriodCallback([this](const DateC&, const DateC&) { ++otherCalls_; });
        doc_->SetTotalsPaneHook([this](const DateC&, const DateC&) { ++otherCalls_; });
        Settle();
    }

    // The document goes first, while the type table, the user and the clock it was built on are
    // still in place. This also ends the callbacks, which hold this fixture, before the recording
    // members are destroyed.
    void TearDown() override
    {
        doc_.reset();
        relLogHdrC::SetLoggedInUser("");
        test::ResetSharedState();
        InstallClock(nullptr);
    }

    // Zero-based index into the single group: 0 is Ann, 1 Bob, 2 Cid. The people belong to the
    // document, so a reference obtained before a Build is dangling after it.
    RstrPersonC& Person(std::int32_t index) const { return *doc_->GetGroups().GetAt(0)->GetPeople().GetAt(index); }

    // Forgets what happened so far: no hints or calls recorded, unmodified,
    // everybody's totals stale.
    void Settle()
    {
        hints_.clear();
        selectionCalls_.clear();
        otherCalls_ = 0;
        doc_->SetModifiedFlag(false);
        // The bound repeats the three people added in Build. Emptied totals are what later shows
        // whether a recalculation took place.
        for (std::int32_t p = 0; p < 3; ++p)
            Person(p).GetCountTotals().clear();
    }

    // Whether the person's totals hold its counts over the totals period.
    static bool TotalsAreCurrent(RstrPersonC& person)
    {
        // The counts go into a local map, which is then compared with what the person holds. The
        // check for an empty result matters: without it, a calculation that yields nothing would
        // equal the emptied totals of an untouched person and pass as current.
        RstrPersonC::CountTotals expected;
        person.CalcTotals(kStart, kDays, RstrPersonC::kTotalDays, kStart, &expected);
        return !expected.empty() && person.GetCountTotals() == expected;
    }

    // Build replaces the document but not this object, so one scripted user interface serves all
    // cases of a test. Each case scripts the answers it needs itself.
    ScriptedUi ui_;
    std::unique_ptr<CKXDoc> doc_;
    std::vector<UpdateHint> hints_;
    // One entry per callback, in order of arrival, telling whether the totals were already filled
    // at that time.
    std::vector<bool> selectionCalls_;
    int otherCalls_ = 0;
};

// Runs each case on a fresh document and compares the modified mark, the exact sequence of hints,
// who was recalculated and how often the selection callback came. A new operation that changes
// days or notes belongs in the table.
TEST_F(CKXDocFinishEditTest, EveryDayChangingOperationEndsThroughTheSamePath)
{
    using Hints = std::vector<UpdateHint>;
    constexpr UpdateHint kDays0 = UpdateHint::DaysChanged;
    struct Case {
        const char* name;
        std::function<void(CKXDoc&, ScriptedUi&)> prepare;  // before Settle
        std::function<void(CKXDoc&, ScriptedUi&)> operation;
        Hints hints;
        std::vector<std::int32_t> recalculated;  // people whose totals are current after it
        // Selection callbacks for Ann (the selected person), each after her totals.
        std::size_t selectionCalls;
    };
    // Stands in for the preparation of cases that need none, so the loop can call prepare without
    // asking whether it is set.
    const auto none = [](CKXDoc&, ScriptedUi&) {};
    // Person, Code and GetActivityType are called inside the lambdas, so each case sees the people
    // and types of its own Build. The numbers differ by operation: setting three days at once
    // sends one hint, while a range of two days sends two and calls the selection twice. Moving,
    // splitting, relieving and reverting recalculate Ann without calling it.
    const Case cases[] = {
        // Days change.
        {"set an activity", none,
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_TRUE(doc.SetDayActivity(Person(0), Day(2), 3, Code(kNightId))); },
         {kDays0}, {0}, 1},
        {"set an activity range: a hint per day", none,
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_TRUE(doc.ApplyActivityRange(Person(0), Day(2), 2, Code(kNightId))); },
         {kDays0, kDays0}, {0}, 2},
        {"move days", none,
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_TRUE(doc.MoveDays(Person(0), Person(1), Day(1), 2, true)); },
         {kDays0}, {0, 1}, 0},
        {"cut a block", none,
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_TRUE(doc.CutBlock(Person(0), 2, Day(0), 2)); },
         {kDays0}, {0, 1}, 1},
        {"paste a block", [this](CKXDoc& doc, ScriptedUi&) { doc.CopyBlock(Person(0), 1, Day(0), 2); },
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_TRUE(doc.PasteBlock(Person(2), Day(5))); },
         {kDays0}, {2}, 0},
        {"split a day",
         [](CKXDoc&, ScriptedUi& ui) { ui.ScriptDayActivities(std::vector {*GetActivityType(kNightId), *GetActivityType(kDayId)}); },
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_TRUE(doc.SplitDayActivity(Person(0), Day(3))); },
         {kDays0}, {0}, 0},
        {"apply a relief: hint 2, both people", none,
         [this](CKXDoc& doc, ScriptedUi&) { doc.ApplyRelief(Person(0), &Person(1), Code(kLeaveId), Day(4)); },
         {UpdateHint::ReliefApplied}, {0, 1}, 0},
        {"revert a change: hints 13 and 0",
         [this](CKXDoc& doc, ScriptedUi&) { doc.SetDayActivity(Person(0), Day(2), 3, Code(kNightId)); },
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_TRUE(doc.ReinstateReliefs(Person(0), Day(2), 3)); },
         {UpdateHint::ReliefListsChanged, kDays0}, {0}, 0},
        // Only day notes change: no totals to recalculate.
        {"add an absence marker", none,
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_TRUE(doc.ToggleAbsentMarker(Person(0), Day(1), true)); },
         {kDays0}, {}, 0},
        {"add a leave note", [](CKXDoc&, ScriptedUi& ui) { ui.ScriptLeaveNumber({NoteDialogEnd::Add, "4711"}); },
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_TRUE(doc.AddLeaveNote(Person(0), Day(1), 2)); },
         {kDays0}, {}, 0},
        {"add a roster note", [](CKXDoc&, ScriptedUi& ui) { ui.ScriptRosterNote({NoteDialogEnd::Add, "dentist"}); },
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_TRUE(doc.AddNote(Person(0), Day(1), 1, false)); },
         {kDays0}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        c.prepare(*doc_, ui_);
        // The preparation may itself edit the roster, as the revert case does to have a logged
        // change. Settling afterwards keeps its hints, totals and modified mark out of the
        // results.
        Settle();
        c.operation(*doc_, ui_);
        EXPECT_TRUE(doc_->IsModified());
        EXPECT_EQ(hints_, c.hints);
        for (std::int32_t p = 0; p < 3; ++p) {
            // People missing from the list must still be stale, so recalculating too many people
            // fails as surely as recalculating too few.
            const bool expected = std::find(c.recalculated.begin(), c.recalculated.end(), p) != c.recalculated.end();
            EXPECT_EQ(TotalsAreCurrent(Person(p)), expected) << Person(p).GetName();
        }
        // Compares the number of calls and their order relative to the totals in one step: two
        // expected calls require exactly {true, true}, and none requires an empty list.
        EXPECT_EQ(selectionCalls_, std::vector<bool>(c.selectionCalls, true));
        EXPECT_EQ(otherCalls_, 0);
    }
}

// The counterpart of the test above: refused, cancelled or empty operations must leave the mark,
// the totals and the selection alone. The cut starts at Cid, the last of three, and asks for two
// people, so it fails as a whole.
TEST_F(CKXDocFinishEditTest, AnOperationThatChangesNothingDoesNoneOfTheThree)
{
    struct Case {
        const char* name;
        std::function<void(CKXDoc&, ScriptedUi&)> operation;
        std::vector<UpdateHint> hints;
    };
    const Case cases[] = {
        {"an activity outside the roster",
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_FALSE(doc.SetDayActivity(Person(0), Day(kDays + 5), 2, Code(kNightId))); }, {}},
        {"an activity range without a date",
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_FALSE(doc.ApplyActivityRange(Person(0), DateC(), 2, Code(kNightId))); }, {}},
        {"moving days to the same person",
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_FALSE(doc.MoveDays(Person(0), Person(0), Day(1), 2, false)); }, {}},
        {"a cut past the end of the group",
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_FALSE(doc.CutBlock(Person(2), 2, Day(0), 2)); }, {}},
        {"a paste of an empty block",
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_FALSE(doc.PasteBlock(Person(0), Day(0))); }, {}},
        {"a cancelled split",
         [this](CKXDoc& doc, ScriptedUi& ui) {
             ui.ScriptDayActivities(std::nullopt);
             EXPECT_FALSE(doc.SplitDayActivity(Person(0), Day(3)));
         }, {}},
        {"a relief outside the line",
         [this](CKXDoc& doc, ScriptedUi&) { doc.ApplyRelief(Person(0), &Person(1), Code(kLeaveId), Day(kDays + 1)); }, {}},
        {"a revert without a logged change",
         [this](CKXDoc& doc, ScriptedUi& ui) {
             ui.Answer(Answer::Ok);  // the warning that one operation failed
             EXPECT_FALSE(doc.ReinstateReliefs(Person(0), Day(2), 3));
         }, {}},
        {"removing an absence marker where there is none",
         [this](CKXDoc& doc, ScriptedUi&) { EXPECT_FALSE(doc.ToggleAbsentMarker(Person(0), Day(1), false)); }, {}},
        {"a cancelled leave note",
         [this](CKXDoc& doc, ScriptedUi& ui) {
             // Two answers are scripted here, one for the number dialog and one for a plain
             // question, and both are Cancel.
             ui.ScriptLeaveNumber({NoteDialogEnd::Cancel, ""});
             ui.Answer(Answer::Cancel);
             EXPECT_FALSE(doc.AddLeaveNote(Person(0), Day(1), 2));
         }, {}},
        // The roster note dialog is announced however it ends, but nothing
        // is recalculated or marked.
        {"a cancelled roster note",
         [this](CKXDoc& doc, ScriptedUi& ui) {
             ui.ScriptRosterNote({NoteDialogEnd::Cancel, ""});
             // The result is true although the dialog was cancelled, so a true from AddNote does
             // not mean that a note was added.
             EXPECT_TRUE(doc.AddNote(Person(0), Day(1), 1, false));
         },
         {UpdateHint::DaysChanged}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Build ends with Settle, and these cases prepare nothing beforehand, so no second Settle
        // is needed.
        Build();
        c.operation(*doc_, ui_);
        EXPECT_FALSE(doc_->IsModified());
        EXPECT_EQ(hints_, c.hints);
        for (std::int32_t p = 0; p < 3; ++p)
            EXPECT_TRUE(Person(p).GetCountTotals().empty()) << Person(p).GetName();
        EXPECT_TRUE(selectionCalls_.empty());
        EXPECT_EQ(otherCalls_, 0);
    }
}

TEST_F(CKXDocFinishEditTest, QueriesSendNothing)
{
    // A period of the current cycle, so resolving it reads the clock and the cycle.
    doc_->SetTotalsPeriod(DateC(), DateC());
    // With the clock on day 4, a cycle of seven days puts the current one at 1 to 7 June, the
    // dates expected below.
    doc_->SetMajorCycleLength(7);
    // The setters above are not queries; whatever they recorded or marked is dropped before the
    // queries start.
    Settle();

    // Calling through a const reference makes the compiler hold these queries to being const
    // members.
    const CKXDoc& doc = *doc_;
    DateC first;
    DateC last;
    std::string message;
    std::vector<RstrPersonC*> crew;
    doc.GetTotalsPeriod(first, last);
    EXPECT_EQ(first, Day(0));
    EXPECT_EQ(last, Day(6));
    doc.GetCurrentCycle(first, last);
    doc.GetEditPeriod(first, last);
    EXPECT_EQ(doc.GetFirstVisibleDate(), kStart);
    EXPECT_EQ(doc.GetPersonAtLine(1), nullptr);  // lines were never numbered
    // Ann, Bob and Cid work the Day shift throughout, so the crew is three and includes the person
    // asked about.
    EXPECT_EQ(doc.FindDayCrew(CKXDoc::kCrewDay, Person(0), 1, crew), 3);
    EXPECT_TRUE(doc.IsActivityTypeUsed(*GetActivityType(kDayId), message));
    EXPECT_TRUE(doc.CheckRangeAvailable());

    EXPECT_TRUE(hints_.empty());
    EXPECT_TRUE(selectionCalls_.empty());
    EXPECT_EQ(otherCalls_, 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CKXDocFinishEditTest, SetDaysTellTheViewsTheirCellsOtherDayEditsTellNone)
{
    using Cells = std::vector<std::pair<std::string, std::int32_t>>;
    // The flag keeps a null list apart from a list without cells, which would both leave the cells
    // empty.
    struct Seen {
        UpdateHint hint;
        bool withCells;
        Cells cells;
    };
    std::vector<Seen> seen;
    doc_->AddObserver([&seen](UpdateHint hint, const CUpdates* changed) {
        Seen entry {hint, changed != nullptr, {}};
        if (changed != nullptr) {
            for (const CUpdates::Cell& cell : *changed)
                entry.cells.emplace_back(cell.person->GetName(), cell.day);
        }
        seen.push_back(entry);
    });

    // Days 2 to 4 of Ann; the range is cut at the roster's end for Bob.
    ASSERT_TRUE(doc_->SetDayActivity(Person(0), Day(2), 3, Code(kNightId)));
    // Three days from index 27 would reach 29; the hint must list day 27 alone.
    ASSERT_TRUE(doc_->SetDayActivity(Person(1), Day(kDays - 1), 3, Code(kNightId)));
    ASSERT_TRUE(doc_->MoveDays(Person(0), Person(2), Day(1), 2, true));
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_EQ(seen[0].hint, UpdateHint::DaysChanged);
    EXPECT_TRUE(seen[0].withCells);
    Cells ann = seen[0].cells;
    // Sorting keeps the order in which the cells are listed out of the comparison.
    std::sort(ann.begin(), ann.end());
    EXPECT_EQ(ann, (Cells {{"Ann", 2}, {"Ann", 3}, {"Ann", 4}}));
    EXPECT_EQ(seen[1].cells, (Cells {{"Bob", kDays - 1}}));
    EXPECT_EQ(seen[2].hint, UpdateHint::DaysChanged);
    EXPECT_FALSE(seen[2].withCells) << "an edit that does not list its cells redraws everything";
}

}  // namespace
}  // namespace korvex

/*
 * Checks that ReinstateReliefs undoes a logged relief run: the absent person and the relievers get
 * their old day codes back and the change leaves the log. LogChange plays the relief run, writing
 * new codes into the people's days and filing a header with the old ones. Revert then calls the
 * document, and the tests compare codes, totals, notes, update hints, error texts and warnings.
 * Days count from zero, so day 2 appears as 03/07/2014 in the error texts.
 */
#include "model/CKXDoc.h"

#include "base/ErrorLog.h"
#include "model/ActivityTypeTable.h"
#include "model/CDatedText.h"
#include "model/CLeaveNote.h"
#include "model/CTrackedChangeNote.h"
#include "model/ReliefLogC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TestRights.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

const DateC kStart(2014, 7, 1);  // also today
constexpr std::int32_t kDays = 10;

// The numbers are activity type ids and must agree with the ones FixedTables registers.
constexpr DayCodeC kDay {1};
constexpr DayCodeC kNight {2};
constexpr DayCodeC kLeave {3};
constexpr DayCodeC kOff {4};

// Today, the activity types, the error log and the logged-in user, put back
// after each test; set up before the document so that its defaults see them.
class FixedTables {
public:
    FixedTables()
    {
        // Resets before as well as after, so that nothing left by another test leaks in.
        Reset();
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 7, 1, 8, 0, 0}));
        relLogHdrC::SetLoggedInUser("sam");
        AddType(1, "Day", "D");
        AddType(2, "Night", "N");
        AddType(3, "Leave", "L");
        AddType(4, "Off", "O");
    }
    ~FixedTables() { Reset(); }
    // A copy would reset the shared state when destroyed, possibly in the middle of a test.
    FixedTables(const FixedTables&) = delete;
    FixedTables& operator=(const FixedTables&) = delete;

private:
    static void Reset()
    {
        test::ResetSharedState();
        InstallClock(nullptr);
        relLogHdrC::SetLoggedInUser("");
    }
    static void AddType(std::int32_t id, const char* name, const char* code)
    {
        ActivityType type(name);
        type.id = id;
        type.code = code;
        // Id 3 alone is marked as leave, which makes kLeave the code of an absence.
        type.leave = id == 3;
        AddActivityType(type);
    }
};

// What one logged day changes: the absent person's new code, and the
// reliever with the reliever's new code. A skipped day changes nothing.
struct DayChange {
    DayCodeC absentCode {};
    RstrPersonC* reliever = nullptr;
    DayCodeC relieverCode {};
    bool skipped = false;
};

// A roster of ten days from 1 July 2014 with two groups of two people: Red
// (Ann, Bob) working Day shifts and Blue (Cid, Dee) off every day.
class CKXDocReliefLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.SetUserRights(test::kMayEdit);
        document.SetStartDate(kStart);
        document.SetDayCount(kDays);
        // Both ends belong to the period: it runs from day 0 to day 9, so each of the ten days
        // counts in the totals that DaysOf reads.
        document.SetTotalsPeriod(kStart, kStart.AddDays(kDays - 1));
        red = AddGroup("Red");
        blue = AddGroup("Blue");
        ann = AddPerson(*red, "Ann", kDay);
        bob = AddPerson(*red, "Bob", kDay);
        cid = AddPerson(*blue, "Cid", kOff);
        dee = AddPerson(*blue, "Dee", kOff);
        // Registered last, so updates sent during the set-up are not recorded. The hints are kept
        // in order of arrival, which the tests compare too.
        document.AddObserver([this](UpdateHint hint, const CUpdates*) { hints.push_back(hint); });
    }

    RstrGroupC* AddGroup(const char* name)
    {
        return CKXDocTestAccess::Groups(document).Add(std::make_unique<RstrGroupC>(name));
    }
    static RstrPersonC* AddPerson(RstrGroupC& group, const char* name, DayCodeC code,
                                  std::int32_t days = kDays)
    {
        // The group owns the person and the caller only borrows the pointer. Fewer days than kDays
        // make a line shorter than the roster.
        RstrPersonC* person =
            group.AddPerson(std::make_unique<RstrPersonC>(&group, name, kStart, days));
        for (std::int32_t day = 0; day < days; ++day)
            PersonDaysTestAccess::SetDayCode(*person, code, day);
        return person;
    }

    // Changes the person's days from `firstDay` as a relief run does and
    // files the header of the change.
    void LogChange(RstrPersonC& person, std::int32_t firstDay, const std::vector<DayChange>& days)
    {
        auto header = std::make_unique<relLogHdrC>(person, firstDay);
        for (std::size_t k = 0; k < days.size(); ++k) {
            const DayChange& change = days[k];
            const std::int32_t day = firstDay + static_cast<std::int32_t>(k);
            if (change.skipped) {
                // A skipped day still needs an entry: entry k stands for day firstDay + k, so
                // leaving it out would shift every later entry by one day.
                header->AddEntry(DayCodeC(0), nullptr, DayCodeC(0));
                continue;
            }
            // Both old codes must be read before the days are overwritten below. Otherwise the log
            // would hold the new codes and a revert would change nothing. A day without a reliever
            // is logged with code 0.
            const DayCodeC relieverOld =
                change.reliever == nullptr ? DayCodeC(0) : change.reliever->GetDayCode(day);
            header->AddEntry(person.GetDayCode(day), change.reliever, relieverOld);
            PersonDaysTestAccess::SetDayCode(person, change.absentCode, day);
            if (change.reliever != nullptr)
                PersonDaysTestAccess::SetDayCode(*change.reliever, change.relieverCode, day);
        }
        // The log takes ownership. The order of these calls decides which of two changes is the
        // newer one.
        document.GetReliefLog().Add(std::move(header));
    }

    // The person's codes of days [from, from + count).
    static std::vector<DayCodeC> Codes(const RstrPersonC& person, std::int32_t from,
                                       std::int32_t count)
    {
        std::vector<DayCodeC> codes;
        for (std::int32_t day = from; day < from + count; ++day)
            codes.push_back(person.GetDayCode(day));
        return codes;
    }

    bool Revert(RstrPersonC& person, std::int32_t firstDay, std::int32_t count)
    {
        // Hints and the modified flag are cleared so that what a test reads afterwards comes from
        // this call alone. The scripted ui is not cleared here; tests that revert repeatedly do
        // that themselves.
        hints.clear();
        document.SetModifiedFlag(false);
        return document.ReinstateReliefs(person, kStart.AddDays(firstDay), count);
    }

    static std::int32_t DaysOf(const RstrPersonC& person, DayCodeC code)
    {
        return person.GetTotal(code.GetId(), 7);
    }

    // Members are constructed from top to bottom and destroyed in reverse, so the shared tables
    // exist before the document and outlive it. Keep this one first.
    FixedTables tables;
    test::ScriptedUi ui;
    CKXDoc document;
    RstrGroupC* red = nullptr;
    RstrGroupC* blue = nullptr;
    RstrPersonC* ann = nullptr;
    RstrPersonC* bob = nullptr;
    RstrPersonC* cid = nullptr;
    RstrPersonC* dee = nullptr;
    std::vector<UpdateHint> hints;
};

// Ann on leave on days 2 to 4: Cid relieved her on days 2 and 3, nobody on 4.
TEST_F(CKXDocReliefLogTest, RevertRestoresThePersonAndTheRelievers)
{
    LogChange(*ann, 2, {{kLeave, cid, kDay}, {kLeave, cid, kDay}, {kLeave}});
    ASSERT_EQ(Codes(*ann, 2, 3), (std::vector<DayCodeC> {kLeave, kLeave, kLeave}));

    EXPECT_TRUE(Revert(*ann, 2, 3));

    // All ten days are compared, so a write outside the reverted range would show as well.
    EXPECT_EQ(Codes(*ann, 0, kDays), std::vector<DayCodeC>(kDays, kDay));
    EXPECT_EQ(Codes(*cid, 0, kDays), std::vector<DayCodeC>(kDays, kOff));
    EXPECT_TRUE(document.GetReliefLog().IsEmpty());
    // Both people's totals follow their restored days.
    EXPECT_EQ(DaysOf(*ann, kDay), kDays);
    EXPECT_EQ(DaysOf(*ann, kLeave), 0);
    EXPECT_EQ(DaysOf(*cid, kOff), kDays);
    EXPECT_EQ(DaysOf(*cid, kDay), 0);
    EXPECT_TRUE(document.IsModified());
    // Five restored days, three of Ann's and two of Cid's, still give a single pair of hints, the
    // relief lists first.
    EXPECT_EQ(hints, (std::vector<UpdateHint> {UpdateHint::ReliefListsChanged, UpdateHint::DaysChanged}));
    EXPECT_EQ(GetErrorCount(), 0);
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(CKXDocReliefLogTest, RevertingSomeDaysRemovesTheWholeChange)
{
    // The change covers days 1 to 5: Cid relieves on days 1 and 2, Dee on 3 and 4, and nobody on
    // 5.
    LogChange(*ann, 1, {{kLeave, cid, kNight}, {kLeave, cid, kNight}, {kLeave, dee, kNight},
                        {kLeave, dee, kNight}, {kLeave}});

    EXPECT_TRUE(Revert(*ann, 2, 2));
    // Days 1, 4 and 5 keep Leave, since only the days asked for are restored. The relievers follow
    // the same range: Cid gets day 2 back but keeps Night on day 1, and Dee gets day 3 back but
    // keeps Night on day 4.
    EXPECT_EQ(Codes(*ann, 1, 5), (std::vector<DayCodeC> {kLeave, kDay, kDay, kLeave, kLeave}));
    EXPECT_EQ(Codes(*cid, 1, 3), (std::vector<DayCodeC> {kNight, kOff, kOff}));
    EXPECT_EQ(Codes(*dee, 3, 2), (std::vector<DayCodeC> {kOff, kNight}));
    EXPECT_TRUE(document.GetReliefLog().IsEmpty());

    // The other days can no longer be reverted.
    ui.Answer(Answer::Cancel);
    // Day 4 still holds Leave, but its old code went with the header that the first revert
    // removed.
    EXPECT_FALSE(Revert(*ann, 4, 1));
    EXPECT_EQ(GetErrorText(), "05/07/2014:    Could not find change information for 1 days.\r\n");
    EXPECT_EQ(Codes(*ann, 4, 1), (std::vector<DayCodeC> {kLeave}));
}

TEST_F(CKXDocReliefLogTest, RevertTakesTheNewestChangeCoveringTheDays)
{
    // Both changes cover day 3. The first logs Day as Ann's old code there, the second logs Leave.
    // Taking the older one would put Day on day 3 and leave Bob off, so the expected Leave shows
    // which one was used.
    LogChange(*ann, 2, {{kLeave}, {kLeave}});
    LogChange(*ann, 3, {{kNight, bob, kOff}});
    EXPECT_TRUE(Revert(*ann, 3, 1));
    // Day 3 is back to its code before the newer change, and Bob to his.
    EXPECT_EQ(Codes(*ann, 2, 2), (std::vector<DayCodeC> {kLeave, kLeave}));
    EXPECT_EQ(bob->GetDayCode(3), kDay);
    ASSERT_EQ(document.GetReliefLog().GetCount(), 1);
    EXPECT_EQ(document.GetReliefLog().GetAt(0)->GetFirstDay(), 2);
}

TEST_F(CKXDocReliefLogTest, SkippedDaysAreLeftAlone)
{
    LogChange(*ann, 5, {{kLeave, cid, kDay}, {.skipped = true}});
    PersonDaysTestAccess::SetDayCode(*ann, kNight, 6);  // changed later, not by this change

    // Day 6 lies in the reverted range yet keeps Night: writing the entry's code 0 back would wipe
    // out the later change.
    EXPECT_TRUE(Revert(*ann, 5, 2));
    EXPECT_EQ(Codes(*ann, 5, 2), (std::vector<DayCodeC> {kDay, kNight}));
    EXPECT_EQ(cid->GetDayCode(5), kOff);

    // A change of skipped days only: nothing restored, nothing announced.
    LogChange(*ann, 8, {{.skipped = true}});
    // This still counts as a success, and the header leaves the log although no day changed.
    EXPECT_TRUE(Revert(*ann, 8, 1));
    EXPECT_TRUE(document.GetReliefLog().IsEmpty());
    EXPECT_TRUE(hints.empty());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(CKXDocReliefLogTest, MissingChangeIsLoggedAndWarned)
{
    LogChange(*ann, 2, {{kLeave}});
    struct Case {
        const char* name;
        RstrPersonC* person;
        std::int32_t first;
        std::int32_t count;
        const char* error;
    };
    // The logged change covers day 2 only. A range of days 2 and 3 therefore fails outright
    // instead of restoring the half that is known, and a range of no days fails even though day 2
    // is logged. The date in the text is the first day asked for: day 6 gives 07/07/2014.
    const Case cases[] = {
        {"other days", ann, 6, 2, "07/07/2014:    Could not find change information for 2 days.\r\n"},
        {"longer range", ann, 2, 2, "03/07/2014:    Could not find change information for 2 days.\r\n"},
        {"other person", bob, 2, 1, "03/07/2014:    Could not find change information for 1 days.\r\n"},
        {"no days", ann, 2, 0, "03/07/2014:    Could not find change information for 0 days.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Clear();
        ui.Answer(Answer::Cancel);
        EXPECT_FALSE(Revert(*c.person, c.first, c.count));
        // The text holds this run's error alone, although the test does not clear the error log
        // between the cases.
        EXPECT_EQ(GetErrorText(), c.error);
        ASSERT_EQ(ui.Log().size(), 1u);
        EXPECT_EQ(ui.Log()[0].kind, "warning");
        EXPECT_EQ(ui.Log()[0].text, "Not all operations succeeded, there were 1 errors.");
        EXPECT_TRUE(hints.empty());
        EXPECT_FALSE(document.IsModified());
        // A failed search leaves the log as it was. Each following case relies on the change still
        // being there, so that its failure comes from the range or the person and not from an
        // empty log.
        EXPECT_EQ(document.GetReliefLog().GetCount(), 1);
    }
    EXPECT_EQ(ann->GetDayCode(2), kLeave);
}

TEST_F(CKXDocReliefLogTest, AMissingRelieverIsLoggedAndThePersonsDayStillRestored)
{
    // All three changes are filed while Cid still has his old name. Relievers are found by the
    // logged name, so the renaming below cuts him off from days 2, 4, 7 and 8, while Dee on day 3
    // can still be found.
    LogChange(*ann, 2, {{kLeave, cid, kDay}, {kLeave, dee, kDay}, {kLeave, cid, kDay}});
    LogChange(*bob, 7, {{kLeave, cid, kDay}});
    LogChange(*bob, 8, {{kLeave, cid, kDay}});
    // Cid was renamed without the log knowing.
    cid->SetName("Cyd");

    struct Case {
        const char* name;
        Answer answer;
        std::int32_t day;
        const char* error;
        bool logShown;
    };
    // Bob's two changes let the same failure meet either answer. Answer::Ok opens the error text
    // as a second ui entry, while Answer::Cancel ends with the warning.
    const Case cases[] = {
        {"OK", Answer::Cancel, 7, "08/07/2014    Cannot find Cid, the original relief for Bob.\r\n", false},
        {"View Errors", Answer::Ok, 8, "09/07/2014    Cannot find Cid, the original relief for Bob.\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Clear();
        hints.clear();
        ui.Answer(c.answer);
        // False means that not everything succeeded, not that nothing happened: Bob's day is
        // restored, both hints are sent and the document counts as modified.
        EXPECT_FALSE(Revert(*bob, c.day, 1));
        EXPECT_EQ(GetErrorText(), c.error);
        EXPECT_EQ(bob->GetDayCode(c.day), kDay) << "the person's own day comes back";
        EXPECT_EQ(cid->GetDayCode(c.day), kDay) << "the renamed reliever cannot be found";
        ASSERT_EQ(ui.Log().size(), c.logShown ? 2u : 1u);
        EXPECT_EQ(ui.Log()[0].kind, "warning");
        EXPECT_EQ(ui.Log()[0].text, "Not all operations succeeded, there were 1 errors.");
        if (c.logShown) {
            EXPECT_EQ(ui.Log()[1].kind, "errortext");
            EXPECT_EQ(ui.Log()[1].text, c.error);
        }
        EXPECT_EQ(hints, (std::vector<UpdateHint> {UpdateHint::ReliefListsChanged, UpdateHint::DaysChanged}));
        EXPECT_TRUE(document.IsModified());
    }

    ui.Clear();
    hints.clear();
    ui.Answer(Answer::Cancel);
    // Each day with a missing reliever adds its own line, dated by that day, so days 2 and 4 give
    // 3 and 5 July. The user still sees one warning, which carries the count.
    EXPECT_FALSE(Revert(*ann, 2, 3));
    EXPECT_EQ(GetErrorText(),
              "03/07/2014    Cannot find Cid, the original relief for Ann.\r\n"
              "05/07/2014    Cannot find Cid, the original relief for Ann.\r\n");
    EXPECT_EQ(GetErrorCount(), 2);
    ASSERT_EQ(ui.Log().size(), 1u);
    EXPECT_EQ(ui.Log()[0].text, "Not all operations succeeded, there were 2 errors.");
    // Ann's three days come back; the missing reliever keeps days 2 and 4;
    // Dee, found, gets day 3 back.
    EXPECT_EQ(Codes(*ann, 2, 3), (std::vector<DayCodeC> {kDay, kDay, kDay}));
    // Day 3 reads Off because Cid was not the reliever on that day, not because it was restored.
    EXPECT_EQ(Codes(*cid, 2, 3), (std::vector<DayCodeC> {kDay, kOff, kDay}));
    EXPECT_EQ(dee->GetDayCode(3), kOff);
    EXPECT_EQ(DaysOf(*ann, kLeave), 0);
    EXPECT_EQ(DaysOf(*dee, kOff), kDays);
    EXPECT_EQ(hints, (std::vector<UpdateHint> {UpdateHint::ReliefListsChanged, UpdateHint::DaysChanged}));
    EXPECT_TRUE(document.IsModified());
    // The change is removed even though Cid's days were not restored, so a second attempt would
    // find nothing to work from.
    EXPECT_TRUE(document.GetReliefLog().IsEmpty());
}

TEST_F(CKXDocReliefLogTest, RelieverIsLookedUpAmongTheActiveGroupsByGroupAndName)
{
    LogChange(*ann, 2, {{kLeave, cid, kDay}, {kLeave, dee, kDay}});
    // Cid now works in Red; Dee's group was renamed and the log kept in step.
    std::unique_ptr<RstrPersonC> moved = blue->RemovePerson(cid);
    // The same object changes groups, so the cid pointer stays valid. His name is unchanged; the
    // logged group alone makes the search fail.
    red->AddPerson(std::move(moved));
    blue->SetName("Green");
    // Without this step the log would look for Dee in Blue, a group name that no longer exists,
    // and she would be missed like Cid.
    document.GetReliefLog().RenameGroup("Blue", "Green");

    ui.Answer(Answer::Cancel);
    EXPECT_FALSE(Revert(*ann, 2, 2));
    EXPECT_EQ(GetErrorText(), "03/07/2014    Cannot find Cid, the original relief for Ann.\r\n");
    EXPECT_EQ(Codes(*ann, 2, 2), (std::vector<DayCodeC> {kDay, kDay}));
    EXPECT_EQ(dee->GetDayCode(3), kOff);
    EXPECT_EQ(cid->GetDayCode(2), kDay) << "looked up in the wrong group, so not found";
}

TEST_F(CKXDocReliefLogTest, NamesAreNeverReadAsFormats)
{
    // In a printf format, %s would read an argument and %n would write to memory. The name has to
    // come out letter for letter, and the failed search for Dee is what brings it into an error
    // text.
    RstrPersonC* odd = AddPerson(*red, "50%s%n", kDay);
    LogChange(*odd, 1, {{kLeave, dee, kDay}});
    dee->SetName("%d");  // gone under the logged name
    ui.Answer(Answer::Cancel);
    EXPECT_FALSE(Revert(*odd, 1, 1));
    EXPECT_EQ(GetErrorText(), "02/07/2014    Cannot find Dee, the original relief for 50%s%n.\r\n");
}

TEST_F(CKXDocReliefLogTest, DaysBeyondALineAreNotRestored)
{
    // Eve's line holds only three days; a change of later days can only come
    // from a damaged file.
    RstrPersonC* eve = AddPerson(*red, "Eve", kDay, 3);
    // Add returns the filed header, so the entry can be put in afterwards. The header starts at
    // day 4, while Eve's line ends with day 2.
    document.GetReliefLog().Add(std::make_unique<relLogHdrC>(*eve, 4))->AddEntry(kNight, nullptr,
                                                                              DayCodeC(0));
    // Eve as Ann's reliever on day 5.
    LogChange(*ann, 5, {{kLeave, eve, kNight}});

    ui.Answer(Answer::Cancel);
    EXPECT_FALSE(Revert(*eve, 4, 1));
    EXPECT_EQ(GetErrorText(),
              "05/07/2014    Cannot restore the day of Eve: it lies outside the person's days.\r\n");
    // The restore must not lengthen the line to reach day 4.
    EXPECT_EQ(eve->GetDayCount(), 3);

    // Ann's own day is restored; only Eve's part is left and logged.
    ui.Answer(Answer::Cancel);
    EXPECT_FALSE(Revert(*ann, 5, 1));
    EXPECT_EQ(GetErrorText(),
              "06/07/2014    Cannot restore the day of Eve: it lies outside the person's days.\r\n");
    EXPECT_EQ(ann->GetDayCode(5), kDay);
    EXPECT_EQ(eve->GetDayCount(), 3);
    EXPECT_TRUE(document.IsModified());
    // A failure on the reliever's side does not keep the change: nothing covers Ann's day 5 any
    // more.
    EXPECT_EQ(document.GetReliefLog().FindEntry(*ann, 5), nullptr);
}

TEST_F(CKXDocReliefLogTest, NotesOfTheRevertedDaysAreRemoved)
{
    LogChange(*ann, 2, {{kLeave}, {kLeave}});
    CNotes& notes = ann->GetNotes();
    const DateC day2 = kStart.AddDays(2);
    const DateC day3 = kStart.AddDays(3);
    notes.Add(std::make_unique<CLeaveNote>(day2, day3, "F-1"));               // starts on day 2
    notes.Add(std::make_unique<CLeaveNote>(kStart, day2, "F-0"));             // starts before
    notes.Add(std::make_unique<CDatedText>(day2, day2, "a roster note"));    // not a change note
    auto formal = std::make_unique<CTrackedChangeNote>();
    formal->SetDate(day3);
    notes.Add(std::move(formal));
    auto otherFormal = std::make_unique<CTrackedChangeNote>();
    otherFormal->SetDate(kStart.AddDays(6));
    notes.Add(std::move(otherFormal));

    // Five notes go in and two must go: the leave note that starts on day 2 and the tracked change
    // dated day 3. A leave note is judged by its first day, so F-0, running from day 0 to day 2,
    // stays although it reaches into the range. The tracked change of day 6 lies outside it.
    EXPECT_TRUE(Revert(*ann, 2, 2));
    EXPECT_EQ(notes.FindCovering(day3, NoteKind::LeaveNote), nullptr);
    ASSERT_NE(notes.FindCovering(day2, NoteKind::LeaveNote), nullptr);
    // F-1 covered day 2 as well, so finding some leave note there proves little; the text shows
    // that the right one is left. The ASSERT above guards this dereference.
    EXPECT_EQ(static_cast<CLeaveNote*>(notes.FindCovering(day2, NoteKind::LeaveNote))->GetText(), "F-0");
    EXPECT_NE(notes.FindCovering(day2, NoteKind::RosterNote), nullptr);
    EXPECT_EQ(notes.FindCovering(day3, NoteKind::TrackedChange), nullptr);
    EXPECT_NE(notes.FindCovering(kStart.AddDays(6), NoteKind::TrackedChange), nullptr);
    EXPECT_EQ(notes.GetNoteCount(), 3);
}

TEST_F(CKXDocReliefLogTest, EmptyingTheRosterEmptiesTheLog)
{
    LogChange(*ann, 2, {{kLeave, cid, kDay}});
    ASSERT_FALSE(document.GetReliefLog().IsEmpty());
    // The groups own the people, so the fixture's person pointers must not be used after the
    // roster is emptied.
    document.ResetRoster();
    EXPECT_TRUE(document.GetReliefLog().IsEmpty());
}

}  // namespace
}  // namespace korvex

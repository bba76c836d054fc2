/*
 * Fixture that gives a grid test a freshly built document on top of process-wide state: the clock,
 * the shared tables, the state of CIPEdit and the beep function. SetUp replaces that state first,
 * then adds the activity types, and then builds the document from day codes looked up among those
 * types. TearDown drops the document before it puts the shared state back. Tests reach people
 * through the two group pointers and read days back as short strings.
 */
#pragma once

#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/TimebaseC.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/SharedTables.h"
#include "support/TestRights.h"
#include "view/Beep.h"
#include "view/CIPEdit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace korvex::test {

// A small roster for the grid's selection and editing tests: 14 days from
// Monday 2 June 2014 (today is Thursday 5 June), groups Red (Ann, Bob, Cid)
// and Blue (Dee, Eve) working Day shifts, editing allowed over the whole
// roster. Codes D (Day), DA (Day A), DN (Day Night), N (Night), OF (Off) and
// L (Leave). Beeps are counted instead of sounded.
class GridTestRoster : public ::testing::Test {
public:
    static constexpr std::int32_t kDays = 14;
    static constexpr std::int32_t kDayId = 1;
    static constexpr std::int32_t kDayAId = 2;
    static constexpr std::int32_t kDayNightId = 3;
    static constexpr std::int32_t kNightId = 4;
    static constexpr std::int32_t kOffId = 5;
    static constexpr std::int32_t kLeaveId = 6;

    void SetUp() override
    {
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
        ResetSharedState();
        CIPEdit::ResetSharedState();
        // The lambda captures this fixture, so the function it replaces is kept and put back in
        // TearDown, before the fixture is gone.
        previousBeep_ = SetBeepFunction([this] { ++beeps_; });
        AddType(kDayId, "Day", "D", 7, 8);
        AddType(kDayAId, "Day A", "DA", 8, 8);
        AddType(kDayNightId, "Day Night", "DN", 19, 12);
        AddType(kNightId, "Night", "N", 23, 8);
        AddType(kOffId, "Off", "OF", 0, 0);
        AddType(kLeaveId, "Leave", "L", 7, 8, true);

        doc_ = std::make_unique<CKXDoc>();
        CKXDoc& doc = Doc();
        doc.SetUserRights(kMayEdit);
        doc.SetStartDate(Start());
        doc.SetDayCount(kDays);
        doc.GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
        doc.GetEntryPeriodLast() = TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays);
        // Code() looks the type up by id, so the AddType calls have to come first. Each person
        // starts with D on 14 days.
        red_ = CKXDocTestAccess::AddGroup(doc, "Red", {"Ann", "Bob", "Cid"}, kDays, Code(kDayId));
        blue_ = CKXDocTestAccess::AddGroup(doc, "Blue", {"Dee", "Eve"}, kDays, Code(kDayId));
        doc.NumberLines();
        // Cleared last, since a test that looks at the flag should see its own changes and not the
        // building of the roster.
        doc.SetModifiedFlag(false);
    }

    void TearDown() override
    {
        // The document goes first, while the activity types its days were made from are still in
        // the table.
        doc_.reset();
        SetBeepFunction(previousBeep_);
        CIPEdit::ResetSharedState();
        ResetSharedState();
        InstallClock(nullptr);
    }

    static DateC Start() { return DateC(2014, 6, 2); }
    // Index 0 is 2 June, so Day(3) is today, 5 June, and Day(13) is the last day, 15 June.
    static DateC Day(std::int32_t index) { return Start().AddDays(index); }
    static DayCodeC Code(std::int32_t id) { return DayCodeC::FromActivity(GetActivityType(id)); }

    static void AddType(std::int32_t id, const std::string& name, const std::string& code, int startHour,
                        int hours, bool leave = false)
    {
        ASSERT_TRUE(AddActivityType(MakeTimedActivityType(id, name, code, startHour, hours, leave))) << code;
    }

    RstrPersonC& Member(RstrGroupC* group, std::int32_t index) { return *group->GetPeople().GetAt(index); }
    RstrPersonC& Ann() { return Member(red_, 0); }
    RstrPersonC& Bob() { return Member(red_, 1); }
    RstrPersonC& Cid() { return Member(red_, 2); }
    RstrPersonC& Dee() { return Member(blue_, 0); }
    RstrPersonC& Eve() { return Member(blue_, 1); }

    // The code of the person's day, "!" before it when not counted.
    std::string CodeAt(const RstrPersonC& person, std::int32_t day) const
    {
        // A day without an activity type reads "?", and "!?" when it is also not counted; a Day
        // shift that is not counted reads "!D".
        const DayCodeC code = person.GetDayCode(day);
        const ActivityType* type = code.GetActivityType();
        const std::string text = type != nullptr ? type->code : "?";
        return code.IsNotCounted() ? "!" + text : text;
    }

    CKXDoc& Doc() { return *doc_; }

    std::unique_ptr<CKXDoc> doc_;
    // Both groups belong to doc_, so these pointers are good until TearDown resets it.
    RstrGroupC* red_ = nullptr;
    RstrGroupC* blue_ = nullptr;
    int beeps_ = 0;

private:
    BeepFunction previousBeep_;
};

}  // namespace korvex::test

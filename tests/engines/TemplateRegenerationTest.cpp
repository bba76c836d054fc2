#include "model/CKXDoc.h"

#include "model/ActivityTypeTable.h"
#include "model/ReliefLogC.h"
#include "model/TemplateList.h"
#include "model/UserRight.h"

#include "support/CKXDocTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

constexpr std::uint32_t kTemplateEditor = RightBits(UserRight::CreateTemplates) | RightBits(UserRight::ChangeActivities);

RstrTemplateC Week(const std::string& pattern, std::int32_t skew)
{
    RstrTemplateC record;
    record.SetName("Week");
    record.SetReplaceStrategy(RstrTemplateC::kWithinGroup);
    record.SetNumGroups(2);
    record.GetPattern(0)->pattern = pattern;
    record.GetPattern(0)->korvexSkew = skew;
    return record;
}

// A roster of two groups of two people over fourteen days from Monday
// 2 June 2014, on the template "Week", every day open to change.
std::unique_ptr<CKXDoc> WeekRoster(std::uint32_t rights)
{
    auto doc = std::make_unique<CKXDoc>();
    doc->SetStartDate(DateC(2014, 6, 2));
    doc->SetDayCount(14);
    doc->SetTemplateName("Week");
    doc->GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
    doc->GetEntryPeriodLast() = TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays);
    doc->SetUserRights(rights);
    CKXDocTestAccess::AddGroup(*doc, "A", {"Ann", "Bob"}, 14, GetOffCode());
    CKXDocTestAccess::AddGroup(*doc, "B", {"Cat", "Dan"}, 14, GetOffCode());
    return doc;
}

std::vector<std::string> AllDays(const CKXDoc& doc)
{
    std::vector<std::string> lines;
    for (const RstrGroupC* group : doc.GetGroups()) {
        for (const RstrPersonC* person : group->GetPeople())
            lines.push_back(person->GetDays().ToString());
    }
    return lines;
}

class TemplateRegenerationTest : public ::testing::Test {
protected:
    TemplateRegenerationTest()
    {
        test::ResetSharedState();
        test::AddTestActivityType(1, "Day", "D");
        test::AddTestActivityType(2, "Night", "N");
        test::AddTestActivityType(3, "Off", "O");
    }
    ~TemplateRegenerationTest() override { test::ResetSharedState(); }

    test::ScriptedUi ui;
};

// The roster regenerated from an edited template holds the days a roster
// generated from scratch on that template holds; the days it replaced are
// in the change log, from which they come back.
TEST_F(TemplateRegenerationTest, AnEditedTemplateRegeneratesAsFromScratchAndCanBeReverted)
{
    PutTemplate(Week("D D N N O O O", 2));
    std::unique_ptr<CKXDoc> roster = WeekRoster(kTemplateEditor);
    roster->ApplyTemplate(*FindTemplate("Week"));
    ASSERT_TRUE(roster->GenerateRange(0, 14));
    const std::vector<std::string> before = AllDays(*roster);
    const std::int32_t logged = roster->GetReliefLog().GetCount();

    PutTemplate(Week("N N D D D O O", 3));
    std::vector<UpdateHint> hints;
    roster->AddObserver([&](UpdateHint hint, const CUpdates*) { hints.push_back(hint); });
    ASSERT_TRUE(roster->RegenerateDaysFromTemplate());

    std::unique_ptr<CKXDoc> fresh = WeekRoster(kTemplateEditor);
    fresh->ApplyTemplate(*FindTemplate("Week"));
    ASSERT_TRUE(fresh->GenerateRange(0, 14));
    EXPECT_EQ(AllDays(*roster), AllDays(*fresh));
    EXPECT_NE(AllDays(*roster), before);
    EXPECT_EQ(roster->GetGroups().GetAt(0)->GetPeople().GetAt(0)->GetName(), "Ann") << "the people stay";
    EXPECT_TRUE(roster->IsModified());
    EXPECT_EQ(hints, std::vector<UpdateHint> {UpdateHint::RosterRebuilt});
    EXPECT_EQ(roster->GetReliefLog().GetCount(), logged + 4) << "one change per person";

    RstrPersonC& ann = *roster->GetGroups().GetAt(0)->GetPeople().GetAt(0);
    ASSERT_TRUE(roster->ReinstateReliefs(ann, DateC(2014, 6, 2), 14));
    EXPECT_EQ(ann.GetDays().ToString(), before[0]);
}

TEST_F(TemplateRegenerationTest, RegeneratingNeedsTheRightToChangeTemplates)
{
    PutTemplate(Week("D D N N O O O", 2));
    std::unique_ptr<CKXDoc> roster = WeekRoster(RightBits(UserRight::ChangeActivities));
    const std::vector<std::string> before = AllDays(*roster);
    EXPECT_FALSE(roster->RegenerateDaysFromTemplate());
    EXPECT_EQ(AllDays(*roster), before);
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Current user is not permitted to alter environment."});
    EXPECT_FALSE(roster->IsModified());
}

TEST_F(TemplateRegenerationTest, ACustomisationThatStopsLeavesEveryDayAsItWas)
{
    RstrTemplateC broken = Week("D D N N O O O", 2);
    broken.GetPattern(0)->customise = "if (%sym = N) put ZZ;";
    PutTemplate(broken);
    std::unique_ptr<CKXDoc> roster = WeekRoster(kTemplateEditor);
    const std::vector<std::string> before = AllDays(*roster);
    EXPECT_FALSE(roster->RegenerateDaysFromTemplate());
    EXPECT_EQ(AllDays(*roster), before);
    ASSERT_FALSE(ui.Messages().empty());
    EXPECT_NE(ui.Messages().back().find("non-existent activity ZZ"), std::string::npos) << ui.Messages().back();
}

}  // namespace
}  // namespace korvex

/*
 * Covers a template record and its list of patterns: how many patterns the settings call for,
 * copying, resizing, the bounds of the lookups, and storing in an ini file. MultiTemplate builds
 * records whose patterns can be told apart, and ExpectSameTemplate compares two records field by
 * field for the copy and round-trip tests. Raising the group count does not resize the pattern
 * list; SetPatternCount, a copy or Read does that. The fixture registers two activity types
 * because targets are written to the file under the type's name.
 */
#include "model/RstrTemplateC.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace korvex {
namespace {

class RstrTemplateCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetSharedState();
        for (std::int32_t id : {1, 2}) {
            ActivityType type(id == 1 ? "Day" : "Night");
            type.id = id;
            type.code = id == 1 ? "D" : "N";
            ASSERT_TRUE(AddActivityType(type));
        }
    }
    void TearDown() override
    {
        test::ResetSharedState();
    }

    // The folder must stay declared before the file: members are built in this order, and the
    // file's path comes from the folder.
    test::TempFolder folder;
    CIniFile file {folder.File("env.env").string()};
};

// A multi-pattern template whose patterns differ by their text and offset.
RstrTemplateC MultiTemplate(std::int32_t groups, std::int32_t strategy)
{
    RstrTemplateC record;
    record.SetName("Shifts");
    record.SetMultiPattern(true);
    record.SetNumGroups(groups);
    record.SetReplaceStrategy(strategy);
    // The rule depends on the multi-pattern flag, group count and strategy, so this step follows
    // them. Without it the record would still hold the single pattern of a new template.
    record.SetPatternCount(record.GetRuledPatternCount(), false);
    for (std::int32_t i = 0; i < record.GetPatternCount(); ++i) {
        record.GetPattern(i)->pattern = "D N O " + std::to_string(i);
        record.GetPattern(i)->korvexSkew = i;
    }
    return record;
}

void ExpectSameTemplate(const RstrTemplateC& actual, const RstrTemplateC& expected)
{
    EXPECT_EQ(actual.GetName(), expected.GetName());
    EXPECT_EQ(actual.GetReplaceStrategy(), expected.GetReplaceStrategy());
    EXPECT_EQ(actual.GetMajorCycleLength(), expected.GetMajorCycleLength());
    EXPECT_EQ(actual.GetNumGroups(), expected.GetNumGroups());
    EXPECT_EQ(actual.IsMultiPattern(), expected.IsMultiPattern());
    EXPECT_EQ(actual.GetUseUnavailable(), expected.GetUseUnavailable());
    EXPECT_EQ(actual.GetFormalChangeTrigger(), expected.GetFormalChangeTrigger());
    EXPECT_EQ(actual.GetScaleTarget(), expected.GetScaleTarget());
    EXPECT_EQ(actual.GetTargets(), expected.GetTargets());
    // This check is fatal because GetPattern returns null past the last pattern and the loop
    // dereferences the result. It leaves only this function; the calling test goes on.
    ASSERT_EQ(actual.GetPatternCount(), expected.GetPatternCount());
    for (std::int32_t i = 0; i < expected.GetPatternCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(*actual.GetPattern(i), *expected.GetPattern(i));
    }
}

TEST_F(RstrTemplateCTest, NewTemplateDefaults)
{
    const RstrTemplateC record;
    EXPECT_EQ(record.GetName(), "");
    // A new record starts with this strategy, while a file that lacks the key reads as
    // kWithinGroup, so the two defaults are not interchangeable.
    EXPECT_EQ(record.GetReplaceStrategy(), RstrTemplateC::kHandledExternally);
    EXPECT_EQ(record.GetMajorCycleLength(), 1);
    EXPECT_EQ(record.GetNumGroups(), 0);
    EXPECT_FALSE(record.IsMultiPattern());
    EXPECT_FALSE(record.GetUseUnavailable());
    EXPECT_EQ(record.GetFormalChangeTrigger(), 0);
    ASSERT_EQ(record.GetPatternCount(), 1);
    EXPECT_EQ(*record.GetPattern(0), RstrPatternC());
    EXPECT_FALSE(record.GetScaleTarget());
    EXPECT_TRUE(record.GetTargets().IsEmpty());
}

// A template that is not multi-pattern has one pattern whatever its groups. Otherwise it has one
// per group, less one for kExternalGroup, held between 0 and kMaxPatterns. With an external group,
// 4 groups give 3, and 0 groups give 0 rather than -1.
TEST_F(RstrTemplateCTest, PatternCountRule)
{
    struct Case {
        bool multiPattern;
        std::int32_t groups;
        std::int32_t strategy;
        std::int32_t expected;
    };
    const Case cases[] = {
        {true, 4, RstrTemplateC::kExternalGroup, 3},
        {true, 4, RstrTemplateC::kWithinRoster, 4},
        {true, 4, RstrTemplateC::kByActivity, 4},
        {false, 4, RstrTemplateC::kExternalGroup, 1},
        {false, 0, RstrTemplateC::kWithinGroup, 1},
        {true, 0, RstrTemplateC::kWithinGroup, 0},
        {true, 1, RstrTemplateC::kExternalGroup, 0},
        {true, 0, RstrTemplateC::kExternalGroup, 0},
        {true, -3, RstrTemplateC::kWithinGroup, 0},
        {true, 2000000000, RstrTemplateC::kWithinGroup, RstrTemplateC::kMaxPatterns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.multiPattern << " " << c.groups << " " << c.strategy);
        RstrTemplateC record;
        record.SetMultiPattern(c.multiPattern);
        record.SetNumGroups(c.groups);
        record.SetReplaceStrategy(c.strategy);
        EXPECT_EQ(record.GetRuledPatternCount(), c.expected);
    }
}

TEST_F(RstrTemplateCTest, CopyingTakesEveryPatternOfTheRule)
{
    const RstrTemplateC source = MultiTemplate(4, RstrTemplateC::kWithinRoster);
    RstrTemplateC target;
    ASSERT_EQ(target.GetPatternCount(), 1);
    target = source;
    ExpectSameTemplate(target, source);

    const RstrTemplateC constructed(source);
    ExpectSameTemplate(constructed, source);
}

// Patterns and targets are edited through pointers and references into the record, so a copy that
// shared them would let a change to one template reach the other.
TEST_F(RstrTemplateCTest, CopiesAreDeep)
{
    RstrTemplateC source = MultiTemplate(3, RstrTemplateC::kWithinGroup);
    source.GetTargets().GetTarget(1) = 2;
    RstrTemplateC copy = source;
    copy.GetPattern(1)->pattern = "changed";
    copy.GetPattern(2)->korvexSkip = true;
    copy.GetTargets().GetTarget(1) = 9;
    copy.SetName("Other");

    EXPECT_EQ(source.GetPattern(1)->pattern, "D N O 1");
    EXPECT_FALSE(source.GetPattern(2)->korvexSkip);
    EXPECT_EQ(source.GetTargets().GetTarget(1), 2);
    EXPECT_EQ(source.GetName(), "Shifts");
}

TEST_F(RstrTemplateCTest, CopyingDropsTheTargetsOldPatterns)
{
    RstrTemplateC target = MultiTemplate(5, RstrTemplateC::kWithinGroup);
    RstrTemplateC single;
    single.GetPattern(0)->pattern = "O O";
    target = single;
    ASSERT_EQ(target.GetPatternCount(), 1);
    EXPECT_EQ(target.GetPattern(0)->pattern, "O O");
    EXPECT_FALSE(target.IsMultiPattern());
}

TEST_F(RstrTemplateCTest, CopyOfASourceWithFewerPatternsThanItsRuleFillsDefaults)
{
    // The group count was raised without resizing the patterns.
    RstrTemplateC source = MultiTemplate(2, RstrTemplateC::kWithinGroup);
    // The rule now asks for 4 patterns while the list still holds 2. The copy is sized by the
    // rule, so positions 2 and 3 have no source and get default patterns.
    source.SetNumGroups(4);
    ASSERT_EQ(source.GetPatternCount(), 2);

    const RstrTemplateC copy = source;
    ASSERT_EQ(copy.GetPatternCount(), 4);
    EXPECT_EQ(*copy.GetPattern(0), *source.GetPattern(0));
    EXPECT_EQ(*copy.GetPattern(1), *source.GetPattern(1));
    EXPECT_EQ(*copy.GetPattern(2), RstrPatternC());
    EXPECT_EQ(*copy.GetPattern(3), RstrPatternC());
}

TEST_F(RstrTemplateCTest, SelfAssignmentKeepsEverything)
{
    RstrTemplateC record = MultiTemplate(3, RstrTemplateC::kWithinGroup);
    const RstrTemplateC before = record;
    // Assigning through this reference makes source and target one object. An assignment that
    // dropped the target's patterns before copying would lose them here.
    RstrTemplateC& alias = record;
    record = alias;
    ExpectSameTemplate(record, before);
}

// When patterns are kept, those below the smaller count stay and new positions get defaults. When
// they are not, going from 3 to 4 puts even pattern 0 back to its default. A negative count gives
// an empty list.
TEST_F(RstrTemplateCTest, SetPatternCount)
{
    RstrTemplateC five = MultiTemplate(5, RstrTemplateC::kWithinGroup);
    five.SetPatternCount(3, true);
    ASSERT_EQ(five.GetPatternCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(five.GetPattern(i)->pattern, "D N O " + std::to_string(i));
    }

    RstrTemplateC three = MultiTemplate(3, RstrTemplateC::kWithinGroup);
    three.SetPatternCount(5, true);
    ASSERT_EQ(three.GetPatternCount(), 5);
    EXPECT_EQ(three.GetPattern(2)->pattern, "D N O 2");
    EXPECT_EQ(*three.GetPattern(3), RstrPatternC());
    EXPECT_EQ(*three.GetPattern(4), RstrPatternC());

    RstrTemplateC dropped = MultiTemplate(3, RstrTemplateC::kWithinGroup);
    dropped.SetPatternCount(4, false);
    ASSERT_EQ(dropped.GetPatternCount(), 4);
    EXPECT_EQ(*dropped.GetPattern(0), RstrPatternC());

    // The same count changes nothing, even without keeping.
    RstrTemplateC same = MultiTemplate(3, RstrTemplateC::kWithinGroup);
    same.SetPatternCount(3, false);
    EXPECT_EQ(same.GetPattern(2)->pattern, "D N O 2");

    same.SetPatternCount(-2, true);
    EXPECT_EQ(same.GetPatternCount(), 0);
}

// With 4 groups of which one is external, groups 0 to 2 have a pattern and group 3 has none.
// Lookups outside the list answer null, so callers must check the result.
TEST_F(RstrTemplateCTest, PatternLookupsNeverPassTheRecords)
{
    RstrTemplateC multi = MultiTemplate(4, RstrTemplateC::kExternalGroup);
    ASSERT_EQ(multi.GetPatternCount(), 3);
    EXPECT_EQ(multi.GetPatternForGroup(2), multi.GetPattern(2));
    EXPECT_EQ(multi.GetPatternForGroup(3), nullptr);  // the external group
    EXPECT_EQ(multi.GetPatternForGroup(40), nullptr);
    EXPECT_EQ(multi.GetPatternForGroup(-1), nullptr);
    EXPECT_EQ(multi.GetPattern(3), nullptr);
    EXPECT_EQ(multi.GetPattern(-1), nullptr);

    RstrTemplateC shared;
    shared.SetNumGroups(6);
    // Without multi-pattern the groups share pattern 0 itself, not a copy, so an edit made through
    // one group reaches the others.
    EXPECT_EQ(shared.GetPatternForGroup(5), shared.GetPattern(0));

    RstrTemplateC none = MultiTemplate(0, RstrTemplateC::kWithinGroup);
    ASSERT_EQ(none.GetPatternCount(), 0);
    EXPECT_EQ(none.GetPatternForGroup(0), nullptr);
    shared.SetPatternCount(0, false);
    EXPECT_EQ(shared.GetPatternForGroup(0), nullptr);
}

TEST_F(RstrTemplateCTest, LongCycleIsNeverBelowOne)
{
    RstrTemplateC record;
    for (const std::int32_t days : {0, -5}) {
        record.SetMajorCycleLength(days);
        EXPECT_EQ(record.GetMajorCycleLength(), 1);
    }
    record.SetMajorCycleLength(28);
    EXPECT_EQ(record.GetMajorCycleLength(), 28);

    file.WriteInt("Zero", "MajorCycleLength", 0);
    file.WriteInt("Zero", "MultiPattern", 0);
    // The record holds 28 before this call, so the 1 comes from the read: a stored 0 does not get
    // below the limit that the setter keeps.
    record.Read(file, "Zero");
    EXPECT_EQ(record.GetMajorCycleLength(), 1);
}

TEST_F(RstrTemplateCTest, WrittenTemplateReadsBackIdentically)
{
    RstrTemplateC record = MultiTemplate(4, RstrTemplateC::kExternalGroup);
    record.SetMajorCycleLength(42);
    record.SetUseUnavailable(true);
    record.SetFormalChangeTrigger(2);
    record.SetScaleTarget(true);
    record.GetTargets().GetTarget(1) = 3;
    // A target of 0 differs from having no target: it is written out as Night:0.
    record.GetTargets().GetTarget(2) = 0;
    record.GetPattern(1)->customise = "D->N";
    record.GetPattern(2)->matrixCustPattern = "OX;XO";
    record.Write(file);

    RstrTemplateC read;
    read.Read(file, "Shifts");
    ExpectSameTemplate(read, record);
    EXPECT_EQ(file.GetString("Shifts", "Targets"), "Day:3;Night:0;");
    // Sections count from 1 while GetPattern counts from 0, so pattern 2 is stored in Shifts:3.
    // The 4 groups include an external one, which leaves 3 patterns and nothing to write for a
    // fourth.
    EXPECT_EQ(file.GetString("Shifts:3", "Pattern"), "D N O 2");
    EXPECT_EQ(file.GetString("Shifts:4", "Pattern", "none"), "none");
}

TEST_F(RstrTemplateCTest, MissingTemplateKeysReadAsTheirDefaults)
{
    file.WriteInt("Sparse", "MultiPattern", 1);
    file.WriteInt("Sparse", "NumGroups", 2);
    // The second pattern's section is there, but holds none of its keys.
    file.WriteString("Sparse:2", "Remark", "keys left out");
    // The record is filled before the read, so a missing key has to put its default in place and
    // not leave the old value behind.
    RstrTemplateC read = MultiTemplate(3, RstrTemplateC::kByActivity);
    read.SetUseUnavailable(true);
    read.Read(file, "Sparse");

    EXPECT_EQ(read.GetName(), "Sparse");
    EXPECT_EQ(read.GetReplaceStrategy(), RstrTemplateC::kWithinGroup);
    EXPECT_EQ(read.GetMajorCycleLength(), 1);
    EXPECT_FALSE(read.GetUseUnavailable());
    EXPECT_FALSE(read.GetScaleTarget());
    EXPECT_TRUE(read.GetTargets().IsEmpty());
    // Pattern 0 has no section at all and pattern 1 has one without its keys; both read as the
    // same defaults.
    ASSERT_EQ(read.GetPatternCount(), 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read.GetPattern(i)->pattern, "");
        EXPECT_EQ(read.GetPattern(i)->korvexSkew, 2);
        EXPECT_EQ(read.GetPattern(i)->korvexStartDay, -1);
    }
}

// Without a MultiPattern key the pattern is taken from the template's own section, and Old:1 is
// ignored although it exists. The 3 groups still give one pattern, as the template is not
// multi-pattern.
TEST_F(RstrTemplateCTest, LegacyTemplateReadsItsPatternFromItsOwnSection)
{
    file.WriteInt("Old", "NumGroups", 3);
    file.WriteString("Old", "Pattern", "D D N N");
    file.WriteInt("Old", "KorvexSkew", 4);
    file.WriteString("Old:1", "Pattern", "not this one");

    RstrTemplateC read;
    read.Read(file, "Old");
    EXPECT_FALSE(read.IsMultiPattern());
    ASSERT_EQ(read.GetPatternCount(), 1);
    EXPECT_EQ(read.GetPattern(0)->pattern, "D D N N");
    EXPECT_EQ(read.GetPattern(0)->korvexSkew, 4);

    // Written back in the current form, it reads the same from its pattern section.
    read.Write(file);
    // The key is written even when it is 0, because its presence is what sends the next read to
    // Old:1. The text that stood in that section before is overwritten.
    EXPECT_EQ(file.GetString("Old", "MultiPattern"), "0");
    EXPECT_EQ(file.GetString("Old:1", "Pattern"), "D D N N");
    RstrTemplateC again;
    again.Read(file, "Old");
    ExpectSameTemplate(again, read);
}

// The group count is read from a file, so a negative one can turn up; it must end as an empty list
// with null lookups and not reach the list as a size.
TEST_F(RstrTemplateCTest, NegativeGroupCountInAFileGivesNoPatterns)
{
    file.WriteInt("Big", "MultiPattern", 1);
    file.WriteInt("Big", "NumGroups", -7);
    RstrTemplateC read;
    read.Read(file, "Big");
    EXPECT_EQ(read.GetPatternCount(), 0);
    EXPECT_EQ(read.GetPatternForGroup(0), nullptr);
}

}  // namespace
}  // namespace korvex

/*
 * Lays shift patterns over a roster and compares the resulting day lines, written as one letter
 * per day, with lines worked out by hand. A template is built from short pattern specifications,
 * applied to the document, and then generated over a range of days; rules in the template may
 * afterwards change the laid codes. Applying the template has to come before generating, because
 * the pattern records are made there. The activity types, holidays, templates and date style are
 * shared state, so the fixture resets them around each test. Later tests check the settings taken
 * from a template, the messages for faulty ones and the writing back.
 */
#include "model/CKXDoc.h"

#include "engines/ActFilter.h"
#include "engines/PositiveModulo.h"
#include "model/ActivityTypeTable.h"
#include "model/GradeTable.h"
#include "model/HolTab.h"
#include "model/RstrGroupC.h"
#include "model/RstrPatternRec.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/TemplateList.h"
#include "model/WorkCountCache.h"
#include "platform/Clock.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvex {
namespace {

// 2 July 2014 is a Wednesday.
const DateC kStart(2014, 7, 2);

// These ids double as raw day codes: DayCodeC(kDay) and the byte comparisons below rely on the id
// being the code's value.
constexpr std::int32_t kDay = 1;
constexpr std::int32_t kNight = 2;
constexpr std::int32_t kOff = 3;
constexpr std::int32_t kStandby = 4;

// One pattern of a template, with the fields the tests vary.
struct PatternSpec {
    // The constructor is not explicit, so a bare brace list such as {"D N", 1} becomes a pattern.
    // A weekday of -1 means that the pattern has no start day and begins on the roster's first
    // day.
    PatternSpec(std::string text, std::int32_t skewDays = 0, std::int32_t internalSkewDays = 0,
                std::int32_t weekday = -1, std::string rules = {})
        : pattern(std::move(text)),
          skew(skewDays),
          internalSkew(internalSkewDays),
          startDay(weekday),
          customise(std::move(rules))
    {
    }

    std::string pattern;
    // Days by which a group starts later than the roster. With one shared pattern it is multiplied
    // by the zero-based group index; with one pattern per group it is used as it stands.
    std::int32_t skew;
    // Further days of delay for each line within a group, multiplied by the zero-based line index.
    std::int32_t internalSkew;
    // Weekday on which position 0 falls: 1 is Monday, 6 Saturday, and 0 and 7 both Sunday.
    std::int32_t startDay;
    std::string customise;
};

class CKXDocGenerationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
        ResetShared();
        AddType(kDay, "Day", "D");
        AddType(kNight, "Night", "N");
        AddType(kOff, "Off", "O");
        AddType(kStandby, "Standby", "S");
        AddType(5, "Extra", "X");
        AddType(6, "Leave", "L", true);
        // Eight codes a..h, one per position of an eight-day pattern.
        for (std::int32_t i = 0; i < 8; ++i) {
            // Gives a to h the ids 10 to 17, clear of the ids 1 to 6 used above. With a different
            // letter at each position, a line shows directly which position every day took.
            const std::string code(1, static_cast<char>('a' + i));
            AddType(10 + i, "Position " + code, code);
        }
        document = std::make_unique<CKXDoc>();
        document->SetStartDate(kStart);
    }

    void TearDown() override
    {
        document.reset();
        ResetShared();
        InstallClock(nullptr);
    }

    // The date style is set along with the tables because customisation messages contain dates; 3
    // July has to read 03/07/2014 for the comparisons to hold.
    static void ResetShared()
    {
        test::ResetSharedState();
        SetUserDateStyle(kDateStyleDayMonthYear);
    }

    static void AddType(std::int32_t id, const std::string& name, const std::string& code, bool leave = false)
    {
        test::AddTestActivityType(id, name, code, leave);
    }

    // Fields without a place in PatternSpec, such as skipping or the group size, keep their
    // defaults; tests that need them set them on the returned template.
    static RstrTemplateC MakeTemplate(const std::vector<PatternSpec>& patterns, std::int32_t groups,
                                      bool multiPattern, std::int32_t strategy = 0)
    {
        RstrTemplateC result;
        result.SetName("Shifts");
        result.SetNumGroups(groups);
        result.SetMultiPattern(multiPattern);
        result.SetReplaceStrategy(strategy);
        // The count follows the list and not the number of groups. A template for three groups can
        // so carry two patterns, which the external group of strategy 2 needs.
        result.SetPatternCount(static_cast<std::int32_t>(patterns.size()), false);
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            RstrPatternC& pattern = *result.GetPattern(static_cast<std::int32_t>(i));
            pattern.pattern = patterns[i].pattern;
            pattern.korvexSkew = patterns[i].skew;
            pattern.internalSkew = patterns[i].internalSkew;
            pattern.korvexStartDay = patterns[i].startDay;
            pattern.customise = patterns[i].customise;
        }
        return result;
    }

    // Active groups G1, G2, ... with people P<group><line>, their day lines empty.
    void Build(const std::vector<std::int32_t>& sizes)
    {
        // Adds to whatever groups the document already holds, so a second call needs a ResetRoster
        // before it.
        for (std::size_t g = 0; g < sizes.size(); ++g) {
            RstrGroupC* group =
                CKXDocTestAccess::Groups(*document).Add(std::make_unique<RstrGroupC>("G" + std::to_string(g + 1)));
            for (std::int32_t p = 0; p < sizes[g]; ++p) {
                // Names count from one while Person counts from zero: P21 is Person(1, 0). The
                // lines begin with no days, and generating lengthens them.
                group->AddPerson(std::make_unique<RstrPersonC>(
                    group, "P" + std::to_string(g + 1) + std::to_string(p + 1), kStart, 0));
            }
        }
    }

    RstrPersonC& Person(std::int32_t group, std::int32_t line)
    {
        return *document->GetGroups().GetAt(group)->GetPeople().GetAt(line);
    }

    // One character per day: the code of its type, "." for the void code,
    // "?" for any other byte that names no counted type.
    static std::string Days(const RstrPersonC& person, std::int32_t from = 0, std::int32_t count = -1)
    {
        // A negative count reads to the end of the line. An explicit range is not cut, so the
        // caller has to keep it within the person's days.
        const std::int32_t end = count < 0 ? person.GetDayCount() : from + count;
        std::string text;
        for (std::int32_t day = from; day < end; ++day) {
            const DayCodeC code = person.GetDayCode(day);
            const ActivityType* type = code.GetActivityType();
            // Void is asked first because its byte names no type either and would otherwise come
            // out as a question mark. A code that is not counted also becomes a question mark,
            // even when its type exists.
            if (code.IsVoid()) {
                text += '.';
            } else if (type == nullptr || code.IsNotCounted()) {
                text += '?';
            } else {
                text += type->code;
            }
        }
        return text;
    }

    // Applies the template and generates the whole roster of `days` days.
    bool Generate(const RstrTemplateC& rosterTemplate, std::int32_t days)
    {
        // The order matters: the template creates the pattern records, the day count fixes the
        // roster's length, and the range is then filled from both. The second argument of
        // GenerateRange is a number of days, not a last day. The result is false when a
        // customisation fails.
        document->ApplyTemplate(rosterTemplate);
        document->SetDayCount(static_cast<std::uint16_t>(days));
        return document->GenerateRange(0, days);
    }

    test::ScriptedUi ui;
    std::unique_ptr<CKXDoc> document;
};

// In C++ the remainder takes the sign of the dividend: -15 % 7 is -1, which has to be raised to 6.
// An exact multiple such as -14 must stay 0 and not become 7.
TEST_F(CKXDocGenerationTest, PositiveModuloRaisesNegativeRemainders)
{
    EXPECT_EQ(PositiveModulo(-1, 7), 6);
    EXPECT_EQ(PositiveModulo(-14, 7), 0);
    EXPECT_EQ(PositiveModulo(-15, 7), 6);
    EXPECT_EQ(PositiveModulo(15, 7), 1);
    EXPECT_EQ(PositiveModulo(5, 0), 0) << "no divisor, no division";
}

TEST_F(CKXDocGenerationTest, SinglePatternSkewsEachGroupTwoDaysOnward)
{
    Build({1, 1, 1});
    // The group index times 2 gives offsets of 0, 2 and 4 days. On day 0 the second group is at
    // -2, which modulo 8 is position 6, the letter g.
    ASSERT_TRUE(Generate(MakeTemplate({{"a b c d e f g h", 2}}, 3, false), 10));
    // Group 1 starts at position 0, group 2 at L - 2, group 3 at L - 4.
    EXPECT_EQ(Days(Person(0, 0)), "abcdefghab");
    EXPECT_EQ(Days(Person(1, 0)), "ghabcdefgh");
    EXPECT_EQ(Days(Person(2, 0)), "efghabcdef");

    struct Case {
        std::int32_t group;
        std::int32_t day;
        std::int32_t cycle;
        std::int32_t position;
    };
    // The cycle is rounded downwards, not towards zero. Group index 2 on day 3 is at 3 - 4 = -1,
    // hence cycle -1 and position 7; on day 12 it is at 8, hence cycle 1 and position 0.
    const Case cases[] = {
        {0, 0, 0, 0}, {0, 8, 1, 0}, {1, 0, -1, 6}, {1, 1, -1, 7}, {1, 2, 0, 0}, {2, 3, -1, 7}, {2, 12, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group) + " day " + std::to_string(c.day));
        // 99 is a value that none of the cases expects, so an output left unwritten shows up as a
        // failure.
        std::int32_t cycle = 99;
        std::int32_t position = 99;
        document->GetPatternPosition(&Person(c.group, 0), kStart.AddDays(c.day), cycle, position);
        EXPECT_EQ(cycle, c.cycle);
        EXPECT_EQ(position, c.position);
    }
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(CKXDocGenerationTest, MultiPatternUsesEachGroupsOwnSkewAlone)
{
    Build({1, 1, 1});
    // The third group tells the two rules apart. Its own skew of 1 puts day 0 at position 7, the
    // letter a of the reversed pattern; multiplied by its index 2, the skew would give position 6
    // and the letter b.
    ASSERT_TRUE(Generate(MakeTemplate({{"a b c d e f g h", 0}, {"a b c d e f g h", 3}, {"h g f e d c b a", 1}}, 3,
                                      true),
                         8));
    EXPECT_EQ(Days(Person(0, 0)), "abcdefgh");
    EXPECT_EQ(Days(Person(1, 0)), "fghabcde");
    EXPECT_EQ(Days(Person(2, 0)), "ahgfedcb");
}

TEST_F(CKXDocGenerationTest, StartDayOffsetsThePatternFromTheRostersWeekday)
{
    // The roster starts on a Wednesday; a Monday start gives an offset of 5.
    Build({1, 1});
    // Monday is 1 and Wednesday 3, so the offset is (1 - 3) modulo 7, which is 5. Day 0 is then at
    // -5, position 3, the letter d. The second group adds its skew of 2 and starts at offset 7,
    // position 1, the letter b.
    ASSERT_TRUE(Generate(MakeTemplate({{"a b c d e f g h", 2, 0, 1}}, 2, false), 8));
    EXPECT_EQ(Days(Person(0, 0)), "defghabc") << "days before the start still take codes by the modulo rule";
    EXPECT_EQ(Days(Person(1, 0)), "bcdefgha") << "the group offset adds to the start offset";

    struct Case {
        std::int32_t day;
        std::int32_t cycle;
        std::int32_t position;
    };
    for (const Case& c : {Case {0, -1, 3}, Case {4, -1, 7}, Case {5, 0, 0}, Case {13, 1, 0}}) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        std::int32_t cycle = 99;
        std::int32_t position = 99;
        document->GetPatternPosition(&Person(0, 0), kStart.AddDays(c.day), cycle, position);
        EXPECT_EQ(cycle, c.cycle);
        EXPECT_EQ(position, c.position);
    }

    std::int32_t offset = -1;
    std::int32_t length = -1;
    document->GetGroupStart(1, offset, length);
    EXPECT_EQ(offset, 7);
    // The length is not that of the pattern but the least common multiple of 8 and 7, after which
    // both position and weekday repeat.
    EXPECT_EQ(length, 56);
}

TEST_F(CKXDocGenerationTest, StartDaysSevenAndZeroBothMeanSunday)
{
    Build({1});
    // Both values give an offset of 4, as 0 - 3 and 7 - 3 are the same modulo 7. Day 0 is thus at
    // -4, position 4, the letter e.
    for (const std::int32_t startDay : {0, 7}) {
        SCOPED_TRACE("start day " + std::to_string(startDay));
        ASSERT_TRUE(Generate(MakeTemplate({{"a b c d e f g h", 0, 0, startDay}}, 1, false), 8));
        // Wednesday to Sunday: four days before the pattern begins.
        EXPECT_EQ(Days(Person(0, 0)), "efghabcd");
    }
}

TEST_F(CKXDocGenerationTest, InternalSkewShiftsEachLineOfTheGroup)
{
    Build({3});
    // The lines are 0, 3 and 6 days late. The third is at -6 on day 0, which modulo 8 is position
    // 2, the letter c.
    ASSERT_TRUE(Generate(MakeTemplate({{"a b c d e f g h", 0, 3}}, 1, false), 8));
    EXPECT_EQ(Days(Person(0, 0)), "abcdefgh");
    EXPECT_EQ(Days(Person(0, 1)), "fghabcde");
    EXPECT_EQ(Days(Person(0, 2)), "cdefghab");
}

TEST_F(CKXDocGenerationTest, RosterSkippingTakesOneLinePerCycleOff)
{
    // A Saturday start day puts three days of cycle -1 before the pattern.
    RstrTemplateC rosterTemplate = MakeTemplate({{"D D D D D D D", 0, 0, 6}}, 1, false);
    RstrPatternC& pattern = *rosterTemplate.GetPattern(0);
    pattern.korvexSkip = true;
    // The line to take off is the start plus the cycle times the step, modulo the number of lines.
    // With start 0, step 1 and four lines, cycle -1 gives line index 3 and cycle 4 comes round to
    // line index 0 again.
    pattern.korvexSkipStart = 0;
    pattern.korvexSkipStep = 1;
    Build({4});
    // 38 days are the 3 days before the pattern begins plus the five whole cycles 0 to 4.
    ASSERT_TRUE(Generate(rosterTemplate, 38));
    // cycle                      -1    0         1         2         3         4
    EXPECT_EQ(Days(Person(0, 0)), "DDD" "OOOOOOO" "DDDDDDD" "DDDDDDD" "DDDDDDD" "OOOOOOO");
    EXPECT_EQ(Days(Person(0, 1)), "DDD" "DDDDDDD" "OOOOOOO" "DDDDDDD" "DDDDDDD" "DDDDDDD");
    EXPECT_EQ(Days(Person(0, 2)), "DDD" "DDDDDDD" "DDDDDDD" "OOOOOOO" "DDDDDDD" "DDDDDDD");
    EXPECT_EQ(Days(Person(0, 3)), "OOO" "DDDDDDD" "DDDDDDD" "DDDDDDD" "OOOOOOO" "DDDDDDD");
}

TEST_F(CKXDocGenerationTest, StandbySkippingKeepsStandbyOnOneLinePerCycle)
{
    RstrTemplateC rosterTemplate = MakeTemplate({{"S D D N", 0}}, 1, false);
    RstrPatternC& pattern = *rosterTemplate.GetPattern(0);
    pattern.standbySkip = true;
    // Here the computed line is the one that keeps its code, the reverse of roster skipping: (1 +
    // cycle) modulo 3 names the line keeping its standby. On the other lines S becomes O, while D
    // and N stay.
    pattern.standbySkipStart = 1;
    pattern.standbySkipStep = 1;
    Build({3});
    ASSERT_TRUE(Generate(rosterTemplate, 12));
    // Cycle 0 keeps line 1's standby, cycle 1 line 2's, cycle 2 line 0's.
    EXPECT_EQ(Days(Person(0, 0)), "ODDN" "ODDN" "SDDN");
    EXPECT_EQ(Days(Person(0, 1)), "SDDN" "ODDN" "ODDN");
    EXPECT_EQ(Days(Person(0, 2)), "ODDN" "SDDN" "ODDN");
}

TEST_F(CKXDocGenerationTest, ExternalGroupOfStrategyTwoIsAllOff)
{
    Build({2, 2});
    // Strategy 2 sets the last group apart as external. The shared pattern does not reach it, even
    // though the template has just one pattern for the whole roster.
    ASSERT_TRUE(Generate(MakeTemplate({{"D N", 0}}, 2, false, 2), 4));
    EXPECT_EQ(Days(Person(0, 1)), "DNDN");
    EXPECT_EQ(Days(Person(1, 0)), "OOOO");
    EXPECT_EQ(Days(Person(1, 1)), "OOOO");
    EXPECT_TRUE(document->IsExternalGroup(1));
    EXPECT_FALSE(document->IsExternalGroup(0));
}

TEST_F(CKXDocGenerationTest, GroupWithoutPatternRecordHasNoPosition)
{
    // One pattern per group under strategy 2: the external group has no record.
    Build({1, 1, 1});
    const RstrTemplateC rosterTemplate = MakeTemplate({{"D N O", 1}, {"N N O O", 2}}, 3, true, 2);
    ASSERT_TRUE(Generate(rosterTemplate, 6));
    // Three groups under strategy 2 need two records, so a null record is a normal result for the
    // external group and callers have to allow for it.
    EXPECT_EQ(document->GetPatternRecordCount(), 2);
    EXPECT_EQ(Days(Person(2, 0)), "OOOOOO");
    EXPECT_EQ(document->GetPatternRecordForGroup(2), nullptr);

    std::int32_t cycle = 99;
    std::int32_t position = 99;
    document->GetPatternPosition(&Person(2, 0), kStart.AddDays(4), cycle, position);
    // Cycle -1 with position 0 stands for no position. Position 0 alone would look like the first
    // day of a pattern.
    EXPECT_EQ(cycle, -1);
    EXPECT_EQ(position, 0);
    std::int32_t offset = 99;
    std::int32_t length = 99;
    document->GetGroupStart(2, offset, length);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(document->GetGroupCycleLength(2), 0);
    // A group index beyond the roster gives 0 just as the external group does.
    EXPECT_EQ(document->GetGroupCycleLength(7), 0);
    document->GetGroupStart(1, offset, length);
    EXPECT_EQ(offset, 2);
    // The second pattern has four days, and the least common multiple of 4 and 7 is 28.
    EXPECT_EQ(length, 28);
}

TEST_F(CKXDocGenerationTest, EmptyPatternGivesOffAndNoPosition)
{
    Build({2});
    // The skew of 2 must not matter here: without a pattern there is no length to take a modulo
    // by, so the days are Off and the position is reported as none.
    ASSERT_TRUE(Generate(MakeTemplate({{"", 2}}, 1, false), 5));
    EXPECT_EQ(Days(Person(0, 1)), "OOOOO");
    std::int32_t cycle = 99;
    std::int32_t position = 99;
    document->GetPatternPosition(&Person(0, 0), kStart.AddDays(3), cycle, position);
    EXPECT_EQ(cycle, -1);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(document->GetGroupCycleLength(0), 0);
}

TEST_F(CKXDocGenerationTest, EmptyPatternStillHasItsGroupAndStartOffsets)
{
    // Monday on a roster starting on a Wednesday: start offset 5; skew 2.
    Build({1, 1});
    // The offsets come from the start day and the skew, not from the pattern's length. They stay 5
    // for the first group and 5 + 2 for the second, while the length is 0.
    ASSERT_TRUE(Generate(MakeTemplate({{"", 2, 0, 1}}, 2, false), 3));
    struct Case {
        std::int32_t group;
        std::int32_t offset;
    };
    for (const Case c : {Case {0, 5}, Case {1, 7}}) {
        SCOPED_TRACE(c.group);
        std::int32_t offset = 99;
        std::int32_t length = 99;
        document->GetGroupStart(c.group, offset, length);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(length, 0);
    }
}

TEST_F(CKXDocGenerationTest, WithoutOffTypeUnpatternedDaysAreVoid)
{
    RstrTemplateC rosterTemplate = MakeTemplate({{"D N", 0}}, 2, false, 2);
    rosterTemplate.GetPattern(0)->korvexSkip = true;
    rosterTemplate.GetPattern(0)->korvexSkipStep = 1;
    // The template still holds its codes as text at this point; Generate reads them against the
    // reduced table. Clearing after that would test something else, as D and N would already have
    // been looked up.
    ActivityTypes().Clear();
    AddType(kDay, "Day", "D");
    AddType(kNight, "Night", "N");
    Build({2, 1});
    ASSERT_TRUE(Generate(rosterTemplate, 4));
    // Without an Off type there is nothing to lay on such a day, so it gets the void byte 0x80.
    EXPECT_EQ(Person(1, 0).GetDayCode(0).GetByte(), 0x80) << "never code 0";
    EXPECT_EQ(Days(Person(1, 0)), "....");
    // With two lines and a step of 1, cycle 0 takes the first line off and cycle 1 the second.
    // Their skipped days are void instead of Off.
    EXPECT_EQ(Days(Person(0, 0)), "..DN") << "the skipped line of cycle 0";
    EXPECT_EQ(Days(Person(0, 1)), "DN..");
}

TEST_F(CKXDocGenerationTest, GroupCycleLengthMeetsTheWeekdaysAgain)
{
    struct Case {
        const char* pattern;
        std::int32_t cycleLength;
    };
    // The least common multiple of pattern length and 7: ten days give 70, three give 21, and a
    // week or a single day gives 7. An empty pattern gives 0. The length comes from the template
    // alone, so no groups are built.
    const Case cases[] = {
        {"D D D D D D D D D D", 70}, {"D D D D D D D D D D D D D D", 14}, {"D D D D D D D", 7},
        {"D", 7},                    {"D N O", 21},                       {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        document->ApplyTemplate(MakeTemplate({{c.pattern, 0}}, 1, false));
        EXPECT_EQ(document->GetGroupCycleLength(0), c.cycleLength);
    }
}

TEST_F(CKXDocGenerationTest, GroupSizeTable)
{
    struct Case {
        std::int32_t strategy;
        std::int32_t patternGroupSize;
        std::int32_t group;
        std::int32_t size;
    };
    const Case cases[] = {
        {0, 0, 0, 4},  // the roster's people per group
        {0, 6, 0, 6},  // the pattern's group size replaces it
        {0, 6, 2, 6},
        {2, 6, 0, 4},  // except under strategy 2
        {2, 6, 2, 3},  // the external group's own size
        {2, 0, 1, 4},
    };
    // One person per group matches none of the expected sizes, which shows that GetGroupSize reads
    // settings and does not count people.
    Build({1, 1, 1});
    document->SetPeoplePerGroup(4);
    document->SetPeoplePerExternalGroup(3);
    for (const Case& c : cases) {
        SCOPED_TRACE("strategy " + std::to_string(c.strategy) + " group " + std::to_string(c.group));
        RstrTemplateC rosterTemplate = MakeTemplate({{"D", 0}}, 3, false, c.strategy);
        rosterTemplate.GetPattern(0)->groupSize = c.patternGroupSize;
        document->ApplyTemplate(rosterTemplate);
        EXPECT_EQ(document->GetGroupSize(c.group), c.size);
    }
}

TEST_F(CKXDocGenerationTest, ExtendingGeneratesOnlyTheNewDays)
{
    Build({2});
    ASSERT_TRUE(Generate(MakeTemplate({{"D N O", 0}}, 1, false), 100));
    // Day 50 would be O by the pattern, as 50 modulo 3 is 2. Laying this day again would therefore
    // lose the X and be noticed.
    PersonDaysTestAccess::SetDayCode(Person(0, 0), DayCodeC(5), 50);  // an edit that must survive
    // A person who joined later, with a shorter line.
    RstrGroupC& group = *document->GetGroups().GetAt(0);
    // This line ends at day 60, forty days before the range that is generated next.
    RstrPersonC& late = *group.AddPerson(std::make_unique<RstrPersonC>(&group, "Late", kStart, 60));

    // The extension runs with a customisation that marks the days it covers.
    document->ApplyTemplate(MakeTemplate({{"D N O", 0, 0, -1, "if (%sym = D) put X;"}}, 1, false));
    document->SetDayCount(130);
    // Generation starts at day 100 for lines that reach it and at the end of the line for shorter
    // ones. The late person is thus filled from day 60, although the call names day 100, so that
    // no gap remains.
    ASSERT_TRUE(document->GenerateRange(100, 30));

    const RstrPersonC& first = Person(0, 0);
    ASSERT_EQ(first.GetDayCount(), 130);
    EXPECT_EQ(Days(first, 48, 3), "DNX") << "day 50 kept its edit";
    // Days 96 to 99 keep their plain D, N, O, D. Day 102 is the first D of the new range and
    // becomes X.
    EXPECT_EQ(Days(first, 96, 10), "DNODNOXNOX");
    EXPECT_EQ(Days(first, 0, 100).find('X'), 50u) << "nothing before day 100 was customised";
    EXPECT_EQ(Days(first, 127, 3), "NOX");
    ASSERT_EQ(late.GetDayCount(), 130);
    EXPECT_EQ(Days(late, 0, 60), std::string(60, '.')) << "the late person's own days stay";
    EXPECT_EQ(Days(late, 60, 6), "XNOXNO") << "generated and customised from the end of the line";
    EXPECT_EQ(Days(Person(0, 1), 99, 3), "DNO");
}

TEST_F(CKXDocGenerationTest, CustomisationRunsOverEveryDay)
{
    Build({1, 1});
    // The rules run in order, and %sym holds what the earlier ones left behind. An N in the second
    // group becomes D by the second rule and X by the third; reading the original code would leave
    // it D. %group counts from one.
    const char* rules =
        "if (%dow = Sat) put O;"
        "if (%sym = N) put D;"
        "if (%sym = D and %group = 2) put X;";
    ASSERT_TRUE(Generate(MakeTemplate({{"N D", 1, 0, -1, rules}}, 2, false), 7));
    // Wednesday to Tuesday; the second group starts one day later.
    EXPECT_EQ(Days(Person(0, 0)), "DDDODDD");
    EXPECT_EQ(Days(Person(1, 0)), "XXXOXXX");
}

TEST_F(CKXDocGenerationTest, CustomisationErrorsStopTheGeneration)
{
    struct Case {
        const char* rules;
        const char* message;
    };
    const Case cases[] = {
        {"if (%sym = N) put Q;",
         "Customisation returned non-existent activity Q, person P11, date 03/07/2014, symbol N, aborting."},
        {"if (%sym = N) put %grade;",
         "Customisation returned no code, person P11, date 03/07/2014, symbol N, aborting."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        // Each case needs a roster of its own: the reset removes the groups of the previous one,
        // after which the start date is set and the people are added again.
        document->ResetRoster();
        document->SetStartDate(kStart);
        Build({2});
        ui.Clear();
        EXPECT_FALSE(Generate(MakeTemplate({{"D N", 0, 0, -1, c.rules}}, 1, false), 4));
        // The day reported is 3 July, the first N of the first person. The second person has the
        // same N days, yet there is a single message, as the first failure ends the work.
        EXPECT_EQ(ui.Messages(), std::vector<std::string> {c.message});
        // Both lines show the full pattern after the failure, so the codes are laid for the two
        // people before the customisation begins.
        EXPECT_EQ(Days(Person(0, 0)), "DNDN") << "the failing day keeps its code";
        EXPECT_EQ(Days(Person(0, 1)), "DNDN") << "the generation stopped before the next person";
    }
}

TEST_F(CKXDocGenerationTest, CustomisedLineGivesVoidForAnUnknownResultSilently)
{
    Build({1});
    document->ApplyTemplate(MakeTemplate({{"D N", 0, 0, -1, "if (%sym = N) put Q;"}}, 1, false));
    document->SetDayCount(4);
    // The -1 leaves the line number to the person's own place in the group, and the last argument
    // turns customisation on. Unlike GenerateRange, which stops with a message and keeps the code,
    // this call makes the day void and goes on.
    document->GenerateLine(&Person(0, 0), 0, 4, -1, true);
    EXPECT_EQ(Days(Person(0, 0)), "D.D.");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(CKXDocGenerationTest, ApplyCustomisationLeavesOtherDaysAlone)
{
    Build({1});
    document->ApplyTemplate(MakeTemplate({{"D", 0, 0, -1, "if (%sym = D) put N; if (%sym = O) put X;"}}, 1, false));
    RstrPersonC& person = Person(0, 0);
    // Build leaves the line without days, so it has to be given a length before single days can be
    // set.
    person.SetLength(4);
    PersonDaysTestAccess::SetDayCode(person, DayCodeC::FromActivity(GetActivityType(kDay), true), 0);  // not counted
    PersonDaysTestAccess::Days(person).AddDayActivity(1, *GetActivityType(kDay));                      // split day
    PersonDaysTestAccess::SetDayCode(person, DayCodeC(99), 2);                                         // names no type
    PersonDaysTestAccess::SetDayCode(person, DayCodeC(kDay), 3);
    // Of the four days, the one that is not counted, the split one and the one whose byte names no
    // type are passed over, and day 3 alone goes from D to N. The ten days asked for are cut to
    // the four that the line has.
    EXPECT_TRUE(document->ApplyCustomisation(&person, 0, 10, -1));
    EXPECT_EQ(person.GetDayCode(0).GetByte(), 0x80 | kDay);
    EXPECT_TRUE(person.GetDays().IsSplitDay(1));
    EXPECT_EQ(person.GetDays().GetDayActivities(1).size(), 1u);
    EXPECT_EQ(person.GetDayCode(2).GetByte(), 99);
    EXPECT_EQ(Days(person, 3, 1), "N");
    EXPECT_EQ(person.GetDayCount(), 4) << "days past the line are not added";
}

TEST_F(CKXDocGenerationTest, CustomisationSeesTheCycleOfEachDay)
{
    // A Saturday start day: days 0-2 are cycle -1, then two days a cycle.
    Build({1});
    const char* rules = "if (%cycle < 0) put X; if (%cycle = 1) put N;";
    // The offset is 3, so days 3 and 4 are cycle 0, days 5 and 6 cycle 1, and days 7 and 8 cycle
    // 2. The rule for cycle 1 therefore hits days 5 and 6.
    ASSERT_TRUE(Generate(MakeTemplate({{"D D", 0, 0, 6, rules}}, 1, false), 9));
    EXPECT_EQ(Days(Person(0, 0)), "XXXDDNNDD");

    // Customising part of a line starts from the cycle of its first day.
    ASSERT_TRUE(Generate(MakeTemplate({{"D D", 0, 0, 6}}, 1, false), 9));
    document->ApplyTemplate(MakeTemplate({{"D D", 0, 0, 6, rules}}, 1, false));
    // Covers days 4 to 6. Day 4 is still in cycle 0 and stays D. Were cycles counted from the
    // start of the range, days 4 and 5 would share cycle 0 and day 5 would wrongly stay D.
    EXPECT_TRUE(document->ApplyCustomisation(&Person(0, 0), 4, 3, -1));
    EXPECT_EQ(Days(Person(0, 0)), "DDDDDNNDD");
}

TEST_F(CKXDocGenerationTest, CustomisedCodeIsTheFirstTypeBearingIt)
{
    // Two types share the code D: a result of D names the one of the lower id.
    AddType(20, "Day again", "D");
    Build({1});
    document->ApplyTemplate(MakeTemplate({{"D", 0, 0, -1, "if (%sym = D) put D;"}}, 1, false));
    RstrPersonC& person = Person(0, 0);
    person.SetLength(2);
    PersonDaysTestAccess::SetDayCode(person, DayCodeC(20), 0);
    PersonDaysTestAccess::SetDayCode(person, DayCodeC(kDay), 1);
    EXPECT_TRUE(document->ApplyCustomisation(&person, 0, 2, -1));
    // The day held type 20 and now holds type 1, although its symbol reads D before and after. A
    // rule's result is a code that is looked up again, so even putting the same symbol can change
    // the type.
    EXPECT_EQ(person.GetDayCode(0).GetByte(), kDay);
    EXPECT_EQ(person.GetDayCode(1).GetByte(), kDay);
}

TEST_F(CKXDocGenerationTest, ScratchLineForAnyGroupAndLine)
{
    Build({2, 2});
    document->ApplyTemplate(MakeTemplate({{"a b c d e f g h", 2, 1}}, 2, false));
    document->SetDayCount(4);
    ASSERT_TRUE(document->GenerateRange(0, 4));

    // A scratch person outside the roster, generated as line 1 of group 2.
    RstrPersonC scratch;
    // The arguments after the person are group index, first day, number of days, line index and
    // the customisation switch. Group and line are given because the scratch person has no place
    // in the roster from which to derive them.
    document->GenerateLine(&scratch, 1, 0, 4, 1, false);
    EXPECT_EQ(Days(scratch), Days(Person(1, 1)));
    // A copy of a person names the person's group.
    RstrPersonC copy(Person(0, 0));
    document->GenerateLine(&copy, 0, 4, 1, false);
    EXPECT_EQ(Days(copy), Days(Person(0, 1)));
    // Outside the active groups nothing is patterned.
    RstrPersonC outsider;
    // Neither the person nor the call names a group here, so there is no pattern to follow and the
    // three days are Off.
    document->GenerateLine(&outsider, 0, 3, -1, true);
    EXPECT_EQ(Days(outsider), "OOO");
    EXPECT_EQ(document->GetGroups().GetAt(1)->GetPeople().GetCount(), 2) << "the roster is untouched";
}

TEST_F(CKXDocGenerationTest, WorkCountCountsTheWorkDaysBeforeTheDate)
{
    Build({1, 1});
    // Days with exactly one work day before them become X; Off and leave
    // days are not work, and the count reads the line before customisation.
    ASSERT_TRUE(Generate(MakeTemplate({{"O L D N", 1, 0, -1, "if (%work = 1) put X;"}}, 2, false), 8));
    EXPECT_EQ(Days(Person(0, 0)), "OLDXOLDN");
    EXPECT_EQ(Days(Person(1, 0)), "NXXXNOLD");
}

TEST_F(CKXDocGenerationTest, WholeRosterCellByCell)
{
    // Three groups of three lines over three weeks from Wednesday 2 July
    // 2014; a Monday start day, skew 2, internal skew 2; 14 July is a
    // public holiday.
    HolidayTable().AddHoliday(2014, 7, 14, "Bastille Day", "", true);
    // The order is part of the result. An N on a third line becomes X, a holiday then turns it
    // into S, and the last rule changes what is still X in the second group back to D.
    const char* rules =
        "if (%dow = Sun and %sym = D) put O;"
        "if (%line = 3 and %sym = N) put X;"
        "if (holiday(%date) and %sym <> O) put S;"
        "if (%sym = X and %group = 2) put D;";
    Build({3, 3, 3});
    ASSERT_TRUE(Generate(MakeTemplate({{"D D N N O O", 2, 2, 1, rules}}, 3, false), 21));

    // The offsets are 5 for the start day plus 2 per group index and 2 per line index. The second
    // line of G1 and the first of G2 are both 7 days late and so have equal rows. On day 11, a
    // Sunday, the first row's D becomes O; on day 12, the holiday, its D becomes S.
    const char* expected[] = {
        // W T F S S M T W T F S S M T W T F S S M T
        "DNNOODDNNOOOSNNOODONN",  // G1 line 1
        "ODDNNOODDNNOODDNNOODD",  // G1 line 2
        "XOODOXXOODDXSOODDXXOO",  // G1 line 3
        "ODDNNOODDNNOODDNNOODD",  // G2 line 1
        "NOODONNOODDNSOODDNNOO",  // G2 line 2
        "DDDOODDDDOOOSDDOODODD",  // G2 line 3
        "NOODONNOODDNSOODDNNOO",  // G3 line 1
        "DNNOODDNNOOOSNNOODONN",  // G3 line 2
        "ODDXXOODDXXOODDXXOODD",  // G3 line 3
    };
    for (std::int32_t g = 0; g < 3; ++g) {
        for (std::int32_t e = 0; e < 3; ++e) {
            SCOPED_TRACE("G" + std::to_string(g + 1) + " line " + std::to_string(e + 1));
            EXPECT_EQ(Days(Person(g, e)), expected[g * 3 + e]);
        }
    }
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(CKXDocGenerationTest, ApplyTemplateTakesTheSettingsOver)
{
    RstrTemplateC rosterTemplate = MakeTemplate({{"D N", 3}, {"N D", 1}, {"O", 0}}, 4, true, 2);
    rosterTemplate.SetMajorCycleLength(28);
    rosterTemplate.SetUseUnavailable(true);
    rosterTemplate.SetFormalChangeTrigger(5);
    rosterTemplate.SetScaleTarget(true);
    rosterTemplate.GetTargets().GetTarget(kDay) = 3;
    RstrPatternC& pattern = *rosterTemplate.GetPattern(1);
    pattern.korvexSkip = true;
    pattern.korvexSkipStart = 70000;  // a 16-bit field keeps it modulo 65536
    pattern.matrixCustPattern = "OX;XO";
    pattern.specialCustomisation = 1;
    pattern.specialCustomisationParams = "N:D:2";
    pattern.groupSize = 5;

    // No groups or days are built here, as taking over the settings does not need them.
    document->ApplyTemplate(rosterTemplate);
    EXPECT_EQ(document->GetValueA(), 12);
    EXPECT_EQ(document->GetTemplateName(), "Shifts");
    EXPECT_EQ(document->GetMajorCycleLength(), 28);
    EXPECT_EQ(document->GetGroupCount(), 4);
    EXPECT_EQ(document->GetMultiPattern(), 1);
    EXPECT_EQ(document->GetReliefStrategy(), 2);
    EXPECT_TRUE(document->GetUseUnavailable());
    EXPECT_EQ(document->GetFormalChangeTrigger(), 5);
    EXPECT_EQ(document->GetScaleTargets(), 1);
    EXPECT_EQ(document->GetTargets().GetTarget(kDay), 3);
    ASSERT_EQ(document->GetPatternRecordCount(), 3) << "four groups less the external one";
    const RstrPatternRec& record = *document->GetPatternRecord(1);
    EXPECT_EQ(record.length, 2);
    EXPECT_EQ(record.skew, 1);
    EXPECT_EQ(record.skip, 1);
    // 70000 exceeds 65535 and wraps round to 4464.
    EXPECT_EQ(record.skipStart, 70000 - 65536);
    EXPECT_EQ(record.matrix, "OX;XO");
    EXPECT_EQ(record.specialCustomisation, 1);
    EXPECT_EQ(record.specialCustomisationParams, "N:D:2");
    EXPECT_EQ(record.groupSize, 5);
    // A pattern without rule text has no compiled customisation, so the pointer has to be checked
    // before use.
    EXPECT_EQ(record.customisation, nullptr);
    EXPECT_EQ(document->GetPatternRecord(3), nullptr);
    EXPECT_TRUE(ui.Messages().empty());

    // A strategy outside 0..4 leaves the roster's as it is.
    rosterTemplate.SetReplaceStrategy(9);
    document->ApplyTemplate(rosterTemplate);
    EXPECT_EQ(document->GetReliefStrategy(), 2);
}

TEST_F(CKXDocGenerationTest, ApplyTemplateReportsInvalidCodesAndKeepsTheParsedLine)
{
    document->ApplyTemplate(MakeTemplate({{"D Q N", 0}}, 1, false));
    EXPECT_EQ(ui.Messages(),
              std::vector<std::string> {"Template Shifts, pattern \"D Q N\" contains invalid activity codes"});
    const RstrPatternRec& record = *document->GetPatternRecord(0);
    // The length counts the three symbols written, but reading stops at the unknown Q. The N after
    // it is void too, although N is a valid code.
    EXPECT_EQ(record.length, 3);
    EXPECT_EQ(record.patternLine.GetCode(0).GetByte(), kDay);
    EXPECT_TRUE(record.patternLine.GetCode(1).IsVoid());
    EXPECT_TRUE(record.patternLine.GetCode(2).IsVoid());

    Build({1});
    document->SetDayCount(4);
    ASSERT_TRUE(document->GenerateRange(0, 4));
    // Day 3 is back at position 0 and gets D again, so the void positions keep their place in the
    // cycle.
    EXPECT_EQ(Days(Person(0, 0)), "D..D") << "a code byte that names no type is laid as it is";
}

TEST_F(CKXDocGenerationTest, InvalidCodesAreToldBeforeTheCustomisationsError)
{
    // The template has two faults, an unknown code and a rule without a symbol after put. The
    // order of the messages is part of the behaviour checked.
    document->ApplyTemplate(MakeTemplate({{"D Q N", 0, 0, -1, "if (%sym = N) put;"}}, 1, false));
    const std::vector<std::string> messages = ui.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Template Shifts, pattern \"D Q N\" contains invalid activity codes");
    EXPECT_NE(messages[1].find("An activity symbol was expected."), std::string::npos) << messages[1];
}

TEST_F(CKXDocGenerationTest, ApplyTemplateCompilesTheCustomisation)
{
    document->ApplyTemplate(MakeTemplate({{"D", 0, 0, -1, "if (%sym = D) put N; if (%sym = N) put;"}}, 1, false));
    const RstrPatternRec& record = *document->GetPatternRecord(0);
    ASSERT_NE(record.customisation, nullptr);
    // A compile error stops the parse but does not discard the customisation, so a pointer that is
    // not null does not mean that the rules were read to the end.
    EXPECT_EQ(record.customisation->GetStatus(), ParseStatus::Stopped);
    ASSERT_EQ(ui.Messages().size(), 1u) << "the compile error was shown once";

    // The rules before the error are kept.
    Build({1});
    document->SetDayCount(2);
    ASSERT_TRUE(document->GenerateRange(0, 2));
    // The first rule was read before the error and still turns both D days into N.
    EXPECT_EQ(Days(Person(0, 0)), "NN");
}

TEST_F(CKXDocGenerationTest, LongCycleOfZeroIsTakenAsOne)
{
    RstrTemplateC rosterTemplate = MakeTemplate({{"D", 0}}, 1, false);
    // The document keeps this length in 16 bits, where 65536 becomes 0. Raising that to 1 keeps a
    // zero cycle length out of the document.
    rosterTemplate.SetMajorCycleLength(65536);  // 0 in 16 bits
    document->ApplyTemplate(rosterTemplate);
    EXPECT_EQ(document->GetMajorCycleLength(), 1);
}

TEST_F(CKXDocGenerationTest, TemplateWithFewerPatternsThanItsRuleGetsDefaultRecords)
{
    RstrTemplateC rosterTemplate = MakeTemplate({{"D N", 0}}, 1, true);
    // With one pattern per group, three groups ask for three records, while the template still has
    // a single pattern. The records without a pattern are made with length 0 instead of being left
    // out.
    rosterTemplate.SetNumGroups(3);  // the array is not resized
    document->ApplyTemplate(rosterTemplate);
    ASSERT_EQ(document->GetPatternRecordCount(), 3);
    EXPECT_EQ(document->GetPatternRecord(0)->length, 2);
    EXPECT_EQ(document->GetPatternRecord(2)->length, 0);
}

TEST_F(CKXDocGenerationTest, StoreTemplateWritesTheSettingsBack)
{
    RstrTemplateC source = MakeTemplate({{"D N O", 2, 1, 3, "if (%sym = D) put N;"}, {"N", 1}}, 2, true, 4);
    source.SetMajorCycleLength(14);
    source.SetFormalChangeTrigger(2);
    source.SetUseUnavailable(true);
    // A reference into the source template, so the settings made through it are part of what is
    // applied; it later also serves as the expected result.
    RstrPatternC& first = *source.GetPattern(0);
    first.korvexSkip = true;
    first.korvexSkipStart = 1;
    first.korvexSkipStep = 2;
    first.standbySkip = true;
    first.standbySkipStart = 3;
    first.standbySkipStep = 4;
    first.specialCustomisation = 1;
    first.specialCustomisationParams = "N:D:1";
    first.groupSize = 6;
    first.matrixCustPattern = "OXX";
    source.GetTargets().GetTarget(kNight) = 2;
    source.SetScaleTarget(true);
    document->ApplyTemplate(source);

    RstrTemplateC stored;
    // Text already in the target shows whether storing touches it. The source has a different rule
    // here, which must not appear in the result.
    stored.GetPattern(0)->customise = "kept";
    document->StoreTemplate(stored);
    EXPECT_EQ(stored.GetName(), "Shifts");
    EXPECT_EQ(stored.GetMajorCycleLength(), 14);
    EXPECT_EQ(stored.GetNumGroups(), 2);
    EXPECT_TRUE(stored.IsMultiPattern());
    EXPECT_TRUE(stored.GetUseUnavailable());
    EXPECT_EQ(stored.GetFormalChangeTrigger(), 2);
    EXPECT_EQ(stored.GetReplaceStrategy(), 4);
    EXPECT_TRUE(stored.GetScaleTarget());
    EXPECT_EQ(stored.GetTargets(), source.GetTargets());
    ASSERT_EQ(stored.GetPatternCount(), 2);
    // The stored pattern must equal the source in all compared fields once the customisation text
    // is set to what the target held before.
    RstrPatternC expected = first;
    expected.customise = "kept";
    EXPECT_EQ(*stored.GetPattern(0), expected);
    EXPECT_EQ(stored.GetPattern(1)->pattern, "N");
    EXPECT_EQ(stored.GetPattern(1)->korvexSkew, 1);
    EXPECT_EQ(stored.GetPattern(1)->customise, "") << "a new pattern gets no customisation text";
}

TEST_F(CKXDocGenerationTest, ReapplyTemplateTakesTheEnvironmentsTemplateWithoutTouchingDays)
{
    Build({1});
    ASSERT_TRUE(Generate(MakeTemplate({{"D N", 0}}, 1, false), 4));
    EXPECT_FALSE(document->ReapplyTemplate()) << "the environment has no such template";

    // MakeTemplate names its templates "Shifts", so this one bears the name of the template
    // applied above and can be found by it.
    PutTemplate(MakeTemplate({{"N N O", 0}}, 1, false, 1));
    EXPECT_TRUE(document->ReapplyTemplate());
    EXPECT_EQ(document->GetReliefStrategy(), 1);
    // The new record has three days, but the line below still shows the old two-day pattern.
    // Reapplying changes the settings alone; the days follow when they are generated again.
    EXPECT_EQ(document->GetPatternRecord(0)->length, 3);
    EXPECT_EQ(Days(Person(0, 0)), "DNDN");
}

TEST_F(CKXDocGenerationTest, TemplateAndResetEmptyTheWorkCache)
{
    Build({1});
    // The condition cannot be met within four days, so the line stays as laid. Evaluating %work is
    // what fills the cache, with one line for the one person.
    ASSERT_TRUE(Generate(MakeTemplate({{"D N", 0, 0, -1, "if (%work > 100) put X;"}}, 1, false), 4));
    EXPECT_EQ(document->GetWorkCounts().GetLineCount(), 1u);
    document->ApplyTemplate(MakeTemplate({{"D", 0}}, 1, false));
    // Cached counts belong to the lines of the previous template and must not be used with the
    // next one.
    EXPECT_EQ(document->GetWorkCounts().GetLineCount(), 0u);

    ASSERT_TRUE(Generate(MakeTemplate({{"D N", 0, 0, -1, "if (%work > 100) put X;"}}, 1, false), 4));
    EXPECT_EQ(document->GetWorkCounts().GetLineCount(), 1u);
    // The cache is filled again beforehand, so the zero that follows is due to the reset and not
    // to the earlier template. The reset also removes the pattern records.
    document->ResetRoster();
    EXPECT_EQ(document->GetWorkCounts().GetLineCount(), 0u);
    EXPECT_EQ(document->GetPatternRecordCount(), 0);
}

}  // namespace
}  // namespace korvex

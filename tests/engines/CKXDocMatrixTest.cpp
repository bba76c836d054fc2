/*
 * Checks how a CKXDoc lays a matrix of days off over a roster. Build turns matrix texts into a
 * template, applies it to the document and adds groups whose days are all D; a test then applies
 * the matrix and reads the days back as one letter a day. The matrix is applied to the whole
 * roster, to one person, or as a step of GenerateRange. The activity types and the clock are
 * shared by the whole process, so they are reset on both sides of each test.
 */
#include "model/CKXDoc.h"

#include "engines/ActFilter.h"
#include "model/ActivityTypeTable.h"
#include "model/GradeTable.h"
#include "model/HolTab.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/TemplateList.h"
#include "platform/Clock.h"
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

// Day 0 of the roster, a Wednesday. The matrix still begins with column 0 here, so columns count
// from the start of the range and not from a calendar week.
const DateC kStart(2014, 7, 2);

const char* const kBadRowsMessage =
    "Error in matrix pattern, not all lines are the same length, cannot continue customisation.";

// "D" on every day except the listed ones, which are "O".
std::string OffOn(std::int32_t days, const std::vector<std::int32_t>& offDays)
{
    // Each listed day must lie in [0, days), as the index is not checked. OffOn(4, {0, 3}) gives
    // "ODDO".
    std::string text(static_cast<std::size_t>(days), 'D');
    for (const std::int32_t day : offDays) {
        text[static_cast<std::size_t>(day)] = 'O';
    }
    return text;
}

class CKXDocMatrixTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock and the types must be in place before the document is constructed, and
        // leftovers of an earlier test must go before the new types are added.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
        ResetShared();
        AddType(1, "Day", "D");
        AddType(3, "Off", "O");
        document = std::make_unique<CKXDoc>();
        document->SetStartDate(kStart);
    }

    void TearDown() override
    {
        // The document goes first, while the types and the clock it was built with are still
        // there.
        document.reset();
        ResetShared();
        InstallClock(nullptr);
    }

    static void ResetShared() { test::ResetSharedState(); }

    static void AddType(std::int32_t id, const char* name, const char* code)
    {
        test::AddTestActivityType(id, name, code);
    }

    // Groups of the given sizes, every day "D", and a template of one
    // pattern per matrix text (one for all groups when there is one text).
    void Build(const std::vector<std::int32_t>& sizes, const std::vector<std::string>& matrices,
               std::int32_t days)
    {
        RstrTemplateC rosterTemplate;
        rosterTemplate.SetNumGroups(static_cast<std::int32_t>(sizes.size()));
        rosterTemplate.SetMultiPattern(matrices.size() > 1);
        rosterTemplate.SetPatternCount(static_cast<std::int32_t>(matrices.size()), false);
        for (std::size_t i = 0; i < matrices.size(); ++i) {
            RstrPatternC& pattern = *rosterTemplate.GetPattern(static_cast<std::int32_t>(i));
            pattern.pattern = "D";
            pattern.matrixCustPattern = matrices[i];
        }
        document->ApplyTemplate(rosterTemplate);
        document->SetDayCount(static_cast<std::uint16_t>(days));
        AddGroups(sizes, days);
    }

    // With zero days the people get empty lines; the generation test uses this so that its days
    // come from the template alone.
    void AddGroups(const std::vector<std::int32_t>& sizes, std::int32_t days)
    {
        const DayCodeC day(1);
        for (std::size_t g = 0; g < sizes.size(); ++g) {
            RstrGroupC* group =
                CKXDocTestAccess::Groups(*document).Add(std::make_unique<RstrGroupC>("G" + std::to_string(g + 1)));
            for (std::int32_t p = 0; p < sizes[g]; ++p) {
                RstrPersonC* person = group->AddPerson(
                    std::make_unique<RstrPersonC>(group, "P" + std::to_string(p + 1), kStart, days));
                for (std::int32_t i = 0; i < days; ++i) {
                    PersonDaysTestAccess::SetDayCode(*person, day, i);
                }
            }
        }
    }

    // Both indexes count from zero, whereas %line in a customisation counts from one.
    RstrPersonC& Person(std::int32_t group, std::int32_t line)
    {
        return *document->GetGroups().GetAt(group)->GetPeople().GetAt(line);
    }

    static std::string Days(const RstrPersonC& person)
    {
        std::string text;
        for (std::int32_t day = 0; day < person.GetDayCount(); ++day) {
            // Void is tested before the missing type, so a void day reads "." and "?" is left for
            // a code whose type is not in the table.
            const DayCodeC code = person.GetDayCode(day);
            const ActivityType* type = code.GetActivityType();
            text += code.IsVoid() ? "." : type == nullptr ? "?" : type->code;
        }
        return text;
    }

    test::ScriptedUi ui;
    std::unique_ptr<CKXDoc> document;
};

TEST_F(CKXDocMatrixTest, MatrixOverEveryGroup)
{
    struct Case {
        const char* what;
        std::vector<std::int32_t> sizes;
        std::vector<std::string> matrices;
        std::int32_t days;
        std::int32_t from;
        std::int32_t to;
        bool applied;
        std::vector<std::string> expected;  // every person's days, group by group
        std::vector<std::string> messages;
    };
    // With rows of width w, range day d takes column (d - d / w) mod w, in whole numbers. For w =
    // 7, day 8 gives 8 - 1 = 7, so column 0, and day 16 gives 16 - 2 = 14, column 0 again: hence
    // 0, 8, 16 in the first case. Empty pieces between semicolons are not rows, so the second case
    // has two. Its day 25 would take column 6 as well (15 - 2 = 13), but the end of the range is
    // exclusive.
    const std::vector<Case> cases = {
        // The rows repeat down the lines; columns shift by one every row width.
        {"columns shift by one every row width", {3}, {"OXXXXXX;XOXXXXX"}, 21, 0, 21, true,
         {OffOn(21, {0, 8, 16}), OffOn(21, {1, 9, 17}), OffOn(21, {0, 8, 16})}, {}},
        // Column 2 on range day 2, then one day later each week: 12, 20;
        // column 6 on range days 6 and 7 (column 6 again after the shift).
        {"the range starts at column zero", {2}, {"XXOXXXX;;XXXXXXO;"}, 30, 10, 25, true,
         {OffOn(30, {12, 20}), OffOn(30, {16, 17})}, {}},
        // The groups before it are done, the later groups are not.
        {"rows of unequal length stop the matrix at that group", {1, 1, 1}, {"OXX", "OXXXXXX;XOXXXX", "XOX"}, 6,
         0, 6, false, {"ODDDOD", "DDDDDD", "DDDDDD"}, {kBadRowsMessage}},
        {"a text without rows ends the matrix silently", {1, 1}, {";;", "O"}, 3, 0, 3, false, {"DDD", "DDD"}, {}},
        {"a group without a matrix is skipped", {1, 1}, {"", "XO"}, 4, 0, 4, true, {"DDDD", "DOOD"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One document serves all the cases, so the groups and messages of the previous case must
        // go before Build adds new ones.
        document->ResetRoster();
        document->SetStartDate(kStart);
        ui.Clear();
        Build(c.sizes, c.matrices, c.days);
        EXPECT_EQ(document->ApplyMatrixPatternAll(c.from, c.to), c.applied);
        std::vector<std::string> days;
        for (std::size_t g = 0; g < c.sizes.size(); ++g) {
            for (std::int32_t line = 0; line < c.sizes[g]; ++line)
                days.push_back(Days(Person(static_cast<std::int32_t>(g), line)));
        }
        EXPECT_EQ(days, c.expected);
        EXPECT_EQ(ui.Messages(), c.messages);
    }
}

TEST_F(CKXDocMatrixTest, OnePersonTakesTheRowOfItsPlace)
{
    Build({3}, {"OXX;XOX;XXO"}, 3);
    EXPECT_TRUE(document->ApplyMatrixPattern(&Person(0, 2), 0, 3));
    EXPECT_EQ(Days(Person(0, 2)), "DDO");
    EXPECT_EQ(Days(Person(0, 0)), "DDD") << "nobody else changes";
}

TEST_F(CKXDocMatrixTest, OnePersonWithUnequalRowsGetsTheMessage)
{
    Build({2}, {"OX;O"}, 3);
    // The person's own row is O, which would put day 0 off, yet no day changes: all the rows are
    // compared, not just the one needed.
    EXPECT_FALSE(document->ApplyMatrixPattern(&Person(0, 1), 0, 3));
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {kBadRowsMessage});
    EXPECT_EQ(Days(Person(0, 1)), "DDD");
}

TEST_F(CKXDocMatrixTest, WithoutOffTypeTheDaysOffAreVoid)
{
    Build({1}, {"OX"}, 4);
    // Cleared only after Build, so the days already hold code 1, and its type has to come back for
    // them to read as D. Days 0 and 3 turn void: with width 2, day 3 gives 3 - 1 = 2, column 0.
    ActivityTypes().Clear();
    AddType(1, "Day", "D");
    EXPECT_TRUE(document->ApplyMatrixPatternAll(0, 4));
    EXPECT_EQ(Person(0, 0).GetDayCode(0).GetByte(), 0x80);
    EXPECT_EQ(Days(Person(0, 0)), ".DD.");
}

TEST_F(CKXDocMatrixTest, GenerationAppliesTheMatrixBeforeTheCustomisation)
{
    RstrTemplateC rosterTemplate;
    rosterTemplate.SetNumGroups(1);
    RstrPatternC& pattern = *rosterTemplate.GetPattern(0);
    pattern.pattern = "D";
    pattern.matrixCustPattern = "OXX;XOX";
    pattern.customise = "if (%sym = O and %line = 2) put D;";
    AddGroups({2}, 0);
    document->ApplyTemplate(rosterTemplate);
    document->SetDayCount(4);
    ASSERT_TRUE(document->GenerateRange(0, 4));
    EXPECT_EQ(Days(Person(0, 0)), "ODDD");
    EXPECT_EQ(Days(Person(0, 1)), "DDDD") << "the customisation saw the matrix's Off day";
}

}  // namespace
}  // namespace korvex

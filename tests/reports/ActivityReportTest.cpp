#include "reports/ActivityReport.h"
#include "reports/CListPicker.h"

#include "model/CActReportDef.h"
#include "model/CIniFile.h"
#include "model/EnvironmentFile.h"
#include "reports/ReportTestRoster.h"
#include "reports/RtfReader.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using Names = std::vector<std::string>;
using test::ReportTestRoster;

TEST(CListPickerTest, OperationsMoveNamesBetweenTheLists)
{
    struct Case {
        const char* name;
        void (*steps)(CListPicker& picker);
        Names chosen;
        Names available;
    };
    const std::vector<Case> cases = {
        {"init drops chosen names that are not all names", [](CListPicker&) {}, {"Cid"}, {"Ann", "Bob"}},
        {"deselect appends at the end", [](CListPicker& p) { p.Deselect({"Cid"}); }, {}, {"Ann", "Bob", "Cid"}},
        {"select moves in the given order",
         [](CListPicker& p) { p.Select({"Bob", "Ann"}); }, {"Cid", "Bob", "Ann"}, {}},
        {"deselect puts a name after later ones",
         [](CListPicker& p) {
             p.Select({"Ann", "Bob"});
             p.Deselect({"Ann"});
         },
         {"Cid", "Bob"}, {"Ann"}},
        {"select of a chosen name changes nothing", [](CListPicker& p) { p.Select({"Cid", "Zoe"}); }, {"Cid"},
         {"Ann", "Bob"}},
        {"select all then deselect all restores the order",
         [](CListPicker& p) {
             p.Deselect({"Cid"});
             p.Select({"Bob"});
             p.SelectAll();
             p.DeselectAll();
         },
         {}, {"Ann", "Bob", "Cid"}},
        {"deselect of the chosen list itself", [](CListPicker& p) { p.Deselect(p.GetChosen()); }, {},
         {"Ann", "Bob", "Cid"}},
    };
    for (const Case& c : cases) {
        CListPicker picker;
        picker.Init({"Ann", "Bob", "Cid"}, {"Cid", "Zoe"});
        c.steps(picker);
        EXPECT_EQ(picker.GetChosen(), c.chosen) << c.name;
        EXPECT_EQ(picker.GetAvailable(), c.available) << c.name;
    }
}

TEST(CListPickerTest, EqualNamesMoveOneAtATime)
{
    CListPicker picker;
    picker.Init({"Ann", "Ann", "Bob"}, {});
    picker.Select({"Ann"});
    EXPECT_EQ(picker.GetChosen(), Names {"Ann"});
    EXPECT_EQ(picker.GetAvailable(), (Names {"Ann", "Bob"}));
    picker.Select({"Ann"});
    EXPECT_EQ(picker.GetChosen(), (Names {"Ann", "Ann"}));
    EXPECT_EQ(picker.GetAvailable(), Names {"Bob"});
}

class ActivityReportDefTest : public ::testing::Test {
protected:
    test::CleanEnvironment environment_;
    test::ScriptedUi ui_;
    test::TempFolder folder_;
};

TEST_F(ActivityReportDefTest, SavedDefinitionReadsBack)
{
    CActReportDef definition("default");
    definition.people = {"Ann", "Bob"};
    definition.activities = {"Leave"};
    definition.startDate = DateC(2014, 6, 2);
    definition.endDate = DateC(2014, 6, 15);
    definition.totals = CActReportDef::kTotal | CActReportDef::kHolidays;
    definition.includeBaseline = true;
    CIniFile file(folder_.File("def.env").string());
    definition.Save(file);
    EXPECT_EQ(file.GetString("ActivityReport", "Names"), "Ann;Bob");
    EXPECT_EQ(file.GetString("ActivityReport", "StartDate"), "02/06/2014");

    CActReportDef read("default");
    read.Load(file);
    EXPECT_EQ(read, definition);
}

TEST_F(ActivityReportDefTest, MissingKeysGiveTheTotalColumnOnlyAndEmptyPiecesAreSkipped)
{
    test::WriteBytes(folder_.File("old.env"), "[ActivityReport]\nNames=;;Ann;;Bob;\nActivities=Day\n");
    CActReportDef read("default");
    read.Load(CIniFile(folder_.File("old.env").string()));
    EXPECT_EQ(read.people, (Names {"Ann", "Bob"}));
    EXPECT_EQ(read.totals, CActReportDef::kTotal);
    EXPECT_FALSE(read.startDate.IsSet());
    EXPECT_FALSE(read.includeBaseline);
    EXPECT_EQ(CActReportDef("new").totals, 0) << "a new definition has no column";
}

TEST_F(ActivityReportDefTest, EveryEnvironmentLoadMakesADefinitionCurrent)
{
    EXPECT_EQ(GetReportDefinition(), nullptr);
    test::WriteBytes(folder_.File("plain.env"), "[ActivityTypes]\nNumTypes=0\n");
    LoadEnvironment(CIniFile(folder_.File("plain.env").string()));
    ASSERT_NE(GetReportDefinition(), nullptr);
    EXPECT_EQ(GetReportDefinition()->name, "default");
    EXPECT_EQ(GetReportDefinition()->totals, CActReportDef::kTotal);
}

class ActivityReportTest : public ::testing::Test {
protected:
    ActivityReportTest()
    {
        // Ann: Leave Tuesday to Thursday and Saturday of the first week, Day
        // on both Mondays; two days of leave carried over.
        ReportTestRoster::Set(*roster_.ann, 1, 3, ReportTestRoster::kLeave);
        ReportTestRoster::Set(*roster_.ann, 5, 5, ReportTestRoster::kLeave);
        ReportTestRoster::Set(*roster_.ann, 0, 0, ReportTestRoster::kDay);
        ReportTestRoster::Set(*roster_.ann, 7, 7, ReportTestRoster::kDay);
        roster_.ann->GetCarryOver()[ReportTestRoster::kLeave] = 2;
        ReportTestRoster::Set(*roster_.bob, 6, 6, ReportTestRoster::kLeave);
        definition_.people = {"Bob", "Nobody", "Ann", "Dan"};
        definition_.activities = {"Leave", "Missing", "Day"};
        definition_.startDate = ReportTestRoster::Day(0);
        definition_.endDate = ReportTestRoster::Day(13);
        definition_.totals = CActReportDef::kTotal | CActReportDef::kMondayToFriday;
    }

    static std::string Row(const std::string& name, const std::string& values)
    {
        std::string row = " " + name;
        row.resize(21, ' ');
        return row + values;
    }

    std::vector<std::string> Lines() { return ReportTestRoster::Lines(ActivityReport::BuildReport(doc_, definition_)); }

    test::CleanEnvironment environment_;
    test::ScriptedUi ui_;
    ReportTestRoster roster_;
    CKXDoc& doc_ = roster_.doc;
    CActReportDef definition_ {"default"};
};

TEST_F(ActivityReportTest, ColumnsInFixedOrderAndPeopleInDefinitionOrder)
{
    EXPECT_EQ(Lines(), (Names {"Totals for the period 02/06/2014 to 15/06/2014", "",
                               std::string(22, ' ') + "L   L   D   D   ", "", std::string(22, ' ') + "WD  T   WD  T   ",
                               "", Row("Bob", "  0   1   0   0 "), Row("Ann", "  3   4   2   2 "),
                               Row("Dan", "  0   0   0   0 "), "",
                               "Roster: Report roster, date: 05/06/2014  9:30"}))
        << "names of nobody and of no activity type take no row or column";
}

TEST_F(ActivityReportTest, CarryOverAddedToTheTotalOrShownAlone)
{
    struct Case {
        const char* name;
        std::int32_t totals;
        bool include;
        bool only;
        const char* ann;
    };
    const std::vector<Case> cases = {
        {"all four columns", 15, false, false, "  3   1   0   4   2   0   0   2 "},
        {"carry-over included", 15, true, false, "  3   1   0   6   2   0   0   2 "},
        {"only carry-over", 15, false, true, "  0   0   0   2   0   0   0   0 "},
        {"no column", 0, false, false, ""},
    };
    for (const Case& c : cases) {
        definition_.totals = c.totals;
        definition_.includeBaseline = c.include;
        definition_.includeOnlyBaseline = c.only;
        const Names lines = Lines();
        ASSERT_GE(lines.size(), 8u) << c.name;
        EXPECT_EQ(lines[7], Row("Ann", c.ann)) << c.name;
    }
}

TEST_F(ActivityReportTest, EverySecondRowIsShadedAndPeoplesTotalsStay)
{
    const auto before = roster_.ann->GetCountTotals();
    const RtfDocumentData data = ReadRtf(ActivityReport::BuildReport(doc_, definition_));
    ASSERT_GE(data.paragraphs.size(), 9u);
    EXPECT_EQ(data.paragraphs[6].runs.at(0).format.background, 0);
    EXPECT_EQ(data.paragraphs[7].runs.at(0).format.background, 2);
    EXPECT_EQ(data.paragraphs[8].runs.at(0).format.background, 0);
    EXPECT_EQ(roster_.ann->GetCountTotals(), before);
}

TEST_F(ActivityReportTest, DefinitionWithoutDatesReportsTheCurrentCycle)
{
    definition_.startDate = DateC();
    definition_.endDate = DateC();
    doc_.SetMajorCycleLength(7);
    const Names lines = Lines();
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Totals for the period 02/06/2014 to 08/06/2014") << "the week that holds today";
    EXPECT_EQ(lines[7], Row("Ann", "  3   4   1   1 "));
}

TEST_F(ActivityReportTest, NamesAndCodesAreEscaped)
{
    roster_.ann->SetName("{Ann}\\");
    GetActivityType(ReportTestRoster::kLeave)->code = "L}";
    definition_.people = {"{Ann}\\"};
    const std::string rtf = ActivityReport::BuildReport(doc_, definition_);
    EXPECT_NE(rtf.find(" \\{Ann\\}\\\\"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("L\\}  L\\}  "), std::string::npos) << rtf;
}

}  // namespace
}  // namespace korvex

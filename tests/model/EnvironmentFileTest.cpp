/*
 * Checks that the process-wide environment (activity types, grades, skills, templates, reliefs,
 * preferences, totals lists, fonts and colours) survives the way into a file and back. A test
 * fills the shared state from a copy of the sample, from literal text or with
 * BuildOtherEnvironment, then saves it and compares values, section names or whole bytes. The
 * fixture resets the state around each test, and the round trips reset it again between save and
 * load, so that a lost value can't be hidden by one still in memory. Refused and failing saves
 * must throw ProfileError and leave the old file byte for byte.
 */
#include "model/EnvironmentFile.h"

#include "engines/ActFilter.h"
#include "model/ActivityTypeTable.h"
#include "model/CActReportDef.h"
#include "model/CIniFile.h"
#include "model/CPresentationSettings.h"
#include "model/ColourSetC.h"
#include "model/CShowItems.h"
#include "model/CustomLabels.h"
#include "model/FontSetC.h"
#include "model/FontsAndColours.h"
#include "model/GradeTable.h"
#include "model/PreferenceSettings.h"
#include "model/ReliefMap.h"
#include "model/SkillList.h"
#include "model/TemplateList.h"
#include "model/TotalsItemSets.h"
#include "platform/Profile.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace korvex {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Kept as the reference: the tests load and save copies of it in the temporary folder and compare
// their bytes with this one.
const fs::path kSampleFile = fs::path(KORVEX_TEST_DATA_DIR) / "sample.env";

// Binary mode keeps line ends as they are stored, so comparisons are truly by byte. A file that
// can't be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The stream closes when the function returns, so the bytes are out
// before a CIniFile for the same path is used.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The section names of a file's text, in the order they appear.
Names SectionsOf(const std::string& text)
{
    Names sections;
    std::size_t start = 0;
    while (start < text.size()) {
        // For a last line without a line end, find gives npos and min turns it into the text's
        // size. With "[A]\nK=1" the first line ends at 3, the second starts at 4 and ends at 7;
        // start then becomes 8, past the size of 7, and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        // The size test comes first because front and back must not be called on an empty line.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            sections.push_back(line.substr(1, line.size() - 2));
        start = end + 1;
    }
    return sections;
}

// Sorted because a directory iterator gives its entries in no fixed order. Comparing the whole
// list also reveals a temporary file that a failed save left behind.
Names FolderEntries(const fs::path& folder)
{
    Names names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Follows the order in which the items are shown, which can differ from the order of the type ids;
// the tests compare that order too.
Names ShownNames(const CShowItems& items)
{
    Names names;
    for (std::int32_t i = 0; i < items.GetShownCount(); ++i)
        names.push_back(items.GetShownItem(i)->GetName());
    return names;
}

Names GradeNames()
{
    Names names;
    for (std::int32_t i = 0; i < GetNumGrades(); ++i)
        names.push_back(GetGradeName(i));
    return names;
}

// The loading is in hundredths of a percent, so the default of 10000 is 100 %. Fields not set here
// keep the defaults of ActivityType.
ActivityType MakeType(std::int32_t id, std::string name, std::string code, std::int32_t loading = 10000)
{
    ActivityType type(std::move(name));
    type.id = id;
    // Copied here and moved in the next statement. The other way round, the code would be read
    // from a string already moved from.
    type.code = code;
    type.displayCode = std::move(code);
    type.loading = loading;
    return type;
}

// Every process-wide part of the environment back to its start state.
void ResetEnvironment()
{
    test::ResetSharedState();
}

// The environment belongs to the process, not to the fixture, so it is reset before a test,
// against leftovers of other tests, and after it, for the tests that follow. The folder and the
// scripted ui are members and so are new for each test.
class EnvironmentFileTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEnvironment(); }
    void TearDown() override { ResetEnvironment(); }

    // A copy of the sample environment in the temporary folder.
    CIniFile SampleCopy(const std::string& name = "sample.env")
    {
        // copy_file fails with an exception if the target exists, so one name serves for one copy
        // per test.
        fs::copy_file(kSampleFile, folder.File(name));
        return CIniFile(folder.File(name).string());
    }

    // Unlike SampleCopy this may be called again with the same name; the new text then replaces
    // the old.
    CIniFile FileWith(const std::string& name, const std::string& text)
    {
        WriteBytes(folder.File(name), text);
        return CIniFile(folder.File(name).string());
    }

    // Names a path without making a file there. It also serves to open a file that an earlier step
    // saved, with a fresh object that must take its values from the disk.
    CIniFile NewFile(const std::string& name) { return CIniFile(folder.File(name).string()); }

    // Saves the environment into a new file and gives its text.
    std::string SavedText(const std::string& name)
    {
        // Give a name not yet used in the test: saving into an existing file keeps sections and
        // keys that are not written again, and these would show up in the text.
        CIniFile file = NewFile(name);
        SaveEnvironment(file);
        return ReadBytes(file.GetPath());
    }

    test::TempFolder folder;
    // Records the messages shown to the user; an empty Log() at the end of a test means that
    // loading and saving raised none.
    test::ScriptedUi ui;
};

// An environment that uses what the sample does not: breaks left out of the
// totals, a one-pattern template and one of strategy 2, the overflow and
// matrix customisers, a relief map pair for no type, no Off type and so no
// activity to take people off, empty texts.
void BuildOtherEnvironment()
{
    // The steps below build on each other: the types come first, as the targets, the relief code
    // and the totals items refer to them by id or name.
    CActReportDef report("default");
    report.people = {"Ann", "Bob"};
    report.activities = {"Early", "Long service leave"};
    report.startDate = DateC(2014, 6, 2);
    report.endDate = DateC(2014, 6, 29);
    report.totals = CActReportDef::kTotal | CActReportDef::kWeekend;
    report.includeOnlyBaseline = true;
    SetReportDefinition(report);
    ActivityTypes().SetIncludeBreakInTotals(false);
    ActivityType early = MakeType(2, "Early", "E");
    early.startTime = TimeC(6, 0);
    early.endTime = TimeC(14, 30);
    early.duration = TimeC(8, 30);
    early.breakTime = TimeC(0, 30);
    early.aggregateCode = "Work";
    // 700 is 7 %, below the 10 % limit, so it takes the whole percent form in the file and is
    // stored as 7.
    ActivityType late = MakeType(3, "Late", "L", 700);
    late.payCode = "LT";
    late.reliefSelector = "Nearest";
    ActivityType leave = MakeType(12, "Long service leave", "LSL");
    leave.leave = true;
    leave.needLeaveNote = true;
    leave.formalChangeTracked = true;
    leave.paid = false;
    leave.description = "Long service";
    leave.aggregateCode = "Absent";
    // A failed ASSERT leaves this function but not the test that called it, which would go on with
    // a half-built environment and report further failures.
    for (const ActivityType& type : {early, late, leave})
        ASSERT_TRUE(AddActivityType(type));

    ASSERT_TRUE(AddGrade("Chief", false));
    ASSERT_TRUE(AddGrade("Deputy", true));
    AddSkill("Ladder", "");

    RstrTemplateC single;
    single.SetName("Single");
    single.SetReplaceStrategy(RstrTemplateC::kWithinRoster);
    single.SetMajorCycleLength(7);
    single.SetNumGroups(2);
    single.GetPattern(0)->pattern = "E E L L O O O";
    single.GetPattern(0)->customise = "if (%sym = E) put L;";
    // GetTarget gives a reference and makes the entry if it is missing, so the assignment adds the
    // pair 2 to 2.
    single.GetTargets().GetTarget(2) = 2;
    PutTemplate(single);

    RstrTemplateC external;
    external.SetName("External");
    external.SetReplaceStrategy(RstrTemplateC::kExternalGroup);
    external.SetNumGroups(3);
    external.SetMultiPattern(true);
    external.SetFormalChangeTrigger(2);
    external.SetScaleTarget(true);
    // The count comes from the template's own rule and not from a number here. GetPattern(1) below
    // needs the second pattern, and the section test finds exactly External:1 and External:2.
    external.SetPatternCount(external.GetRuledPatternCount(), false);
    external.GetPattern(0)->pattern = "E L O";
    external.GetPattern(1)->pattern = "L O E";
    external.GetPattern(1)->specialCustomisation = 1;
    external.GetPattern(1)->specialCustomisationParams = "L:O:2";
    external.GetPattern(1)->matrixCustPattern = "O E E;E O E";
    external.GetPattern(1)->korvexSkip = true;
    external.GetPattern(1)->korvexSkipStart = 1;
    external.GetPattern(1)->korvexSkipStep = -1;
    PutTemplate(external);

    AddReliefMapEntry("Early", "RE");
    AddReliefMapEntry("Retired type", "X");
    // Loading derives this code from the map pair Early:RE. It is set by hand here so that the
    // state in memory equals the one after a load.
    ActivityTypes().Get(2)->reliefActivityCode = "RE";

    // No activity at all, which is stored as the word "null". It must come back as void and not as
    // some default.
    SetPrefsUnavAct(DayCodeC::Void());
    SetAlwaysApplyPrefs(true);
    // An empty label is a value of its own and has to come back empty.
    SetCustom1Label("");
    SetCustom2Label("Badge");

    // Reading from an empty CIniFile builds the item lists out of the types added above. The items
    // shown next, among them "Aggr Absent" from the aggregate code of the leave type, must exist
    // by then.
    LoadTotalsItems(CIniFile());
    RosterTotalsItems().SetShown("Late", true);
    // Shown before Early although it stands for a type of a higher id, so that the order of
    // showing is tested as well.
    ColumnTotalsItems().SetShown("Aggr Absent", true);
    ColumnTotalsItems().SetShown("Early", true);

    // As after loading a file without these sections, then some changes.
    LoadFontsAndColours(CIniFile());
    DisplayColours().SetColour("Early", ColourFromRgb(255, 0, 0));
    DisplayColours().SetColour("WindowBG", ColourFromRgb(255, 255, 255));
    // The size 95 ends up as 9 in the stored form "Courier New,9,b", where the b stands for the
    // first of the two flags.
    PrintFonts().SetFromFontDialog(FontSlot::DataFont, "Courier New", 95, true, false);
    GetPresentationSettings().charsPerDay = 4;
    GetPresentationSettings().cycleLabel = "Rotation #";
}

TEST_F(EnvironmentFileTest, SampleLoadsWithItsContentAndNoMessage)
{
    LoadEnvironment(SampleCopy());
    EXPECT_TRUE(ui.Log().empty());

    EXPECT_EQ(ActivityTypes().GetAll().size(), 9u);
    EXPECT_TRUE(ActivityTypes().GetIncludeBreakInTotals());
    const struct {
        ActivityRole role;
        std::int32_t id;
    } roles[] = {
        {ActivityRole::Off, 1},    {ActivityRole::Day, 2},       {ActivityRole::Night, 3},
        {ActivityRole::Standby, 4}, {ActivityRole::Unavailable, 5}, {ActivityRole::Rday, 8},
        {ActivityRole::Rnight, 9}, {ActivityRole::Overtime, 0},
    };
    // The sample has nine types: seven bear the roles with ids 1 to 5, 8 and 9, and the other two
    // are the leave types. Nothing is left for Overtime, and a role without a type answers with id
    // 0.
    for (const auto& role : roles) {
        SCOPED_TRACE(role.id);
        EXPECT_EQ(GetSpecialActivityType(role.role).id, role.id);
    }
    const ActivityType* night = GetActivityType(3);
    // An ASSERT, because the next lines go through the pointer; an EXPECT would carry on and crash
    // on null.
    ASSERT_NE(night, nullptr);
    // The shift runs past midnight, so its end of 6:00 lies before its start of 22:00 and must be
    // kept that way.
    EXPECT_EQ(night->startTime, TimeC(22, 0, false));
    EXPECT_EQ(night->endTime, TimeC(6, 0, false));
    // 125 %, in hundredths of a percent.
    EXPECT_EQ(night->loading, 12500);
    EXPECT_EQ(night->reliefActivityCode, "RN");
    EXPECT_EQ(GetActivityType(4)->loading, 500) << "5 % is filed in whole percent";
    const ActivityType* sick = FindActivityTypeByName("Sick leave");
    ASSERT_NE(sick, nullptr);
    EXPECT_TRUE(sick->leave);
    EXPECT_TRUE(sick->needLeaveNote);
    EXPECT_TRUE(FindActivityTypeByName("Annual leave")->leave);
    EXPECT_FALSE(GetActivityType(2)->leave);

    EXPECT_EQ(GradeNames(), (Names {"Team leader", "Senior officer", "Officer"}));
    EXPECT_TRUE(IsGradeStepUp(1));
    EXPECT_FALSE(IsGradeStepUp(0));
    EXPECT_FALSE(IsGradeStepUp(2));
    EXPECT_EQ(GetSkillNames(), (Names {"First aid", "Driver", "Radio"}));

    ASSERT_EQ(GetTemplateNames(), Names {"Standard"});
    const RstrTemplateC* standard = FindTemplate("Standard");
    EXPECT_EQ(standard->GetPatternCount(), 3);
    EXPECT_EQ(standard->GetTargets().GetTarget(2), 3);
    EXPECT_EQ(standard->GetTargets().GetTarget(3), 2);
    for (std::int32_t i = 0; i < standard->GetPatternCount(); ++i) {
        SCOPED_TRACE(i);
        const RstrPatternC* pattern = standard->GetPattern(i);
        EXPECT_EQ(pattern->groupSize, 4);
        // Day codes are parted by single spaces, so 14 codes have 13 spaces between them.
        EXPECT_EQ(std::count(pattern->pattern.begin(), pattern->pattern.end(), ' '), 13) << "14 days";
        ActFilter filter;
        EXPECT_EQ(filter.Parse(pattern->customise), ParseStatus::Compiled);
    }
    EXPECT_NE(standard->GetPattern(0)->customise, "");
    EXPECT_TRUE(ui.Log().empty()) << "the customisation compiles without a message";

    EXPECT_EQ(GetReliefMapCount(), 2);
    EXPECT_EQ(GetPrefsUnavAct(), DayCodeC(5));
    EXPECT_TRUE(GetApplyReliefForPrefs());
    EXPECT_FALSE(GetAlwaysApplyPrefs());
    EXPECT_EQ(GetCustom1Label(), "Staff number");
    EXPECT_EQ(GetCustom2Label(), "Mobile phone");

    EXPECT_EQ(ShownNames(RosterTotalsItems()), (Names {"Day", "Night", "Standby", "Annual leave", "Sick leave"}));
    EXPECT_EQ(ShownNames(LineTotalsItems()), (Names {"Day", "Night"}));
    EXPECT_EQ(ShownNames(ColumnTotalsItems()), (Names {"Day", "Night", "Standby", "Aggr Leave"}));
    // The roster list holds the nine types alone, while the column list adds the two aggregates: 9
    // + 2 = 11.
    EXPECT_EQ(RosterTotalsItems().GetCount(), 9);
    EXPECT_EQ(ColumnTotalsItems().GetCount(), 11) << "nine types and the aggregates Work and Leave";
}

TEST_F(EnvironmentFileTest, SampleSavesToTheBytesItWasReadFrom)
{
    const std::string sample = ReadBytes(kSampleFile);
    CIniFile copy = SampleCopy();
    LoadEnvironment(copy);
    // Goes into a new file, so the text comes wholly from memory and nothing can be carried over
    // from the copy.
    EXPECT_EQ(SavedText("fresh.env"), sample);

    // Saving over the file it came from changes nothing, not even the file.
    struct stat before {};
    // Putting a new file in the place of the old one would change the inode number, which a
    // comparison of equal bytes could not show.
    ASSERT_EQ(::stat(copy.GetPath().c_str(), &before), 0);
    SaveEnvironment(copy);
    struct stat after {};
    ASSERT_EQ(::stat(copy.GetPath().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadBytes(copy.GetPath()), sample);
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(EnvironmentFileTest, WholeEnvironmentWrittenReadAndWrittenAgainGivesTheSameBytes)
{
    BuildOtherEnvironment();
    const std::string first = SavedText("first.env");
    // Without this reset, values that the load failed to read would still be in memory from the
    // build, and the second save would write them correctly.
    ResetEnvironment();
    LoadEnvironment(NewFile("first.env"));
    EXPECT_EQ(SavedText("second.env"), first);
    EXPECT_TRUE(ui.Log().empty());

    // Spot checks that the text is the environment and not only stable.
    EXPECT_FALSE(ActivityTypes().GetIncludeBreakInTotals());
    // Stored as 7 and read back as 7 * 100 = 700.
    EXPECT_EQ(GetActivityType(3)->loading, 700);
    EXPECT_EQ(GetActivityType(2)->reliefActivityCode, "RE");
    EXPECT_EQ(GetTemplateNames(), (Names {"Single", "External"}));
    EXPECT_EQ(FindTemplate("External")->GetPattern(1)->matrixCustPattern, "O E E;E O E");
    EXPECT_EQ(GetPrefsUnavAct(), DayCodeC::Void());
    EXPECT_EQ(GetCustom1Label(), "");
    // The order in which they were set to be shown, not the order of their ids.
    EXPECT_EQ(ShownNames(ColumnTotalsItems()), (Names {"Aggr Absent", "Early"}));
    const CIniFile saved = NewFile("first.env");
    EXPECT_EQ(saved.GetString("Preferences", "PrefsUnavAct"), "null");
    EXPECT_EQ(saved.GetString("Reliefs", "Map"), "Early:RE,Retired type:X");
    // The number in the key is the position and not the id: Late has id 3 but is the second type,
    // so ActType1. The seventh field is the loading of 700 as 7, and the last one is the pay code.
    EXPECT_EQ(saved.GetString("ActivityTypes", "ActType1"), "3:Late:0:0:0:0:7:0:1:L::0:Nearest:L:0:::LT");
    // Red takes the lowest byte of the number, so 255, 0, 0 gives 255.
    EXPECT_EQ(DisplayColours().GetEntry("Early").GetColour(), 255u);
    EXPECT_EQ(saved.GetString("DisplayColors", "WindowBG"), "16777215") << "set by the user, so stored";
    // No colour was set for Late, so there is no key and GetString gives its empty default.
    EXPECT_EQ(saved.GetString("DisplayColors", "Late"), "");
    EXPECT_EQ(PrintFonts().GetSpec(FontSlot::DataFont).GetSpec(), "Courier New,9,b");
    EXPECT_EQ(GetPresentationSettings().charsPerDay, 4);
    EXPECT_EQ(GetPresentationSettings().cycleLabel, "Rotation #");
}

TEST_F(EnvironmentFileTest, NewFileHoldsTheSectionsInSaveOrder)
{
    LoadEnvironment(SampleCopy());
    // A template writes its own section, then one for each pattern, counted from 1. The sections
    // follow the order of the writes, so swapping two steps of the save fails here.
    EXPECT_EQ(SectionsOf(SavedText("sample-order.env")),
              (Names {"ActivityTypes", "Grades", "Skills", "Standard", "Standard:1", "Standard:2",
                      "Standard:3", "Korvexs", "Reliefs", "Controls", "Preferencess", "Preferences",
                      "ReliefSelectors", "PrsnTotals", "LineTotals", "ColTotals", "DisplayFonts", "DisplayColors",
                      "PrintFonts", "PrintColors", "Presentation", "ActivityReport", "ReportFormat"}));

    // The sample's types, grades and template would otherwise stay and be saved along with the
    // others.
    ResetEnvironment();
    BuildOtherEnvironment();
    // Every template's sections, then the list that names them.
    EXPECT_EQ(SectionsOf(SavedText("other-order.env")),
              (Names {"ActivityTypes", "Grades", "Skills", "Single", "Single:1", "External",
                      "External:1", "External:2", "Korvexs", "Reliefs", "Controls", "Preferencess",
                      "Preferences", "ReliefSelectors", "PrsnTotals", "LineTotals", "ColTotals", "DisplayFonts",
                      "DisplayColors", "PrintFonts", "PrintColors", "Presentation", "ActivityReport",
                      "ReportFormat"}));
}

TEST_F(EnvironmentFileTest, SectionsThatNameActivityTypesAreReadAfterThemWhereverTheyStand)
{
    // The sections stand in roughly the reverse of the order in which they depend on each other.
    // Read from top to bottom, "Aggr Work", "Night" and the targets would find no activity type to
    // refer to.
    LoadEnvironment(FileWith("reversed.env",
                             "[ColTotals]\nShowItems=Aggr Work:Day\n"
                             "[PrsnTotals]\nShowItems=Night\n"
                             "[Preferences]\nPrefsUnavAct=Night\n"
                             "[Reliefs]\nMap=Day:RD\n"
                             "[Korvexs]\nTemplateList=T\n"
                             "[T]\nMultiPattern=0\nTargets=Night:2;Day:1;\n"
                             "[T:1]\nPattern=D N\n"
                             "[ActivityTypes]\nNumTypes=2\n"
                             "ActType0=1:Day:0:0:0:0:0:0:1:D::0::D:0::Work:\n"
                             "ActType1=2:Night:0:0:0:0:0:0:1:N\n"));
    EXPECT_EQ(ShownNames(ColumnTotalsItems()), (Names {"Aggr Work", "Day"}));
    EXPECT_EQ(ShownNames(RosterTotalsItems()), Names {"Night"});
    EXPECT_EQ(GetPrefsUnavAct(), DayCodeC(2));
    // The record of Day has no relief code in it; RD comes from the map.
    EXPECT_EQ(GetActivityType(1)->reliefActivityCode, "RD");
    ASSERT_NE(FindTemplate("T"), nullptr);
    // The text was "Night:2;Day:1;", but targets are kept by id, so Day with id 1 comes first.
    EXPECT_EQ(FindTemplate("T")->GetTargets().ToString(), "Day:1;Night:2;");
    EXPECT_TRUE(ui.Log().empty());
}

TEST_F(EnvironmentFileTest, OddActivityTypeRecordsReadAsTheyComeAndSaveInFull)
{
    // One record, the values it must give in memory, and the text of the same record after a save.
    struct Case {
        const char* record;
        std::int32_t id;
        const char* name;
        const char* code;
        const char* displayCode;
        std::int32_t loading;
        const char* saved;
    };
    // In the record with the shifted fields, "Off" is read as start time 0, 700 becomes the end,
    // 1500 the duration and 800 the break. The loading is then 30, meaning 30 % and so 3000; the
    // 100 after it becomes a flag of 1, and the code is "1". The saved text shows these same
    // values in their new places.
    const Case cases[] = {
        // Only the first ten fields: the code is the display code, the rest defaults.
        {"4:Late:1400:2200:800:0:10000:0:1:L", 4, "Late", "L", "L", 10000,
         "4:Late:1400:2200:800:0:10000:0:1:L::0::L:0:::"},
        {"7:Off:0:0:0:0:0:0:0:O", 7, "Off", "O", "O", 0, "7:Off:0:0:0:0:0:0:0:O::0::O:0:::"},
        // Whole percent below 1000 become hundredths and are saved as such.
        {"7:Off:0:0:0:0:150:0:1:O", 7, "Off", "O", "O", 15000, "7:Off:0:0:0:0:15000:0:1:O::0::O:0:::"},
        // A ":" in the name shifts every later field; the shifted fields are saved.
        {"3:Day:Off:700:1500:800:30:100:0:1:D", 3, "Day", "1", "1", 3000,
         "3:Day:0:700:1500:800:3000:1:0:1:D:0::1:0:::"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The cases reuse the file and some ids, so a type left from the case before must not be
        // there when the next one loads.
        ResetEnvironment();
        CIniFile file = FileWith("odd.env", std::string("[ActivityTypes]\nNumTypes=1\nActType0=") + c.record + "\n");
        LoadEnvironment(file);
        const ActivityType* type = GetActivityType(c.id);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->name, c.name);
        EXPECT_EQ(type->code, c.code);
        EXPECT_EQ(type->displayCode, c.displayCode);
        EXPECT_EQ(type->loading, c.loading);
        SaveEnvironment(file);
        EXPECT_EQ(file.GetString("ActivityTypes", "ActType0"), c.saved);
    }
    EXPECT_TRUE(ui.Log().empty());
}

// The Off record binds the Off role before the preference settings are
// read, which take it when they name no activity.
TEST_F(EnvironmentFileTest, OffRecordIsTheOffTypeForTheLaterSections)
{
    LoadEnvironment(FileWith("off.env", "[ActivityTypes]\nNumTypes=1\nActType0=7:Off:0:0:0:0:0:0:0:O\n"));
    EXPECT_EQ(GetOffCode(), DayCodeC(7));
    EXPECT_EQ(GetPrefsUnavAct(), DayCodeC(7));
}

TEST_F(EnvironmentFileTest, LegacyTemplateIsReadFromItsOwnSectionAndSavedInTheCurrentForm)
{
    // The older form has no MultiPattern key and holds the pattern keys in the template's own
    // section, not in a numbered one.
    CIniFile file = FileWith("legacy.env",
                             "[Korvexs]\nTemplateList=Old\n"
                             "[Old]\nMajorCycleLength=7\nNumGroups=2\nReplaceStrategy=1\n"
                             "Pattern=D D D O O D D\nKorvexSkew=3\nCustomise=if (%dow = Sat) put O;\n");
    LoadEnvironment(file);
    const RstrTemplateC* old = FindTemplate("Old");
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(old->IsMultiPattern());
    ASSERT_EQ(old->GetPatternCount(), 1);
    // A copy, since the environment is reset before the second load and the pattern is still
    // needed for the comparison afterwards.
    const RstrPatternC legacyPattern = *old->GetPattern(0);
    EXPECT_EQ(legacyPattern.pattern, "D D D O O D D");
    EXPECT_EQ(legacyPattern.korvexSkew, 3);
    EXPECT_EQ(legacyPattern.customise, "if (%dow = Sat) put O;");

    SaveEnvironment(file);
    // The default "missing" tells a key that is absent from one that holds "0".
    EXPECT_EQ(file.GetString("Old", "MultiPattern", "missing"), "0");
    EXPECT_EQ(file.GetString("Old:1", "Pattern"), "D D D O O D D");
    EXPECT_EQ(file.GetInt("Old:1", "KorvexSkew", 0), 3);
    EXPECT_EQ(file.GetString("Old", "Pattern"), "D D D O O D D") << "keys not written again stay";

    // The second load now meets both forms in one file: the new section Old:1 and the old keys
    // left in Old. It must give the same pattern as the first.
    ResetEnvironment();
    LoadEnvironment(file);
    ASSERT_NE(FindTemplate("Old"), nullptr);
    EXPECT_EQ(*FindTemplate("Old")->GetPattern(0), legacyPattern);
    EXPECT_EQ(FindTemplate("Old")->GetReplaceStrategy(), 1);
}

TEST_F(EnvironmentFileTest, RemovedTemplateKeepsItsSectionsButLeavesTheList)
{
    LoadEnvironment(SampleCopy());
    // A changed copy under a new name; PutTemplate adds it beside Standard instead of replacing
    // it.
    RstrTemplateC spare = *FindTemplate("Standard");
    spare.SetName("Spare");
    PutTemplate(spare);
    CIniFile file = NewFile("two.env");
    SaveEnvironment(file);
    EXPECT_EQ(file.GetString("Korvexs", "TemplateList"), "Standard Spare");

    ASSERT_TRUE(DeleteTemplate("Standard"));
    // Saved into the same file on purpose: the list is written anew, while the sections of the
    // deleted template are not touched.
    SaveEnvironment(file);
    EXPECT_EQ(file.GetString("Korvexs", "TemplateList"), "Spare");
    const Names sections = SectionsOf(ReadBytes(file.GetPath()));
    for (const char* kept : {"Standard", "Standard:1", "Standard:2", "Standard:3"}) {
        SCOPED_TRACE(kept);
        EXPECT_NE(std::find(sections.begin(), sections.end(), kept), sections.end());
    }
    EXPECT_EQ(file.GetInt("Standard", "NumGroups", 0), 3);

    ResetEnvironment();
    LoadEnvironment(file);
    // Templates are found through the list, so sections left in the file don't bring a deleted
    // template back.
    EXPECT_EQ(GetTemplateNames(), Names {"Spare"});
}

TEST_F(EnvironmentFileTest, LoadingsBelowTenPercentAreSavedInWholePercentAndReadBack)
{
    // Loadings below 1000 are divided by 100 for the file, others are written as they are: 900
    // becomes 9, but 1000 stays 1000. Reading multiplies stored values below 1000 by 100, which
    // gives back the same number, for negative ones too: -500, -5, -500.
    const struct {
        std::int32_t loading;
        const char* filed;
    } cases[] = {
        {0, "0"},       {100, "1"},       {500, "5"},       {900, "9"},     {1000, "1000"},
        {1050, "1050"}, {12500, "12500"}, {-500, "-5"},
    };
    CIniFile file = NewFile("loadings.env");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loading);
        ResetEnvironment();
        ASSERT_TRUE(AddActivityType(MakeType(1, "Standby", "S", c.loading)));
        SaveEnvironment(file);
        EXPECT_EQ(file.GetString("ActivityTypes", "ActType0"),
                  std::string("1:Standby:0:0:0:0:") + c.filed + ":0:1:S::0::S:0:::");
        ResetEnvironment();
        LoadEnvironment(file);
        ASSERT_NE(GetActivityType(1), nullptr);
        EXPECT_EQ(GetActivityType(1)->loading, c.loading);
    }
}

TEST_F(EnvironmentFileTest, LoadingBelowTenPercentThatIsNoWholePercentIsRefused)
{
    // Neither form can hold these loadings. 750 stored as 7 would lose the half percent, and
    // stored as 750 it would be read back as 750 %. The message shows two decimals and keeps the
    // sign even if the whole part is 0, as in "-0.50".
    const struct {
        std::int32_t loading;
        const char* shown;
    } cases[] = {{750, "7.50"}, {1, "0.01"}, {999, "9.99"}, {-50, "-0.50"}};
    const std::string sample = ReadBytes(kSampleFile);
    CIniFile file = SampleCopy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loading);
        ResetEnvironment();
        // The same file serves for each case, which works because a refused save leaves it as it
        // was.
        LoadEnvironment(file);
        ActivityTypes().Get(4)->loading = c.loading;
        AddGrade("Probationer", false);  // a change in a later section
        try {
            SaveEnvironment(file);
            // Reached if the save throws nothing, which would otherwise pass unnoticed. The try
            // block is used in place of EXPECT_THROW because the message is checked as well.
            ADD_FAILURE() << "saved";
        } catch (const ProfileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("The loading ") + c.shown +
                          " % of activity type \"Standby\" cannot be saved: a loading below 10 % "
                          "must be a whole percent.");
        }
        // Nothing at all was written, also when the section is written alone.
        EXPECT_THROW(WriteActivityTypes(file), ProfileError);
        EXPECT_EQ(ReadBytes(file.GetPath()), sample);
        EXPECT_EQ(FolderEntries(folder.Path()), Names {"sample.env"});
        // There are four grades in memory by now, but the file object must still answer with the
        // three on the disk: a refused save leaves no pending values in it.
        EXPECT_EQ(file.GetInt("Grades", "NumGrades", 0), 3);
    }
}

TEST_F(EnvironmentFileTest, FailedSaveLeavesTheOldFile)
{
    const std::string sample = ReadBytes(kSampleFile);
    CIniFile file = SampleCopy();
    LoadEnvironment(file);
    AddGrade("Probationer", false);
    // Makes the new text about 2000 bytes longer than the sample, far beyond the 100 extra bytes
    // that the limit below allows, so the failure comes from writing and not from a check of the
    // values.
    AddSkill("Hazardous materials", std::string(2000, 'x'));
    {
        // The block ends the life of the limit before the checks that follow.
        test::FileSizeLimit limit(sample.size() + 100);
        ASSERT_TRUE(limit.Ok());
        EXPECT_THROW(SaveEnvironment(file), ProfileError);
    }
    EXPECT_EQ(ReadBytes(file.GetPath()), sample);
    EXPECT_EQ(FolderEntries(folder.Path()), Names {"sample.env"});
    // Reads see the file as it is, not the save that failed.
    EXPECT_EQ(file.GetInt("Grades", "NumGrades", 0), 3);
    ResetEnvironment();
    LoadEnvironment(file);
    EXPECT_EQ(GetNumGrades(), 3);
    EXPECT_EQ(GetSkillNames().size(), 3u);
}

TEST_F(EnvironmentFileTest, UnreadableFileChangesNothing)
{
    LoadEnvironment(SampleCopy());
    // A folder at the path exists but can't be read as a file. That is an error, unlike a missing
    // file, which loads as an empty environment.
    fs::create_directory(folder.File("folder.env"));
    EXPECT_THROW(LoadEnvironment(NewFile("folder.env")), ProfileError);
    CIniFile folderFile = NewFile("folder.env");
    EXPECT_THROW(SaveEnvironment(folderFile), ProfileError);
    // Still the nine types of the sample: the failed load must throw before it clears or replaces
    // anything.
    EXPECT_EQ(ActivityTypes().GetAll().size(), 9u);
    EXPECT_EQ(GetTemplateNames(), Names {"Standard"});
}

TEST_F(EnvironmentFileTest, MissingFileGivesAnEmptyEnvironmentAndNoPathCannotBeSaved)
{
    // Fills the environment first, so that the empty lists below are the work of the second load
    // and not of the reset in SetUp.
    LoadEnvironment(SampleCopy());
    LoadEnvironment(NewFile("missing.env"));
    EXPECT_TRUE(ActivityTypes().GetAll().empty());
    EXPECT_EQ(GetNumGrades(), 0);
    EXPECT_TRUE(GetSkillNames().empty());
    EXPECT_TRUE(GetTemplateNames().empty());
    EXPECT_EQ(GetReliefMapCount(), 0);
    // With no file there is no Off type to fall back on, so the code is void.
    EXPECT_EQ(GetPrefsUnavAct(), DayCodeC::Void());
    EXPECT_EQ(ColumnTotalsItems().GetCount(), 0);
    EXPECT_FALSE(fs::exists(folder.File("missing.env")));
    EXPECT_TRUE(ui.Log().empty());

    // A CIniFile without a path can be read as an empty one, as BuildOtherEnvironment does, but it
    // has nowhere to save to.
    CIniFile noPath;
    EXPECT_THROW(SaveEnvironment(noPath), ProfileError);
}

TEST_F(EnvironmentFileTest, ClearEnvironmentEmptiesTypesGradesTemplatesAndTotalsOnly)
{
    LoadEnvironment(SampleCopy());
    ClearEnvironment();
    EXPECT_TRUE(ActivityTypes().GetAll().empty());
    // The binding of the Off role goes together with the types.
    EXPECT_EQ(GetOffCode(), DayCodeC::Void());
    EXPECT_EQ(GetNumGrades(), 0);
    EXPECT_TRUE(GetTemplateNames().empty());
    for (const CShowItems* items : {&RosterTotalsItems(), &LineTotalsItems(), &ColumnTotalsItems()}) {
        SCOPED_TRACE(items->GetSectionName());
        EXPECT_EQ(items->GetCount(), 0);
        EXPECT_EQ(items->GetShownCount(), 0);
    }
    // From here on, what ClearEnvironment leaves alone. Code that needs an empty start for these
    // parts too can't rely on it.
    EXPECT_EQ(GetSkillNames().size(), 3u);
    EXPECT_EQ(GetReliefMapCount(), 2);
    // The code still says 5 although type 5 is gone, so it refers to no type until one with that
    // id is added again.
    EXPECT_EQ(GetPrefsUnavAct(), DayCodeC(5));
    EXPECT_TRUE(GetApplyReliefForPrefs());
    EXPECT_EQ(GetCustom1Label(), "Staff number");
}

}  // namespace
}  // namespace korvex

// Damaged and hand-made environment files: whatever loads can be saved and
// loads back the same, and no count in a file makes up more than the file
// holds.

#include "model/EnvironmentFile.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/SkillList.h"
#include "model/TemplateList.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Texts = std::vector<std::string>;

// Gives a test freshly reset shared tables, a temporary folder and a ui that collects the messages
// shown while loading. The tables belong to the process, so they are reset on both sides of a
// test. SetUp runs once per test, so a test that loads several files has to reset them between
// files itself.
class EnvironmentFileDamageTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetSharedState(); }
    void TearDown() override { test::ResetSharedState(); }

    CIniFile FileWith(const std::string& name, const std::string& text)
    {
        // Writes the text as it is, past the environment writer, so a test can file names and
        // numbers that the writer would refuse.
        test::WriteBytes(folder.File(name), text);
        return CIniFile(folder.File(name).string());
    }

    // What the environment in memory would write into a new file: two
    // environments that render alike hold the same.
    std::string Rendered()
    {
        // Rendering into a file of its own keeps out keys left over from the damaged file, so only
        // the loaded state is compared.
        CIniFile fresh(folder.File("rendered.env").string());
        return RenderEnvironment(fresh);
    }

    test::TempFolder folder;
    test::ScriptedUi ui;
};

// The reproducer: a template name holding "]" used to load without a word
// and make every later save fail.
TEST_F(EnvironmentFileDamageTest, TemplateNameThatCannotBeASectionIsRefusedWhenRead)
{
    // The list is split at blanks into "A]" and "B". "A]" could not be written as a section header
    // later, so the loader drops it with a message and goes on with "B".
    CIniFile file = FileWith("bracket.env",
                             "[Korvexs]\nTemplateList=A] B\n[B]\nNumGroups=2\nMultiPattern=0\n");
    LoadEnvironment(file);
    EXPECT_EQ(GetTemplateNames(), Texts {"B"});
    EXPECT_EQ(ui.Messages(), (Texts {"Template \"A]\" was not read: its name cannot be kept in an "
                                     "environment file. Cannot store section name \"A]\": it must "
                                     "not contain a line break or \"]\"."}));
    EXPECT_NO_THROW(SaveEnvironment(file));
    // The refused name is gone from the saved list, so it does not come up again at the next load.
    EXPECT_EQ(file.GetString("Korvexs", "TemplateList"), "B");
}

// The reproducer: a loading of -21474837 % used to become the smallest 32-bit
// value, which the writer refused, so nothing could be saved.
TEST_F(EnvironmentFileDamageTest, LoadingsReadAsFarAsTheWriterCanWriteThemBack)
{
    // The file holds whole percents and the table hundredths, so 999 becomes 99900. -21474837
    // would become -2147483700, below the 32-bit minimum of -2147483648, and is held at
    // -2147483600, the lowest whole percent that fits. The top value is held at 2147483647, which
    // is no whole percent and still has to come through the save and second load unchanged.
    const struct {
        const char* filed;
        std::int32_t loading;  // hundredths of a percent
    } cases[] = {
        {"-21474837", -2147483600}, {"-2147483648", -2147483600}, {"-21474836", -2147483600},
        {"-32768", -3276800},       {"2147483647", 2147483647},   {"999", 99900},
        {"-1", -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filed);
        test::ResetSharedState();
        // The first field is the id and the seventh the loading, so the entry filed as ActType0 is
        // looked up as type 4.
        CIniFile file = FileWith("loading.env", std::string("[ActivityTypes]\nNumTypes=1\nActType0=4:Standby:0:0:0:0:") +
                                                    c.filed + ":0:1:S\n");
        LoadEnvironment(file);
        ASSERT_NE(GetActivityType(4), nullptr);
        EXPECT_EQ(GetActivityType(4)->loading, c.loading);

        ASSERT_NO_THROW(SaveEnvironment(file));
        // Empties the table so that the value checked next can only come from the saved file, not
        // from the first load.
        ClearActivityTypes();
        LoadEnvironment(file);
        ASSERT_NE(GetActivityType(4), nullptr);
        EXPECT_EQ(GetActivityType(4)->loading, c.loading);
    }
    // The ui is not cleared between the cases, so this one check covers them all: limiting a
    // loading gives no message.
    EXPECT_TRUE(ui.Messages().empty());
}

// The reproducer: NumGroups=65535 in a file of a few dozen bytes used to make
// 65535 patterns (ten seconds to load, minutes to save).
TEST_F(EnvironmentFileDamageTest, GroupCountIsBoundByThePatternsTheFileHolds)
{
    // With MultiPattern=1 the highest section [T:n], with n up to NumGroups and letter case
    // ignored, sets the number of patterns. T:1 and T:3 therefore give 3, with a default pattern
    // for T:2. T:9 is above its count of 2, and T:02 and T:x do not count as numbers, so 1
    // remains. ReplaceStrategy=2 adds a group that has no pattern, hence 2 groups with 1 pattern.
    // With MultiPattern=0 one pattern serves all groups, so 65535 stays.
    const struct {
        const char* what;
        std::string sections;
        std::int32_t groups;
        std::int32_t patterns;
        bool reported;
    } cases[] = {
        {"no pattern section", "[T]\nNumGroups=65535\nMultiPattern=1\n", 0, 0, true},
        {"two pattern sections", "[T]\nNumGroups=65535\nMultiPattern=1\n[T:1]\nPattern=D\n[t:2]\n", 2, 2,
         true},
        {"the external group stays", "[T]\nNumGroups=65535\nMultiPattern=1\nReplaceStrategy=2\n[T:1]\n",
         2, 1, true},
        {"a gap reads as a default pattern", "[T]\nNumGroups=5\nMultiPattern=1\n[T:1]\n[T:3]\n", 3, 3,
         true},
        {"only numbered sections count", "[T]\nNumGroups=2\nMultiPattern=1\n[T:1]\n[T:9]\n[T:02]\n[T:x]\n",
         1, 1, true},
        {"every pattern held", "[T]\nNumGroups=2\nMultiPattern=1\n[T:1]\n[T:2]\nPattern=N\n", 2, 2, false},
        {"a one-pattern template keeps its count", "[T]\nNumGroups=65535\nMultiPattern=0\n", 65535, 1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ResetSharedState();
        // Messages left from the case before would spoil the count at the end of the loop.
        ui.Clear();
        LoadEnvironment(FileWith("groups.env", "[Korvexs]\nTemplateList=T\n" + c.sections));
        const RstrTemplateC* loaded = FindTemplate("T");
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetNumGroups(), c.groups);
        EXPECT_EQ(loaded->GetPatternCount(), c.patterns);
        EXPECT_EQ(ui.Messages().size(), c.reported ? 1u : 0u);
    }
}

// The reproducers: a template named twice was read twice, and NumSkills=65535
// made up 65535 skills (a minute to save).
TEST_F(EnvironmentFileDamageTest, RepeatedTemplateNamesAndHugeSkillCountsReadWhatTheFileHolds)
{
    // Names are compared without regard to case and the first spelling stays, so "week" repeats
    // "Week"; the double blank adds no empty name. The skill limit is the number of keys in
    // [Skills]: NumSkills, Skill0, SkillDesc0 and Skill1 make 4. That bounds the work without
    // being exact, which is why two empty names follow "Driver" and "Radio".
    CIniFile file = FileWith("counts.env",
                             "[Skills]\nNumSkills=65535\nSkill0=Driver\nSkillDesc0=Truck\nSkill1=Radio\n"
                             "[Korvexs]\nTemplateList=Week Week  week Day\n"
                             "[Week]\nNumGroups=1\nMultiPattern=0\n[Day]\nNumGroups=2\nMultiPattern=0\n");
    LoadEnvironment(file);
    EXPECT_EQ(GetTemplateNames(), (Texts {"Week", "Day"}));
    EXPECT_EQ(GetSkillNames(), (Texts {"Driver", "Radio", "", ""}));
    EXPECT_EQ(ui.Messages(),
              (Texts {
                  "The environment file lists 65535 skills but holds keys for at most 4; only those "
                  "were read.",
                  "Template \"Week\" is listed more than once in the environment file; it was read once.",
                  "Template \"week\" is listed more than once in the environment file; it was read once.",
              }));
}

// Hand-made damaged files: loading gives its messages; the loaded
// environment then saves (over the damaged file, whose other keys stay) and
// loads back without a message to the same state.
TEST_F(EnvironmentFileDamageTest, DamagedFilesLoadWithMessagesSaveAndLoadBackTheSame)
{
    // Three well-formed types for the "repeated names" case, whose text then opens [ActivityTypes]
    // a second time with no keys under it.
    const std::string types = "[ActivityTypes]\nNumTypes=3\nActType0=1:Off:0:0:0:0:0:0:0:O\n"
                              "ActType1=2:Day:700:1500:800:30:100:0:1:D\nActType2=3:Night:2200:600:800:0:125:0:1:N\n";
    // The messages have to match in wording and order; an empty list means that the file loads
    // silently.
    struct Case {
        const char* what;
        std::string text;
        Texts messages;
    };
    // The lists are bounded in different ways. Under "huge counts" activity types stop at the
    // first missing key, ActType1; the skill count is cut to 65535 and then to the 2 keys of its
    // section; template groups are cut to the pattern sections found. Out-of-range numbers give no
    // message, so only the second load shows whether they became values that can be kept. Of the
    // bad names only "Week]end" is refused, because it would have to serve as a section header.
    const Case cases[] = {
        {"bad names in every named list",
         "[ActivityTypes]\nNumTypes=5\nActType0=1:Off:0:0:0:0:0:0:0:O\nActType1=2:=Day[:700:1500:800:30:100:0:1:D\n"
         "ActType2=3:#Night:2200:600:800:0:125:0:1:N\nActType3=9\nActType4=4:[Late]:0:0:0:0:100:0:1:L\n"
             "[Grades]\nNumGrades=4\nGrade0=Chief]\nGrade1= =[x]\nGrade2=Chief]\nGrade3=;semi\n"
             "[Skills]\nNumSkills=2\nSkill0={First aid},x\nSkillDesc0=a;b=c\nSkill1=[Radio]\n"
             "[Korvexs]\nTemplateList=Week]end Night[1 A=B\n[Night[1]\nNumGroups=1\n[A=B]\nNumGroups=2\n"
             "[Reliefs]\nMap=Day:X:Y,,:Z,Nobody:Q,Day\n"
             "[Preferences]\nPrefsUnavAct=No such type\n"
             "[PrsnTotals]\nShowItems=Day::Nope:Aggr :Aggr Missing:Day\n"
             "[ColTotals]\nShowItems=Aggr ]:Night\n",
         {"Template \"Week]end\" was not read: its name cannot be kept in an environment file. "
          "Cannot store section name \"Week]end\": it must not contain a line break or \"]\"."}},
        {"out-of-range numbers in every numeric field",
         "[ActivityTypes]\nIncludeBreakInTotals=-7\nNumTypes=2\n"
         "ActType0=5:Odd:-700:99999:2147483647:-1:-21474837:-3:99:O:d:-1::OD:77:::\n"
         "ActType1=6:Big:25599:2599:199:10099:2147483647:1:0:B\n"
         "[Grades]\nNumGrades=1000\nStepUps=-1\n"
         "[Skills]\nNumSkills=-5\nSkill0=Lost\n"
         "[Korvexs]\nTemplateList=T U\n"
         "[T]\nMajorCycleLength=-3\nNumGroups=-5\nMultiPattern=7\nReplaceStrategy=99\n"
         "FormalChangeTrigger=-2147483648\nScaleTarget=-1\nUseUnavailable=2\nTargets=Odd:-5;Big:99999999999;\n"
         "[U]\nMajorCycleLength=2147483647\nNumGroups=1\nMultiPattern=1\n"
         "[U:1]\nKorvexSkew=-2147483648\nInternalSkew=2147483647\nKorvexStartDay=99\n"
         "SpecialCustomisation=-1\nKorvexSkip=5\nKorvexSkipStart=-9\nKorvexSkipStep=-2147483648\n"
         "StandbySkip=-1\nStandbySkipStart=99999\nStandbySkipStep=-1\nGroupSize=-40\n"
         "[Preferencess]\nApplyReliefForPrefs=-1\nAlwaysApplyPrefs=12\n",
         {}},
        {"duplicate ids",
         "[ActivityTypes]\nNumTypes=5\nActType0=7:Off:0:0:0:0:0:0:0:O\nActType1=7:Late:1400:2200:800:0:100:0:1:L\n"
         "ActType2=3:Off:0:0:0:0:0:0:0:X\nActType3=3:Day:700:1500:800:0:100:0:1:D\n"
         "ActType4=7:Early:600:1400:800:0:100:0:1:E\n"
         "[Reliefs]\nMap=Off:R\n[Preferences]\nPrefsUnavAct=Off\n[PrsnTotals]\nShowItems=Off:Late:Day:Early\n",
         {"Activity type ActType1 (\"Late\") has the id 7 of the earlier activity type \"Off\" and replaces it.",
          "Activity type ActType3 (\"Day\") has the id 3 of the earlier activity type \"Off\" and replaces it."}},
        {"repeated names",
         types +
             "[ActivityTypes]\n[Grades]\nNumGrades=3\nGrade0=A\nGrade1=A\nGrade2=a\n"
             "[Skills]\nNumSkills=3\nSkill0=S\nSkill1=S\nSkill2=s\n"
             "[Korvexs]\nTemplateList=T T t\n[T]\nNumGroups=1\nMultiPattern=0\n"
             "[Reliefs]\nMap=Day:X,Day:Y,Day:X\n[PrsnTotals]\nShowItems=Day:Day:Night:Day\n",
         {"Template \"T\" is listed more than once in the environment file; it was read once.",
          "Template \"t\" is listed more than once in the environment file; it was read once."}},
        {"huge counts",
         "[ActivityTypes]\nNumTypes=2147483647\nActType0=1:Off:0:0:0:0:0:0:0:O\n"
         "[Grades]\nNumGrades=2147483647\nGrade0=Only\n"
         "[Skills]\nNumSkills=2147483647\nSkill0=Only\n"
         "[Korvexs]\nTemplateList=T\n[T]\nNumGroups=2147483647\nMultiPattern=1\n[T:1]\nPattern=O\n",
         {"The environment file lists 2147483647 activity types but has no ActType1; the activity "
          "types from there on were not read.",
          "The environment file lists 65535 skills but holds keys for at most 2; only those were read.",
          "Template \"T\" has 2147483647 groups, but the environment file holds line patterns for only 1 "
          "of them; it was read with 1 groups."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ResetSharedState();
        ui.Clear();
        CIniFile file = FileWith("damaged.env", c.text);
        LoadEnvironment(file);
        EXPECT_EQ(ui.Messages(), c.messages);
        // Taken before saving, as the reference that the second load has to reproduce.
        const std::string loaded = Rendered();

        ui.Clear();
        ASSERT_NO_THROW(SaveEnvironment(file));
        // Without this reset the second load would start from tables that already hold the right
        // state, and a key lost in saving could go unnoticed.
        test::ResetSharedState();
        LoadEnvironment(file);
        // A message here would mean that saving had carried some of the damage back into the file.
        EXPECT_EQ(ui.Messages(), Texts {});
        EXPECT_EQ(Rendered(), loaded);
    }
}

}  // namespace
}  // namespace korvex

/*
 * Exercises loading and saving of the presentation settings through an ini file in a temporary
 * folder. Load fills the fields from the [Presentation] section, puts defaults in place of missing
 * or unusable values and also moves the date style that UserDateStyle() returns; Save writes the
 * keys in a fixed order. Since that date style lives outside the settings object, the fixture
 * resets shared state before and after a test.
 */
#include "model/CPresentationSettings.h"

#include "model/CIniFile.h"
#include "model/DateC.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

constexpr const char* kSection = "Presentation";

class CPresentationSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPresentationSettings(); }
    void TearDown() override
    {
        ResetPresentationSettings();
        // TearDown runs before the fixture's members are destroyed, so the cache is emptied while
        // the folder is still there.
        profile::ClearCache();
    }

    static void ExpectDefaults(const CPresentationSettings& settings)
    {
        EXPECT_EQ(settings.cycleLabel, "Cycle #");
        EXPECT_EQ(settings.dateFormat, 0);
        EXPECT_EQ(settings.nameColWidth, 20);
        EXPECT_EQ(settings.showGroupNames, 1);
        EXPECT_EQ(settings.cycleStart, 1);
        EXPECT_EQ(settings.charsPerDay, 2);
    }

    test::TempFolder folder;
    CIniFile file {folder.File("env.env").string()};
};

TEST_F(CPresentationSettingsTest, FileWithoutTheSectionGivesTheDefaults)
{
    file.WriteString("Other", "Key", "1");
    CPresentationSettings settings;
    // Both fields start away from their defaults, so the check passes only if Load itself puts the
    // defaults back.
    settings.cycleLabel = "changed";
    settings.charsPerDay = 5;
    settings.Load(file);
    ExpectDefaults(settings);
    EXPECT_EQ(UserDateStyle(), kDateStyleDayMonthYear);
}

TEST_F(CPresentationSettingsTest, SavedSettingsReadBackInTheirKeyOrder)
{
    CPresentationSettings settings;
    settings.cycleLabel = "Rotation # of the year";
    settings.dateFormat = 2;
    settings.nameColWidth = 31;
    settings.showGroupNames = 0;
    settings.cycleStart = -4;
    settings.charsPerDay = 3;
    settings.changeLogSortColumn = 5;
    settings.Save(file);
    // Comparing raw bytes pins the key order, which differs from the order of the assignments
    // above, and shows that changeLogSortColumn is not written.
    EXPECT_EQ(test::ReadBytes(folder.File("env.env")),
              "[Presentation]\nNameColWidth=31\nShowGroupNames=0\nDateFormat=2\n"
              "CycleLabel=Rotation # of the year\nCycleStart=-4\nCharsPerDay=3\n");

    CPresentationSettings loaded;
    loaded.Load(file);
    EXPECT_EQ(loaded.cycleLabel, settings.cycleLabel);
    EXPECT_EQ(loaded.dateFormat, 2);
    EXPECT_EQ(loaded.nameColWidth, 31);
    EXPECT_EQ(loaded.showGroupNames, 0);
    EXPECT_EQ(loaded.cycleStart, -4);
    EXPECT_EQ(loaded.charsPerDay, 3);
    EXPECT_EQ(loaded.changeLogSortColumn, -1) << "not stored";
    EXPECT_EQ(UserDateStyle(), kDateStyleMonthDayYear) << "the date style follows the file";
}

TEST_F(CPresentationSettingsTest, ValuesTheWindowCannotUseFallBackToTheDefaults)
{
    struct Case {
        const char* key;
        const char* value;
        int CPresentationSettings::*field;
        int expected;
    };
    // Out-of-range numbers are replaced by the default, not clamped: CharsPerDay=100000 gives 2,
    // although 100 is accepted. NameColWidth=0 gives 20 in the same way. CycleStart may be
    // negative, so -20 is kept.
    const std::vector<Case> cases = {
        {"CharsPerDay", "0", &CPresentationSettings::charsPerDay, 2},
        {"CharsPerDay", "-3", &CPresentationSettings::charsPerDay, 2},
        {"CharsPerDay", "100000", &CPresentationSettings::charsPerDay, 2},
        {"CharsPerDay", "1", &CPresentationSettings::charsPerDay, 1},
        {"CharsPerDay", "100", &CPresentationSettings::charsPerDay, 100},
        {"CharsPerDay", "wide", &CPresentationSettings::charsPerDay, 2},
        {"DateFormat", "3", &CPresentationSettings::dateFormat, 0},
        {"DateFormat", "-1", &CPresentationSettings::dateFormat, 0},
        {"DateFormat", "1", &CPresentationSettings::dateFormat, 1},
        {"NameColWidth", "0", &CPresentationSettings::nameColWidth, 20},
        {"NameColWidth", "2147483647", &CPresentationSettings::nameColWidth, 20},
        {"NameColWidth", "1000", &CPresentationSettings::nameColWidth, 1000},
        {"ShowGroupNames", "7", &CPresentationSettings::showGroupNames, 1},
        {"ShowGroupNames", "-1", &CPresentationSettings::showGroupNames, 1},
        {"ShowGroupNames", "0", &CPresentationSettings::showGroupNames, 0},
        {"CycleStart", "-20", &CPresentationSettings::cycleStart, -20},
    };
    for (const Case& c : cases) {
        file.WriteString(kSection, c.key, c.value);
        CPresentationSettings settings;
        settings.Load(file);
        EXPECT_EQ(settings.*c.field, c.expected) << c.key << "=" << c.value;
        // The cache is cleared before the file is removed, so that the next case starts without a
        // file and writes its one key alone.
        profile::ClearCache();
        std::filesystem::remove(folder.File("env.env"));
    }
}

TEST_F(CPresentationSettingsTest, EmptyCycleLabelIsKeptEmpty)
{
    // A key present with an empty value is not the same as a missing section, which would give
    // "Cycle #".
    file.WriteString(kSection, "CycleLabel", "");
    CPresentationSettings settings;
    settings.Load(file);
    EXPECT_EQ(settings.cycleLabel, "");
}

}  // namespace
}  // namespace korvex

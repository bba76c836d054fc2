/*
 * Checks that the preference settings, which live in shared state behind free functions, take the
 * right defaults, load from an ini file and save back to it. The tests register the activity types
 * they need, call reset, load or save, then compare the getters or the raw stored strings. The
 * take-off activity is a numeric code in memory but a name in the file, so the type table must be
 * filled before a load or save can translate it.
 */
#include "model/PreferenceSettings.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/CustomLabels.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

class PreferenceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetSharedState();
    }
    void TearDown() override
    {
        test::ResetSharedState();
    }

    // A failed assertion here returns only from this helper, so the calling test carries on
    // without the type.
    static void AddType(std::int32_t id, const std::string& name)
    {
        ActivityType type(name);
        type.id = id;
        type.code = name.substr(0, 1);
        ASSERT_TRUE(AddActivityType(type));
    }

    // Must stay declared before the file, whose initializer asks it for a path.
    test::TempFolder folder;
    CIniFile file {folder.File("env.env").string()};
};

TEST_F(PreferenceSettingsTest, DefaultsBeforeAnyEnvironment)
{
    EXPECT_EQ(GetPrefsUnavAct(), DayCodeC::Void());
    EXPECT_FALSE(GetApplyReliefForPrefs());
    EXPECT_FALSE(GetAlwaysApplyPrefs());
    EXPECT_EQ(GetCustom1Label(), "custom1");
    EXPECT_EQ(GetCustom2Label(), "custom2");

    AddType(7, "Off");
    SetCustom1Label("Badge");
    // The reset looks up the type named Off, so the default is now 7 instead of Void.
    ResetPreferenceSettings();
    EXPECT_EQ(GetPrefsUnavAct(), DayCodeC(7));
    EXPECT_EQ(GetCustom1Label(), "custom1");
}

TEST_F(PreferenceSettingsTest, MissingKeysReadAsTheirDefaults)
{
    AddType(7, "Off");
    // Start from values unlike the expected ones, so the load has to overwrite them.
    SetApplyReliefForPrefs(true);
    SetAlwaysApplyPrefs(true);
    SetPrefsUnavAct(DayCodeC(3));
    LoadPreferenceSettings(file);
    EXPECT_EQ(GetPrefsUnavAct(), DayCodeC(7));
    EXPECT_FALSE(GetApplyReliefForPrefs());
    EXPECT_FALSE(GetAlwaysApplyPrefs());
    // A load without label keys gives empty text, not the custom1 and custom2 that a reset gives.
    EXPECT_EQ(GetCustom1Label(), "");
    EXPECT_EQ(GetCustom2Label(), "");
}

TEST_F(PreferenceSettingsTest, TakeOffActivityByName)
{
    struct Case {
        const char* what;
        bool offType;
        const char* stored;  // null: key missing
        DayCodeC expected;
    };
    const Case cases[] = {
        {"an existing type", true, "Leave", DayCodeC(4)},
        {"the null marker", true, "null", DayCodeC(7)},
        {"an unknown name", true, "Holiday", DayCodeC(7)},
        {"a name in other letter case", true, "leave", DayCodeC(7)},
        {"no key", true, nullptr, DayCodeC(7)},
        {"an unknown name without Off", false, "Holiday", DayCodeC::Void()},
        {"an existing type without Off", false, "Leave", DayCodeC(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases differ in whether Off exists, so the table is rebuilt each time.
        ResetActivityTypes();
        AddType(4, "Leave");
        if (c.offType) {
            AddType(7, "Off");
        }
        profile::ClearCache();
        // One file per case keeps a name stored by an earlier case out of the "no key" case.
        CIniFile own((folder.Path() / (std::string(c.what) + ".env")).string());
        if (c.stored != nullptr) {
            own.WriteString("Preferences", "PrefsUnavAct", c.stored);
        }
        LoadPreferenceSettings(own);
        EXPECT_EQ(GetPrefsUnavAct(), c.expected);
    }
}

TEST_F(PreferenceSettingsTest, AnyNonZeroFlagIsOn)
{
    // The flags use a section spelled with a double s, separate from the one holding PrefsUnavAct.
    file.WriteInt("Preferencess", "ApplyReliefForPrefs", 5);
    file.WriteInt("Preferencess", "AlwaysApplyPrefs", -1);
    LoadPreferenceSettings(file);
    EXPECT_TRUE(GetApplyReliefForPrefs());
    EXPECT_TRUE(GetAlwaysApplyPrefs());
}

TEST_F(PreferenceSettingsTest, SavesTheTakeOffActivityByName)
{
    AddType(4, "Leave");
    SetPrefsUnavAct(DayCodeC(4));
    SavePreferenceSettings(file);
    EXPECT_EQ(file.GetString("Preferences", "PrefsUnavAct"), "Leave");

    // The low 7 bits name the type.
    SetPrefsUnavAct(DayCodeC(0x84));
    // 0x84 is 0x80 + 4, so dropping the high bit leaves 4, the id of Leave.
    SavePreferenceSettings(file);
    EXPECT_EQ(file.GetString("Preferences", "PrefsUnavAct"), "Leave");

    SetPrefsUnavAct(DayCodeC::Void());
    SavePreferenceSettings(file);
    EXPECT_EQ(file.GetString("Preferences", "PrefsUnavAct"), "null");

    // No type has id 9, so it is stored like Void and the number is lost.
    SetPrefsUnavAct(DayCodeC(9));
    SavePreferenceSettings(file);
    EXPECT_EQ(file.GetString("Preferences", "PrefsUnavAct"), "null");
}

TEST_F(PreferenceSettingsTest, SavedSettingsReadBackIdentically)
{
    AddType(4, "Unavailable");
    AddType(7, "Off");
    SetPrefsUnavAct(DayCodeC(4));
    SetApplyReliefForPrefs(true);
    SetAlwaysApplyPrefs(false);
    SetCustom1Label("Badge number");
    SetCustom2Label("Locker");
    SavePreferenceSettings(file);

    EXPECT_EQ(file.GetString("Controls", "CustomCustDet1Label"), "Badge number");
    EXPECT_EQ(file.GetString("Preferencess", "ApplyReliefForPrefs"), "1");
    EXPECT_EQ(file.GetString("Preferencess", "AlwaysApplyPrefs"), "0");

    // Puts back the defaults, so the values checked below must come from the file.
    // AlwaysApplyPrefs is false either way, which leaves the raw "0" above as its real check.
    ResetPreferenceSettings();
    LoadPreferenceSettings(file);
    EXPECT_EQ(GetPrefsUnavAct(), DayCodeC(4));
    EXPECT_TRUE(GetApplyReliefForPrefs());
    EXPECT_FALSE(GetAlwaysApplyPrefs());
    EXPECT_EQ(GetCustom1Label(), "Badge number");
    EXPECT_EQ(GetCustom2Label(), "Locker");
}

}  // namespace
}  // namespace korvex

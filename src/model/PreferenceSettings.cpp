/*
 * Keeps one process-wide set of preference settings and moves it between memory, the environment
 * file and the settings dialog. The accessors, the load and save pair and the form functions all
 * work on the same object, so a change through one is seen by the others. The file and the form
 * hold the take-off activity by name, while memory holds a day code, so each crossing looks the
 * activity up in the type table.
 */
#include "model/PreferenceSettings.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/CustomLabels.h"

namespace korvex {

namespace {

constexpr std::string_view kControls = "Controls";
// The spelling is part of the file format: with another one, flags already saved would read as 0.
constexpr std::string_view kFlags = "Preferencess";
constexpr std::string_view kPreferences = "Preferences";
constexpr std::string_view kNoActivity = "null";

struct Settings {
    DayCodeC prefsUnavAct = GetOffCode();
    bool applyReliefForPrefs = false;
    bool alwaysApplyPrefs = false;
};

Settings& Current()
{
    // Built on the first call, which is when the Off code is first asked for.
    static Settings settings;
    return settings;
}

}  // namespace

DayCodeC GetPrefsUnavAct()
{
    return Current().prefsUnavAct;
}

void SetPrefsUnavAct(DayCodeC code)
{
    Current().prefsUnavAct = code;
}

bool GetApplyReliefForPrefs()
{
    return Current().applyReliefForPrefs;
}

void SetApplyReliefForPrefs(bool apply)
{
    Current().applyReliefForPrefs = apply;
}

bool GetAlwaysApplyPrefs()
{
    return Current().alwaysApplyPrefs;
}

void SetAlwaysApplyPrefs(bool always)
{
    Current().alwaysApplyPrefs = always;
}

void LoadPreferenceSettings(const CIniFile& file)
{
    Settings& settings = Current();
    SetCustom1Label(file.GetString(kControls, "CustomCustDet1Label"));
    SetCustom2Label(file.GetString(kControls, "CustomCustDet2Label"));
    settings.applyReliefForPrefs = file.GetInt(kFlags, "ApplyReliefForPrefs", 0) != 0;
    settings.alwaysApplyPrefs = file.GetInt(kFlags, "AlwaysApplyPrefs", 0) != 0;
    const std::string name = file.GetString(kPreferences, "PrefsUnavAct", kNoActivity);
    // The name is resolved at once, so the activity types must be in the table before this runs;
    // otherwise the Off code is taken.
    const ActivityType* type = name == kNoActivity ? nullptr : FindActivityTypeByName(name);
    settings.prefsUnavAct = type != nullptr ? DayCodeC::FromActivity(type) : GetOffCode();
}

void SavePreferenceSettings(CIniFile& file)
{
    const Settings& settings = Current();
    file.WriteString(kControls, "CustomCustDet1Label", GetCustom1Label());
    file.WriteString(kControls, "CustomCustDet2Label", GetCustom2Label());
    file.WriteInt(kFlags, "ApplyReliefForPrefs", settings.applyReliefForPrefs ? 1 : 0);
    // A code whose id matches no type is written as "null", which loads back as the Off code.
    const ActivityType* type = GetActivityType(settings.prefsUnavAct.GetId());
    file.WriteString(kPreferences, "PrefsUnavAct", type != nullptr ? type->name : kNoActivity);
    file.WriteInt(kFlags, "AlwaysApplyPrefs", settings.alwaysApplyPrefs ? 1 : 0);
}

PreferenceSettingsForm GetPreferenceSettingsForm()
{
    const Settings& settings = Current();
    const ActivityType* type = GetActivityType(settings.prefsUnavAct.GetId());
    return PreferenceSettingsForm {settings.applyReliefForPrefs, type != nullptr ? type->name : std::string(kNoActivity),
                                   settings.alwaysApplyPrefs};
}

// Replaces the two flags and the take-off code but leaves the custom labels alone. Unlike loading,
// a name that matches no type gives the void code here, not Off.
void SetPreferenceSettings(const PreferenceSettingsForm& form)
{
    Settings& settings = Current();
    settings.applyReliefForPrefs = form.applyReliefForPrefs;
    const ActivityType* type = FindActivityTypeByName(form.takeOffActivity);
    settings.prefsUnavAct = type != nullptr ? DayCodeC(static_cast<std::uint8_t>(type->id)) : DayCodeC::Void();
    settings.alwaysApplyPrefs = form.alwaysApplyPrefs;
}

void ResetPreferenceSettings()
{
    // A fresh object asks for the Off code again, so it follows the activity types present now.
    Current() = Settings();
    ResetCustomLabels();
}

}  // namespace korvex

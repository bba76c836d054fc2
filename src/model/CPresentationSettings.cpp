/*
 * Carries the window's look between the shared record and the environment file, and passes the
 * date format on to the user's date style. Load replaces unusable numbers by defaults, while Save
 * writes the fields as they stand, so a bad value is caught only at the next Load.
 */
#include "model/CPresentationSettings.h"

#include "model/CIniFile.h"
#include "model/DateC.h"

namespace korvex {

namespace {

constexpr const char* kSection = "Presentation";

// The value of the key when it lies in [low, high], else the default.
int IntInRange(const CIniFile& file, const char* key, int low, int high, int defaultValue)
{
    // An unusable value is replaced, not clamped: a NameColWidth of 5000 gives the default 20, not
    // the maximum 1000.
    const int value = file.GetInt(kSection, key, defaultValue);
    return value >= low && value <= high ? value : defaultValue;
}

}  // namespace

void CPresentationSettings::Load(const CIniFile& file)
{
    // Fresh defaults, so that a missing key does not keep the value the record held before.
    const CPresentationSettings defaults;
    nameColWidth = IntInRange(file, "NameColWidth", 1, kMaxNameColWidth, defaults.nameColWidth);
    showGroupNames = file.GetInt(kSection, "ShowGroupNames", defaults.showGroupNames) != 0 ? 1 : 0;
    dateFormat = IntInRange(file, "DateFormat", kDateStyleDayMonthYear, kDateStyleMonthDayYear,
                            defaults.dateFormat);
    cycleLabel = file.GetString(kSection, "CycleLabel", defaults.cycleLabel);
    cycleStart = file.GetInt(kSection, "CycleStart", defaults.cycleStart);
    charsPerDay = IntInRange(file, "CharsPerDay", 1, kMaxCharsPerDay, defaults.charsPerDay);
    SetUserDateStyle(dateFormat);
}

void CPresentationSettings::Save(CIniFile& file) const
{
    file.WriteInt(kSection, "NameColWidth", nameColWidth);
    file.WriteInt(kSection, "ShowGroupNames", showGroupNames);
    file.WriteInt(kSection, "DateFormat", dateFormat);
    file.WriteString(kSection, "CycleLabel", cycleLabel);
    file.WriteInt(kSection, "CycleStart", cycleStart);
    file.WriteInt(kSection, "CharsPerDay", charsPerDay);
}

CPresentationSettings& GetPresentationSettings()
{
    static CPresentationSettings settings;
    return settings;
}

void ResetPresentationSettings()
{
    // Assigns into the same object, so references already handed out stay valid. The date style is
    // kept outside the record and is reset separately.
    GetPresentationSettings() = CPresentationSettings {};
    SetUserDateStyle(kDateStyleDayMonthYear);
}

void LoadPresentationSettings(const CIniFile& file)
{
    GetPresentationSettings().Load(file);
}

void SavePresentationSettings(CIniFile& file)
{
    GetPresentationSettings().Save(file);
}

}  // namespace korvex

#pragma once

#include "model/DayCodeC.h"

#include <string>

namespace korvex {

class CIniFile;

// How work preferences are applied: process-wide settings of the
// environment, kept in the sections "Preferencess" and "Preferences". The
// same reader and writer keep the labels of the two custom personal details
// (CustomLabels.h) in section "Controls".

// The activity that takes a person off on an unavailable date (a code byte).
DayCodeC GetPrefsUnavAct();
void SetPrefsUnavAct(DayCodeC code);
// Take people off through the relief engine rather than directly.
bool GetApplyReliefForPrefs();
void SetApplyReliefForPrefs(bool apply);
// Also change days that are leave, Off, Unavailable or Standby.
bool GetAlwaysApplyPrefs();
void SetAlwaysApplyPrefs(bool always);

// Reads the settings: the labels from "Controls" (missing: empty), the two
// flags from "Preferencess" (missing: 0, any other value on), and
// "PrefsUnavAct" from "Preferences": the id of the activity type of that
// name, or the Off code when the key is missing, "null" or no type's name.
void LoadPreferenceSettings(const CIniFile& file);
// Writes the labels to "Controls", the flags to "Preferencess" and, to
// "Preferences", the name of the activity type whose id is the code's low 7
// bits, or "null" when no type has that id.
void SavePreferenceSettings(CIniFile& file);

// What the "Preferences Settings" dialog shows and hands back: the two
// flags and the name of the activity that takes a person off ("null" when
// the code names no activity type; empty when none is chosen).
struct PreferenceSettingsForm {
    bool applyReliefForPrefs = false;
    std::string takeOffActivity;
    bool alwaysApplyPrefs = false;
};
// The form of the current settings.
PreferenceSettingsForm GetPreferenceSettingsForm();
// The settings take the form's values: the take-off code is the id of the
// activity type of that name, or the void code when no type has it.
void SetPreferenceSettings(const PreferenceSettingsForm& form);

// The settings as before any environment is read: the Off code of the
// current activity types, both flags off, and the custom labels back to
// "custom1" and "custom2" (for tests).
void ResetPreferenceSettings();

}  // namespace korvex

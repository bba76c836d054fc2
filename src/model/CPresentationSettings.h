#pragma once

#include <string>

namespace korvex {

class CIniFile;

// How the roster window looks: one record for the whole program, kept in the
// [Presentation] section of the environment file.
struct CPresentationSettings {
    static constexpr int kMaxNameColWidth = 1000;  // cells
    static constexpr int kMaxCharsPerDay = 100;    // cells

    std::string cycleLabel = "Cycle #";  // "#" stands for the long cycle's number
    int dateFormat = 0;                   // 0 DD/MM/YYYY, 1 YYYY/MM/DD, 2 MM/DD/YYYY
    int nameColWidth = 20;                // names pane width in cells
    int showGroupNames = 1;               // 1: heading names shown, empty groups keep a line
    int cycleStart = 1;                   // number of the roster's first long cycle
    int changeLogSortColumn = -1;         // last sort column of the change log; not stored
    int charsPerDay = 2;                  // width of a day in cells

    // Reads the section; a missing key gives its default, and so does a
    // value the window cannot use: characters per day or a name column
    // width below 1 or above its maximum, a date format other than 0 to 2.
    // Any non-zero ShowGroupNames reads as 1. The date format becomes the
    // user's date style.
    void Load(const CIniFile& file);
    // Writes NameColWidth, ShowGroupNames, DateFormat, CycleLabel, CycleStart
    // and CharsPerDay, in that order.
    void Save(CIniFile& file) const;
};

// The shared record, created with the defaults on first use.
CPresentationSettings& GetPresentationSettings();
// Puts the defaults back (for tests).
void ResetPresentationSettings();

// The environment file's part: the shared record loaded and saved.
void LoadPresentationSettings(const CIniFile& file);
void SavePresentationSettings(CIniFile& file);

}  // namespace korvex

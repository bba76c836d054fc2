#pragma once

#include "model/DateC.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvex {

class CIniFile;

// What the activity report counts: which people (in report order), which
// activity types (in column order), over which period, in which columns, and
// whether the carry-over counts are added to the total or shown alone. The
// program keeps one, named "default", in section "ActivityReport" of the
// environment file.
struct CActReportDef {
    // Totals columns (bits of `totals`).
    static constexpr std::int32_t kTotal = 1;           // "T", Monday to Sunday
    static constexpr std::int32_t kMondayToFriday = 2;  // "WD"
    static constexpr std::int32_t kWeekend = 4;         // "WE"
    static constexpr std::int32_t kHolidays = 8;        // "H"

    CActReportDef() = default;
    // Empty lists, unset dates, no columns, no carry-over.
    explicit CActReportDef(std::string name) : name(std::move(name)) {}

    // Reads the section: names and activities split at ";" (empty pieces
    // skipped), the dates in the user's date style (empty: unset), totals
    // (default 1) and the two flags (default 0). Throws ProfileError when the
    // file cannot be read.
    void Load(const CIniFile& file);
    // Writes all seven keys. Throws ProfileError when the file cannot be
    // written.
    void Save(CIniFile& file) const;

    std::string name;
    std::vector<std::string> people;
    std::vector<std::string> activities;
    DateC startDate;
    DateC endDate;
    std::int32_t totals = 0;
    bool includeBaseline = false;      // "Include Carry-over totals"
    bool includeOnlyBaseline = false;  // "Report only carry-over totals"

    friend bool operator==(const CActReportDef&, const CActReportDef&) = default;
};

// The program's current definition; null until an environment was loaded or
// a definition was set.
const CActReportDef* GetReportDefinition();
void SetReportDefinition(const CActReportDef& definition);
// No current definition (for tests).
void ResetReportDefinition();

// The environment file's part: a definition named "default" loaded and made
// current; the current one (when there is one) saved.
void LoadActivityReportSection(const CIniFile& file);
void SaveActivityReportSection(CIniFile& file);

}  // namespace korvex

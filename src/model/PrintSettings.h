#pragma once

namespace korvex {

class CIniFile;
class CKXDoc;

// The page layout of the printed roster: the keys of [PrintSettings] in the
// program's profile, each 0 when missing.
struct PrintSettings {
    static constexpr const char* kSection = "PrintSettings";
    static constexpr int kMaxNamesWidth = 32;

    // Units in which the fixed range of days per page is shown.
    enum Unit { kDays = 0, kWeeks = 1, kCycles = 2, kLongCycles = 3 };
    // Where the names print (bits of NamesWhere).
    static constexpr int kNamesLeft = 1;
    static constexpr int kNamesRight = 2;

    int fitRange = 0;        // "FitRange": 0 as many days as fit, 1 a fixed range
    int units = kDays;       // "Units"
    int daysPerPage = 0;     // "DaysPerPage": the fixed range, in days
    int scaleFontToFit = 0;  // "ScaleFontToFit": the fonts scaled so the days fit across
    int namesWhere = 0;      // "NamesWhere"
    int namesWidth = 0;      // "NamesWidth": cells of the printed names column
    int namesP1Only = 0;     // "NamesP1Only": kept as read, prints nothing different
    int printLineTots = 0;   // "PrintLineTots": an extra last page of line totals
    int printColTots = 0;    // "PrintColTots": column totals under the people

    bool NamesLeft() const { return (namesWhere & kNamesLeft) != 0; }
    bool NamesRight() const { return (namesWhere & kNamesRight) != 0; }

    // Reads the nine keys (a missing one gives 0).
    void Load(const CIniFile& profile);
    // Writes the nine keys as integers; lets the profile's ProfileError through.
    void Save(CIniFile& profile) const;

    friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

// The days of one unit of the range: Days 1, Weeks 7, Cycles the length of
// the roster's first line pattern, Long cycles the roster's long cycle; any
// other unit 1.
int UnitDays(const CKXDoc& document, int unit);

}  // namespace korvex

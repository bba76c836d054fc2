#pragma once

#include <string>
#include <vector>

namespace korvex {

class CIniFile;

// What "Export Activity Data" remembers, in section "ActivityExport" of the
// current environment file. Dates are kept as the texts the user's date
// style gave them; empty means the roster's first or last day.
struct ActivityExportSettings {
    std::string startDate;
    std::string endDate;
    bool csv = false;
    bool html = false;
    std::string fileName;
    bool append = false;
    bool includeShiftTotals = false;

    static ActivityExportSettings Read(const CIniFile& file);
    // All seven keys in one write; throws ProfileError when the file cannot
    // be written (the file is left as it was).
    void Write(CIniFile& file) const;
};

// What "Personal Roster Export" remembers, in section "CalendarExport":
// the included people's names, the period in the user's date style (empty
// for unset), one file per person and the file name.
struct CalendarExportSettings {
    std::vector<std::string> names;
    std::string startDate;
    std::string endDate;
    bool filePerPerson = false;
    std::string fileName;

    static CalendarExportSettings Read(const CIniFile& file);
    // All five keys in one write; throws ProfileError as above.
    void Write(CIniFile& file) const;
};

}  // namespace korvex

/*
 * Holds one set of report text sizes in a function-local static and moves it to and from an
 * environment file. Loading and resetting assign into that same object, so a reference taken
 * earlier from ReportSizes shows the new values.
 */
#include "model/ReportFormat.h"

#include "model/CIniFile.h"

namespace korvex {

namespace {
constexpr const char* kSection = "ReportFormat";
}  // namespace

ReportFormat& ReportSizes()
{
    static ReportFormat sizes;
    return sizes;
}

void LoadReportFormat(const CIniFile& file)
{
    ReportFormat& sizes = ReportSizes();
    sizes.headingSize = file.GetInt(kSection, "HS1", sizes.headingSize);
    sizes.subheadingSize = file.GetInt(kSection, "HS2", sizes.subheadingSize);
    sizes.textSize = file.GetInt(kSection, "TS", sizes.textSize);
}

void SaveReportFormat(CIniFile& file)
{
    const ReportFormat& sizes = ReportSizes();
    file.WriteInt(kSection, "HS1", sizes.headingSize);
    file.WriteInt(kSection, "HS2", sizes.subheadingSize);
    file.WriteInt(kSection, "TS", sizes.textSize);
}

void ResetReportFormat()
{
    ReportSizes() = ReportFormat {};
}

}  // namespace korvex

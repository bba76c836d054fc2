/*
 * Holds one set of report text sizes for the whole process and moves it to and from an environment
 * file. Loading, saving and resetting all work on the object that ReportSizes gives, so a change
 * made through its reference is what the next save writes.
 */
#include "model/ReportFormat.h"

#include "base/ErrorLog.h"
#include "model/CIniFile.h"

#include <fmt/format.h>

#include <string>

namespace korvex {

namespace {
constexpr const char* kSection = "ReportFormat";
}  // namespace

ReportFormat& ReportSizes()
{
    // Built on the first call with the default sizes, then shared by every later call.
    static ReportFormat sizes;
    return sizes;
}

void LoadReportFormat(const CIniFile& file)
{
    ReportFormat& sizes = ReportSizes();
    const ReportFormat defaults;
    std::string refused;
    // Stores a size within the limits, otherwise falls back to the built-in one and adds the key
    // to the list for the message. HS1=0 and TS=2000 give sizes 16 and 12 and the text "HS1=0,
    // TS=2000".
    const auto read = [&](const char* key, int& size, int builtIn) {
        const int value = file.GetInt(kSection, key, size);
        if (value >= ReportFormat::kSmallestSize && value <= ReportFormat::kLargestSize) {
            size = value;
            return;
        }
        refused += fmt::format("{}{}={}", refused.empty() ? "" : ", ", key, value);
        size = builtIn;
    };
    read("HS1", sizes.headingSize, defaults.headingSize);
    read("HS2", sizes.subheadingSize, defaults.subheadingSize);
    read("TS", sizes.textSize, defaults.textSize);
    if (!refused.empty()) {
        ShowMessageF("Report text sizes must be 1 to 1000 points; the defaults are used for %s in [%s].", refused,
                     kSection);
    }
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
    // Assigns into the shared object, so references already taken from ReportSizes see the
    // defaults too.
    ReportSizes() = ReportFormat {};
}

}  // namespace korvex

/*
 * Carries the remembered choices of two export dialogs between plain structs and their sections of
 * an ini file. Read fills a new struct key by key, and Write puts the same keys back inside a
 * ProfileBatch opened on the file's own path. Each key name stands once in Read and once in Write,
 * and the two must stay equal or the choice is lost on the next Read. Flags pass through a shared
 * pair of helpers that store them as numbers.
 */
#include "reports/ExportSettings.h"

#include "model/CIniFile.h"
#include "platform/ProfileBatch.h"
#include "platform/TextUtil.h"

namespace korvex {

namespace {

constexpr std::string_view kActivitySection = "ActivityExport";
constexpr std::string_view kCalendarSection = "CalendarExport";

bool ReadFlag(const CIniFile& file, std::string_view section, std::string_view key)
{
    // A missing key reads as 0 and so as false, the same as the defaults in the structs. Any other
    // number than 0 counts as true, though WriteFlag stores only 1 or 0.
    return file.GetInt(section, key, 0) != 0;
}

void WriteFlag(CIniFile& file, std::string_view section, std::string_view key, bool flag)
{
    file.WriteInt(section, key, flag ? 1 : 0);
}

}  // namespace

ActivityExportSettings ActivityExportSettings::Read(const CIniFile& file)
{
    ActivityExportSettings settings;
    settings.startDate = file.GetString(kActivitySection, "StartDate");
    settings.endDate = file.GetString(kActivitySection, "EndDate");
    settings.csv = ReadFlag(file, kActivitySection, "CSV");
    settings.html = ReadFlag(file, kActivitySection, "HTML");
    settings.fileName = file.GetString(kActivitySection, "FileName");
    settings.append = ReadFlag(file, kActivitySection, "Append");
    settings.includeShiftTotals = ReadFlag(file, kActivitySection, "IncludeShiftTotals");
    return settings;
}

void ActivityExportSettings::Write(CIniFile& file) const
{
    // Opened before the first key and committed after the last, so that the keys reach the file
    // together. A new key belongs between these two points.
    ProfileBatch batch(file.GetPath());
    file.WriteString(kActivitySection, "StartDate", startDate);
    file.WriteString(kActivitySection, "EndDate", endDate);
    WriteFlag(file, kActivitySection, "CSV", csv);
    WriteFlag(file, kActivitySection, "HTML", html);
    file.WriteString(kActivitySection, "FileName", fileName);
    WriteFlag(file, kActivitySection, "Append", append);
    WriteFlag(file, kActivitySection, "IncludeShiftTotals", includeShiftTotals);
    batch.Commit();
}

CalendarExportSettings CalendarExportSettings::Read(const CIniFile& file)
{
    CalendarExportSettings settings;
    // Kept in a variable of its own because the loop walks over string views; the text they are
    // taken from has to live until the last one is copied into settings.names.
    const std::string names = file.GetString(kCalendarSection, "Names");
    for (const std::string_view name : SplitWords(names, ";"))
        settings.names.emplace_back(name);
    settings.startDate = file.GetString(kCalendarSection, "StartDate");
    settings.endDate = file.GetString(kCalendarSection, "EndDate");
    settings.filePerPerson = ReadFlag(file, kCalendarSection, "FilePerPerson");
    settings.fileName = file.GetString(kCalendarSection, "FileName");
    return settings;
}

void CalendarExportSettings::Write(CIniFile& file) const
{
    std::string joined;
    // The semicolon is put before a name only when something is already joined, so "Ann" and "Bob"
    // give "Ann;Bob" with none at the end. Read splits at the same character.
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ";") + name;
    ProfileBatch batch(file.GetPath());
    file.WriteString(kCalendarSection, "Names", joined);
    file.WriteString(kCalendarSection, "StartDate", startDate);
    file.WriteString(kCalendarSection, "EndDate", endDate);
    WriteFlag(file, kCalendarSection, "FilePerPerson", filePerPerson);
    file.WriteString(kCalendarSection, "FileName", fileName);
    batch.Commit();
}

}  // namespace korvex

#include "model/FilesSettings.h"

#include "model/CIniFile.h"

#include <utility>

namespace korvex {

namespace {

constexpr const char* kSection = "Files";
constexpr const char* kPersonDetailsKey = "PersonDetails";

std::string& ThePersonDetailsPath()
{
    static std::string path;
    return path;
}

}  // namespace

const std::string& PersonDetailsSetting() { return ThePersonDetailsPath(); }
void SetPersonDetailsSetting(std::string path) { ThePersonDetailsPath() = std::move(path); }
void ResetFilesSettings() { ThePersonDetailsPath().clear(); }

void LoadFilesSettings(const CIniFile& file)
{
    ThePersonDetailsPath() = file.GetString(kSection, kPersonDetailsKey, "");
}

void SaveFilesSettings(CIniFile& file)
{
    // A file that never named a details file is not given an empty key;
    // one that did gets the empty value over its old path. No value can
    // hold a line end, so that default tells a missing key.
    const bool named = file.GetString(kSection, kPersonDetailsKey, "\n") != "\n";
    if (named || !ThePersonDetailsPath().empty())
        file.WriteString(kSection, kPersonDetailsKey, ThePersonDetailsPath());
}

}  // namespace korvex

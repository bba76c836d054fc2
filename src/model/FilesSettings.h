#pragma once

#include <string>

namespace korvex {

class CIniFile;

// Section "Files" of the environment file, process-wide: the personnel
// details file that new rosters read ("PersonDetails"; empty for none).
const std::string& PersonDetailsSetting();
void SetPersonDetailsSetting(std::string path);
// Back to empty (for tests).
void ResetFilesSettings();

// The environment file's part: a missing key reads as empty; an empty path
// is written only over a path the file holds. Both let the file's
// ProfileError through.
void LoadFilesSettings(const CIniFile& file);
void SaveFilesSettings(CIniFile& file);

}  // namespace korvex

#pragma once

#include <string>

namespace korvex {

// The automatic-backup settings of the program: whether a saved roster and
// its environment are copied into dated backup folders, and the folder that
// holds them. They live in the program profile ([Backup] "AutoBackup",
// "BackupDir").
struct BackupSettings {
    bool autoBackup = false;
    std::string backupDir;

    bool operator==(const BackupSettings&) const = default;
};

}  // namespace korvex

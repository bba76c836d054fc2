#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>

namespace korvex {

class CKXDoc;

// Raised by the roster reader after it has told the user why the file cannot
// be opened (a file of a newer version, a template its environment file
// lacks), so that nothing further is shown.
class RosterRefusedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Roster files on disk: the roster ("*.ros") and its companion environment
// file beside it, opened and saved as the document framework would.

// The companion environment file of a roster of the given file version: the
// roster's path with its extension replaced by "rnv" ("env" for versions
// below 0x106; added when the roster has no extension). When no file of that
// name exists, a file of the same name in other letter case in the roster's
// folder is taken (rosters copied from Windows often come as "X.ROS" with
// "X.RNV"); when there is none either, the name built. Empty for an empty
// roster path.
std::filesystem::path CompanionEnvironmentPath(const std::filesystem::path& rosterPath,
                                               std::uint16_t fileVersion);

// Reads the roster file, loading its companion environment file, and on
// success gives the document that roster in place of its own (TakeRoster),
// with the path and not modified. On any failure the document keeps its
// roster, path and modified mark, the environment is put back as it was,
// the file is not touched and the user has been told once why (a damaged or
// unreadable file by a message naming it). True on success.
bool OpenRosterFile(CKXDoc& document, const std::filesystem::path& rosterPath);

// Writes the whole environment to the roster's companion environment file
// and the roster to the path. Both are written to temporary files in the
// roster's folder first and renamed over the old files only when both were
// written, so a failed save leaves both old files as they were; it is then
// reported by a message naming the file. On success the document takes the
// path and is no longer modified. True on success.
bool SaveRosterFile(CKXDoc& document, const std::filesystem::path& rosterPath);

}  // namespace korvex

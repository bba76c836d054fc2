#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvex {

// Who holds a roster's lock file, as its first three fields tell.
struct LockHolder {
    std::string user;
    std::string computer;     // always "Unknown" in the files we write
    std::int64_t openedAt = 0;  // seconds since 1 January 1970 UTC
};

// The lock file beside a roster, held while a user who may save has the
// roster open, so that a second instance offers read-only instead of saving
// over the first one's work. Holding is an open-file-description write lock
// on the whole file (F_OFD_SETLK): the kernel drops it when the holder's
// process ends, so a lock file nobody holds is stale.
class RosterLock {
public:
    RosterLock() = default;
    RosterLock(const RosterLock&) = delete;
    RosterLock& operator=(const RosterLock&) = delete;
    ~RosterLock();

    // The roster's canonical path (CanonicalRosterPath) with its extension
    // replaced by ".LCK" (without regard to case), or ".LCK" appended when
    // it has none, so the lock can never be the roster itself; the folder
    // and base name keep their case. Every spelling of one roster's path
    // gives the one lock path.
    static std::filesystem::path LockPathFor(const std::filesystem::path& roster);

    // Looks at an existing lock file: its holder when another process holds
    // it (fields empty when they cannot be read); nothing when there is no
    // lock file, when it is stale (it is deleted, and only while it is still
    // the file at the path) or when it cannot even be opened for reading.
    // A symbolic link or any other file that is no regular file is never
    // opened through.
    static std::optional<LockHolder> FindHolder(const std::filesystem::path& lockPath);

    // Creates or opens the lock file (readable by others; never through a
    // symbolic link, and only a regular file), takes the lock and writes
    // "<user> Unknown <seconds> <local ctime text>" and a NUL. A lock that
    // lands on a file no longer at the path (its holder released it
    // meanwhile) is taken again on the file that is. 0, or the error number
    // when the file cannot be created or is held. A lock already held by
    // this object is released first.
    int Take(const std::filesystem::path& lockPath, const std::string& user, std::time_t openedAt);

    // Deletes the held lock file (while it is still the one at the path)
    // and closes it; nothing when none is held.
    void Release();

    bool IsHeld() const { return fd_ >= 0; }
    // The held lock file; empty when none is held.
    const std::filesystem::path& GetPath() const { return path_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

// The one path of a roster, however it was spelled: absolute, without "."
// or "..", symbolic links resolved (as far as the path exists). The path as
// given when it cannot be worked out.
std::filesystem::path CanonicalRosterPath(const std::filesystem::path& roster);

// The holder a lock file's text names: "<user> Unknown <seconds> <time
// text>", the user name whole even when it holds blanks.
LockHolder ParseLockHolder(std::string_view text);

// A time as the C library's ctime gives it, with English names whatever the
// locale: "Sun Apr 20 08:00:00 2014" (without the line end), in local time.
std::string CtimeText(std::time_t time);

}  // namespace korvex

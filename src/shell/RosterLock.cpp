#include "shell/RosterLock.h"

#include "platform/FileDescriptor.h"
#include "platform/TextCase.h"
#include "platform/WholeFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sstream>
#include <unistd.h>

namespace korvex {

namespace fs = std::filesystem;

namespace {

// How often Take opens the lock file again when its lock landed on a file
// that had just been deleted.
constexpr int kTakeAttempts = 100;

constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A write lock over the whole file; F_OFD_GETLK or F_OFD_SETLK.
bool LockWholeFile(int fd, int command, struct flock& lock)
{
    // Clearing the struct also leaves l_pid at 0, which the F_OFD commands require.
    lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return ::fcntl(fd, command, &lock) == 0;
}

// Opens the lock file without following a symbolic link and without
// waiting on a special file; only a regular file is taken. -1 with errno
// set otherwise.
int OpenLockFile(const fs::path& lockPath, int flags, mode_t mode = 0)
{
    const int fd = ::open(lockPath.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Whether the open file is still the one at the path: a holder that
// released its lock has deleted the file, and another process may have
// made a new one there since.
bool IsFileAtPath(int fd, const fs::path& path)
{
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) != 0 || ::lstat(path.c_str(), &named) != 0)
        return false;
    return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool IsDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

LockHolder ParseLockHolder(std::string_view text)
{
    // "<user> Unknown <seconds> <time text>": the user name may hold blanks,
    // so the fields are found from the computer field that follows it.
    text = text.substr(0, text.find('\0'));
    LockHolder holder;
    constexpr std::string_view kComputerField = " Unknown ";
    for (std::size_t at = text.find(kComputerField); at != std::string_view::npos;
         at = text.find(kComputerField, at + 1)) {
        const std::string_view rest = text.substr(at + kComputerField.size());
        const std::string_view seconds = rest.substr(0, rest.find_first_of(" \n"));
        if (!IsDigits(seconds))
            continue;
        holder.user = std::string(text.substr(0, at));
        holder.computer = "Unknown";
        std::from_chars(seconds.data(), seconds.data() + seconds.size(), holder.openedAt);
        return holder;
    }
    // Another writer's file: blank-separated fields.
    std::istringstream fields {std::string(text)};
    std::string seconds;
    fields >> holder.user >> holder.computer >> seconds;
    if (IsDigits(seconds))
        std::from_chars(seconds.data(), seconds.data() + seconds.size(), holder.openedAt);
    return holder;
}

namespace {

LockHolder ReadHolder(int fd)
{
    std::string bytes;
    ReadRemaining(fd, bytes);
    return ParseLockHolder(bytes);
}

}  // namespace

RosterLock::~RosterLock()
{
    Release();
}

fs::path CanonicalRosterPath(const fs::path& roster)
{
    if (roster.empty())
        return roster;
    std::error_code error;
    const fs::path absolute = fs::absolute(roster, error);
    if (error)
        return roster;
    fs::path canonical = fs::weakly_canonical(absolute, error);
    if (error)
        return absolute.lexically_normal();
    return canonical;
}

fs::path RosterLock::LockPathFor(const fs::path& roster)
{
    fs::path lock = CanonicalRosterPath(roster);
    if (LowerCaseText(lock.extension().string()) == ".lck")
        return lock += ".LCK";  // a roster named *.lck keeps it and gets one more
    return lock.replace_extension(".LCK");
}

std::optional<LockHolder> RosterLock::FindHolder(const fs::path& lockPath)
{
    FileDescriptor writable(OpenLockFile(lockPath, O_RDWR));
    if (writable.Get() >= 0) {
        struct flock lock {};
        if (LockWholeFile(writable.Get(), F_OFD_SETLK, lock)) {
            // Nobody holds it: a stale lock left by an instance that ended.
            // It is deleted only while it is still the file at the path,
            // under this lock, so no lock another process has taken since
            // is ever deleted.
            if (IsFileAtPath(writable.Get(), lockPath))
                ::unlink(lockPath.c_str());
            return std::nullopt;
        }
        if (errno != EAGAIN && errno != EACCES)
            return std::nullopt;
        ::lseek(writable.Get(), 0, SEEK_SET);
        return ReadHolder(writable.Get());
    }
    if (errno != EACCES)
        return std::nullopt;
    // Another user's lock file: read it. A read lock is granted only while
    // nobody holds the file, and deleting under it is as safe as above.
    FileDescriptor readable(OpenLockFile(lockPath, O_RDONLY));
    if (readable.Get() < 0)
        return std::nullopt;
    struct flock shared {};
    shared.l_type = F_RDLCK;
    shared.l_whence = SEEK_SET;
    if (::fcntl(readable.Get(), F_OFD_SETLK, &shared) == 0) {
        if (IsFileAtPath(readable.Get(), lockPath))
            ::unlink(lockPath.c_str());
        return std::nullopt;
    }
    return ReadHolder(readable.Get());
}

int RosterLock::Take(const fs::path& lockPath, const std::string& user, std::time_t openedAt)
{
    Release();
    // A lock taken on a file its holder has just deleted holds nothing: the
    // file at the path is opened again until the lock is on that one.
    for (int attempt = 0; attempt < kTakeAttempts; ++attempt) {
        FileDescriptor fd(OpenLockFile(lockPath, O_RDWR | O_CREAT, 0644));
        if (fd.Get() < 0)
            return errno;
        struct flock lock {};
        if (!LockWholeFile(fd.Get(), F_OFD_SETLK, lock))
            return errno;
        if (!IsFileAtPath(fd.Get(), lockPath))
            continue;
        const std::string contents =
            fmt::format("{} Unknown {} {}\n", user, static_cast<std::int64_t>(openedAt), CtimeText(openedAt));
        if (::ftruncate(fd.Get(), 0) != 0)
            return errno;
        const std::string withNul = contents + '\0';
        if (::pwrite(fd.Get(), withNul.data(), withNul.size(), 0) != static_cast<ssize_t>(withNul.size()))
            return errno != 0 ? errno : EIO;
        path_ = lockPath;
        fd_ = fd.Release();
        return 0;
    }
    return EAGAIN;
}

void RosterLock::Release()
{
    if (fd_ < 0)
        return;
    // Deleted while still held, and only while it is still this lock's
    // file, so no other instance's lock file is ever deleted.
    if (IsFileAtPath(fd_, path_))
        ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

std::string CtimeText(std::time_t time)
{
    std::tm local {};
    if (::localtime_r(&time, &local) == nullptr)
        return {};
    // The day is padded with a blank as ctime does it, so the 5th gives "May  5".
    return fmt::format("{} {} {:2} {:02}:{:02}:{:02} {}", kWeekdays[static_cast<std::size_t>(local.tm_wday)],
                       kMonths[static_cast<std::size_t>(local.tm_mon)], local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec, local.tm_year + 1900);
}

}  // namespace korvex

#include "shell/RosterLock.h"

#include "platform/FileDescriptor.h"
#include "platform/TextCase.h"
#include "platform/WholeFile.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

namespace korvex {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A write lock over the whole file; F_OFD_GETLK or F_OFD_SETLK.
bool LockWholeFile(int fd, int command, struct flock& lock)
{
    lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return ::fcntl(fd, command, &lock) == 0;
}

// Whether another open file description holds a lock on the file.
bool IsLockedByOther(int fd)
{
    struct flock lock {};
    if (!LockWholeFile(fd, F_OFD_GETLK, lock))
        return false;
    return lock.l_type != F_UNLCK;
}

LockHolder ReadHolder(int fd)
{
    std::string bytes;
    ReadRemaining(fd, bytes);
    const std::size_t end = bytes.find('\0');
    std::istringstream fields(bytes.substr(0, end));
    LockHolder holder;
    std::string seconds;
    fields >> holder.user >> holder.computer >> seconds;
    try {
        holder.openedAt = seconds.empty() ? 0 : std::stoll(seconds);
    } catch (const std::exception&) {
        holder.openedAt = 0;
    }
    return holder;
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
    FileDescriptor writable(::open(lockPath.c_str(), O_RDWR | O_CLOEXEC));
    if (writable.Get() >= 0) {
        struct flock lock {};
        if (LockWholeFile(writable.Get(), F_OFD_SETLK, lock)) {
            // Nobody holds it: a stale lock left by an instance that ended.
            ::unlink(lockPath.c_str());
            return std::nullopt;
        }
        if (errno != EAGAIN && errno != EACCES)
            return std::nullopt;
        ::lseek(writable.Get(), 0, SEEK_SET);
        return ReadHolder(writable.Get());
    }
    if (errno == ENOENT)
        return std::nullopt;
    // Another user's lock file: read it, and tell held from stale.
    FileDescriptor readable(::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (readable.Get() < 0)
        return std::nullopt;
    if (!IsLockedByOther(readable.Get())) {
        ::unlink(lockPath.c_str());
        return std::nullopt;
    }
    return ReadHolder(readable.Get());
}

int RosterLock::Take(const fs::path& lockPath, const std::string& user, std::time_t openedAt)
{
    Release();
    FileDescriptor fd(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (fd.Get() < 0)
        return errno;
    struct flock lock {};
    if (!LockWholeFile(fd.Get(), F_OFD_SETLK, lock))
        return errno;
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

void RosterLock::Release()
{
    if (fd_ < 0)
        return;
    // Deleted while still held, so no other instance can take a half-gone file.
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
    return fmt::format("{} {} {:2} {:02}:{:02}:{:02} {}", kWeekdays[static_cast<std::size_t>(local.tm_wday)],
                       kMonths[static_cast<std::size_t>(local.tm_mon)], local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec, local.tm_year + 1900);
}

}  // namespace korvex

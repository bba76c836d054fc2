#include "platform/Profile.h"

#include <fmt/printf.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvex::profile {

namespace fs = std::filesystem;

namespace {

// What identifies one version of a file: a rewrite through rename gives a new
// inode, a rewrite in place a new size or new times.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& info)
{
    FileStamp stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modifiedSeconds = info.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = info.st_mtim.tv_nsec;
    stamp.changedSeconds = info.st_ctim.tv_sec;
    stamp.changedNanoseconds = info.st_ctim.tv_nsec;
    return stamp;
}

// One file as last read or written.
struct CachedFile {
    FileStamp stamp;
    mode_t mode = 0;       // permission bits, kept when the file is replaced
    std::string bytes;     // the file's bytes
    ProfileText text;      // the parsed bytes
};

using CachedFilePtr = std::shared_ptr<const CachedFile>;

constexpr std::size_t kMaxCachedFiles = 16;
constexpr int kMaxTempNameTries = 100;

struct FileCache {
    std::mutex mutex;
    std::map<std::string, CachedFilePtr> files;
};

FileCache& Cache()
{
    static FileCache cache;
    return cache;
}

void Remember(const fs::path& file, CachedFilePtr entry)
{
    auto& files = Cache().files;
    if (files.size() >= kMaxCachedFiles && files.find(file.native()) == files.end())
        files.clear();
    files[file.native()] = std::move(entry);
}

void Forget(const fs::path& file)
{
    Cache().files.erase(file.native());
}

std::string ErrorText(int error)
{
    return std::generic_category().message(error);
}

[[noreturn]] void ThrowReadError(const fs::path& file, int error)
{
    throw ProfileError(fmt::sprintf("Cannot read settings file %s: %s.", file.string(), ErrorText(error)));
}

[[noreturn]] void ThrowWriteError(const fs::path& file, int error)
{
    throw ProfileError(fmt::sprintf("Cannot write settings file %s: %s.", file.string(), ErrorText(error)));
}

// The file a path names, with symbolic links resolved as far as they exist,
// so that every spelling of one file shares one cache entry and a write
// replaces the file a link points to rather than the link.
fs::path ResolvePath(const fs::path& file)
{
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(file, error);
    if (!error)
        return resolved;
    resolved = fs::absolute(file, error);
    return error ? file : resolved.lexically_normal();
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int Get() const { return fd_; }
    // Closes now and reports whether the close succeeded.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string ReadAll(const fs::path& file, int fd, std::size_t sizeHint)
{
    std::string bytes;
    bytes.reserve(sizeHint);
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return bytes;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowReadError(file, errno);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// The file's current version: from the cache when its stamp still matches,
// else read afresh. Nothing when the file does not exist. The cache mutex
// must be held.
CachedFilePtr Load(const fs::path& file)
{
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            Forget(file);
            return nullptr;
        }
        ThrowReadError(file, error);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        ThrowReadError(file, errno);
    if (!S_ISREG(info.st_mode))
        throw ProfileError(fmt::sprintf("Cannot read settings file %s: it is not a regular file.",
                                        file.string()));
    const FileStamp stamp = StampOf(info);
    const auto cached = Cache().files.find(file.native());
    if (cached != Cache().files.end() && cached->second->stamp == stamp)
        return cached->second;

    auto entry = std::make_shared<CachedFile>();
    entry->stamp = stamp;
    entry->mode = info.st_mode & 07777;
    entry->bytes = ReadAll(file, fd.Get(), static_cast<std::size_t>(info.st_size));
    entry->text = ProfileText(entry->bytes);
    Remember(file, entry);
    return entry;
}

// A new file beside the target that is removed again unless it was renamed
// over the target.
class TempFile {
public:
    explicit TempFile(const fs::path& target) : target_(target)
    {
        static unsigned counter = 0;
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        for (int attempt = 0; attempt < kMaxTempNameTries; ++attempt) {
            path_ = folder / fmt::sprintf(".%s.%d-%u.tmp", target.filename().string(),
                                          static_cast<int>(::getpid()), ++counter);
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            if (fd_ >= 0)
                return;
            if (errno != EEXIST)
                ThrowWriteError(target_, errno);
        }
        ThrowWriteError(target_, EEXIST);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_)
            ::unlink(path_.c_str());
    }

    void SetMode(mode_t mode)
    {
        if (::fchmod(fd_, mode) != 0)
            ThrowWriteError(target_, errno);
    }

    void Write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                ThrowWriteError(target_, errno);
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // Flushes the bytes to the disk, closes the file and renames it over the
    // target. Returns the inode of the new file.
    std::uint64_t Commit()
    {
        if (::fsync(fd_) != 0)
            ThrowWriteError(target_, errno);
        struct stat info {};
        if (::fstat(fd_, &info) != 0)
            ThrowWriteError(target_, errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            ThrowWriteError(target_, errno);
        if (::rename(path_.c_str(), target_.c_str()) != 0)
            ThrowWriteError(target_, errno);
        renamed_ = true;
        return info.st_ino;
    }

private:
    fs::path target_;
    fs::path path_;
    int fd_ = -1;
    bool renamed_ = false;
};

// Makes the rename itself durable. The file's bytes were flushed before the
// rename, so after a crash the folder holds either the old or the new file,
// whole; a folder that cannot be flushed only delays that, and is not an error.
void FlushFolder(const fs::path& target)
{
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0)
        ::fsync(fd.Get());
}

// Replaces the target's bytes. The new file keeps the permission bits of the
// file it replaces; without one (`replaced` null) it gets the usual 0666 less
// the umask. Returns the new file's status when it can be taken.
std::optional<struct stat> ReplaceFile(const fs::path& target, std::string_view bytes,
                                       const CachedFile* replaced)
{
    TempFile temp(target);
    if (replaced)
        temp.SetMode(replaced->mode);
    temp.Write(bytes);
    const std::uint64_t inode = temp.Commit();
    FlushFolder(target);
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || info.st_ino != inode)
        return std::nullopt;
    return info;
}

}  // namespace

std::optional<std::string> GetValue(const fs::path& file, std::string_view section,
                                    std::string_view key)
{
    if (file.empty())
        return std::nullopt;
    const fs::path resolved = ResolvePath(file);
    std::lock_guard lock(Cache().mutex);
    const CachedFilePtr current = Load(resolved);
    if (!current)
        return std::nullopt;
    return current->text.Get(section, key);
}

void SetValue(const fs::path& file, std::string_view section, std::string_view key,
              std::string_view value)
{
    if (file.empty())
        throw ProfileError("Cannot store a setting: no settings file name is given.");
    ProfileText::CheckEntry(section, key, value);
    const fs::path resolved = ResolvePath(file);
    std::lock_guard lock(Cache().mutex);
    const CachedFilePtr current = Load(resolved);
    // Replacing through rename would get past a file's own write protection.
    if (current && ::faccessat(AT_FDCWD, resolved.c_str(), W_OK, AT_EACCESS) != 0)
        ThrowWriteError(resolved, errno);

    auto entry = std::make_shared<CachedFile>();
    entry->text = current ? current->text : ProfileText();
    entry->text.Set(section, key, value);
    entry->bytes = entry->text.ToBytes();
    if (current && entry->bytes == current->bytes)
        return;  // the file already holds exactly this

    const std::optional<struct stat> written = ReplaceFile(resolved, entry->bytes, current.get());
    if (!written) {
        Forget(resolved);
        return;
    }
    entry->stamp = StampOf(*written);
    entry->mode = written->st_mode & 07777;
    Remember(resolved, std::move(entry));
}

void ClearCache()
{
    std::lock_guard lock(Cache().mutex);
    Cache().files.clear();
}

}  // namespace korvex::profile

/*
 * Replaces files whole: new bytes go to a temporary file beside the target, are flushed, and then
 * take the target's name by rename. The constructor opens the temporary file, Write fills it,
 * Finish sets its mode, flushes and closes it, and Commit renames it. CommitAll does this for a
 * set of files, with Replace recording for each target how UndoReplace can put the old file back.
 * The members fd_, finished_ and renamed_ tell later steps and the destructor what is left to do.
 */
#include "platform/AtomicFile.h"

#include <fmt/printf.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvex {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxTempNameTries = 100;

std::string ErrorText(const fs::path& file, int code)
{
    return fmt::sprintf("Cannot write %s: %s.", file.string(), std::generic_category().message(code));
}

[[noreturn]] void Fail(const fs::path& file, int code)
{
    throw AtomicFileError(file, code);
}

fs::path FolderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A name for a new file beside the target that no other writer uses.
fs::path SiblingName(const fs::path& target, const char* purpose)
{
    static std::atomic<unsigned> counter {0};
    // For target /a/b.txt, process 42 and count 7 this gives /a/.b.txt.42-7.tmp. Rename cannot
    // cross file systems, hence the target's own folder.
    return FolderOf(target)
           / fmt::sprintf(".%s.%d-%u.%s", target.filename().string(), static_cast<int>(::getpid()),
                          ++counter, purpose);
}

// Makes a rename durable. The file's bytes were flushed before the rename, so
// after a crash the folder holds either the old or the new file, whole; a
// folder that cannot be flushed only delays that, and is not an error.
void FlushFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool ExchangeUnsupported(int code)
{
    return code == EINVAL || code == ENOSYS || code == ENOTSUP || code == EOPNOTSUPP || code == EXDEV;
}

bool Exchange(const fs::path& a, const fs::path& b)
{
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// What a new file gets when nobody asks otherwise: 0666 less the umask.
mode_t DefaultNewFileMode()
{
    // umask() gives the old mask only by setting a new one, so it is put straight back; a mask of
    // 022 yields 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

// The base class is built first, so the text is made before file is moved from.
AtomicFileError::AtomicFileError(fs::path file, int code)
    : std::runtime_error(ErrorText(file, code)), file_(std::move(file)), code_(code)
{
}

AtomicFile::AtomicFile(const fs::path& target) : target_(ResolveFilePath(target))
{
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0) {
        CheckTargetIsReplaceable();
        mode_ = info.st_mode & 07777;
        replacesFile_ = true;
    }
    // O_EXCL refuses a name already in use; each retry draws a new count, and any error but EEXIST
    // ends the search.
    for (int attempt = 0; attempt < kMaxTempNameTries; ++attempt) {
        tempPath_ = SiblingName(target_, "tmp");
        // Readable by nobody else until Finish gives it its own mode, so a
        // file made private never passes through a readable copy.
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0)
            return;
        if (errno != EEXIST)
            Fail(target_, errno);
    }
    Fail(target_, EEXIST);
}

AtomicFile::~AtomicFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    // After a rename the temporary name holds nothing, or the old file, which DropOldFile removes.
    if (!renamed_)
        ::unlink(tempPath_.c_str());
}

void AtomicFile::CheckTargetIsReplaceable() const
{
    struct stat info {};
    if (::stat(target_.c_str(), &info) != 0)
        return;  // a new file
    if (S_ISDIR(info.st_mode))
        Fail(target_, EISDIR);
    if (const int error = WriteProtectionError(target_); error != 0)
        Fail(target_, error);
}

int WriteProtectionError(const std::filesystem::path& file)
{
    struct stat info {};
    // A file of mode 0444 has no bit of 0222 and is refused here, because the access check below
    // would let root through.
    if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 0222) == 0)
        return EACCES;
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}

void AtomicFile::Write(std::string_view bytes)
{
    Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void AtomicFile::Write(std::span<const std::uint8_t> bytes)
{
    if (fd_ < 0)
        Fail(target_, EBADF);
    // write() may take fewer bytes than asked: if it takes 4 of 10, the loop goes on with the
    // other 6.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(target_, errno);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void AtomicFile::Finish()
{
    // Commit and CommitAll may therefore follow an explicit Finish.
    if (finished_)
        return;
    if (fd_ < 0)
        Fail(target_, EBADF);
    // fchmod is not subject to the umask, and coming before fsync it has the mode flushed with the
    // bytes.
    if (::fchmod(fd_, mode_.value_or(DefaultNewFileMode())) != 0)
        Fail(target_, errno);
    if (::fsync(fd_) != 0)
        Fail(target_, errno);
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        Fail(target_, errno);
    inode_ = info.st_ino;
    // fd_ is cleared before the close, so that even when closing fails the destructor does not
    // close the same number again.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        Fail(target_, errno);
    finished_ = true;
}

std::uint64_t AtomicFile::Commit()
{
    Finish();
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0)
        Fail(target_, errno);
    renamed_ = true;
    FlushFolder(FolderOf(target_));
    return inode_;
}

AtomicFile::Undo AtomicFile::Replace()
{
    struct stat info {};
    // With no old file to keep, undoing just means deleting the target.
    if (::lstat(target_.c_str(), &info) != 0) {
        if (::rename(tempPath_.c_str(), target_.c_str()) != 0)
            Fail(target_, errno);
        renamed_ = true;
        return Undo::Remove;
    }
    // The old file stays reachable until every file of the set is in place:
    // swapped to the temporary name, or else kept under a second link.
    if (Exchange(tempPath_, target_)) {
        renamed_ = true;
        return Undo::ExchangeBack;
    }
    if (!ExchangeUnsupported(errno))
        Fail(target_, errno);
    // Without the exchange, a hard link keeps the old file alive when the rename takes its name
    // away.
    backupPath_ = SiblingName(target_, "old");
    const bool linked = ::link(target_.c_str(), backupPath_.c_str()) == 0;
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        // The unlink may overwrite errno, so the rename's error is saved first.
        const int code = errno;
        if (linked)
            ::unlink(backupPath_.c_str());
        Fail(target_, code);
    }
    renamed_ = true;
    return linked ? Undo::RestoreBackup : Undo::Impossible;
}

void AtomicFile::UndoReplace(Undo undo)
{
    switch (undo) {
    case Undo::Remove:
        ::unlink(target_.c_str());
        break;
    case Undo::ExchangeBack:
        Exchange(tempPath_, target_);
        break;
    case Undo::RestoreBackup:
        ::rename(backupPath_.c_str(), target_.c_str());
        break;
    case Undo::None:
    case Undo::Impossible:
        break;
    }
    // This hands the temporary name back to the destructor; after an exchange back it holds the
    // new contents again.
    renamed_ = false;
    FlushFolder(FolderOf(target_));
}

void AtomicFile::DropOldFile(Undo undo)
{
    if (undo == Undo::ExchangeBack)
        ::unlink(tempPath_.c_str());
    else if (undo == Undo::RestoreBackup)
        ::unlink(backupPath_.c_str());
}

void AtomicFile::CommitAll(std::span<AtomicFile* const> files)
{
    // Write, flush and close errors surface here, before any target has changed.
    for (AtomicFile* file : files)
        file->Finish();
    for (std::size_t i = 0; i < files.size(); ++i) {
        files[i]->CheckTargetIsReplaceable();
        // Two entries for one target would overwrite each other; resolved paths make different
        // spellings compare equal.
        for (std::size_t j = 0; j < i; ++j) {
            if (files[j]->target_ == files[i]->target_)
                Fail(files[i]->target_, EINVAL);
        }
    }
    std::vector<Undo> done;
    // With the room reserved, push_back cannot fail on allocation after a Replace has already
    // succeeded.
    done.reserve(files.size());
    for (AtomicFile* file : files) {
        try {
            done.push_back(file->Replace());
        } catch (const AtomicFileError&) {
            // Undone last to first: if the third file fails, done holds 2 entries and files 1 and
            // 0 are undone. The failing file has no entry.
            for (std::size_t j = done.size(); j-- > 0;)
                files[j]->UndoReplace(done[j]);
            throw;
        }
    }
    std::vector<fs::path> folders;
    // Old files are dropped only now, since until the last Replace succeeds any of them may be
    // needed again.
    for (std::size_t i = 0; i < files.size(); ++i) {
        files[i]->DropOldFile(done[i]);
        const fs::path folder = FolderOf(files[i]->target_);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    for (const fs::path& folder : folders)
        FlushFolder(folder);
}

fs::path ResolveFilePath(const fs::path& file)
{
    std::error_code error;
    // weakly_canonical also accepts a path whose last parts do not exist yet; if it fails, the
    // absolute path is used with its links unresolved.
    fs::path resolved = fs::weakly_canonical(file, error);
    if (!error)
        return resolved;
    resolved = fs::absolute(file, error);
    return error ? file : resolved.lexically_normal();
}

}  // namespace korvex

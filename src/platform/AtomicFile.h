#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvex {

// The file a path names, with symbolic links resolved as far as they exist,
// so that every spelling of one file is one path and a write replaces the
// file a link points to rather than the link.
std::filesystem::path ResolveFilePath(const std::filesystem::path& file);

// Whether an existing file's own write protection forbids replacing it:
// 0 when it may be replaced, else the error number. A file this user may not
// write is protected, and so is a file without any write permission bit,
// for root as well (as the old platform's read-only attribute was).
int WriteProtectionError(const std::filesystem::path& file);

// Raised when a file cannot be replaced. The text names the file; Code() is
// the system's error number.
class AtomicFileError : public std::runtime_error {
public:
    AtomicFileError(std::filesystem::path file, int code);

    const std::filesystem::path& File() const { return file_; }
    int Code() const { return code_; }

private:
    std::filesystem::path file_;
    int code_;
};

// The new contents of one file, written to a temporary file in the target's
// own folder and renamed over the target only once the whole write is on the
// disk, so a failed write leaves the old file as it was. A symbolic link is
// followed: the file it names is replaced, not the link. The new file keeps
// the permission bits of the file it replaces (without one: 0666 less the
// umask). Until it is committed the temporary file is removed again when the
// object goes.
class AtomicFile {
public:
    // Creates the temporary file. Throws AtomicFileError when the target is a
    // folder, when an existing target is write-protected (replacing it
    // through rename would get past its protection, see WriteProtectionError)
    // and when no temporary file can be made beside it.
    explicit AtomicFile(const std::filesystem::path& target);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    // The file that will be replaced (symbolic links resolved).
    const std::filesystem::path& Target() const { return target_; }
    // The temporary file holding the new contents.
    const std::filesystem::path& TempPath() const { return tempPath_; }

    // The permission bits the new file gets.
    void SetMode(mode_t mode) { mode_ = mode; }
    // The permission bits of a file that did not exist before; a file that
    // is replaced keeps its own.
    void SetNewFileMode(mode_t mode)
    {
        if (!replacesFile_)
            mode_ = mode;
    }

    void Write(std::string_view bytes);
    void Write(std::span<const std::uint8_t> bytes);

    // Flushes the new contents to the disk and closes the temporary file; the
    // target is not touched yet.
    void Finish();
    // Finish, then rename over the target and flush the folder. Returns the
    // inode of the new file.
    std::uint64_t Commit();

    // Commits files that were each written in full so that either every
    // target takes its new contents or none does: the targets are checked
    // first, and when a rename fails the targets replaced before it get their
    // old files back. Throws AtomicFileError naming the file that failed.
    static void CommitAll(std::span<AtomicFile* const> files);

private:
    // How a committed rename is undone.
    enum class Undo { None, Remove, ExchangeBack, RestoreBackup, Impossible };

    void CheckTargetIsReplaceable() const;
    Undo Replace();
    void UndoReplace(Undo undo);
    void DropOldFile(Undo undo);

    std::filesystem::path target_;
    std::filesystem::path tempPath_;
    std::filesystem::path backupPath_;
    std::optional<mode_t> mode_;
    int fd_ = -1;
    bool replacesFile_ = false;
    bool finished_ = false;
    bool renamed_ = false;
    std::uint64_t inode_ = 0;
};

}  // namespace korvex

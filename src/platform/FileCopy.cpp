/*
 * Copies a file by reading it whole into memory, writing the bytes to a temporary file beside the
 * target and renaming that without replacing anything. Errors travel as errno values, and the
 * first one is the one returned.
 */
#include "platform/FileCopy.h"

#include "platform/FileDescriptor.h"
#include "platform/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace korvex {

namespace fs = std::filesystem;

namespace {

// Writes all the bytes; 0 or the error number.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Gives the temporary file the target's name unless a file has it already.
int RenameWithoutReplacing(const fs::path& temporary, const fs::path& target)
{
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL and ENOSYS mean the flag or call is unsupported; others, such as EEXIST, are final.
    // The link below also fails on an existing target.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the no-replace rename: a second name, then the
    // temporary one goes.
    if (::link(temporary.c_str(), target.c_str()) != 0)
        return errno;
    ::unlink(temporary.c_str());
    return 0;
}

}  // namespace

int CopyToNewFile(const fs::path& source, const fs::path& target)
{
    int readError = 0;
    const std::optional<std::string> bytes = ReadWholeFile(source, readError);
    if (!bytes)
        return readError;
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link counts as existing. The final
    // rename still guards against a target that appears later.
    if (fs::exists(fs::symlink_status(target, error)))
        return EEXIST;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // mkostemp overwrites the XXXXXX in this string, so the real name is taken from it afterwards.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    FileDescriptor out(::mkostemp(pattern.data(), O_CLOEXEC));
    if (out.Get() < 0)
        return errno;
    const fs::path temporary = pattern;
    int result = WriteAll(out.Get(), *bytes);
    if (result == 0 && ::fsync(out.Get()) != 0)
        result = errno;
    // Release keeps the destructor from closing again, and the close runs even after a failed
    // write, whose error is kept.
    if (::close(out.Release()) != 0 && result == 0)
        result = errno;
    if (result == 0)
        result = RenameWithoutReplacing(temporary, target);
    if (result != 0)
        ::unlink(temporary.c_str());
    return result;
}

}  // namespace korvex

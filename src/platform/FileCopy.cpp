#include "platform/FileCopy.h"

#include "platform/FileDescriptor.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace korvex {

namespace fs = std::filesystem;

namespace {

// Writes every byte read from `from` to `to`; 0 or the error number.
int CopyBytes(int from, int to)
{
    std::array<char, 65536> buffer {};
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = ::write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += written;
        }
    }
}

// Gives the temporary file the target's name unless a file has it already.
int RenameWithoutReplacing(const fs::path& temporary, const fs::path& target)
{
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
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
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0)
        return errno;
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error)))
        return EEXIST;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    FileDescriptor out(::mkostemp(pattern.data(), O_CLOEXEC));
    if (out.Get() < 0)
        return errno;
    const fs::path temporary = pattern;
    int result = CopyBytes(in.Get(), out.Get());
    if (result == 0 && ::fsync(out.Get()) != 0)
        result = errno;
    if (::close(out.Release()) != 0 && result == 0)
        result = errno;
    if (result == 0)
        result = RenameWithoutReplacing(temporary, target);
    if (result != 0)
        ::unlink(temporary.c_str());
    return result;
}

}  // namespace korvex

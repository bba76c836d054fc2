/*
 * Reads a file into a string through POSIX calls and hands failures back as errno values.
 * ReadWholeFile opens and examines the file, then leaves the reading to ReadRemaining; on success
 * `error` is set to 0.
 */
#include "platform/WholeFile.h"

#include "platform/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvex {

int ReadRemaining(int fd, std::string& bytes)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, int& error)
{
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        error = errno;
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        error = errno;
        return std::nullopt;
    }
    // Linux lets a folder be opened for reading, so it is turned away here before any read.
    if (S_ISDIR(info.st_mode)) {
        error = EISDIR;
        return std::nullopt;
    }
    std::string bytes;
    // The size is only a hint for the allocation; reading goes on until the end of the file.
    bytes.reserve(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
    error = ReadRemaining(fd.Get(), bytes);
    if (error != 0)
        return std::nullopt;
    return bytes;
}

}  // namespace korvex

#pragma once

#include <unistd.h>

namespace korvex {

// An open file descriptor, closed when the object goes.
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

    // The descriptor; negative when the open failed.
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace korvex

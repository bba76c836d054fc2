#pragma once

#include <sys/resource.h>

namespace korvex::test {

// Limits the size of the files this process may write while the object
// lives; a write beyond the limit fails with EFBIG, for root as well. Lets a
// test make a file write fail part-way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

    // Whether the limit could be set.
    bool Ok() const { return ok_; }

private:
    rlimit old_ {};
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

}  // namespace korvex::test

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace korvex {

// Groups many writes to one settings file into one replacement of the file.
//
// From construction until Commit or destruction, reads and writes of the
// file in this process (through profile::GetValue / SetValue, and so through
// every CIniFile on it) work on the file's text in memory: reads see the
// writes made so far, and the file on disk is left alone. Commit writes the
// file once, through a temporary file and rename, and closes the batch; when
// that fails it throws ProfileError, the old file stays as it was and the
// batch's writes are dropped. Destruction without Commit (for instance while
// an exception from one of the writes passes) drops the writes and leaves
// the file untouched, so a batch is written whole or not at all.
//
// One batch at a time per file. An empty path gives a batch that does
// nothing: reads and writes behave as without one (and writes fail, as they
// do for an empty path).
class ProfileBatch {
public:
    // Throws ProfileError when the file exists but cannot be read, and
    // std::logic_error when a batch is already open on it.
    explicit ProfileBatch(const std::filesystem::path& file);
    // A batch that begins from the given bytes instead of the file's, for a
    // text kept in memory under the name: the disk is not read, and the
    // batch is closed with TakeBytes or dropped, never committed.
    ProfileBatch(const std::filesystem::path& file, std::string_view bytes);
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;
    ~ProfileBatch();

    // Writes the file when anything in it changed, and closes the batch
    // whether or not the write succeeds. Nothing happens on a second call.
    void Commit();
    // Closes the batch without writing the file and gives the bytes Commit
    // would have written (the file's old text with the batch's writes).
    std::string TakeBytes();

private:
    std::filesystem::path name_;
    bool open_ = true;
};

}  // namespace korvex

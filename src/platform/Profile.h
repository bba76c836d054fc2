#pragma once

#include "platform/ProfileText.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// Single keys of INI-syntax settings files on disk, by path (see ProfileText
// for the line syntax).
//
// Reads are served from a process-wide cache of parsed files, checked against
// the file's identity, size and times on every read, so a file changed by any
// writer is read afresh. Every write (in a batch, the batch's one write at its
// end) goes to a temporary file in the file's own folder, is flushed to the
// disk and then renamed over the file, so a failed write leaves the old file
// as it was. A symbolic link is followed: the file it names is replaced, not
// the link.
namespace profile {

// The value of the key, or nothing when the path is empty or the file, the
// section or the key is missing. Throws ProfileError when the file exists but
// cannot be read.
std::optional<std::string> GetValue(const std::filesystem::path& file, std::string_view section,
                                    std::string_view key);

// The names of the file's sections that begin with the prefix (letter case
// aside), as their headings write them; none when the file is missing.
// Throws ProfileError as GetValue does.
std::vector<std::string> GetSectionsStartingWith(const std::filesystem::path& file,
                                                 std::string_view prefix);
// The number of distinct keys in the section; 0 when the file or the section
// is missing. Throws ProfileError as GetValue does.
std::size_t CountKeys(const std::filesystem::path& file, std::string_view section);

// Writes the key's value into the file, creating the file when it does not
// exist. Throws ProfileError, with the file unchanged, when the path is empty,
// the entry is refused (ProfileText::CheckEntry), the file cannot be read or
// the new file cannot be written.
void SetValue(const std::filesystem::path& file, std::string_view section, std::string_view key,
              std::string_view value);

// Batches of writes to one file; ProfileBatch (platform/ProfileBatch.h) is
// the way to use them.
//
// While a batch is open on a file, GetValue and SetValue on that file (by any
// spelling of its path) work on the batch's text in memory: reads see the
// batch's writes and no longer look at the disk, writes are checked as usual
// but the file is not touched. BeginBatch takes the file's current text
// (none when it does not exist) and returns the batch's name, the resolved
// path; it throws ProfileError when the file cannot be read, and
// std::logic_error when a batch is already open on it. With an empty path no
// batch is opened (the empty name is returned and reads and writes behave as
// without one). While the batch is open each spelling of the path is
// resolved once: a symbolic link changed meanwhile is not seen until the
// batch closes.
std::filesystem::path BeginBatch(const std::filesystem::path& file);
// The same, but the batch begins from the given bytes instead of the file's:
// the disk is not read. A batch for a text kept in memory, read and written
// under a name of its own and closed with TakeBatchBytes or DiscardBatch.
std::filesystem::path BeginBatchOnText(const std::filesystem::path& file, std::string_view bytes);
// Closes the batch and, when it changed something, writes the file once,
// through a temporary file and rename. When the file was changed by another
// writer since the batch began, the batch's writes are made again on that
// newer text, so nothing written there is lost. Throws ProfileError when the
// file cannot be read or replaced: the old file stays, and the batch's
// writes are dropped from memory, so later reads see the file as it is.
void CommitBatch(const std::filesystem::path& batch);
// Closes the batch without writing and gives the bytes the file would hold:
// the text the batch began from with every write of the batch made on it.
std::string TakeBatchBytes(const std::filesystem::path& batch);
// Closes the batch without writing: its writes are dropped.
void DiscardBatch(const std::filesystem::path& batch) noexcept;

// Forgets every cached file (for tests). Open batches stay open.
void ClearCache();
// How many times a settings file's bytes have been read from the disk since
// the program started: reads answered from the cache do not count.
std::uint64_t GetFileReadCount();

}  // namespace profile
}  // namespace korvex

#include "platform/FileDescriptor.h"
#include "platform/Profile.h"

#include "platform/AtomicFile.h"
#include "platform/WholeFile.h"

#include <atomic>
#include <fmt/printf.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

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

// Reads of a file's bytes from the disk, for GetFileReadCount.
std::atomic<std::uint64_t>& FileReads()
{
    static std::atomic<std::uint64_t> reads {0};
    return reads;
}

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

// The writes made while a batch is open, in order, their texts kept
// together in one buffer.
class BatchedWrites {
public:
    void Add(std::string_view section, std::string_view key, std::string_view value)
    {
        bytes_ += section;
        bytes_ += key;
        bytes_ += value;
        sizes_.push_back({section.size(), key.size(), value.size()});
    }
    bool Empty() const { return sizes_.empty(); }
    // Makes every write again on the text.
    void MakeOn(ProfileText& text) const
    {
        std::string_view rest = bytes_;
        for (const Sizes& sizes : sizes_) {
            const std::string_view section = rest.substr(0, sizes.section);
            const std::string_view key = rest.substr(sizes.section, sizes.key);
            const std::string_view value = rest.substr(sizes.section + sizes.key, sizes.value);
            text.Set(section, key, value);
            rest.remove_prefix(sizes.section + sizes.key + sizes.value);
        }
    }

private:
    struct Sizes {
        std::size_t section;
        std::size_t key;
        std::size_t value;
    };
    std::string bytes_;
    std::vector<Sizes> sizes_;
};

// A batch open on one file: the file as it was when the batch began, that
// text with the batch's writes made on it (copied from the file's text at
// the first write), and the writes in order.
struct OpenBatch {
    CachedFilePtr base;  // null when the file did not exist
    std::optional<ProfileText> changed;
    BatchedWrites writes;

    const ProfileText& Text() const
    {
        static const ProfileText empty;
        if (changed)
            return *changed;
        return base ? base->text : empty;
    }
    ProfileText& TextToChange()
    {
        if (!changed)
            changed = Text();
        return *changed;
    }
};

struct FileCache {
    std::mutex mutex;
    std::map<std::string, CachedFilePtr> files;
    std::map<std::string, OpenBatch> batches;  // by resolved path
    // The spellings of paths already resolved to an open batch's file, so
    // that the many reads and writes of a batch resolve the path only once.
    std::map<std::string, std::string> batchSpellings;
    // The spelling a batch was last found by, and that batch: a batch's
    // reads and writes come one after another through one spelling.
    std::string lastSpelling;
    OpenBatch* lastBatch = nullptr;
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

// The batch open on the file (by its resolved path), or null. The cache
// mutex must be held.
OpenBatch* FindBatch(const std::string& resolved)
{
    const auto found = Cache().batches.find(resolved);
    return found == Cache().batches.end() ? nullptr : &found->second;
}

// The file a path names (symbolic links followed) and the batch open on it,
// if any. A spelling once resolved to an open batch is not resolved again
// while that batch is open. The cache mutex must be held.
struct Target {
    OpenBatch* batch = nullptr;
    fs::path resolved;  // only when there is no batch
};

Target FindTarget(const fs::path& file)
{
    FileCache& cache = Cache();
    if (cache.lastBatch != nullptr && cache.lastSpelling == file.native())
        return {cache.lastBatch, {}};
    auto& spellings = cache.batchSpellings;
    if (const auto known = spellings.find(file.native()); known != spellings.end()) {
        if (OpenBatch* batch = FindBatch(known->second)) {
            cache.lastSpelling = file.native();
            cache.lastBatch = batch;
            return {batch, {}};
        }
    }
    Target target {nullptr, ResolveFilePath(file)};
    target.batch = FindBatch(target.resolved.native());
    if (target.batch != nullptr) {
        spellings.emplace(file.native(), target.resolved.native());
        target.resolved.clear();
    }
    return target;
}

void ForgetSpellings(const fs::path& batchName)
{
    Cache().lastBatch = nullptr;
    std::erase_if(Cache().batchSpellings,
                  [&batchName](const auto& entry) { return entry.second == batchName.native(); });
}

// The text a read sees: the open batch's, the file's, or none when the file
// does not exist (or the path is empty). The cache mutex must be held; the
// file's version is kept alive in `holder`.
const ProfileText* TextToRead(const fs::path& file, CachedFilePtr& holder);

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

// The file's current version: from the cache when its stamp still matches,
// else read afresh. Nothing when the file does not exist. The cache mutex
// must be held.
CachedFilePtr Load(const fs::path& file)
{
    // The usual case: the cached version is still the file's, told by one stat.
    const auto cached = Cache().files.find(file.native());
    if (cached != Cache().files.end()) {
        struct stat current {};
        if (::stat(file.c_str(), &current) == 0 && S_ISREG(current.st_mode) &&
            cached->second->stamp == StampOf(current))
            return cached->second;
    }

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
    auto entry = std::make_shared<CachedFile>();
    entry->stamp = stamp;
    entry->mode = info.st_mode & 07777;
    ++FileReads();
    entry->bytes.reserve(static_cast<std::size_t>(info.st_size));
    if (const int error = ReadRemaining(fd.Get(), entry->bytes); error != 0)
        ThrowReadError(file, error);
    entry->text = ProfileText(entry->bytes);
    Remember(file, entry);
    return entry;
}

// Replaces the target's bytes through a temporary file and rename. The new
// file keeps the permission bits of the file it replaces; without one
// (`replaced` null) it gets the usual 0666 less the umask. Returns the new
// file's status when it can be taken.
std::optional<struct stat> ReplaceFile(const fs::path& target, std::string_view bytes,
                                       const CachedFile* replaced)
{
    std::uint64_t inode = 0;
    try {
        AtomicFile file(target);
        if (replaced)
            file.SetMode(replaced->mode);
        file.Write(bytes);
        inode = file.Commit();
    } catch (const AtomicFileError& error) {
        ThrowWriteError(target, error.Code());
    }
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || info.st_ino != inode)
        return std::nullopt;
    return info;
}

// Replacing through rename would get past a file's own write protection.
void CheckWritable(const fs::path& file, const CachedFilePtr& current)
{
    if (!current)
        return;
    if (const int error = WriteProtectionError(file); error != 0)
        ThrowWriteError(file, error);
}

// Writes the entry's bytes over the file (`current`: its version now, null
// when it does not exist) and caches the new version. The cache mutex must
// be held.
void Store(const fs::path& file, std::shared_ptr<CachedFile> entry, const CachedFilePtr& current)
{
    const std::optional<struct stat> written = ReplaceFile(file, entry->bytes, current.get());
    if (!written) {
        Forget(file);
        return;
    }
    entry->stamp = StampOf(*written);
    entry->mode = written->st_mode & 07777;
    Remember(file, std::move(entry));
}

// Whether two versions of a file (null: none) hold the same bytes.
bool SameBytes(const CachedFilePtr& a, const CachedFilePtr& b)
{
    if (!a || !b)
        return !a && !b;
    return a->bytes == b->bytes;
}

// Writes a closed batch's text to its file. When another writer replaced
// the file since the batch began, the batch's writes are made again on the
// file's present text. The cache mutex must be held.
void WriteBatch(const fs::path& file, OpenBatch& batch)
{
    const CachedFilePtr current = Load(file);
    CheckWritable(file, current);
    auto entry = std::make_shared<CachedFile>();
    if (SameBytes(batch.base, current)) {
        entry->text = std::move(batch.TextToChange());
    } else {
        entry->text = current ? current->text : ProfileText();
        batch.writes.MakeOn(entry->text);
    }
    entry->bytes = entry->text.ToBytes();
    if (current && entry->bytes == current->bytes)
        return;  // the file already holds exactly this
    Store(file, std::move(entry), current);
}

// Takes the open batch of that name out of the cache. The cache mutex must
// be held.
OpenBatch CloseBatch(const fs::path& batchName)
{
    const auto found = Cache().batches.find(batchName.native());
    if (found == Cache().batches.end())
        throw std::logic_error(
            fmt::sprintf("No batch of writes to %s is open.", batchName.string()));
    OpenBatch batch = std::move(found->second);
    Cache().batches.erase(found);
    ForgetSpellings(batchName);
    return batch;
}

const ProfileText* TextToRead(const fs::path& file, CachedFilePtr& holder)
{
    if (file.empty())
        return nullptr;
    const Target target = FindTarget(file);
    if (target.batch != nullptr)
        return &target.batch->Text();
    holder = Load(target.resolved);
    return holder ? &holder->text : nullptr;
}

}  // namespace

std::optional<std::string> GetValue(const fs::path& file, std::string_view section,
                                    std::string_view key)
{
    std::lock_guard lock(Cache().mutex);
    CachedFilePtr holder;
    const ProfileText* text = TextToRead(file, holder);
    return text ? text->Get(section, key) : std::nullopt;
}

std::vector<std::string> GetSectionsStartingWith(const fs::path& file, std::string_view prefix)
{
    std::lock_guard lock(Cache().mutex);
    CachedFilePtr holder;
    const ProfileText* text = TextToRead(file, holder);
    return text ? text->SectionsStartingWith(prefix) : std::vector<std::string> {};
}

std::size_t CountKeys(const fs::path& file, std::string_view section)
{
    std::lock_guard lock(Cache().mutex);
    CachedFilePtr holder;
    const ProfileText* text = TextToRead(file, holder);
    return text ? text->KeyCount(section) : 0;
}

void SetValue(const fs::path& file, std::string_view section, std::string_view key,
              std::string_view value)
{
    if (file.empty())
        throw ProfileError("Cannot store a setting: no settings file name is given.");
    std::lock_guard lock(Cache().mutex);
    const Target target = FindTarget(file);
    if (OpenBatch* batch = target.batch) {
        // Set checks the entry and throws before it changes anything.
        batch->TextToChange().Set(section, key, value);
        batch->writes.Add(section, key, value);
        return;
    }
    ProfileText::CheckEntry(section, key, value);
    const fs::path& resolved = target.resolved;
    const CachedFilePtr current = Load(resolved);
    CheckWritable(resolved, current);

    auto entry = std::make_shared<CachedFile>();
    entry->text = current ? current->text : ProfileText();
    entry->text.Set(section, key, value);
    entry->bytes = entry->text.ToBytes();
    if (current && entry->bytes == current->bytes)
        return;  // the file already holds exactly this
    Store(resolved, std::move(entry), current);
}

namespace {

// Opens a batch on the file whose text is the file's (`bytes` none) or the
// given bytes.
fs::path OpenBatchOn(const fs::path& file, std::optional<std::string_view> bytes)
{
    if (file.empty())
        return {};
    const fs::path resolved = ResolveFilePath(file);
    std::lock_guard lock(Cache().mutex);
    if (FindBatch(resolved.native()))
        throw std::logic_error(
            fmt::sprintf("A batch of writes to %s is already open.", resolved.string()));
    OpenBatch batch;
    if (bytes) {
        auto text = std::make_shared<CachedFile>();
        text->bytes = std::string(*bytes);
        text->text = ProfileText(text->bytes);
        batch.base = std::move(text);
    } else {
        batch.base = Load(resolved);
    }
    Cache().batches.emplace(resolved.native(), std::move(batch));
    Cache().batchSpellings.emplace(file.native(), resolved.native());
    return resolved;
}

}  // namespace

fs::path BeginBatch(const fs::path& file)
{
    return OpenBatchOn(file, std::nullopt);
}

fs::path BeginBatchOnText(const fs::path& file, std::string_view bytes)
{
    return OpenBatchOn(file, bytes);
}

void CommitBatch(const fs::path& batchName)
{
    if (batchName.empty())
        return;
    std::lock_guard lock(Cache().mutex);
    OpenBatch batch = CloseBatch(batchName);
    if (batch.writes.Empty())
        return;
    try {
        WriteBatch(batchName, batch);
    } catch (...) {
        Forget(batchName);
        throw;
    }
}

std::string TakeBatchBytes(const fs::path& batchName)
{
    std::lock_guard lock(Cache().mutex);
    return CloseBatch(batchName).Text().ToBytes();
}

void DiscardBatch(const fs::path& batchName) noexcept
{
    if (batchName.empty())
        return;
    std::lock_guard lock(Cache().mutex);
    Cache().batches.erase(batchName.native());
    ForgetSpellings(batchName);
}

void ClearCache()
{
    std::lock_guard lock(Cache().mutex);
    Cache().files.clear();
}

std::uint64_t GetFileReadCount()
{
    return FileReads().load();
}

}  // namespace korvex::profile

/*
 * Exercises profile::GetValue and profile::SetValue on real files in a temporary folder. The tests
 * mix calls to these functions with direct changes and reads through the file system, so that a
 * stale cached text or a damaged file shows up as a difference. The cache outlives a single call,
 * which is why the fixture clears it after each test. The failure tests check that a ProfileError
 * is thrown and also what is left on disk.
 */
#include "platform/Profile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvex {
namespace {

namespace fs = std::filesystem;

using test::FolderEntries;
using test::ReadBytes;
using test::WriteBytes;

class ProfileTest : public ::testing::Test {
protected:
    // Runs before folder is destroyed, so texts read from this folder do not stay cached for the
    // next test.
    void TearDown() override { profile::ClearCache(); }
    test::TempFolder folder;
};

TEST_F(ProfileTest, WriteCreatesTheFileAndLeavesNoTemporaryFile)
{
    const fs::path file = folder.File("new.ini");
    EXPECT_EQ(profile::GetValue(file, "Holidays", "Dates"), std::nullopt);
    profile::SetValue(file, "Holidays", "Dates", "00001225:Christmas:;");
    EXPECT_EQ(ReadBytes(file), "[Holidays]\nDates=00001225:Christmas:;\n");
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string> {"new.ini"});
}

TEST_F(ProfileTest, ChangesMadeOutsideAreReadAfresh)
{
    const fs::path file = folder.File("outside.ini");
    WriteBytes(file, "[S]\nk=1\n");
    EXPECT_EQ(profile::GetValue(file, "S", "k"), "1");

    // Rewritten in place with another size.
    WriteBytes(file, "[S]\nk=22\n");
    EXPECT_EQ(profile::GetValue(file, "S", "k"), "22");

    // Replaced through rename with the same size.
    const fs::path other = folder.File("other.ini");
    // Nine bytes, as many as the text with k=22, so the size alone cannot reveal the change.
    WriteBytes(other, "[S]\nk=33\n");
    fs::rename(other, file);
    EXPECT_EQ(profile::GetValue(file, "S", "k"), "33");

    profile::SetValue(file, "S", "j", "4");
    EXPECT_EQ(ReadBytes(file), "[S]\nk=33\nj=4\n");
}

TEST_F(ProfileTest, EverySpellingOfThePathSeesAWrite)
{
    const fs::path file = folder.File("env.ini");
    const fs::path link = folder.File("link.ini");
    profile::SetValue(file, "S", "k", "1");
    fs::create_symlink(file, link);
    const fs::path dotted = folder.Path() / "." / "env.ini";
    EXPECT_EQ(profile::GetValue(link, "S", "k"), "1");
    EXPECT_EQ(profile::GetValue(dotted, "S", "k"), "1");

    // A rename onto the link's own name would turn the link into a regular file, so the write has
    // to resolve the link and replace its target.
    profile::SetValue(link, "S", "k", "2");
    EXPECT_EQ(profile::GetValue(file, "S", "k"), "2");
    EXPECT_EQ(profile::GetValue(dotted, "S", "k"), "2");
    // The link still points to the file; the file itself was replaced.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(file), "[S]\nk=2\n");
}

TEST_F(ProfileTest, ReplacingKeepsThePermissionBits)
{
    const fs::path file = folder.File("mode.ini");
    WriteBytes(file, "[S]\nk=1\n");
    // Mode 0640. A replacement is a new file, which would otherwise get its mode from its creation
    // and the umask.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    profile::SetValue(file, "S", "k", "2");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProfileTest, ReadOnlyFileIsNotReplaced)
{
    const fs::path file = folder.File("readonly.ini");
    WriteBytes(file, "[S]\nk=1\n");
    // Renaming over a file needs write permission on the folder, not on the file, so a replacement
    // could succeed here unless the file's own mode is respected.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_THROW(profile::SetValue(file, "S", "k", "2"), ProfileError);
    EXPECT_EQ(ReadBytes(file), "[S]\nk=1\n");
}

TEST_F(ProfileTest, EmptyPathReadsNothingAndRefusesWrites)
{
    EXPECT_EQ(profile::GetValue("", "S", "k"), std::nullopt);
    EXPECT_THROW(profile::SetValue("", "S", "k", "v"), ProfileError);
}

TEST_F(ProfileTest, PathUnderARegularFileReadsAsMissingAndCannotBeWritten)
{
    const fs::path notAFolder = folder.File("plain.txt");
    WriteBytes(notAFolder, "text");
    const fs::path file = notAFolder / "x.ini";
    EXPECT_EQ(profile::GetValue(file, "S", "k"), std::nullopt);
    // Caught by hand because the message is checked too: it has to name the file that could not be
    // written.
    try {
        profile::SetValue(file, "S", "k", "v");
        ADD_FAILURE() << "write under a regular file succeeded";
    } catch (const ProfileError& error) {
        EXPECT_NE(std::string(error.what()).find("x.ini"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadBytes(notAFolder), "text");
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string> {"plain.txt"});
}

TEST_F(ProfileTest, FolderInPlaceOfTheFileIsAnError)
{
    const fs::path file = folder.File("dir.ini");
    fs::create_directory(file);
    EXPECT_THROW(profile::GetValue(file, "S", "k"), ProfileError);
    EXPECT_THROW(profile::SetValue(file, "S", "k", "v"), ProfileError);
    EXPECT_TRUE(fs::is_directory(file));
}

// Limits the size of files this process may write for as long as it lives;
// writing beyond the limit fails with EFBIG, for root as well.
class FileSizeLimit {
public:
    // Lowers only the soft limit; the hard limit stays as read, so the destructor can raise the
    // soft one again without privileges. SIGXFSZ is ignored first, because its default action
    // would end the process before the write could return EFBIG.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool Ok() const { return ok_; }

private:
    rlimit old_ {};
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

TEST_F(ProfileTest, FailedWriteLeavesTheOldFileIntactAndIsReported)
{
    const fs::path file = folder.File("env.ini");
    const std::string before = "; kept\r\n[A]\r\na=1\r\n[B]\r\nb=2\r\n";
    WriteBytes(file, before);
    EXPECT_EQ(profile::GetValue(file, "A", "a"), "1");

    // Carries the outcome out of the block, so that the checks run after the limit is lifted.
    bool threw = false;
    {
        // The old text has 28 bytes, so the limit is 128. The new text needs 28 + 5 + 1000 + 2 =
        // 1035 bytes and runs into it.
        FileSizeLimit limit(before.size() + 100);
        ASSERT_TRUE(limit.Ok());
        try {
            profile::SetValue(file, "A", "long", std::string(1000, 'x'));
        } catch (const ProfileError&) {
            threw = true;
        }
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string> {"env.ini"});
    // The refused key must not linger in the cache either.
    EXPECT_EQ(profile::GetValue(file, "A", "long"), std::nullopt);
    EXPECT_EQ(profile::GetValue(file, "A", "a"), "1");
}

TEST_F(ProfileTest, RefusedEntryLeavesTheFileUntouched)
{
    const fs::path file = folder.File("env.ini");
    WriteBytes(file, "[S]\nk=1\n");
    const fs::file_time_type written = fs::last_write_time(file);
    EXPECT_THROW(profile::SetValue(file, "S", "k", "two\r\nlines"), ProfileError);
    EXPECT_EQ(ReadBytes(file), "[S]\nk=1\n");
    // A rewrite with identical bytes would pass the check above; the time stamp can reveal it.
    EXPECT_EQ(fs::last_write_time(file), written);
}

}  // namespace
}  // namespace korvex

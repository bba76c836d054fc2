/*
 * Exercises ProfileBatch, which holds back profile::SetValue calls on one file until Commit writes
 * them in one replacement. The batch is never passed to the profile functions: they find it by its
 * file, so reads and writes go to its text while it is open and to the disk once it is closed.
 * Commit, TakeBytes or leaving the scope closes it. Results are checked on the file's bytes, on
 * its inode, which shows whether it was replaced, and on the folder listing, which shows
 * leftovers.
 */
#include "platform/ProfileBatch.h"

#include "platform/Profile.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace korvex {
namespace {

namespace fs = std::filesystem;

using test::FolderEntries;
using test::ReadBytes;
using test::WriteBytes;

// The inode of the file: every replacement through rename gives a new one.
ino_t InodeOf(const fs::path& file)
{
    // A failed stat gives 0, so two failed calls would compare equal. The callers therefore ask
    // about a file they have just written.
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

class ProfileBatchTest : public ::testing::Test {
protected:
    // The profile cache outlives a test, so it is cleared to keep text read here from answering in
    // the next one.
    void TearDown() override { profile::ClearCache(); }
    test::TempFolder folder;
};

TEST_F(ProfileBatchTest, WritesAreReadBackAtOnceAndReachTheFileInOneReplacement)
{
    const fs::path file = folder.File("env.ini");
    const fs::path link = folder.File("link.ini");
    const std::string before = "[S]\r\nk=1\r\n; note\r\n[U]\r\nu=0\r\n";
    WriteBytes(file, before);
    // The link gives the file a second name; writes through either name must land in the same
    // batch.
    fs::create_symlink(file, link);
    const ino_t original = InodeOf(file);

    ProfileBatch batch(file);
    profile::SetValue(file, "S", "k", "2");
    profile::SetValue(link, "T", "j", "3");
    // Section names match regardless of case, so this overwrites the "2" held for [S] instead of
    // adding a section [s].
    profile::SetValue(file, "s", "k", "4");
    EXPECT_EQ(profile::GetValue(file, "S", "k"), "4");
    EXPECT_EQ(profile::GetValue(link, "t", "J"), "3");
    EXPECT_EQ(profile::GetValue(file, "U", "u"), "0");
    // Nothing has reached the disk yet, not even a temporary file.
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(InodeOf(file), original);
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string> {"env.ini", "link.ini"}));

    batch.Commit();
    // Only the last value of k is written, in its old place under the header as first spelled. The
    // note and [U] stay where they were, and the new section goes to the end with the file's own
    // CRLF line ends.
    EXPECT_EQ(ReadBytes(file), "[S]\r\nk=4\r\n; note\r\n[U]\r\nu=0\r\n[T]\r\nj=3\r\n");
    EXPECT_NE(InodeOf(file), original);
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string> {"env.ini", "link.ini"}));
    EXPECT_EQ(profile::GetValue(file, "T", "j"), "3");

    // The batch is closed: a write goes to the disk at once again.
    profile::SetValue(file, "S", "k", "5");
    EXPECT_EQ(ReadBytes(file), "[S]\r\nk=5\r\n; note\r\n[U]\r\nu=0\r\n[T]\r\nj=3\r\n");
}

TEST_F(ProfileBatchTest, FailedWriteLeavesTheOldFileAndForgetsTheBatch)
{
    const fs::path file = folder.File("env.ini");
    const std::string before = "[A]\na=1\n";
    WriteBytes(file, before);

    bool threw = false;
    {
        ProfileBatch batch(file);
        profile::SetValue(file, "A", "a", "2");
        profile::SetValue(file, "A", "long", std::string(1000, 'x'));
        // The old text has 8 bytes, so the limit is 108, while the new text needs over 1000 and
        // cannot be written in full. The limit ends with this block, before the checks below.
        test::FileSizeLimit limit(before.size() + 100);
        ASSERT_TRUE(limit.Ok());
        try {
            batch.Commit();
        } catch (const ProfileError& error) {
            threw = true;
            EXPECT_NE(std::string(error.what()).find("env.ini"), std::string::npos) << error.what();
        }
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string> {"env.ini"});
    // A failed Commit must also drop the held writes; otherwise this would read "2" from a batch
    // that never reached the disk.
    EXPECT_EQ(profile::GetValue(file, "A", "a"), "1");
    EXPECT_EQ(profile::GetValue(file, "A", "long"), std::nullopt);
}

TEST_F(ProfileBatchTest, TakenBytesHoldTheOldTextWithTheWritesAndTheFileStaysAsItWas)
{
    const fs::path file = folder.File("env.ini");
    const fs::path missing = folder.File("new.ini");
    WriteBytes(file, "[S]\r\nk=1\r\n; note\r\n");
    const ino_t original = InodeOf(file);

    ProfileBatch batch(file);
    profile::SetValue(file, "S", "k", "2");
    profile::SetValue(file, "T", "j", "3");
    EXPECT_EQ(batch.TakeBytes(), "[S]\r\nk=2\r\n; note\r\n[T]\r\nj=3\r\n");
    // Taking the bytes closes the batch, so a second call is a caller's mistake and throws,
    // whereas Commit on a closed batch simply returns.
    EXPECT_THROW(batch.TakeBytes(), std::logic_error);
    batch.Commit();  // closed already: nothing happens
    EXPECT_EQ(ReadBytes(file), "[S]\r\nk=1\r\n; note\r\n");
    EXPECT_EQ(InodeOf(file), original);
    // The batch is closed: reads see the file again.
    EXPECT_EQ(profile::GetValue(file, "S", "k"), "1");

    // A batch may begin on a file that does not exist, and taking its bytes must not create it.
    ProfileBatch fresh(missing);
    profile::SetValue(missing, "A", "a", "1");
    EXPECT_EQ(fresh.TakeBytes(), "[A]\na=1\n");  // a new file has Linux line ends
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string> {"env.ini"}));
}

// A batch on a text in memory reads that text, not the file of its name,
// and leaves the file alone.
TEST_F(ProfileBatchTest, BatchOnATextNeitherReadsNorWritesTheFile)
{
    const fs::path file = folder.File("named.ini");
    WriteBytes(file, "[S]\nk=on disk\n");
    {
        ProfileBatch batch(file, "[S]\r\nk=in memory\r\n");
        EXPECT_EQ(profile::GetValue(file, "S", "k"), "in memory");
        profile::SetValue(file, "T", "j", "3");
        // The CRLF line ends come from the text given to the batch; the file on disk has plain LF.
        EXPECT_EQ(batch.TakeBytes(), "[S]\r\nk=in memory\r\n[T]\r\nj=3\r\n");
    }
    {
        const ProfileBatch dropped(file, "");
        // The file on disk does hold k, so finding nothing shows that the batch does not fall back
        // on it.
        EXPECT_EQ(profile::GetValue(file, "S", "k"), std::nullopt);
        profile::SetValue(file, "S", "k", "lost");
    }
    EXPECT_EQ(ReadBytes(file), "[S]\nk=on disk\n");
    EXPECT_EQ(profile::GetValue(file, "S", "k"), "on disk");
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string> {"named.ini"}));
}

TEST_F(ProfileBatchTest, BatchLeftWithoutCommitChangesNothing)
{
    const fs::path file = folder.File("env.ini");
    const fs::path missing = folder.File("new.ini");
    WriteBytes(file, "[A]\na=1\n");
    const ino_t original = InodeOf(file);
    try {
        ProfileBatch batch(file);
        ProfileBatch other(missing);
        profile::SetValue(file, "A", "a", "2");
        profile::SetValue(missing, "A", "a", "2");
        // A line break inside a value would split it into two lines of the file, so the write is
        // refused. The exception leaves the block before Commit, and both batches drop the valid
        // writes they already hold.
        profile::SetValue(file, "A", "bad", "two\nlines");  // throws
        batch.Commit();
        ADD_FAILURE() << "the refused write did not throw";
    } catch (const ProfileError&) {
    }
    EXPECT_EQ(ReadBytes(file), "[A]\na=1\n");
    EXPECT_EQ(InodeOf(file), original);
    EXPECT_EQ(profile::GetValue(file, "A", "a"), "1");
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(profile::GetValue(missing, "A", "a"), std::nullopt);
}

TEST_F(ProfileBatchTest, RefusedWriteLeavesTheBatchGoingOn)
{
    const fs::path file = folder.File("env.ini");
    ProfileBatch batch(file);
    profile::SetValue(file, "A", "a", "1");
    // Written as it stands, this value would put a section header on a line of its own. Only this
    // write is refused: a=1 before it and c=3 after it are both in the file after Commit.
    EXPECT_THROW(profile::SetValue(file, "A", "b", "x\r\n[Injected]"), ProfileError);
    profile::SetValue(file, "A", "c", "3");
    EXPECT_FALSE(fs::exists(file));
    batch.Commit();
    EXPECT_EQ(ReadBytes(file), "[A]\na=1\nc=3\n");
}

TEST_F(ProfileBatchTest, BatchThatChangesNothingDoesNotTouchTheFile)
{
    const fs::path file = folder.File("env.ini");
    WriteBytes(file, "[A]\na=1\n");
    const ino_t original = InodeOf(file);
    {
        ProfileBatch reading(file);
        EXPECT_EQ(profile::GetValue(file, "A", "a"), "1");
        reading.Commit();
    }
    {
        ProfileBatch sameValue(file);
        // The value equals the one in the file, so Commit finds nothing to change and must skip
        // the replacement, which would give a new inode.
        profile::SetValue(file, "A", "a", "1");
        sameValue.Commit();
    }
    EXPECT_EQ(InodeOf(file), original);
    EXPECT_EQ(ReadBytes(file), "[A]\na=1\n");
}

TEST_F(ProfileBatchTest, ChangeMadeByAnotherWriterDuringTheBatchIsKept)
{
    const fs::path file = folder.File("env.ini");
    WriteBytes(file, "[A]\na=1\n");
    ProfileBatch batch(file);
    profile::SetValue(file, "A", "a", "2");
    profile::SetValue(file, "B", "b", "2");

    // Another program replaces the file meanwhile.
    const fs::path other = folder.File("other.ini");
    WriteBytes(other, "[A]\na=1\nx=9\n[C]\nc=9\n");
    fs::rename(other, file);

    // The held writes are applied to the text the file has now, not to the one read when the batch
    // began. So a becomes 2, x=9 and [C] from the other program survive, and [B] is added after
    // them.
    batch.Commit();
    EXPECT_EQ(ReadBytes(file), "[A]\na=2\nx=9\n[C]\nc=9\n[B]\nb=2\n");
}

TEST_F(ProfileBatchTest, OneBatchAtATimePerFile)
{
    const fs::path file = folder.File("env.ini");
    const fs::path link = folder.File("link.ini");
    WriteBytes(file, "[A]\na=1\n");
    fs::create_symlink(file, link);
    {
        ProfileBatch batch(file);
        // The link leads to the file that already has an open batch, so a second one is refused.
        // The braces matter: with parentheses the statement would declare a variable named link.
        EXPECT_THROW(ProfileBatch {link}, std::logic_error);
        ProfileBatch another(folder.File("another.ini"));  // another file is free
        profile::SetValue(file, "A", "a", "2");
        batch.Commit();
        batch.Commit();  // a second call does nothing
    }
    EXPECT_EQ(ReadBytes(file), "[A]\na=2\n");
    // The first batch is closed, so the file is free for a new one, here opened through the link.
    ProfileBatch again(link);
    profile::SetValue(link, "A", "a", "3");
    again.Commit();
    EXPECT_EQ(ReadBytes(file), "[A]\na=3\n");
}

TEST_F(ProfileBatchTest, UnreadableFileIsReportedWhenTheBatchBegins)
{
    const fs::path folderInPlace = folder.File("dir.ini");
    fs::create_directory(folderInPlace);
    EXPECT_THROW(ProfileBatch {folderInPlace}, ProfileError);
    // No batch was left open.
    EXPECT_THROW(profile::SetValue(folderInPlace, "A", "a", "1"), ProfileError);
}

TEST_F(ProfileBatchTest, EmptyPathGivesABatchThatDoesNothing)
{
    ProfileBatch batch("");
    EXPECT_EQ(profile::GetValue("", "A", "a"), std::nullopt);
    // The batch opens and commits without complaint, but a write is not silently swallowed:
    // SetValue still throws.
    EXPECT_THROW(profile::SetValue("", "A", "a", "1"), ProfileError);
    batch.Commit();
}

TEST_F(ProfileBatchTest, ReadOnlyFileIsNotReplacedAtCommit)
{
    const fs::path file = folder.File("readonly.ini");
    WriteBytes(file, "[S]\nk=1\n");
    // A rename needs write permission on the folder, not on the file, so the system alone would
    // let a read-only file be replaced. Commit has to refuse it itself.
    fs::permissions(file, fs::perms::owner_read);
    ProfileBatch batch(file);
    profile::SetValue(file, "S", "k", "2");
    EXPECT_THROW(batch.Commit(), ProfileError);
    EXPECT_EQ(ReadBytes(file), "[S]\nk=1\n");
    // The refused Commit has closed the batch, so the read gives the value on disk and not the
    // held "2".
    EXPECT_EQ(profile::GetValue(file, "S", "k"), "1");
}

}  // namespace
}  // namespace korvex

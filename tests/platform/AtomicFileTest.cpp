/*
 * Exercises the write-then-replace cycle of AtomicFile on real files in a temporary folder. A
 * writer is made on a target path and takes text through Write, while the target keeps its old
 * contents until Commit or CommitAll puts the new text in place. Results are checked on the
 * target's bytes and often on the folder listing, where a leftover temporary file would show up as
 * an extra name. Refusals and failures arrive as AtomicFileError, and the targets must then hold
 * what they held before.
 */
#include "platform/AtomicFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace korvex {
namespace {

namespace fs = std::filesystem;

using test::FolderEntries;
using test::ReadBytes;
using test::WriteBytes;

class AtomicFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so a listing holds only the names that
    // test made.
    test::TempFolder folder;
};

TEST_F(AtomicFileTest, NothingChangesBeforeTheCommitAndAnAbandonedWriteLeavesNoTrace)
{
    const fs::path file = folder.File("a.ros");
    WriteBytes(file, "old");
    {
        AtomicFile writer(file);
        writer.Write(std::string_view("new contents"));
        // Finish completes the new text without publishing it: the target still reads "old" on the
        // next line, so only a commit replaces the file.
        writer.Finish();
        EXPECT_EQ(ReadBytes(file), "old");
    }
    // The writer has been destroyed by now. Without a commit it must take its temporary file with
    // it, or the listing below would show a second name.
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string> {"a.ros"});
}

TEST_F(AtomicFileTest, CommitReplacesTheFileAndKeepsItsPermissionBits)
{
    const fs::path file = folder.File("a.ros");
    WriteBytes(file, "old");
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so the check
    // below shows that the bits were carried over from the old file.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    AtomicFile writer(file);
    writer.Write(std::string_view("new"));
    writer.Commit();
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string> {"a.ros"});
}

TEST_F(AtomicFileTest, ASymbolicLinkIsFollowed)
{
    const fs::path real = folder.File("real.ros");
    const fs::path link = folder.File("link.ros");
    WriteBytes(real, "old");
    fs::create_symlink(real, link);
    AtomicFile writer(link);
    writer.Write(std::string_view("new"));
    writer.Commit();
    // A rename onto the link's own path would turn link.ros into a regular file and leave real.ros
    // at "old". Both checks together show that the replacement happened at the far end of the
    // link.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "new");
}

TEST_F(AtomicFileTest, TargetsThatCannotBeReplacedAreRefusedNamingTheFile)
{
    const fs::path plain = folder.File("plain.txt");
    WriteBytes(plain, "text");
    fs::create_directory(folder.File("dir.ros"));
    // Two targets that can never be replaced: the first has a regular file where its parent folder
    // should be, the second is itself a folder. The constructor must throw for both, before any
    // text is written.
    for (const fs::path& target : {plain / "x.ros", folder.File("dir.ros")}) {
        SCOPED_TRACE(target.string());
        try {
            AtomicFile writer(target);
            ADD_FAILURE() << "a writer was made";
        } catch (const AtomicFileError& error) {
            EXPECT_NE(std::string(error.what()).find(target.filename().string()), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(ReadBytes(plain), "text");
    EXPECT_TRUE(fs::is_directory(folder.File("dir.ros")));
}

TEST_F(AtomicFileTest, CommitAllReplacesEveryFile)
{
    WriteBytes(folder.File("a.rnv"), "old env");
    AtomicFile env(folder.File("a.rnv"));
    AtomicFile roster(folder.File("a.ros"));  // a new file
    env.Write(std::string_view("new env"));
    roster.Write(std::string_view("new roster"));
    AtomicFile* files[] = {&env, &roster};
    // Neither writer was finished by hand, so CommitAll has to do that too. It covers both kinds
    // of target in one call: a.rnv has an old file, a.ros has none.
    AtomicFile::CommitAll(files);
    EXPECT_EQ(ReadBytes(folder.File("a.rnv")), "new env");
    EXPECT_EQ(ReadBytes(folder.File("a.ros")), "new roster");
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string> {"a.rnv", "a.ros"}));
}

TEST_F(AtomicFileTest, ATargetThatBecameAFolderStopsCommitAllBeforeAnythingIsReplaced)
{
    WriteBytes(folder.File("a.rnv"), "old env");
    AtomicFile env(folder.File("a.rnv"));
    AtomicFile roster(folder.File("a.ros"));
    env.Write(std::string_view("new env"));
    roster.Write(std::string_view("new roster"));
    // The folder appears after the constructor accepted the path, so CommitAll has to look at its
    // targets again. As env stands first in the array, replacing files one by one without checking
    // all of them first would leave "new env" in a.rnv.
    fs::create_directory(folder.File("a.ros"));
    AtomicFile* files[] = {&env, &roster};
    EXPECT_THROW(AtomicFile::CommitAll(files), AtomicFileError);
    EXPECT_EQ(ReadBytes(folder.File("a.rnv")), "old env");
    EXPECT_TRUE(fs::is_directory(folder.File("a.ros")));
}

// The last rename fails after the first file was replaced: the first gets its
// old file back, whether it had one or not.
TEST_F(AtomicFileTest, AFailedRenameGivesTheFilesReplacedBeforeItTheirOldContentsBack)
{
    for (const bool envExisted : {true, false}) {
        SCOPED_TRACE(envExisted ? "old environment file" : "no environment file");
        // Each round has its own folder; in a shared one, the a.rnv of the first round would still
        // be there in the round that needs it absent.
        test::TempFolder here;
        if (envExisted)
            WriteBytes(here.File("a.rnv"), "old env");
        WriteBytes(here.File("a.ros"), "old roster");
        AtomicFile env(here.File("a.rnv"));
        AtomicFile roster(here.File("a.ros"));
        env.Write(std::string_view("new env"));
        roster.Write(std::string_view("new roster"));
        roster.Finish();
        fs::remove(roster.TempPath());  // its rename cannot succeed now
        AtomicFile* files[] = {&env, &roster};
        EXPECT_THROW(AtomicFile::CommitAll(files), AtomicFileError);
        EXPECT_EQ(ReadBytes(here.File("a.ros")), "old roster");
        if (envExisted) {
            EXPECT_EQ(ReadBytes(here.File("a.rnv")), "old env");
        } else {
            // With no old file to bring back, undoing the replacement means removing the new
            // a.rnv.
            EXPECT_FALSE(fs::exists(here.File("a.rnv")));
        }
    }
}

TEST_F(AtomicFileTest, TheSameTargetTwiceIsRefused)
{
    AtomicFile first(folder.File("a.ros"));
    // A second writer on the same target is accepted here; the clash is refused only in CommitAll,
    // and before either text reaches a.ros.
    AtomicFile second(folder.File("a.ros"));
    AtomicFile* files[] = {&first, &second};
    EXPECT_THROW(AtomicFile::CommitAll(files), AtomicFileError);
    EXPECT_FALSE(fs::exists(folder.File("a.ros")));
}

}  // namespace
}  // namespace korvex

/*
 * Tests the lock file that marks a roster as open: how its path is named, what it contains, and
 * when it can be taken, read back or cleared away. Conflicts are made with forked processes rather
 * than two objects in one process, so a test can end a holder without any release, as a crash
 * would. Tests that touch the disk use their own temporary folder, and those that compare a time
 * as text fix the zone to UTC first. The largest test lets eight processes compete and counts
 * overlaps in memory they share.
 */
#include "shell/RosterLock.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvex {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fixes the local time zone for the test.
class UtcZone {
public:
    UtcZone()
    {
        // getenv returns a pointer into the environment, which setenv may overwrite, so the text
        // is copied before TZ is changed.
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        if (hadOld_)
            old_ = old;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    ~UtcZone()
    {
        if (hadOld_)
            ::setenv("TZ", old_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool hadOld_ = false;
    std::string old_;
};

// A second process that takes the lock and holds it until told to end.
class OtherInstance {
public:
    // Returns once the child has tried to take the lock, since the parent blocks reading its
    // one-byte answer, so callers need no sleep. The child then waits on the other pipe, which
    // carries no data: closing the parent's end is the signal to go.
    OtherInstance(const fs::path& lockPath, const std::string& user, std::time_t openedAt)
    {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        pid_ = ::fork();
        // Both sides close the pipe ends they do not use. If the child kept toChild[1], its own
        // copy would hold the pipe open and its read would never see the end.
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            RosterLock lock;
            const char result = lock.Take(lockPath, user, openedAt) == 0 ? 'y' : 'n';
            (void)!::write(fromChild[1], &result, 1);
            char ignored;
            (void)!::read(toChild[0], &ignored, 1);  // until the parent closes it
            ::_exit(0);                               // the lock file stays: left stale
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        release_ = toChild[1];
        char result = 'n';
        taken_ = ::read(fromChild[0], &result, 1) == 1 && result == 'y';
        ::close(fromChild[0]);
    }
    ~OtherInstance() { End(); }
    OtherInstance(const OtherInstance&) = delete;
    OtherInstance& operator=(const OtherInstance&) = delete;

    bool Taken() const { return taken_; }
    // Ends the process without releasing the lock, as a crash would.
    void End()
    {
        if (pid_ <= 0)
            return;
        ::close(release_);
        // Waiting until the child is gone means its descriptors are closed too, so the caller can
        // look at the stale file at once.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool taken_ = false;
};

TEST(RosterLockTest, LockPathReplacesTheExtensionAndIsNeverTheRoster)
{
    struct Case {
        const char* roster;
        const char* lock;
    };
    // An extension is replaced whatever its case, and .LCK is added where there is none; the dot
    // in the folder v1.2 does not count. A roster already ending in lck gets a second ending, or
    // "odd.LCK" would be its own lock file and be deleted on release.
    const std::vector<Case> cases = {
        {"/data/Ward 7.ros", "/data/Ward 7.LCK"},
        {"/data/Ward 7.ROS", "/data/Ward 7.LCK"},
        {"/data/ward", "/data/ward.LCK"},
        {"/data/v1.2/ward", "/data/v1.2/ward.LCK"},
        {"/data/odd.lck", "/data/odd.lck.LCK"},
        {"/data/odd.LCK", "/data/odd.LCK.LCK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roster);
        EXPECT_EQ(RosterLock::LockPathFor(c.roster), fs::path(c.lock));
        EXPECT_NE(RosterLock::LockPathFor(c.roster), fs::path(c.roster));
    }
}

TEST(RosterLockTest, TakenLockHoldsTheUserAndTimeAndIsDeletedOnRelease)
{
    UtcZone utc;
    test::TempFolder folder;
    const fs::path lockPath = folder.File("ward.LCK");
    RosterLock lock;
    ASSERT_EQ(lock.Take(lockPath, "anna", 1397980800), 0);  // Sun 20 Apr 2014 08:00 UTC
    EXPECT_TRUE(lock.IsHeld());
    EXPECT_EQ(lock.GetPath(), lockPath);
    // The length is passed because the file ends in a NUL byte, at which a plain C string would
    // stop: 5 bytes for the name and blank, 8 for "Unknown ", 11 for the number and blank, 24 for
    // the time text, then the newline and the NUL make 50.
    EXPECT_EQ(ReadAll(lockPath), std::string("anna Unknown 1397980800 Sun Apr 20 08:00:00 2014\n\0", 50));
    EXPECT_EQ(fs::status(lockPath).permissions() & fs::perms::others_read, fs::perms::others_read);

    lock.Release();
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(fs::exists(lockPath));
    lock.Release();  // nothing held: nothing happens
}

TEST(RosterLockTest, AnotherInstanceSeesTheHolderUntilItEndsThenTheStaleLockGoes)
{
    test::TempFolder folder;
    const fs::path lockPath = folder.File("ward.LCK");
    // A holder name with a blank is read back whole.
    OtherInstance other(lockPath, "Bert Berg", 1400000000);
    ASSERT_TRUE(other.Taken());

    const std::optional<LockHolder> holder = RosterLock::FindHolder(lockPath);
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->user, "Bert Berg");
    EXPECT_EQ(holder->computer, "Unknown");
    EXPECT_EQ(holder->openedAt, 1400000000);
    RosterLock mine;
    EXPECT_NE(mine.Take(lockPath, "anna", 1400000100), 0) << "a held lock cannot be taken";
    EXPECT_TRUE(fs::exists(lockPath));

    other.End();  // ends without releasing: the file is left, nobody holds it
    ASSERT_TRUE(fs::exists(lockPath));
    // The lookup itself removes a file that no process holds, which is why the file's presence is
    // checked before it and its absence after.
    EXPECT_FALSE(RosterLock::FindHolder(lockPath).has_value());
    EXPECT_FALSE(fs::exists(lockPath)) << "the stale lock is deleted";
    EXPECT_EQ(mine.Take(lockPath, "anna", 1400000100), 0);
}

TEST(RosterLockTest, NoLockFileMeansNoHolder)
{
    test::TempFolder folder;
    EXPECT_FALSE(RosterLock::FindHolder(folder.File("none.LCK")).has_value());
}

TEST(RosterLockTest, LockInAFolderThatCannotBeWrittenFailsWithItsErrorNumber)
{
    test::TempFolder folder;
    RosterLock lock;
    EXPECT_EQ(lock.Take(folder.File("no such folder") / "ward.LCK", "anna", 0), ENOENT);
    EXPECT_FALSE(lock.IsHeld());
}

TEST(RosterLockTest, AHolderNameWithBlanksIsReadBackWhole)
{
    struct Case {
        const char* text;
        const char* user;
        std::int64_t openedAt;
    };
    const Case cases[] = {
        {"Anna Berg Unknown 1400000000 Tue May 13 16:53:20 2014\n", "Anna Berg", 1400000000},
        {"bert Unknown 12 Thu Jan  1 00:00:12 1970\n", "bert", 12},
        // The computer field is the first "Unknown" followed by a time.
        {"Mr Unknown Soldier Unknown 77 Thu Jan  1 00:01:17 1970\n", "Mr Unknown Soldier", 77},
        // Another writer's fields, blank-separated.
        {"carl PC-7 99 Thu Jan  1 00:01:39 1970\n", "carl", 99},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Parsing has to stop at the NUL, so text left behind it must not reach the result.
        const LockHolder holder = ParseLockHolder(std::string(c.text) + '\0' + "junk after the end");
        EXPECT_EQ(holder.user, c.user);
        EXPECT_EQ(holder.openedAt, c.openedAt);
    }
}

TEST(RosterLockTest, ALockPathThatIsNoRegularFileIsNeverOpenedThrough)
{
    test::TempFolder folder;
    // A dangling link: nothing is created where it points, and the link stays.
    const fs::path lockPath = folder.File("ward.LCK");
    fs::create_symlink(folder.File("elsewhere"), lockPath);
    RosterLock lock;
    EXPECT_NE(lock.Take(lockPath, "anna", 0), 0);
    EXPECT_FALSE(lock.IsHeld());
    // Creating the file through the link would make "elsewhere" appear, so its absence is checked
    // after the refusal.
    EXPECT_FALSE(fs::exists(folder.File("elsewhere")));
    EXPECT_FALSE(RosterLock::FindHolder(lockPath).has_value());
    EXPECT_TRUE(fs::is_symlink(lockPath));
    // A link to an existing file is not followed either.
    test::WriteBytes(folder.File("elsewhere"), "keep");
    EXPECT_NE(lock.Take(lockPath, "anna", 0), 0);
    EXPECT_EQ(ReadAll(folder.File("elsewhere")), "keep");

    // A named pipe is refused without waiting for a writer.
    const fs::path pipePath = folder.File("pipe.LCK");
    ASSERT_EQ(::mkfifo(pipePath.c_str(), 0600), 0);
    EXPECT_NE(lock.Take(pipePath, "anna", 0), 0);
    EXPECT_FALSE(RosterLock::FindHolder(pipePath).has_value());
    EXPECT_TRUE(fs::exists(pipePath));
}

TEST(RosterLockTest, EightProcessesNeverHoldTheLockTogether)
{
    // Each process looks for a holder (deleting a stale lock, as opening a
    // roster does), takes the lock, holds it a moment and releases it, a
    // bounded number of times. A shared counter tells how many hold it.
    constexpr int kProcesses = 8;
    constexpr int kRounds = 2000;
    struct Shared {
        std::atomic<int> holders;
        std::atomic<int> doubleHolders;
        std::atomic<int> takes;
    };
    // Mapped before the forks, so all children inherit the same pages; ordinary memory would be
    // copied and each child would count alone.
    void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* shared = new (memory) Shared {};
    test::TempFolder folder;
    const fs::path lockPath = folder.File("ward.LCK");
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int round = 0; round < kRounds; ++round) {
                RosterLock::FindHolder(lockPath);
                RosterLock lock;
                if (lock.Take(lockPath, "user " + std::to_string(p), round) != 0)
                    continue;
                shared->takes++;
                // fetch_add returns the count before the addition: 0 for a lone holder, 1 or more
                // when another process is between take and release.
                if (shared->holders.fetch_add(1) != 0)
                    shared->doubleHolders++;
                ::usleep(100);
                // The count drops before the release. The other way round, the next holder could
                // take the lock and still find 1, a false overlap.
                shared->holders--;
                lock.Release();
            }
            ::_exit(0);
        }
        // Only the parent gets here, as a child leaves through _exit above and never runs the rest
        // of the test.
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_GT(shared->takes.load(), 0);
    EXPECT_EQ(shared->doubleHolders.load(), 0) << "in " << shared->takes.load() << " takes";
    EXPECT_FALSE(fs::exists(lockPath)) << "the last release leaves no lock file";
    ::munmap(memory, sizeof(Shared));
}

TEST(RosterLockTest, CtimeTextHasTheLibraryFormWithEnglishNames)
{
    UtcZone utc;
    EXPECT_EQ(CtimeText(0), "Thu Jan  1 00:00:00 1970");
    EXPECT_EQ(CtimeText(1397980800), "Sun Apr 20 08:00:00 2014");
    EXPECT_EQ(CtimeText(1418256000 + 12 * 3600 + 34 * 60 + 56), "Thu Dec 11 12:34:56 2014");
}

}  // namespace
}  // namespace korvex

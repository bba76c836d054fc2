// Opening, saving and closing rosters through the application, under the
// lock file; start-up's profile and exit's writes.

#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/CShowItem.h"
#include "model/CShowItems.h"
#include "model/TotalsItemSets.h"
#include "model/TemplateList.h"
#include "model/UserRight.h"
#include "shell/CKXApp.h"

#include "model/TemplateList.h"
#include "shell/CLoginUser.h"
#include "shell/CPasswordDatabase.h"
#include "shell/RosterLock.h"
#include "support/RosterBytes.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace korvex {
namespace {

namespace fs = std::filesystem;

// The two masks differ in kSaveRights, which decides whether opening a roster deals with the lock
// file at all.
constexpr std::uint32_t kPlanners = RightBits(UserRight::ChangeActivities) | kSaveRights;
constexpr std::uint32_t kViewers = RightBits(UserRight::AccessReports);

// Holds a lock file from another process until the object goes, as a
// second instance of the program would.
class OtherInstance {
public:
    explicit OtherInstance(const fs::path& lockPath)
    {
        // Two pipes tie the processes together: the child reports over "ready" whether it got the
        // lock, and waits on "release" until it may let go. Index 0 is the reading end and index 1
        // the writing end.
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        pid_ = ::fork();
        // The child must close its copy of release[1]. While any process holds a writing end open,
        // the read on release[0] sees no end of file, so the child would wait on itself forever.
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            RosterLock lock;
            const char result = lock.Take(lockPath, "bert", 1400000000) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &result, 1);
            // No byte is ever sent here. The read blocks until the parent closes its writing end,
            // then returns 0, and the child moves on to give up the lock.
            char ignored;
            (void)!::read(release[0], &ignored, 1);
            // Released by hand because _exit runs no destructors. _exit is used so that the forked
            // copy of the test program skips the exit handlers and does not flush output buffered
            // before the fork.
            lock.Release();
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char result = 'n';
        // Blocks until the child has reported, so the lock is settled when the constructor
        // returns. If the child dies early the read gives 0 and held_ stays false, which is why
        // the parent closes ready[1] first.
        held_ = ::read(ready[0], &result, 1) == 1 && result == 'y';
        ::close(ready[0]);
    }
    ~OtherInstance()
    {
        // pid_ is still -1 if a pipe or the fork failed, so there is no child to wait for.
        if (pid_ <= 0)
            return;
        ::close(release_);
        // Closing the pipe has ended the child's wait. Waiting for its exit means the lock is gone
        // before the destructor returns, and no zombie process remains.
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    // A copy would close the same descriptor and wait for the same child a second time.
    OtherInstance(const OtherInstance&) = delete;
    OtherInstance& operator=(const OtherInstance&) = delete;

    bool Held() const { return held_; }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

// The user that another process finds holding the lock file; empty when
// it finds none.
std::string HolderSeenElsewhere(const fs::path& lockPath)
{
    // The lookup runs in a forked child, which sends the user's name back through the pipe. This
    // shows the lock as a second instance would find it, not as the process that took it does.
    int seen[2];
    if (::pipe(seen) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(seen[0]);
        const std::optional<LockHolder> holder = RosterLock::FindHolder(lockPath);
        const std::string user = holder ? holder->user : std::string();
        (void)!::write(seen[1], user.data(), user.size());
        ::_exit(0);
    }
    ::close(seen[1]);
    std::string user;
    char buffer[64];
    // A pipe may deliver the name in pieces, so chunks of up to 64 bytes are joined until read
    // returns 0. That end comes only because the parent closed its own writing end above.
    for (ssize_t got; (got = ::read(seen[0], buffer, sizeof buffer)) > 0;)
        user.append(buffer, static_cast<std::size_t>(got));
    ::close(seen[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return user;
}

// Gives each test a temporary program folder with two users and the rosters "ward" and "other".
// Dialog questions go to the scripted ui, so an answer has to be queued before the call that asks,
// and the ui's log shows afterwards what was asked.
class CKXAppDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::WriteTestPasswordFile(folder.File("passwd.txt"),
                                                {{"Planners", kPlanners}, {"Viewers", kViewers}},
                                                {{"Planners", "anna", "anna", false},
                                                 {"Viewers", "vera", "vera", false}}));
        // Places the program in the temporary folder, so the korvex.ini and korvex.env that the
        // exit test writes there are the ones the application uses.
        app.SetProgramFile(folder.File("korvex"));
        ConfigurePasswordDatabase(folder.File("passwd.txt"), PasswordHashCost::Minimum());
        app.SetDocument(&document);
        WriteRoster("ward");
        WriteRoster("other");
    }

    void WriteRoster(const std::string& name)
    {
        // Opening a roster also loads the environment file of the same base name: ward.ros goes
        // with ward.rnv.
        test::WriteBytes(folder.File(name + ".rnv"), test::SampleEnvironment(2));
        test::SampleRoster sample;
        // In this form an unchanged roster is saved back byte for byte, which the tests that
        // compare files before and after a save rely on.
        sample.canonical = true;
        const std::vector<std::uint8_t> bytes = test::BuildSampleRoster(sample);
        test::WriteBytes(folder.File(name + ".ros"), std::string(bytes.begin(), bytes.end()));
    }

    // ASSERT_TRUE leaves only this helper when it fails: the failure is recorded, but the calling
    // test runs on.
    void LogIn(const std::string& user) { ASSERT_TRUE(app.Login({}, user)); }

    // Picks the yes/no and yes/no/cancel entries out of the log, in the order they were asked.
    // Plain messages are left out and are counted through ui.Messages().
    std::vector<std::string> Questions() const
    {
        std::vector<std::string> asked;
        for (const test::ScriptedUi::Entry& entry : ui.Log())
            if (entry.kind == "yesno" || entry.kind == "yesnocancel")
                asked.push_back(entry.text);
        return asked;
    }

    // Members are destroyed in reverse order. The application therefore goes before the document
    // it points to, and the folder outlasts both.
    test::CleanEnvironment environment;
    test::TempFolder folder;
    test::ScriptedUi ui;
    CKXDoc document;
    CKXApp app;
};

TEST_F(CKXAppDocumentsTest, OpeningTakesTheLockAndClosingReleasesIt)
{
    LogIn("anna");
    // The path is passed in double quotes, and the document's path is expected without them.
    ASSERT_TRUE(app.OpenDocumentFile("\"" + folder.File("ward.ros").string() + "\""));
    EXPECT_EQ(document.GetPathName(), folder.File("ward.ros"));
    EXPECT_TRUE(app.GetLock().IsHeld());
    EXPECT_EQ(app.GetLock().GetPath(), folder.File("ward.LCK"));
    EXPECT_EQ(app.GetEnvironmentFile().GetPath(), folder.File("ward.rnv").string());
    EXPECT_FALSE(app.IsStandAloneEnvironment());

    // Opening another roster moves the lock to it.
    ASSERT_TRUE(app.OpenDocumentFile(folder.File("other.ros").string()));
    EXPECT_FALSE(fs::exists(folder.File("ward.LCK")));
    EXPECT_TRUE(fs::exists(folder.File("other.LCK")));

    // Login As reopens the roster's own path, and after a close none.
    ASSERT_TRUE(app.ReopenDocument());
    EXPECT_EQ(document.GetPathName(), folder.File("other.ros"));
    EXPECT_TRUE(app.GetLock().IsHeld());

    ASSERT_TRUE(app.OnFileClose());
    EXPECT_FALSE(app.GetLock().IsHeld());
    EXPECT_FALSE(fs::exists(folder.File("other.LCK")));
    EXPECT_TRUE(document.GetPathName().empty());
    // Closing cleared the path, so there is nothing to reopen and the call reports false.
    EXPECT_FALSE(app.ReopenDocument());
    EXPECT_TRUE(document.GetPathName().empty());
    EXPECT_TRUE(Questions().empty());
}

// "ward.ros", "./ward.ros", a path from another folder and a symbolic link
// name one roster: reopening it by any of them keeps the instance's own lock
// and asks nothing, and saving through the link writes the roster itself.
TEST_F(CKXAppDocumentsTest, EverySpellingOfARostersPathIsOneRosterUnderOneLock)
{
    fs::create_directory(folder.File("sub"));
    fs::create_symlink(folder.File("ward.ros"), folder.File("link.ros"));
    const std::vector<std::string> spellings = {
        folder.File("ward.ros").string(),
        (folder.Path() / "." / "ward.ros").string(),
        (folder.Path() / "sub" / ".." / "ward.ros").string(),
        fs::relative(folder.File("ward.ros"), fs::current_path()).string(),
        folder.File("link.ros").string(),
    };
    LogIn("anna");
    ASSERT_TRUE(app.OpenDocumentFile(spellings.front()));
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        ASSERT_TRUE(app.OpenDocumentFile(spelling));
        EXPECT_TRUE(Questions().empty());
        EXPECT_EQ(document.GetPathName(), folder.File("ward.ros"));
        EXPECT_EQ(app.GetLastRosterPath(), folder.File("ward.ros").string());
        EXPECT_TRUE(app.GetLock().IsHeld());
        EXPECT_EQ(app.GetLock().GetPath(), folder.File("ward.LCK"));
        EXPECT_TRUE(fs::exists(folder.File("ward.LCK")));
        EXPECT_EQ(HolderSeenElsewhere(folder.File("ward.LCK")), "anna");
        EXPECT_TRUE(app.GetCurrentUser()->HasRight(kSaveRights));

        // Save As under another spelling of the same roster keeps the lock.
        ASSERT_TRUE(app.SaveDocument(fs::path(spelling)));
        EXPECT_TRUE(ui.Messages().empty());
        EXPECT_EQ(app.GetLock().GetPath(), folder.File("ward.LCK"));
        EXPECT_TRUE(fs::exists(folder.File("ward.LCK")));
        EXPECT_EQ(document.GetPathName(), folder.File("ward.ros"));
    }
    EXPECT_TRUE(fs::is_symlink(folder.File("link.ros"))) << "saving through the link keeps the link";
    EXPECT_EQ(fs::read_symlink(folder.File("link.ros")), folder.File("ward.ros"));
    EXPECT_FALSE(fs::exists(folder.File("link.LCK")));
}

// File > Close is the new-document step without a new roster: the roster
// emptied and the stand-alone environment loaded again, whether or not the
// user may make rosters.
TEST_F(CKXAppDocumentsTest, CloseGoesBackToTheStandAloneEnvironment)
{
    test::WriteBytes(folder.File("korvex.env"), "[Korvexs]\nTemplateList=\n");
    ASSERT_TRUE(app.LoadEnvironment(std::nullopt, true));
    for (const char* user : {"anna", "vera"}) {
        SCOPED_TRACE(user);
        LogIn(user);
        ASSERT_TRUE(app.OpenDocumentFile(folder.File("ward.ros").string()));
        ASSERT_NE(FindTemplate("Std"), nullptr);
        ASSERT_FALSE(app.IsStandAloneEnvironment());

        ASSERT_TRUE(app.OnFileClose());
        EXPECT_TRUE(document.GetPathName().empty());
        EXPECT_FALSE(document.HasLines());
        EXPECT_TRUE(document.GetTemplateName().empty());
        EXPECT_FALSE(app.RosterHasTemplate());
        EXPECT_TRUE(app.IsStandAloneEnvironment());
        EXPECT_EQ(app.GetEnvironmentFile().GetPath(), folder.File("korvex.env").string());
        EXPECT_EQ(FindTemplate("Std"), nullptr) << "the closed roster's templates are gone";
        EXPECT_FALSE(app.GetLock().IsHeld());
    }
    EXPECT_EQ(test::ReadBytes(folder.File("korvex.env")), "[Korvexs]\nTemplateList=\n")
        << "the stand-alone environment is loaded, not written over";
}

TEST_F(CKXAppDocumentsTest, ARosterHeldElsewhereOpensReadOnlyAfterTheQuestion)
{
    LogIn("anna");
    OtherInstance other(folder.File("ward.LCK"));
    ASSERT_TRUE(other.Held());

    ui.Answer(Answer::Yes);
    ASSERT_TRUE(app.OpenDocumentFile(folder.File("ward.ros").string()));
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_NE(Questions()[0].find("This document has been opened by bert since "), std::string::npos);
    EXPECT_NE(Questions()[0].find("Do you wish to continue in read-only mode?"), std::string::npos);
    EXPECT_FALSE(app.GetLock().IsHeld()) << "no lock of its own while read-only";
    // Read-only mode works by withdrawing the save right from the logged-in user. Opening a free
    // roster has to give it back, as checked below.
    EXPECT_FALSE(app.GetCurrentUser()->HasRight(kSaveRights));
    EXPECT_FALSE(app.SaveDocument()) << "a read-only roster is not saved";

    // A roster nobody holds gives the save right back and takes its lock.
    ASSERT_TRUE(app.OpenDocumentFile(folder.File("other.ros").string()));
    EXPECT_TRUE(app.GetCurrentUser()->HasRight(kSaveRights));
    EXPECT_TRUE(app.GetLock().IsHeld());
}

TEST_F(CKXAppDocumentsTest, AnsweringNoKeepsTheOpenRosterItsLockAndItsRights)
{
    LogIn("anna");
    ASSERT_TRUE(app.OpenDocumentFile(folder.File("other.ros").string()));
    // The refused roster is "ward" while "other" is open, so a lock released or moved too early
    // would show in the checks on other.LCK.
    OtherInstance other(folder.File("ward.LCK"));
    ASSERT_TRUE(other.Held());

    ui.Answer(Answer::No);
    EXPECT_FALSE(app.OpenDocumentFile(folder.File("ward.ros").string()));
    EXPECT_EQ(document.GetPathName(), folder.File("other.ros"));
    EXPECT_EQ(app.GetLock().GetPath(), folder.File("other.LCK"));
    EXPECT_TRUE(fs::exists(folder.File("other.LCK")));
    EXPECT_TRUE(app.GetCurrentUser()->HasRight(kSaveRights));
}

// A roster that cannot be read, opened over the roster open now: that
// roster stays, unsaved changes and all, with its environment, its lock
// (which another process still sees held) and its rights; one message.
TEST_F(CKXAppDocumentsTest, AFailedOpenKeepsTheOpenRosterItsLockAndItsRights)
{
    // The damaged roster gets an environment built with 7, while ward.rnv was built with 2. The
    // formal change trigger checked in the loop therefore tells which of the two is loaded after
    // the failure.
    test::WriteBytes(folder.File("damaged.rnv"), test::SampleEnvironment(7));
    const std::string sample = test::ReadBytes(folder.File("ward.ros"));
    test::WriteBytes(folder.File("damaged.ros"), sample.substr(0, sample.size() / 2));
    fs::create_directory(folder.File("folder.ros"));
    // Three ways to fail: a roster cut off halfway, a path that does not exist, and a directory
    // with a roster's name.
    const fs::path cases[] = {folder.File("damaged.ros"), folder.File("none.ros"), folder.File("folder.ros")};

    LogIn("anna");
    ASSERT_TRUE(app.OpenDocumentFile(folder.File("ward.ros").string()));
    document.SetTitle("Changed");
    document.SetModifiedFlag();
    for (const fs::path& file : cases) {
        SCOPED_TRACE(file.filename().string());
        // The log is emptied in each round, so the count of one message belongs to this file
        // alone.
        ui.Clear();
        ui.Answer(Answer::No);  // the changes are not saved
        EXPECT_FALSE(app.OpenDocumentFile(file.string()));
        EXPECT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(document.GetPathName(), folder.File("ward.ros"));
        EXPECT_EQ(document.GetTitle(), "Changed");
        // Answering No only allows the open to go ahead. As the open fails, the changes must still
        // be there and still be marked as unsaved.
        EXPECT_TRUE(document.IsModified());
        EXPECT_TRUE(document.HasLines());
        EXPECT_EQ(document.GetFormalChangeTrigger(), 2);
        EXPECT_EQ(app.GetEnvironmentFile().GetPath(), folder.File("ward.rnv").string());
        EXPECT_EQ(app.GetLock().GetPath(), folder.File("ward.LCK"));
        EXPECT_EQ(HolderSeenElsewhere(folder.File("ward.LCK")), "anna");
        EXPECT_TRUE(app.GetCurrentUser()->HasRight(kSaveRights));
        EXPECT_EQ(app.GetLastRosterPath(), folder.File("ward.ros").string());
    }
    // The kept roster is still the one File > Save writes.
    ASSERT_TRUE(app.SaveDocument());
    // The saved file now carries the title "Changed", so its bytes must differ from those read at
    // the start.
    EXPECT_NE(test::ReadBytes(folder.File("ward.ros")), sample);
}

TEST_F(CKXAppDocumentsTest, AFailedOpenKeepsARosterOpenedReadOnlyReadOnly)
{
    test::WriteBytes(folder.File("damaged.ros"), "not a roster");
    LogIn("anna");
    OtherInstance other(folder.File("ward.LCK"));
    ASSERT_TRUE(other.Held());
    ui.Answer(Answer::Yes);
    ASSERT_TRUE(app.OpenDocumentFile(folder.File("ward.ros").string()));
    // Removes the read-only question from the log, so the check for no questions covers only the
    // failed open.
    ui.Clear();

    EXPECT_FALSE(app.OpenDocumentFile(folder.File("damaged.ros").string()));
    EXPECT_EQ(ui.Messages().size(), 1u);
    EXPECT_TRUE(Questions().empty());
    EXPECT_EQ(document.GetPathName(), folder.File("ward.ros"));
    // The failed open must not hand back the save right: bert still holds the lock of the roster
    // that stays open.
    EXPECT_FALSE(app.GetCurrentUser()->HasRight(kSaveRights));
    EXPECT_FALSE(app.GetLock().IsHeld());
    EXPECT_EQ(HolderSeenElsewhere(folder.File("ward.LCK")), "bert");
}

TEST_F(CKXAppDocumentsTest, AStaleLockIsReplacedWithoutAQuestion)
{
    LogIn("anna");
    // The length 41 is given because the text ends in a zero byte, at which a plain C string would
    // stop: 39 characters, the line feed and the zero. The file exists but no process holds it,
    // which makes it stale.
    test::WriteBytes(folder.File("ward.LCK"), std::string("gone Unknown 1 Thu Jan  1 00:00:01 1970\n\0", 41));
    ASSERT_TRUE(app.OpenDocumentFile(folder.File("ward.ros").string()));
    EXPECT_TRUE(Questions().empty());
    EXPECT_TRUE(app.GetLock().IsHeld());
    // The first 13 characters are "anna " (5) and "Unknown " (8), so the new holder has replaced
    // "gone".
    EXPECT_EQ(test::ReadBytes(folder.File("ward.LCK")).substr(0, 13), "anna Unknown ");
}

TEST_F(CKXAppDocumentsTest, AUserWhoMayNotSaveLooksAtNoLock)
{
    // vera lacks the save rights and cannot overwrite bert's work, so the open neither asks nor
    // takes a lock.
    LogIn("vera");
    OtherInstance other(folder.File("ward.LCK"));
    ASSERT_TRUE(other.Held());
    ASSERT_TRUE(app.OpenDocumentFile(folder.File("ward.ros").string()));
    EXPECT_TRUE(Questions().empty());
    EXPECT_FALSE(app.GetLock().IsHeld());
}

TEST_F(CKXAppDocumentsTest, TheSaveQuestionDecidesWhetherTheRosterIsLeft)
{
    LogIn("anna");
    ASSERT_TRUE(app.OpenDocumentFile(folder.File("ward.ros").string()));
    document.SetModifiedFlag();

    // Cancel stops the open before anything is given up. The roster stays modified, so the second
    // attempt asks again, and the list at the end holds the same question twice.
    ui.Answer(Answer::Cancel);
    EXPECT_FALSE(app.OpenDocumentFile(folder.File("other.ros").string()));
    EXPECT_EQ(document.GetPathName(), folder.File("ward.ros"));
    EXPECT_TRUE(fs::exists(folder.File("ward.LCK"))) << "a cancelled open keeps the lock";

    ui.Answer(Answer::Yes);
    const std::string before = test::ReadBytes(folder.File("ward.ros"));
    ASSERT_TRUE(app.OpenDocumentFile(folder.File("other.ros").string()));
    // Only the modified flag was set and no content changed, so the save that Yes causes writes
    // the same bytes.
    EXPECT_EQ(test::ReadBytes(folder.File("ward.ros")), before) << "saved back unchanged";
    EXPECT_EQ(Questions(), (std::vector<std::string> {"Save changes to Ward 7?", "Save changes to Ward 7?"}));
}

TEST_F(CKXAppDocumentsTest, SaveAsWritesTheCopyAndMovesTheLock)
{
    LogIn("anna");
    ASSERT_TRUE(app.OpenDocumentFile(folder.File("ward.ros").string()));
    ASSERT_TRUE(app.SaveDocument(folder.File("copy.ros")));
    EXPECT_EQ(test::ReadBytes(folder.File("copy.ros")), test::ReadBytes(folder.File("ward.ros")));
    // The lock follows the document to its new path: copy.LCK is held and ward.LCK is removed.
    EXPECT_EQ(app.GetLock().GetPath(), folder.File("copy.LCK"));
    EXPECT_FALSE(fs::exists(folder.File("ward.LCK")));
}

// Another instance has that roster open and would save its own over the
// copy: nothing is written, and the roster open here keeps its lock.
TEST_F(CKXAppDocumentsTest, SaveAsOverARosterHeldElsewhereWritesNothing)
{
    LogIn("anna");
    ASSERT_TRUE(app.OpenDocumentFile(folder.File("ward.ros").string()));
    document.SetTitle("Changed here");
    document.SetModifiedFlag();
    // Recognisable content, so that any write to the other roster's environment would show, even
    // if its .ros file were left alone.
    test::WriteBytes(folder.File("other.rnv"), "[Kept]\nKey=1\n");
    const std::string roster = test::ReadBytes(folder.File("other.ros"));
    OtherInstance other(folder.File("other.LCK"));
    ASSERT_TRUE(other.Held());
    ui.Clear();

    EXPECT_FALSE(app.SaveDocument(folder.File("other.ros")));
    EXPECT_EQ(test::ReadBytes(folder.File("other.ros")), roster);
    EXPECT_EQ(test::ReadBytes(folder.File("other.rnv")), "[Kept]\nKey=1\n");
    EXPECT_EQ(HolderSeenElsewhere(folder.File("other.LCK")), "bert");
    EXPECT_EQ(app.GetLock().GetPath(), folder.File("ward.LCK"));
    EXPECT_TRUE(app.GetCurrentUser()->HasRight(kSaveRights));
    EXPECT_EQ(document.GetPathName(), folder.File("ward.ros"));
    // The refused save leaves the document as it was: the old path, the old lock, and the changes
    // still marked as unsaved.
    EXPECT_TRUE(document.IsModified());
    const std::vector<std::string> messages = ui.Messages();
    ASSERT_EQ(messages.size(), 1u);
    // The one message must name both the file and the user who holds it.
    EXPECT_NE(messages[0].find(folder.File("other.ros").string()), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("bert"), std::string::npos) << messages[0];
}

TEST_F(CKXAppDocumentsTest, ExitWritesTheBackupSettingsAndTheStandAloneEnvironmentOnlyWhenChanged)
{
    test::WriteBytes(folder.File("korvex.ini"), "[Backup]\r\nAutoBackup=0\r\n");
    test::WriteBytes(folder.File("korvex.env"), test::SampleEnvironment(2));
    app.LoadProfileSettings();
    // No path together with true loads the stand-alone environment, here the korvex.env written
    // above.
    ASSERT_TRUE(app.LoadEnvironment(std::nullopt, true));
    ASSERT_TRUE(app.SaveEnvironment());  // the file as the program writes it
    LogIn("anna");
    const std::string environmentBefore = test::ReadBytes(folder.File("korvex.env"));
    // Comparing the bytes would not reveal a rewrite with equal content, so the time of the last
    // write is kept too.
    const fs::file_time_type written = fs::last_write_time(folder.File("korvex.env"));
    // GetBackupSettings returns a reference, so this changes the application's own settings. The
    // file still says AutoBackup=0 until exit writes 1.
    app.GetBackupSettings() = {true, "/backups"};

    app.ExitInstance();
    // Exit also logs the user out, leaving no current user.
    EXPECT_EQ(app.GetCurrentUser(), nullptr);
    const std::string profile = test::ReadBytes(folder.File("korvex.ini"));
    EXPECT_NE(profile.find("AutoBackup=1"), std::string::npos) << profile;
    EXPECT_NE(profile.find("BackupDir=/backups"), std::string::npos) << profile;
    EXPECT_EQ(fs::last_write_time(folder.File("korvex.env")), written) << "an unchanged environment is left alone";
    EXPECT_EQ(test::ReadBytes(folder.File("korvex.env")), environmentBefore);
}

// Before an activity type is removed: whether another type names it as its
// relief activity or a day of the open roster holds it.
TEST_F(CKXAppDocumentsTest, AnActivityTypeIsInUseAsAReliefOrOnADayOfTheRoster)
{
    LogIn("anna");
    ASSERT_TRUE(app.OpenDocumentFile(folder.File("ward.ros").string()));
    ActivityType spare("Spare");
    spare.id = 9;
    spare.code = "S";
    ASSERT_TRUE(AddActivityType(spare));
    const ActivityType* day = ActivityTypes().Get(1);
    ASSERT_NE(day, nullptr);

    std::string reason = "old";
    EXPECT_FALSE(app.IsActivityTypeInUse(spare, reason));
    EXPECT_EQ(reason, "");
    EXPECT_TRUE(app.IsActivityTypeInUse(*day, reason));
    EXPECT_EQ(reason.rfind("Used in Roster by ", 0), 0u) << reason;

    ActivityType relieving("Relieving");
    relieving.id = 10;
    relieving.code = "R";
    relieving.reliefActivityCode = "S";
    ASSERT_TRUE(AddActivityType(relieving));
    EXPECT_TRUE(app.IsActivityTypeInUse(spare, reason));
    EXPECT_EQ(reason, "Used as relief code");

    // Without a roster (and no template's pattern naming it) only the relief
    // counts; the close loads the stand-alone environment again, so the type
    // is kept as a copy.
    const ActivityType dayType = *day;
    ASSERT_TRUE(app.OnFileClose());
    ClearTemplates();
    EXPECT_FALSE(app.IsActivityTypeInUse(dayType, reason));
}

TEST_F(CKXAppDocumentsTest, TotalsItemsAreRebuiltFromChangedActivityTypes)
{
    ASSERT_TRUE(app.LoadEnvironment(folder.File("ward.rnv"), false));
    const auto names = [](const CShowItems& items) {
        std::vector<std::string> all;
        for (std::int32_t i = 0; i < items.GetCount(); ++i)
            all.push_back(items.GetItem(i)->GetName());
        return all;
    };
    ActivityType spare("Spare");
    spare.id = 9;
    spare.code = "S";
    ASSERT_TRUE(AddActivityType(spare));
    // Adding a type to the table does not reach the three totals sets by itself: "Spare" is
    // missing from each until RebuildTotalsItems runs.
    for (CShowItems* items : {&RosterTotalsItems(), &LineTotalsItems(), &ColumnTotalsItems()}) {
        const std::vector<std::string> before = names(*items);
        EXPECT_EQ(std::count(before.begin(), before.end(), "Spare"), 0) << items->GetSectionName();
    }
    app.RebuildTotalsItems();
    for (CShowItems* items : {&RosterTotalsItems(), &LineTotalsItems(), &ColumnTotalsItems()}) {
        const std::vector<std::string> after = names(*items);
        // Exactly one: the rebuild must add the new type without leaving a second entry for it.
        EXPECT_EQ(std::count(after.begin(), after.end(), "Spare"), 1) << items->GetSectionName();
    }
    EXPECT_TRUE(ColumnTotalsItems().HasAggregates());
    EXPECT_FALSE(LineTotalsItems().HasAggregates());
}

// The document's view flags decide the printing orientation: portrait for
// the personal totals, landscape otherwise.
TEST_F(CKXAppDocumentsTest, TheViewFlagsSetThePrinterOrientation)
{
    EXPECT_FALSE(app.IsPrinterLandscape());
    document.SetViewFlags(CKXDoc::kShowActive);
    EXPECT_TRUE(app.IsPrinterLandscape());
    // Personal totals decide even with kShowActive still set. The orientation follows the latest
    // flags with no further call to the application.
    document.SetViewFlags(CKXDoc::kShowActive | CKXDoc::kPersonalTotals);
    EXPECT_FALSE(app.IsPrinterLandscape());
}

}  // namespace
}  // namespace korvex

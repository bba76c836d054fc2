/*
 * Checks saving, automatic backups, the question about unsaved changes, new rosters and the roster
 * properties dialog. FakeApplication supplies the settings and records the steps the document asks
 * of it, while ui plays the dialog by running a scripted function on the form. A save writes a
 * roster file and an environment file beside it, and with backups on both are then copied into a
 * dated folder under a common number. Most dialog tests begin with NewRoster, which goes through
 * the real properties path and then clears hints and steps.
 */
#include "model/CKXDoc.h"

#include "model/EnvironmentPort.h"
#include "model/RosterApplication.h"
#include "model/RosterFile.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/TemplateList.h"
#include "model/UserRight.h"
#include "platform/Clock.h"
#include "support/FileSizeLimit.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;

// Today is 5 June 2014.
const DateC kToday(2014, 6, 5);

// The application's side, as the tests set it, recording the steps asked of it.
class FakeApplication final : public RosterApplication {
public:
    bool IsAutoBackupOn() const override { return autoBackup; }
    fs::path GetBackupFolder() const override { return backupFolder; }
    std::string GetPersonDetailsPath() const override { return detailsPath; }
    void SetPersonDetailsPath(std::string path) override { detailsPath = std::move(path); }
    bool RunsNewRosterDialog() const override { return runDialog; }
    // Answering true means that the application has taken the document over as its first one, and
    // OnNewDocument then stops without running the dialog.
    bool TakeFirstDocument(CKXDoc&) override
    {
        steps.push_back("take first");
        return firstDocument;
    }
    void RestoreStandAloneEnvironment() override { steps.push_back("restore environment"); }
    void AdoptEnvironmentForRoster(const std::string& templateName) override
    {
        steps.push_back("adopt " + templateName);
    }
    void UpdateTotalsPane() override { steps.push_back("totals pane"); }
    void RebuildMenus() override { steps.push_back("menus"); }

    bool autoBackup = false;
    fs::path backupFolder;
    std::string detailsPath;
    bool runDialog = true;
    bool firstDocument = false;
    // Kept in the order of the calls, so the tests check the sequence as well as which steps were
    // taken.
    std::vector<std::string> steps;
};

class CKXDocSavingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixed date names the backup folder, 2014-Jun-05, and so keeps the expected paths the
        // same on any day.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
        test::ResetSharedState();
        test::AddTestActivityType(1, "Day", "D");
        test::AddTestActivityType(3, "Off", "O");
        test::AddTestActivityType(5, "Extra", "X");
        // The templates go into the shared list after the reset above, which would otherwise clear
        // them. The dialogs later fetch them from there by name.
        PutTemplate(MakeTemplate("Three", 3, 0));
        PutTemplate(MakeTemplate("External", 3, RstrTemplateC::kExternalGroup));
        doc = std::make_unique<CKXDoc>();
        // The document keeps using this object, so app has to outlive it; TearDown drops the
        // document first.
        doc->SetApplication(&app);
        doc->SetUserRights(kAllUserRights);
        doc->AddObserver([this](UpdateHint hint, const CUpdates*) { hints.push_back(hint); });
    }

    void TearDown() override
    {
        doc.reset();
        test::ResetSharedState();
        InstallClock(nullptr);
    }

    // A template of `groups` groups whose one pattern works D every day.
    static RstrTemplateC MakeTemplate(const std::string& name, std::int32_t groups, std::int32_t strategy)
    {
        RstrTemplateC result;
        result.SetName(name);
        result.SetNumGroups(groups);
        result.SetReplaceStrategy(strategy);
        // One pattern serves all the groups. It is a single D, so the expected days are the same
        // in each group.
        result.SetPatternCount(1, false);
        result.GetPattern(0)->pattern = "D";
        return result;
    }

    // A new roster "Ward" of the template: 14 days from 2 June 2014, two
    // people per group and three per external group.
    void NewRoster(const std::string& templateName = "Three")
    {
        ui.ScriptRosterProperties([templateName](RosterPropertiesForm& form) {
            form.title = "Ward";
            EXPECT_TRUE(GetTemplate(templateName, form.rosterTemplate));
            form.startDate = DateC(2014, 6, 2);
            form.dayCount = 14;
            form.peoplePerGroup = 2;
            form.peoplePerExternalGroup = 3;
            return true;
        });
        // True asks for a new roster, false for the properties of the present one. The modified
        // flag is left set, so a test that checks it has to clear it first. A failed assertion
        // here ends only this helper, not the test that called it.
        ASSERT_TRUE(doc->EditProperties(true));
        hints.clear();
        app.steps.clear();
    }

    std::vector<std::string> GroupNames(const PtrArrayC<RstrGroupC>& list) const
    {
        std::vector<std::string> names;
        for (const RstrGroupC* group : list)
            names.push_back(group->GetName());
        return names;
    }

    static std::vector<std::string> Names(const RstrGroupC& group)
    {
        std::vector<std::string> names;
        for (const RstrPersonC* person : group.GetPeople())
            names.push_back(person->GetName());
        return names;
    }

    static std::string Days(const RstrPersonC& person)
    {
        std::string text;
        for (std::int32_t day = 0; day < person.GetDayCount(); ++day) {
            const ActivityType* type = person.GetDayCode(day).GetActivityType();
            // The whole code is appended, so one character per day holds only for one-letter
            // codes, which is what SetUp defines.
            text += type != nullptr ? type->code : ".";
        }
        return text;
    }

    RstrGroupC& Group(std::int32_t index) { return *doc->GetGroups().GetAt(index); }

    test::ScriptedUi ui;
    test::TempFolder folder;
    FakeApplication app;
    std::unique_ptr<CKXDoc> doc;
    std::vector<UpdateHint> hints;
    // Built from folder when the fixture is made, so folder has to stay declared above it.
    fs::path rosterPath = folder.File("ward.ros");
};

TEST_F(CKXDocSavingTest, SavingNeedsEitherSaveRightAndAName)
{
    struct Case {
        const char* name;
        std::uint32_t rights;
        fs::path path;
        std::string message;  // empty: saved
    };
    // Either of the two save rights is enough by itself. The third case takes both away from the
    // full set, and the last has every right but an empty path.
    const Case cases[] = {
        {"save right", RightBits(UserRight::NotReadOnly), folder.File("a.ros"), ""},
        {"roster note right alone", RightBits(UserRight::AllowRosterNote), folder.File("b.ros"), ""},
        {"neither", kAllUserRights & ~kSaveRights, folder.File("c.ros"), "Current user cannot save documents."},
        {"no name", kAllUserRights, fs::path(), "Cannot save - No roster name is specified."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Clear();
        doc->SetUserRights(c.rights);
        // Set again for each case: a save must clear it and a refusal must leave it set, so the
        // user can still be asked about the changes later.
        doc->SetModifiedFlag(true);
        const bool saved = doc->OnSaveDocument(c.path);
        EXPECT_EQ(saved, c.message.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(ui.Messages().empty());
            EXPECT_TRUE(fs::exists(c.path));
            EXPECT_FALSE(doc->IsModified());
        } else {
            EXPECT_EQ(ui.Messages(), std::vector<std::string> {c.message});
            EXPECT_TRUE(doc->IsModified());
        }
    }
    // The refused save must leave neither the roster file nor the environment file behind.
    EXPECT_FALSE(fs::exists(folder.File("c.ros")));
    EXPECT_FALSE(fs::exists(folder.File("c.rnv")));
}

TEST_F(CKXDocSavingTest, BackupsTakeTheFirstNumberForWhichNeitherFileExists)
{
    app.autoBackup = true;
    app.backupFolder = folder.File("backups");
    // The backup folder itself has to exist beforehand. Only the dated folder inside it is made by
    // the document.
    fs::create_directory(app.backupFolder);
    const fs::path dated = app.backupFolder / "2014-Jun-05";

    doc->SetTitle("First");
    ASSERT_TRUE(doc->OnSaveDocument(rosterPath));
    // Read between the two saves. Backup 000 has to equal these bytes, so the copy is taken from
    // the file just written and not from the one it replaced.
    const std::string firstRoster = test::ReadBytes(rosterPath);
    doc->SetTitle("Second");
    ASSERT_TRUE(doc->OnSaveDocument(rosterPath));
    EXPECT_EQ(test::FolderEntries(dated),
              (std::vector<std::string> {"ward_000.rnv", "ward_000.ros", "ward_001.rnv", "ward_001.ros"}));
    EXPECT_EQ(test::ReadBytes(dated / "ward_000.ros"), firstRoster);
    EXPECT_EQ(test::ReadBytes(dated / "ward_001.ros"), test::ReadBytes(rosterPath));
    EXPECT_EQ(test::ReadBytes(dated / "ward_001.rnv"), test::ReadBytes(folder.File("ward.rnv")));

    // Number 2 has one of its two files: it is skipped, and nothing is replaced.
    test::WriteBytes(dated / "ward_002.rnv", "someone else's");
    ASSERT_TRUE(doc->OnSaveDocument(rosterPath));
    EXPECT_EQ(test::ReadBytes(dated / "ward_002.rnv"), "someone else's");
    EXPECT_FALSE(fs::exists(dated / "ward_002.ros"));
    // Number 2 is passed over because its environment file exists, although its roster file does
    // not. Both copies go to 003, so a roster and its environment keep the same number.
    EXPECT_TRUE(fs::exists(dated / "ward_003.ros"));
    EXPECT_TRUE(fs::exists(dated / "ward_003.rnv"));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(CKXDocSavingTest, WithoutABackupFolderTheDatedFolderIsBesideTheRoster)
{
    app.autoBackup = true;
    ASSERT_TRUE(doc->OnSaveDocument(rosterPath));
    // With no backup folder set, the roster's own folder takes its place.
    EXPECT_TRUE(fs::exists(folder.File("2014-Jun-05") / "ward_000.ros"));
    EXPECT_TRUE(fs::exists(folder.File("2014-Jun-05") / "ward_000.rnv"));
}

TEST_F(CKXDocSavingTest, NoBackupWithAutomaticBackupsOff)
{
    ASSERT_TRUE(doc->OnSaveDocument(rosterPath));
    EXPECT_EQ(test::FolderEntries(folder.Path()), (std::vector<std::string> {"ward.rnv", "ward.ros"}));
}

TEST_F(CKXDocSavingTest, AFailedBackupNeverFailsTheSave)
{
    app.autoBackup = true;
    app.backupFolder = folder.File("backups");
    fs::create_directories(app.backupFolder);
    const fs::path dated = app.backupFolder / "2014-Jun-05";
    // A file already bears the dated folder's name, so the folder cannot be made. The save itself
    // has succeeded by then: it answers true and clears the flag, and the trouble is only
    // reported.
    test::WriteBytes(dated, "a file where the folder should be");
    doc->SetModifiedFlag(true);
    EXPECT_TRUE(doc->OnSaveDocument(rosterPath));
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Cannot create backup directory, file \"" + dated.string() +
                                                       "\" alrady exists."});
    EXPECT_TRUE(fs::exists(rosterPath));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(test::ReadBytes(dated), "a file where the folder should be");
}

TEST_F(CKXDocSavingTest, AMissingBackupFolderIsReportedAndNotMade)
{
    // A mistyped or unmounted folder: the save goes on, no backup is made
    // anywhere and the folder is not made.
    app.autoBackup = true;
    // Two levels are missing here. Neither may be made, since a folder created in the place of an
    // unmounted one would hold backups nobody finds.
    app.backupFolder = folder.File("mnt") / "backups";
    doc->SetModifiedFlag(true);
    EXPECT_TRUE(doc->OnSaveDocument(rosterPath));
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"The backup folder \"" + app.backupFolder.string() +
                                                       "\" does not exist, not saving backup."});
    EXPECT_FALSE(fs::exists(folder.File("mnt")));
    EXPECT_EQ(test::FolderEntries(folder.Path()), (std::vector<std::string> {"ward.rnv", "ward.ros"}));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(CKXDocSavingTest, ACopyThatFailsPartWayLeavesNoFileUnderABackupName)
{
    app.backupFolder = folder.File("backups");
    fs::create_directory(app.backupFolder);
    const fs::path roster = folder.File("big.ros");
    // 64 KiB is well over the limit of 4 KiB below, while the 11 bytes of the environment file fit
    // under it. The two copies therefore end differently in one call. Both files are written
    // before the limit applies.
    test::WriteBytes(roster, std::string(64 * 1024, 'r'));
    test::WriteBytes(folder.File("big.rnv"), "environment");
    {
        // The disk fills after 4 KiB.
        test::FileSizeLimit limit(4096);
        // Without a working limit the copy would succeed and the checks below would say nothing
        // about failures.
        ASSERT_TRUE(limit.Ok());
        // Called directly, so the automatic backup setting, which is off here, plays no part. The
        // limit ends with this block, before the results are read.
        EXPECT_FALSE(doc->MakeBackup(roster));
    }
    const fs::path dated = app.backupFolder / "2014-Jun-05";
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Unable to create backup of \"" + roster.string() + "\"."});
    // No cut-short roster and no temporary file; the small copy is whole.
    EXPECT_EQ(test::FolderEntries(dated), std::vector<std::string> {"big_000.rnv"});
    EXPECT_EQ(test::ReadBytes(dated / "big_000.rnv"), "environment");
}

TEST_F(CKXDocSavingTest, AFailedCopyStillMakesTheOtherOne)
{
    app.backupFolder = folder.File("backups");
    fs::create_directory(app.backupFolder);
    const fs::path lone = folder.File("lone.ros");
    test::WriteBytes(lone, "roster bytes");  // no environment file beside it
    // The two copies are tried independently. The message names the source that could not be
    // copied, the missing lone.rnv, and the roster still gets its copy under number 000.
    EXPECT_FALSE(doc->MakeBackup(lone));
    EXPECT_EQ(ui.Messages(),
              std::vector<std::string> {"Unable to create backup of \"" + folder.File("lone.rnv").string() + "\"."});
    EXPECT_EQ(test::ReadBytes(app.backupFolder / "2014-Jun-05" / "lone_000.ros"), "roster bytes");
}

TEST_F(CKXDocSavingTest, SaveModifiedAsksOnlyAUserWhoMaySave)
{
    struct Case {
        const char* name;
        std::uint32_t rights;
        // The answer true from SaveModified means that the caller may go on, for example with
        // closing, not that something was saved. After No the changes are given up, and only
        // Cancel stops the caller.
        std::optional<Answer> answer;  // none: not asked
        bool goesOn;
        bool saved;
    };
    const Case cases[] = {
        {"no save right: never asked", kAllUserRights & ~kSaveRights, std::nullopt, true, false},
        {"No", kAllUserRights, Answer::No, true, false},
        {"Cancel", kAllUserRights, Answer::Cancel, false, false},
        {"Yes", kAllUserRights, Answer::Yes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so a file left by an earlier case would look like a save made
        // by this one.
        fs::remove(rosterPath);
        ui.Clear();
        doc->SetUserRights(c.rights);
        doc->SetPathName(rosterPath);
        doc->SetTitle("Ward");
        doc->SetModifiedFlag(true);
        if (c.answer)
            ui.Answer(*c.answer);
        EXPECT_EQ(doc->SaveModified(), c.goesOn);
        // A user without a save right gets no question at all, because Yes could not be carried
        // out.
        EXPECT_EQ(ui.Log().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(ui.Log()[0].text, "Save changes to Ward?");
        }
        EXPECT_EQ(fs::exists(rosterPath), c.saved);
    }
}

TEST_F(CKXDocSavingTest, DefaultGroupNamesGoOnWithThreeLetters)
{
    // Names count like spreadsheet columns. There are 26 names of one letter and 676 of two, so
    // index 701 is ZZ and 702 is AAA. Index 52 is the 26th after AA, which gives BA. With 17576
    // names of three letters, AAAA comes at 702 + 17576 = 18278.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {52, "BA"}, {701, "ZZ"},
        {702, "AAA"}, {703, "AAB"}, {18277, "ZZZ"}, {18278, "AAAA"},
    };
    for (const auto& [index, name] : cases)
        EXPECT_EQ(CKXDoc::DefaultGroupName(index), name) << index;
}

TEST_F(CKXDocSavingTest, ANewRosterGetsDefaultGroupsMembersAndDays)
{
    struct Case {
        const char* templateName;
        std::vector<std::string> groups;
        std::vector<std::string> lastGroupMembers;
    };
    // With the external strategy the last group is named External instead of C and takes its size
    // from the field for external groups, 3 instead of 2.
    const Case cases[] = {
        {"Three", {"A", "B", "C"}, {"C-1", "C-2"}},
        {"External", {"A", "B", "External"}, {"External-1", "External-2", "External-3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        SetUp();
        NewRoster(c.templateName);
        EXPECT_EQ(doc->GetTitle(), "Ward");
        EXPECT_EQ(doc->GetTemplateName(), c.templateName);
        EXPECT_EQ(doc->GetStartDate(), DateC(2014, 6, 2));
        EXPECT_EQ(doc->GetDayCount(), 14);
        EXPECT_EQ(GroupNames(doc->GetGroups()), c.groups);
        // The retired group is there from the start, before anyone has retired.
        EXPECT_EQ(GroupNames(doc->GetRetiredGroups()), std::vector<std::string> {"Retired"});
        EXPECT_EQ(Names(Group(0)), (std::vector<std::string> {"A-1", "A-2"}));
        EXPECT_EQ(Names(Group(2)), c.lastGroupMembers);
        EXPECT_EQ(Days(*Group(0).GetPeople().GetAt(1)), std::string(14, 'D'));
        // The totals period begins as the whole roster, 14 days from its first.
        EXPECT_EQ(doc->GetTotalsStartDate(), DateC(2014, 6, 2));
        EXPECT_EQ(doc->GetTotalsLength(), 14);
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(CKXDocSavingTest, FileNewRunsTheDialogUnderTheCreateRight)
{
    struct Case {
        const char* name;
        std::uint32_t rights;
        bool firstDocument;
        bool runDialog;
        bool accept;
        bool answer;
        std::vector<std::string> steps;
    };
    const std::uint32_t noCreate = kAllUserRights & ~RightBits(UserRight::CreateNewRosters);
    // The steps show how far each case gets. The first document stops at once with true, and a
    // missing right stops at the same point with false. Past that, the environment is restored
    // before the dialog, so it happens even when the dialog is cancelled or not run; the other
    // steps follow only an accepted one.
    const Case cases[] = {
        {"first document at start-up", kAllUserRights, true, true, false, true, {"take first"}},
        {"without the create right", noCreate, false, true, false, false, {"take first"}},
        {"dialog accepted", kAllUserRights, false, true, true, true,
         {"take first", "restore environment", "totals pane", "menus", "adopt Three"}},
        {"dialog cancelled", kAllUserRights, false, true, false, true, {"take first", "restore environment"}},
        {"no dialog", kAllUserRights, false, false, false, true, {"take first", "restore environment"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // SetUp makes a new document but keeps app, so its steps are cleared and its settings
        // written again in each case.
        app.steps.clear();
        doc->SetUserRights(c.rights);
        doc->SetPathName(rosterPath);
        doc->SetModifiedFlag(true);
        app.firstDocument = c.firstDocument;
        app.runDialog = c.runDialog;
        // A form is scripted only where the dialog is expected.
        const bool asked = c.runDialog && !c.firstDocument && c.rights == kAllUserRights;
        if (asked) {
            ui.ScriptRosterProperties([&c](RosterPropertiesForm& form) {
                EXPECT_FALSE(form.propertiesMode);
                EXPECT_TRUE(GetTemplate("Three", form.rosterTemplate));
                form.title = "Ward";
                return c.accept;
            });
        }
        EXPECT_EQ(doc->OnNewDocument(), c.answer);
        EXPECT_EQ(app.steps, c.steps);
        // The old path goes in each case, even where the answer is false, so that a later save
        // cannot overwrite the previous roster.
        EXPECT_TRUE(doc->GetPathName().empty());
        EXPECT_EQ(doc->GetGroups().GetCount(), c.accept ? 3 : 0);
        EXPECT_EQ(doc->IsModified(), c.accept);
    }
}

TEST_F(CKXDocSavingTest, PropertiesChangingTheSizesOrDaysRegenerateOnlyTheNewOnes)
{
    NewRoster();
    RstrPersonC& first = *Group(0).GetPeople().GetAt(0);
    // A change inside the old 14 days. It has to stay when the roster grows, which would fail if
    // the whole range were generated again.
    PersonDaysTestAccess::SetDayCode(first, DayCodeC(5), 3);  // the user's change stays
    doc->SetModifiedFlag(false);

    ui.ScriptRosterProperties([](RosterPropertiesForm& form) {
        EXPECT_TRUE(form.propertiesMode);
        EXPECT_EQ(form.rosterTemplate.GetName(), "Three");
        EXPECT_EQ(form.dayCount, 14);
        form.dayCount = 21;
        // Both sizes grow at once: days 14 to 20 are new for everyone, and two new people per
        // group need all 21 days.
        form.peoplePerGroup = 4;
        return true;
    });
    ASSERT_TRUE(doc->EditProperties(false));
    EXPECT_EQ(doc->GetDayCount(), 21);
    EXPECT_EQ(doc->GetStartDate(), DateC(2014, 6, 2));
    EXPECT_EQ(Names(Group(1)), (std::vector<std::string> {"B-1", "B-2", "B-3", "B-4"}));
    // Four old days, DDDX, and 17 more make the 21. The reference stays valid because growing
    // keeps the existing people.
    EXPECT_EQ(Days(first), "DDDX" + std::string(17, 'D'));
    EXPECT_EQ(Days(*Group(1).GetPeople().GetAt(3)), std::string(21, 'D'));
    EXPECT_EQ(hints, std::vector<UpdateHint> {UpdateHint::RosterRebuilt});
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(app.steps, (std::vector<std::string> {"totals pane", "menus"}));

    // Smaller groups (the dialog lets only template makers ask for them).
    ui.ScriptRosterProperties([](RosterPropertiesForm& form) {
        form.peoplePerGroup = 1;
        return true;
    });
    ASSERT_TRUE(doc->EditProperties(false));
    // Shrinking drops people from the end of the group, so A-1 and the changed day survive.
    EXPECT_EQ(Names(Group(0)), std::vector<std::string> {"A-1"});
    EXPECT_EQ(Days(first), "DDDX" + std::string(17, 'D'));
}

TEST_F(CKXDocSavingTest, PropertiesThatChangeOnlyTheTitleMarkTheRosterModified)
{
    NewRoster();
    doc->SetModifiedFlag(false);
    ui.ScriptRosterProperties([](RosterPropertiesForm& form) {
        form.title = "Ward 7";
        return true;
    });
    ASSERT_TRUE(doc->EditProperties(false));
    EXPECT_EQ(doc->GetTitle(), "Ward 7");
    EXPECT_TRUE(doc->IsModified());
    // A title alone needs no rebuilding, so there is neither a hint nor a step for the
    // application. The modified flag is the one sign that there is something to save.
    EXPECT_TRUE(hints.empty());
    EXPECT_TRUE(app.steps.empty());

    // So does a new history limit; OK with nothing changed does not.
    doc->SetModifiedFlag(false);
    ui.ScriptRosterProperties([](RosterPropertiesForm& form) {
        form.historyWeeks = 6;
        return true;
    });
    ASSERT_TRUE(doc->EditProperties(false));
    EXPECT_EQ(doc->GetHistoryWeeks(), 6);
    EXPECT_TRUE(doc->IsModified());
    doc->SetModifiedFlag(false);
    ui.ScriptRosterProperties([](RosterPropertiesForm&) { return true; });
    ASSERT_TRUE(doc->EditProperties(false));
    // The document compares the form with what it has. Pressing OK is not enough to mark the
    // roster.
    EXPECT_FALSE(doc->IsModified());

    // Cancel changes nothing.
    doc->SetModifiedFlag(false);
    ui.ScriptRosterProperties([](RosterPropertiesForm& form) {
        form.title = "Other";
        // A cancelled form is dropped whole: neither the new title nor the 40 days arrive.
        form.dayCount = 40;
        return false;
    });
    EXPECT_FALSE(doc->EditProperties(false));
    EXPECT_EQ(doc->GetTitle(), "Ward 7");
    EXPECT_EQ(doc->GetDayCount(), 14);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(CKXDocSavingTest, ANewDetailsPathAloneReadsThatFile)
{
    NewRoster();
    const fs::path details = folder.File("people.txt");
    test::WriteBytes(details, "\"\",\"\"\n\"Ann\",\"\",\"\"\n");
    ui.ScriptRosterProperties([&details](RosterPropertiesForm& form) {
        form.personalDetailsPath = details.string();
        return true;
    });
    ASSERT_TRUE(doc->EditProperties(false));
    // The path is stored with the application, not in the roster. The file's second line then
    // gives the first person the name Ann.
    EXPECT_EQ(app.detailsPath, details.string());
    EXPECT_EQ(Group(0).GetPeople().GetAt(0)->GetName(), "Ann");
    // Only the details have changed, so the roster is not rebuilt and a single hint says so.
    EXPECT_EQ(hints, std::vector<UpdateHint> {UpdateHint::DetailsChanged});
}

TEST_F(CKXDocSavingTest, AnUnreadableDetailsFileLeavesTheDefaults)
{
    // Set before the roster is made, because creating it reads this file. The failure is reported
    // once and the members keep their default names.
    app.detailsPath = folder.File("missing.txt").string();
    NewRoster();
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Cannot open personal file details, continuing with defaults."});
    EXPECT_EQ(Names(Group(0)), (std::vector<std::string> {"A-1", "A-2"}));
}

TEST_F(CKXDocSavingTest, RegeneratingFromTheTemplateStartsTheRosterAfresh)
{
    NewRoster();
    RstrGroupC& first = Group(0);
    // Four things are changed before regenerating: a day, a group name, the selection and the list
    // of retired people. None of them may be left afterwards.
    PersonDaysTestAccess::SetDayCode(*first.GetPeople().GetAt(0), DayCodeC(5), 3);
    first.SetName("Renamed");
    doc->SelectPerson(first.GetPeople().GetAt(0));
    ASSERT_TRUE(doc->RetirePerson(*Group(1).GetPeople().GetAt(0), DateC(2014, 6, 2)));
    doc->SetModifiedFlag(false);
    hints.clear();

    // The reference first is not used after this call; the checks look the groups up again.
    doc->RegenerateFromTemplate();
    EXPECT_EQ(doc->GetSelectedPerson(), nullptr);
    EXPECT_EQ(GroupNames(doc->GetGroups()), (std::vector<std::string> {"A", "B", "C"}));
    EXPECT_EQ(GroupNames(doc->GetRetiredGroups()), std::vector<std::string> {"Retired"});
    // The retired group remains as an empty one, and B is back to two members under the default
    // names.
    EXPECT_TRUE(doc->GetRetiredGroups().GetAt(0)->GetPeople().IsEmpty());
    EXPECT_EQ(Names(Group(1)), (std::vector<std::string> {"B-1", "B-2"}));
    EXPECT_EQ(Days(*Group(0).GetPeople().GetAt(0)), std::string(14, 'D'));
    EXPECT_EQ(hints.back(), UpdateHint::RosterRebuilt);
    EXPECT_TRUE(doc->IsModified());
    // Regenerating keeps the template, so only the totals pane is refreshed; the menus and the
    // environment are left alone.
    EXPECT_EQ(app.steps, std::vector<std::string> {"totals pane"});
}

}  // namespace
}  // namespace korvex

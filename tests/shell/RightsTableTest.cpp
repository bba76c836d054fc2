// Every operation a right guards refuses a user who holds every right but
// that one, and leaves the roster, its environment file, its modified mark
// and its change log as they were.

#include "model/ActivityTypeTable.h"
#include "model/CDatedText.h"
#include "model/CKXDoc.h"
#include "model/EnvironmentPort.h"
#include "model/ReliefLogC.h"
#include "model/RosterApplication.h"
#include "model/RosterFile.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/UserRight.h"
#include "platform/Archive.h"
#include "platform/Clock.h"
#include "shell/CKXApp.h"
#include "shell/CPasswordDatabase.h"
#include "support/RosterBytes.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;

// Masks, not enum values, so that they can be joined with | and taken out of kAllUserRights with &
// ~.
constexpr std::uint32_t kTemplates = RightBits(UserRight::CreateTemplates);
constexpr std::uint32_t kActivities = RightBits(UserRight::ChangeActivities);
constexpr std::uint32_t kNewRosters = RightBits(UserRight::CreateNewRosters);
constexpr std::uint32_t kExport = RightBits(UserRight::ExportData);

// The roster as it would be stored, written to memory. Comparing two of these shows a change
// anywhere in the stored data without naming each field.
std::vector<std::uint8_t> RosterBytesOf(CKXDoc& doc)
{
    Archive archive;
    doc.Serialize(archive);
    return archive.Bytes();
}

// The application side of properties, with a details file path to read.
class DetailsApplication final : public RosterApplication {
public:
    // With backups off, opening a roster in these tests calls for no backup folder, which is empty
    // here.
    bool IsAutoBackupOn() const override { return false; }
    fs::path GetBackupFolder() const override { return {}; }
    std::string GetPersonDetailsPath() const override { return detailsPath; }
    void SetPersonDetailsPath(std::string path) override { detailsPath = std::move(path); }
    bool RunsNewRosterDialog() const override { return true; }
    bool TakeFirstDocument(CKXDoc&) override { return false; }
    void RestoreStandAloneEnvironment() override {}
    void AdoptEnvironmentForRoster(const std::string&) override {}
    void UpdateTotalsPane() override {}
    void RebuildMenus() override {}

    std::string detailsPath;
};

// The members are public because the lambdas in the tables reach them through a RightsTableTest
// reference, which protected access would not allow from a test's own class.
class RightsTableTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // A fixed time keeps anything that depends on today the same on every run.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 3, 9, 30, 0}));
        // The environment file lies beside the roster under the same base name; the tests compare
        // both files before and after.
        test::WriteBytes(folder.File("ward.rnv"), test::SampleEnvironment(2));
        test::SampleRoster sample;
        sample.canonical = true;
        const std::vector<std::uint8_t> bytes = test::BuildSampleRoster(sample);
        test::WriteBytes(folder.File("ward.ros"), std::string(bytes.begin(), bytes.end()));
    }

    // The clock is shared by the process, so the fixed one must not stay for the tests that
    // follow.
    void TearDown() override { InstallClock(nullptr); }

    // The sample roster freshly opened, for a user with every right but the
    // one given, who may change every day of it.
    void Open(std::uint32_t missing)
    {
        // A new document each time, so that nothing an earlier operation did can reach the next
        // one.
        doc = std::make_unique<CKXDoc>();
        doc->SetApplication(&app);
        ASSERT_TRUE(OpenRosterFile(*doc, folder.File("ward.ros")));
        // Zero days from the start to zero days from the end covers the whole roster. No day is
        // then closed to the user, and a refusal cannot come from the entry period.
        doc->GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
        doc->GetEntryPeriodLast() = TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays);
        // Open(0) takes nothing away and so gives every right.
        doc->SetUserRights(kAllUserRights & ~missing);
        // Comes last, since the steps before may have marked the document as modified, and the
        // tests read the mark as the effect of the operation alone.
        doc->SetModifiedFlag(false);
    }

    // These accessors go by position in the sample roster: Ann and Bob are the first two of the
    // first group, and Cy is the first of the first retired group. If the order of the sample
    // changes, these must change with it.
    RstrGroupC& Active() { return *doc->GetGroups().GetAt(0); }
    RstrPersonC& Ann() { return *Active().GetPeople().GetAt(0); }
    RstrPersonC& Bob() { return *Active().GetPeople().GetAt(1); }
    RstrPersonC& Cy() { return *doc->GetRetiredGroups().GetAt(0)->GetPeople().GetAt(0); }
    // Counts from zero: Day(0) is the first day of the roster.
    DateC Day(std::int32_t day) const { return doc->GetStartDate().AddDays(day); }
    DayCodeC Code(const char* code) const { return DayCodeC::FromActivity(FindActivityTypeByCode(code)); }

    // Members are destroyed in reverse order, so doc goes first, while the application it points
    // to and the shared tables still exist.
    test::CleanEnvironment environment;
    test::TempFolder folder;
    DetailsApplication app;
    std::unique_ptr<CKXDoc> doc;
};

// One row of the table: right is the one bit taken away, script runs first and sets up the
// dialogs, and run then carries out the operation and checks its own result.
struct GuardedOperation {
    std::uint32_t right;
    const char* what;
    // Scripts the dialogs the operation opens before it refuses.
    std::function<void(test::ScriptedUi&)> script;
    std::function<void(RightsTableTest&)> run;
};

TEST_F(RightsTableTest, EveryGuardedDocumentOperationRefusesWithoutItsRight)
{
    const auto none = [](test::ScriptedUi&) {};
    // The Roster Note command on the range of Ann's roster note.
    const auto editAnnsNote = [](RightsTableTest& t) {
        const auto* note = static_cast<const CDatedText*>(t.Ann().GetNotes().FindFirst(NoteKind::RosterNote));
        ASSERT_NE(note, nullptr);
        // Both ends of the note count, hence the + 1: a note from day 2 to day 4 is 3 days long.
        t.doc->AddNote(t.Ann(), note->GetStartDate(), note->GetEndDate().DaysSince(note->GetStartDate()) + 1, false);
    };
    // One person per group is fewer than the two that the first group holds. Returning true hands
    // the form back as accepted, so the refusal has to come from the document after the dialog.
    const auto smallerGroups = [](test::ScriptedUi& ui) {
        ui.ScriptRosterProperties([](RosterPropertiesForm& form) {
            form.peoplePerGroup = 1;
            return true;
        });
    };
    // Regenerating stands here twice because it needs two rights, and lacking either one is enough
    // to refuse. Queueing an absence and applying work preferences return nothing, so for them the
    // message and the comparisons after the run are the whole check. Rows with none as script must
    // refuse before any dialog opens.
    const std::vector<GuardedOperation> operations = {
        {kActivities, "adding a person", none,
         [](RightsTableTest& t) {
             auto person = std::make_unique<RstrPersonC>(&t.Active(), "New-1", t.Day(0), 0);
             EXPECT_EQ(t.doc->AddPerson(t.Active(), std::move(person)), nullptr);
         }},
        {kActivities, "removing a person", none,
         [](RightsTableTest& t) { EXPECT_EQ(t.doc->RemovePerson(t.Ann()), nullptr); }},
        {kActivities, "moving a person", none,
         [](RightsTableTest& t) { EXPECT_FALSE(t.doc->MovePerson(t.Ann(), t.Active(), &t.Bob(), t.Day(2))); }},
        {kActivities, "retiring a person", none,
         [](RightsTableTest& t) { EXPECT_FALSE(t.doc->RetirePerson(t.Ann(), t.Day(2))); }},
        {kActivities, "reinstating a person", none,
         [](RightsTableTest& t) { EXPECT_FALSE(t.doc->ReinstatePerson(t.Cy(), t.Active(), t.Day(2))); }},
        {kActivities, "renaming a person", none,
         [](RightsTableTest& t) { EXPECT_FALSE(t.doc->RenamePerson(t.Ann(), "Anne")); }},
        {kActivities, "renaming a group", none,
         [](RightsTableTest& t) { EXPECT_FALSE(t.doc->RenameGroup(t.Active(), "Z")); }},
        {kActivities, "setting a range", none,
         [](RightsTableTest& t) { EXPECT_FALSE(t.doc->ApplyActivityRange(t.Bob(), t.Day(0), 3, t.Code("N"))); }},
        {kActivities, "applying a relief", none,
         [](RightsTableTest& t) { EXPECT_FALSE(t.doc->ApplyRelief(t.Bob(), &t.Ann(), t.Code("O"), t.Day(1))); }},
        {kActivities, "queueing an absence", none,
         [](RightsTableTest& t) { t.doc->QueueAbsence(t.Bob(), t.Day(0), 3, t.Code("O")); }},
        {kActivities, "applying work preferences", none,
         [](RightsTableTest& t) { t.doc->ApplyWorkPreferences(0, 7, nullptr); }},
        {kActivities, "setting days", none,
         [](RightsTableTest& t) { EXPECT_FALSE(t.doc->SetDayActivity(t.Bob(), t.Day(0), 2, t.Code("N"))); }},
        {kActivities, "changing a roster note",
         [](test::ScriptedUi& ui) { ui.ScriptRosterNote({NoteDialogEnd::Change, "changed"}); }, editAnnsNote},
        {kActivities, "deleting a roster note",
         [](test::ScriptedUi& ui) { ui.ScriptRosterNote({NoteDialogEnd::Delete, ""}); }, editAnnsNote},
        {kActivities, "regenerating from the template", none,
         [](RightsTableTest& t) { EXPECT_FALSE(t.doc->RegenerateFromTemplate()); }},
        {kTemplates, "regenerating from the template", none,
         [](RightsTableTest& t) { EXPECT_FALSE(t.doc->RegenerateFromTemplate()); }},
        {kTemplates, "properties with fewer people per group", smallerGroups,
         [](RightsTableTest& t) { EXPECT_FALSE(t.doc->EditProperties(false)); }},
        {kNewRosters, "a new roster's properties", none,
         [](RightsTableTest& t) { EXPECT_FALSE(t.doc->EditProperties(true)); }},
        {kExport, "exporting personnel details", none,
         [](RightsTableTest& t) {
             EXPECT_FALSE(t.doc->ExportPersonnelDetails(t.folder.File("details.txt")));
             // A refused export must not leave even an empty file behind.
             EXPECT_FALSE(fs::exists(t.folder.File("details.txt")));
         }},
    };
    // Read once, before the loop: no operation may write either file, so the same contents hold
    // for every row.
    const std::string rosterFile = test::ReadBytes(folder.File("ward.ros"));
    const std::string environmentFile = test::ReadBytes(folder.File("ward.rnv"));
    for (const GuardedOperation& operation : operations) {
        SCOPED_TRACE(operation.what);
        Open(operation.right);
        // Taken after Open, so that the comparison covers the operation alone and not the opening.
        const std::vector<std::uint8_t> before = RosterBytesOf(*doc);
        // The change log is counted as well, so that a refused operation that still adds an entry
        // is caught.
        const std::int32_t headers = doc->GetReliefLog().GetCount();
        {
            // A new one for each row, so that the message count starts at zero and no scripted
            // dialog is left over from the row before.
            test::ScriptedUi ui;
            operation.script(ui);
            operation.run(*this);
            // One message says why.
            EXPECT_EQ(ui.Messages().size(), 1u);
            // Every scripted dialog was really opened. Without this, a note row that refused too
            // early would pass unnoticed.
            EXPECT_TRUE(ui.AllDialogsUsed());
        }
        EXPECT_EQ(RosterBytesOf(*doc), before);
        EXPECT_EQ(doc->GetReliefLog().GetCount(), headers);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(test::ReadBytes(folder.File("ward.ros")), rosterFile);
        EXPECT_EQ(test::ReadBytes(folder.File("ward.rnv")), environmentFile);
    }
}

TEST_F(RightsTableTest, TheOperationsGoOnWithTheirRight)
{
    // The same doors open for a user who holds the right: the refusals
    // above come from the right alone.
    Open(0);
    test::ScriptedUi ui;
    EXPECT_TRUE(doc->RenamePerson(Ann(), "Anne"));
    EXPECT_TRUE(doc->ApplyActivityRange(Bob(), Day(0), 2, Code("N")));
    // The range set just before covers days 0 and 1, so retiring from day 2 leaves it in place.
    EXPECT_TRUE(doc->RetirePerson(Bob(), Day(2)));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(doc->ExportPersonnelDetails(folder.File("details.txt")));
    // The personnel details are for the owner alone, mode 0600, whatever the usual mode of new
    // files.
    EXPECT_EQ(fs::status(folder.File("details.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(RightsTableTest, NotesAreOnlyShownWithoutTheRightsToChangeOrFileThem)
{
    // View notes alone: an existing note is shown and stays; no new note is
    // asked for.
    Open(0);
    // This replaces the whole set of rights, so of those given by Open(0) just ViewNotes is left.
    doc->SetUserRights(RightBits(UserRight::ViewNotes));
    const auto* note = static_cast<const CDatedText*>(Ann().GetNotes().FindFirst(NoteKind::RosterNote));
    ASSERT_NE(note, nullptr);
    const std::int32_t days = note->GetEndDate().DaysSince(note->GetStartDate()) + 1;
    const std::vector<std::uint8_t> before = RosterBytesOf(*doc);
    {
        test::ScriptedUi ui;
        // Cancel is the one ending that asks for no change, so no message may follow it.
        ui.ScriptRosterNote({NoteDialogEnd::Cancel, ""});
        doc->AddNote(Ann(), note->GetStartDate(), days, false);
        EXPECT_TRUE(ui.Messages().empty());
    }
    {
        test::ScriptedUi ui;
        // No dialog is scripted here: Bob has no note on this day, and without the right to add
        // one the refusal comes in place of the dialog.
        doc->AddNote(Bob(), Day(0), 1, false);
        EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Current user cannot add roster notes."});
    }
    // Compared before the next part, which does add a note and so changes the roster.
    EXPECT_EQ(RosterBytesOf(*doc), before);
    EXPECT_FALSE(doc->IsModified());

    // The right to add roster notes files a new note, and changes no old one.
    doc->SetUserRights(RightBits(UserRight::AllowRosterNote));
    {
        test::ScriptedUi ui;
        ui.ScriptRosterNote({NoteDialogEnd::Add, "new"});
        doc->AddNote(Bob(), Day(0), 1, false);
        EXPECT_TRUE(ui.Messages().empty());
    }
    // A note of one day begins and ends on the same date, so both ends of the exact search are
    // Day(0).
    EXPECT_NE(Bob().GetNotes().FindExact(Day(0), Day(0), NoteKind::RosterNote), nullptr);
    {
        test::ScriptedUi ui;
        ui.ScriptRosterNote({NoteDialogEnd::Delete, ""});
        // The dialog may open for Ann's old note, but the right to add notes does not cover its
        // Delete ending. The note pointer is still good because nothing has removed the note since
        // it was looked up.
        doc->AddNote(Ann(), note->GetStartDate(), days, false);
        EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Current user cannot change activities."});
    }
    EXPECT_NE(Ann().GetNotes().FindFirst(NoteKind::RosterNote), nullptr);
}

TEST_F(RightsTableTest, PropertiesRefuseWhatTheDialogRefusesWhateverFormComesBack)
{
    // Each case names the rights the user has, the one field the form comes back with changed, and
    // the message expected.
    struct Case {
        const char* what;
        std::uint32_t rights;
        std::function<void(RosterPropertiesForm&)> edit;
        const char* message;
    };
    // A shorter roster is refused even to a user with every right; the smaller external group is
    // tried without the right to create templates.
    const Case cases[] = {
        {"a shorter roster", kAllUserRights, [](RosterPropertiesForm& form) { form.dayCount -= 1; },
         "The duration of the roster cannot be reduced, as this may cause a loss of information."},
        {"fewer people per external group", kAllUserRights & ~kTemplates,
         [](RosterPropertiesForm& form) { form.peoplePerExternalGroup -= 1; },
         "The number of people per line cannot be reduced. This may cause a loss of information."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(0);
        doc->SetUserRights(c.rights);
        // With 2 as the start, taking one away gives 1, a number that is not wrong in itself, so
        // the refusal is about the reduction.
        doc->SetPeoplePerExternalGroup(2);
        // Setting the number above may count as a change, so the mark is cleared after it.
        doc->SetModifiedFlag(false);
        const std::vector<std::uint8_t> before = RosterBytesOf(*doc);
        test::ScriptedUi ui;
        // The scripted form comes back as accepted with a value the real dialog would not let
        // through, so EditProperties has to test it again by itself.
        ui.ScriptRosterProperties([&c](RosterPropertiesForm& form) {
            c.edit(form);
            return true;
        });
        EXPECT_FALSE(doc->EditProperties(false));
        EXPECT_EQ(ui.Messages(), std::vector<std::string> {c.message});
        EXPECT_EQ(RosterBytesOf(*doc), before);
        EXPECT_FALSE(doc->IsModified());
    }
}

TEST_F(RightsTableTest, TheApplicationTestsTheEnvironmentRightsItself)
{
    // Three groups with one user each: nt lacks the right to create templates, ne lacks that and
    // the right to create new rosters, and pl has them all.
    ASSERT_TRUE(test::WriteTestPasswordFile(
        folder.File("passwd.txt"),
        {{"NoTemplates", kAllUserRights & ~kTemplates},
         {"NoEnvironment", kAllUserRights & ~(kTemplates | kNewRosters)},
         {"Planners", kAllUserRights}},
        {{"NoTemplates", "nt", "nt", false}, {"NoEnvironment", "ne", "ne", false}, {"Planners", "pl", "pl", false}}));
    test::WriteBytes(folder.File("other.env"), test::SampleEnvironment(1));
    CKXApp application;
    application.SetProgramFile(folder.File("korvex"));
    ConfigurePasswordDatabase(folder.File("passwd.txt"), PasswordHashCost::Minimum());
    CKXDoc document;
    application.SetDocument(&document);
    test::ScriptedUi ui;

    // No log-in dialog is scripted, so the text passed here must be enough to log in.
    ASSERT_TRUE(application.Login({}, "nt"));
    EXPECT_FALSE(application.SaveEnvironmentAs(folder.File("saved.env")));
    EXPECT_FALSE(fs::exists(folder.File("saved.env")));
    ASSERT_TRUE(application.Login({}, "ne"));
    EXPECT_FALSE(application.OpenEnvironment(folder.File("other.env")));
    // The environment in use must still be the old one, not merely reported as not opened.
    EXPECT_NE(application.GetEnvironmentFile().GetPath(), folder.File("other.env").string());
    // The messages come in the order of the calls: the save refused to nt, then the open refused
    // to ne.
    EXPECT_EQ(ui.Messages(), (std::vector<std::string> {"Current user is not permitted to save environment.",
                                                        "Current user is not permitted to alter environment."}));

    // With the rights, while no roster with a template is open.
    ASSERT_TRUE(application.Login({}, "pl"));
    // The two refusals above are dropped, so that later counts hold new messages only.
    ui.Clear();
    EXPECT_TRUE(application.OpenEnvironment(folder.File("other.env")));
    EXPECT_TRUE(application.SaveEnvironmentAs(folder.File("saved.env")));
    EXPECT_TRUE(fs::exists(folder.File("saved.env")));

    // A roster with a template keeps its environment: neither command runs,
    // and its environment file is never written by them.
    const std::string environmentFile = test::ReadBytes(folder.File("ward.rnv"));
    ASSERT_TRUE(application.OpenDocumentFile(folder.File("ward.ros").string()));
    ui.Clear();
    // The target is the roster's own environment file, so a save that went through would change
    // the very bytes compared at the end.
    EXPECT_FALSE(application.SaveEnvironmentAs(folder.File("ward.rnv")));
    EXPECT_FALSE(application.OpenEnvironment(folder.File("other.env")));
    // One message for each refused command, though this user has every right: here the open roster
    // is the reason.
    EXPECT_EQ(ui.Messages().size(), 2u);
    // Done before the comparison, so that a write on leaving the program would be seen too.
    application.ExitInstance();
    EXPECT_EQ(test::ReadBytes(folder.File("ward.rnv")), environmentFile);
    // document is declared after application and is destroyed first, so the application must let
    // go of the pointer before that.
    application.SetDocument(nullptr);
}

}  // namespace
}  // namespace korvex

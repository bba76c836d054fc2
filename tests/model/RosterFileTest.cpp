/*
 * Checks opening and saving of rosters with real files on disk: what is read, what is refused,
 * which companion environment file is used and what a failure leaves untouched. The fixture writes
 * a ward.ros and ward.rnv pair into a temporary folder; the tests open, damage or replace such
 * pairs, then look at the document, the folder and the messages shown. Rosters are compared by
 * their serialized bytes. Templates, grades and the other environment settings are reached through
 * free functions, outside the document, so a failed open has two things to restore. State to be
 * compared is captured before the call under test.
 */
#include "model/RosterFile.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/CPresentationSettings.h"
#include "model/EnvironmentFile.h"
#include "model/FilesSettings.h"
#include "model/GradeTable.h"
#include "model/PreferenceSettings.h"
#include "model/ReliefMap.h"
#include "model/ReportFormat.h"
#include "model/SkillList.h"
#include "model/ReliefLogC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "model/TemplateList.h"
#include "platform/Archive.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "support/FileSizeLimit.h"
#include "support/RosterBytes.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>


namespace korvex {
namespace {

namespace fs = std::filesystem;
using test::SampleRoster;

// Compared as a whole, so a change of wording in the reader has to be made here too. Neither this
// text nor the next one names the file, which is why ExpectOneMessageAbout lists them beside the
// path.
const char kNewerVersionText[] =
    "This roster was saved with a newer, incompatible version of Korvex. You must upgrade Korvex to a "
    "newer version.";
const char kNoTemplateText[] = "Internal Error, cannot load template for roster";

// Binary mode keeps CR LF and zero bytes as they are on disk. A file that cannot be opened reads
// as an empty string, so an empty result alone does not prove that the file exists.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content. The stream closes on return, so the next statement can already open
// the finished file.
void WriteText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// The string is built from an iterator pair, not from a C string, so zero bytes inside the roster
// do not cut it short.
void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes)
{
    WriteText(file, std::string(bytes.begin(), bytes.end()));
}

// Directory iteration has no fixed order, so the names are sorted before they are compared with a
// list. Subfolders appear by name without their contents, and a leftover temporary file would show
// up as an extra entry.
std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An Archive built without bytes is written to, while one built from bytes is read from, as in the
// last test of the fixture.
std::vector<std::uint8_t> Written(CKXDoc& doc)
{
    Archive archive;
    doc.Serialize(archive);
    return archive.Bytes();
}

using test::CleanEnvironment;

// GoogleTest builds a new fixture object for each test, so files, messages and the document never
// carry over from one test to the next. Within a test that loops over cases they do, which is why
// the loops clear or rewrite them.
class RosterFileTest : public ::testing::Test {
protected:
    // Only prepares files on disk; doc_ has opened nothing when a test body starts.
    RosterFileTest()
    {
        // The number comes back as the template's formal change trigger after an open. Tests give
        // different environments different numbers (2, 5, 7) to tell which one was read.
        WriteText(folder_.File("ward.rnv"), test::SampleEnvironment(2));
        SampleRoster sample;
        // Several tests expect a document that has read sample_ to write exactly the same bytes
        // again, so the sample has to be in the form that Serialize produces.
        sample.canonical = true;
        sample_ = test::BuildSampleRoster(sample);
        WriteBytes(roster_, sample_);
    }

    // What a failed open must leave as it was: the roster's bytes, its path
    // and its modified mark.
    struct Kept {
        // The document's own serialization, not the content of the file it came from, so unsaved
        // changes are included.
        std::vector<std::uint8_t> bytes;
        fs::path path;
        bool modified = false;
    };
    static Kept KeptOf(CKXDoc& doc) { return {Written(doc), doc.GetPathName(), doc.IsModified()}; }
    // The checks are not fatal, so a failure shows together which of the three parts changed.
    static void ExpectKept(CKXDoc& doc, const Kept& before)
    {
        EXPECT_EQ(Written(doc), before.bytes);
        EXPECT_EQ(doc.GetPathName(), before.path);
        EXPECT_EQ(doc.IsModified(), before.modified);
    }

    // A failed open told the user once: the reader's own refusal or a
    // message naming the file.
    void ExpectOneMessageAbout(const fs::path& file)
    {
        const std::vector<std::string> messages = ui_.Messages();
        // Calling back() on an empty vector is undefined, so the helper must stop here. A fatal
        // assertion returns from this helper only; the calling test goes on.
        ASSERT_FALSE(messages.empty());
        const std::string& last = messages.back();
        EXPECT_TRUE(last == kNewerVersionText || last == kNoTemplateText
                    || last.find(file.string()) != std::string::npos)
            << last;
    }

    // Members are built in this order and destroyed in reverse. folder_ has to stand above
    // roster_, whose initializer calls it, and doc_ goes away while the environment, the scripted
    // UI and the folder still exist.
    CleanEnvironment environment_;
    test::ScriptedUi ui_;
    test::TempFolder folder_;
    fs::path roster_ = folder_.File("ward.ros");
    std::vector<std::uint8_t> sample_;
    CKXDoc doc_;
};

TEST_F(RosterFileTest, AFileThatIsNotARosterIsRefusedAsSuch)
{
    struct Case {
        const char* name;
        // A std::string rather than a char pointer, because two of the cases are built with an
        // explicit length and the last one holds zero bytes.
        std::string bytes;
    };
    // In the last case the low byte comes first: 10 00 reads as 0x0010, a word whose high byte is
    // zero.
    const Case cases[] = {
        {"a text file", "Shifts for next week: Anna D D N N\n"},
        {"a text file with CR LF lines", "\r\nnotes\r\n"},
        {"a PNG image", std::string("\x89PNG\r\n\x1a\n", 8)},
        {"a word with a zero high byte", std::string("\x10\x00\x00", 3)},
    };
    const fs::path notes = folder_.File("notes.ros");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_.Clear();
        WriteText(notes, c.bytes);
        const Kept before = KeptOf(doc_);
        EXPECT_FALSE(OpenRosterFile(doc_, notes));
        // Comparing the whole list also proves that there is exactly one message.
        EXPECT_EQ(ui_.Messages(),
                  std::vector<std::string> {"The file " + notes.string() + " is not a Korvex roster file."});
        ExpectKept(doc_, before);
        EXPECT_EQ(ReadText(notes), c.bytes);
    }
}

TEST_F(RosterFileTest, OpeningTakesThePathAndLeavesTheRosterUnmodified)
{
    // Set beforehand, so that the cleared mark seen below is the work of the open.
    doc_.SetModifiedFlag(true);
    ASSERT_TRUE(OpenRosterFile(doc_, roster_));
    EXPECT_EQ(doc_.GetPathName(), roster_);
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_EQ(doc_.GetTitle(), "Ward 7");
    // The trigger comes from ward.rnv, which the fixture wrote with 2, so this shows that the
    // environment was loaded along with the roster.
    EXPECT_EQ(doc_.GetFormalChangeTrigger(), 2);
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_EQ(ReadText(roster_), std::string(sample_.begin(), sample_.end()));
}

TEST_F(RosterFileTest, TheCompanionEnvironmentFileIsFoundInAnyLetterCase)
{
    struct Case {
        const char* roster;
        std::vector<std::string> files;
        std::uint16_t version;
        const char* expected;
    };
    const Case cases[] = {
        {"X.ROS", {"X.RNV"}, 0x310, "X.RNV"},
        {"X.ROS", {"x.Rnv"}, 0x310, "x.Rnv"},
        {"X.ROS", {"X.ENV", "X.RNV"}, 0x105, "X.ENV"},
        {"X.ROS", {"X.ENV", "X.RNV"}, 0x106, "X.RNV"},
        {"x.ros", {"X.RNV", "x.rnv"}, 0x310, "x.rnv"},
        {"X.ROS", {"X.Rnv", "X.RNV"}, 0x310, "X.RNV"},
        {"X.ROS", {}, 0x310, "X.rnv"},
        {"X.ROS", {"Y.RNV"}, 0x310, "X.rnv"},
        {"X", {}, 0x310, "X.rnv"},
    };
    for (const Case& c : cases) {
        // The version is printed in decimal, so 0x310 appears as 784 and 0x105 as 261.
        SCOPED_TRACE(c.roster + std::string(" ") + std::to_string(c.version));
        // A new folder for each case, since files left by an earlier case would be candidates too.
        test::TempFolder here;
        // Empty files are enough because the choice goes by name. The roster itself is never
        // created, so the lookup must not depend on its existence.
        for (const std::string& name : c.files)
            WriteText(here.File(name), "");
        EXPECT_EQ(CompanionEnvironmentPath(here.File(c.roster), c.version), here.File(c.expected));
    }
}

TEST_F(RosterFileTest, ARosterCopiedFromWindowsOpensWithItsUpperCaseEnvironmentFile)
{
    test::TempFolder windows;
    WriteBytes(windows.File("WARD.ROS"), sample_);
    // The 5 differs from the 2 in the fixture's ward.rnv, so the trigger below can only come from
    // this upper-case file.
    WriteText(windows.File("WARD.RNV"), test::SampleEnvironment(5));
    ASSERT_TRUE(OpenRosterFile(doc_, windows.File("WARD.ROS")));
    EXPECT_EQ(doc_.GetFormalChangeTrigger(), 5);

    // Saving replaces that file rather than adding a second one.
    doc_.SetTitle("Ward 8");
    ASSERT_TRUE(SaveRosterFile(doc_, windows.File("WARD.ROS")));
    EXPECT_EQ(FolderEntries(windows.Path()), (std::vector<std::string> {"WARD.RNV", "WARD.ROS"}));
    EXPECT_NE(ReadText(windows.File("WARD.RNV")).find("FormalChangeTrigger=5"), std::string::npos);
}

TEST_F(RosterFileTest, SavingWritesTheRosterAndItsEnvironmentAndKeepsOtherSettings)
{
    ASSERT_TRUE(OpenRosterFile(doc_, roster_));
    const fs::path saved = folder_.File("copy.ros");
    // The target's environment file already exists with a section that the roster does not bring.
    // Both this section and the template list must be there after the save, so the file is merged
    // into, not overwritten.
    WriteText(folder_.File("copy.rnv"), "[ActivityExport]\nFormat=1\n");
    doc_.SetModifiedFlag(true);
    ASSERT_TRUE(SaveRosterFile(doc_, saved));
    EXPECT_EQ(doc_.GetPathName(), saved);
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_TRUE(ui_.Messages().empty());
    // Just the two pairs: a temporary file left behind by the save would make this list longer.
    EXPECT_EQ(FolderEntries(folder_.Path()),
              (std::vector<std::string> {"copy.rnv", "copy.ros", "ward.rnv", "ward.ros"}));
    EXPECT_EQ(ReadText(saved), std::string(sample_.begin(), sample_.end()));
    const std::string environment = ReadText(folder_.File("copy.rnv"));
    EXPECT_NE(environment.find("[ActivityExport]"), std::string::npos);
    EXPECT_NE(environment.find("TemplateList=Std"), std::string::npos);

    // A second document reads the saved pair, which shows that the copy opens without help from
    // the ward files.
    CKXDoc reopened;
    ASSERT_TRUE(OpenRosterFile(reopened, saved));
    EXPECT_EQ(Written(reopened), sample_);
}

TEST_F(RosterFileTest, AFailedSaveLeavesBothOldFilesAndSaysSo)
{
    ASSERT_TRUE(OpenRosterFile(doc_, roster_));
    // Both contents are taken from disk before anything is tried; the people added below exist in
    // memory only.
    const std::string oldRoster = ReadText(roster_);
    const std::string oldEnvironment = ReadText(folder_.File("ward.rnv"));
    // A roster large enough that its write fails under the size limit below.
    RstrGroupC& group = *doc_.GetGroups().GetAt(0);
    for (int i = 0; i < 200; ++i)
        group.AddPerson(std::make_unique<RstrPersonC>(&group, "Extra " + std::to_string(i), doc_.GetStartDate(), 7));

    struct Case {
        const char* name;
        fs::path target;
        // Run inside the loop, so that the obstacle is in place before the folder is listed and
        // the old contents are read.
        std::function<void()> prepare;
        bool limitFileSize;
    };
    const fs::path plain = folder_.File("plain.txt");
    // The lambdas capture locals by reference, which holds because they run in this same test
    // body. The cases block the save at different points: the parent path, the roster, the
    // environment file, and the size of the written data.
    const Case cases[] = {
        {"folder that is a regular file", plain / "ward.ros", [&] { WriteText(plain, "text"); }, false},
        {"roster that is a folder", folder_.File("dir.ros"),
         [&] {
             fs::create_directory(folder_.File("dir.ros"));
             WriteText(folder_.File("dir.rnv"), oldEnvironment);
         },
         false},
        {"environment file that is a folder", folder_.File("env.ros"),
         [&] {
             // Here the roster could be replaced and only its environment cannot. The old roster
             // must survive all the same, or the pair would no longer match.
             WriteText(folder_.File("env.ros"), oldRoster);
             fs::create_directory(folder_.File("env.rnv"));
         },
         false},
        {"roster too large to be written", roster_, [] {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_.Clear();
        c.prepare();
        const std::vector<std::string> before = FolderEntries(folder_.Path());
        // Works on a copy of the path: dir.ros gives dir.rnv, and c.target stays as it is.
        const fs::path environmentFile = fs::path(c.target).replace_extension("rnv");
        // Where the target is a folder or cannot exist, there is no content to read, and the
        // comparison after the save is skipped by the same test.
        const std::string rosterBefore = fs::is_regular_file(c.target) ? ReadText(c.target) : "";
        const std::string environmentBefore =
            fs::is_regular_file(environmentFile) ? ReadText(environmentFile) : "";
        doc_.SetModifiedFlag(true);
        bool saved = true;
        {
            // The limit object lives only in this block, so it is gone before the checks below
            // read and list files. The other cases leave the pointer null.
            std::unique_ptr<test::FileSizeLimit> limit;
            if (c.limitFileSize) {
                // The sum leaves room for a file as large as the old roster or the old
                // environment; it is the 200 added people that push the write over it.
                limit = std::make_unique<test::FileSizeLimit>(oldRoster.size() + oldEnvironment.size() + 100);
                ASSERT_TRUE(limit->Ok());
            }
            saved = SaveRosterFile(doc_, c.target);
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(doc_.IsModified());
        // The path stays that of the opened roster even where the save aimed at another file.
        EXPECT_EQ(doc_.GetPathName(), roster_);
        ASSERT_EQ(ui_.Messages().size(), 1U);
        // The message names the roster the user asked for, also where the environment file is the
        // obstacle.
        EXPECT_NE(ui_.Messages()[0].find(c.target.string()), std::string::npos) << ui_.Messages()[0];
        EXPECT_EQ(FolderEntries(folder_.Path()), before);
        if (fs::is_regular_file(c.target)) {
            EXPECT_EQ(ReadText(c.target), rosterBefore);
        }
        if (fs::is_regular_file(environmentFile)) {
            EXPECT_EQ(ReadText(environmentFile), environmentBefore);
        }
    }
    EXPECT_EQ(ReadText(roster_), oldRoster);
    EXPECT_EQ(ReadText(folder_.File("ward.rnv")), oldEnvironment);
}

// The open roster "keep.ros" stays as it was, changes and all, with its own
// environment, whatever environment the failing file brought.
TEST_F(RosterFileTest, AFailedOpenKeepsTheOpenRosterItsEnvironmentAndTheFile)
{
    struct Case {
        const char* name;
        // Damages or removes something and returns the path to open.
        std::function<fs::path()> prepare;
        const char* message;  // the message shown; null: one naming the file
    };
    const Case cases[] = {
        {"newer version",
         [&] {
             std::vector<std::uint8_t> bytes = sample_;
             // Only the first byte changes, so the refusal comes from the version and not from
             // damage further on.
             bytes[0] = 0x11;
             WriteBytes(roster_, bytes);
             return roster_;
         },
         kNewerVersionText},
        {"template missing from the environment file",
         [&] {
             WriteText(folder_.File("ward.rnv"), test::SampleEnvironment(2, false));
             return roster_;
         },
         kNoTemplateText},
        {"no environment file",
         [&] {
             fs::remove(folder_.File("ward.rnv"));
             return roster_;
         },
         kNoTemplateText},
        {"damaged file",
         [&] {
             std::vector<std::uint8_t> bytes = sample_;
             // One byte past the end is enough to make the file damaged: the reader has to account
             // for the whole file, not just for the part it needs.
             bytes.push_back(0);
             WriteBytes(roster_, bytes);
             return roster_;
         },
         nullptr},
        {"missing file", [&] { return folder_.File("none.ros"); }, nullptr},
        {"folder", [&] {
             fs::create_directory(folder_.File("dir.ros"));
             return folder_.File("dir.ros");
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CleanEnvironment environment;
        // Written and opened again for each case, so that the document starts from the same roster
        // whatever the previous case did.
        WriteText(folder_.File("keep.rnv"), test::SampleEnvironment(2));
        WriteBytes(folder_.File("keep.ros"), sample_);
        ASSERT_TRUE(OpenRosterFile(doc_, folder_.File("keep.ros")));
        // The new title is part of the serialized bytes, so falling back to the file's content on
        // failure would be noticed.
        doc_.SetTitle("Changed");
        doc_.SetModifiedFlag(true);
        const Kept kept = KeptOf(doc_);
        // The failing file's environment differs in its template.
        WriteText(folder_.File("ward.rnv"), test::SampleEnvironment(7));
        // Restores the valid pair that an earlier case may have changed or removed. This has to
        // come before prepare(), which applies the damage of the current case on top.
        WriteBytes(roster_, sample_);
        ui_.Clear();
        const fs::path file = c.prepare();
        const std::string before = fs::is_regular_file(file) ? ReadText(file) : "";

        EXPECT_FALSE(OpenRosterFile(doc_, file));
        ExpectKept(doc_, kept);
        // Looked up in the shared table, not in the document. A leak from the failing environment
        // would show as a trigger of 7, or as no template at all.
        RstrTemplateC keptTemplate;
        ASSERT_TRUE(GetTemplate("Std", keptTemplate));
        EXPECT_EQ(keptTemplate.GetFormalChangeTrigger(), 2);
        const std::vector<std::string> messages = ui_.Messages();
        ASSERT_EQ(messages.size(), 1U);
        if (c.message != nullptr) {
            EXPECT_EQ(messages[0], c.message);
        } else {
            EXPECT_NE(messages[0].find(file.string()), std::string::npos) << messages[0];
        }
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(ReadText(file), before);
        }
    }
}

// Opening a roster over one with a selection, a found name and a copied
// block: nothing points into the old roster, the observers can walk the new
// one when they are told, and the block and the hooks stay.
TEST_F(RosterFileTest, OpeningOverAnOpenRosterLeavesNothingPointingIntoIt)
{
    // Same content as the ward pair, so the count of people and the final bytes can be compared
    // directly between the two rosters.
    WriteText(folder_.File("next.rnv"), test::SampleEnvironment(2));
    WriteBytes(folder_.File("next.ros"), sample_);
    ASSERT_TRUE(OpenRosterFile(doc_, roster_));
    ASSERT_FALSE(doc_.GetGroups().IsEmpty());
    // A reference into the roster that is about to be replaced. After the second open only its
    // address is used.
    RstrPersonC& first = *doc_.GetGroups().GetAt(0)->GetPeople().GetAt(0);
    ASSERT_TRUE(doc_.CopyBlock(first, 1, doc_.GetStartDate(), 3));
    // A copy of the block, so its size can still be compared after the open.
    const std::vector<RstrDaysC> block = doc_.GetBlock();
    // Setting the text also selects the matching person, which gives the open a selection to
    // clear.
    ASSERT_TRUE(doc_.SetFindText(first.GetName()));
    ASSERT_EQ(doc_.GetSelectedPerson(), &first);

    // Each person's group holds the person: no person points at a group of
    // another roster.
    const auto expectWhole = [](const CKXDoc& doc) {
        std::size_t people = 0;
        for (const PtrArrayC<RstrGroupC>* list : {&doc.GetGroups(), &doc.GetRetiredGroups()}) {
            for (RstrGroupC* group : *list) {
                for (const RstrPersonC* person : group->GetPeople()) {
                    EXPECT_EQ(person->GetGroup(), group) << person->GetName();
                    ++people;
                }
            }
        }
        return people;
    };
    const std::size_t peopleOfTheFile = expectWhole(doc_);
    std::vector<UpdateHint> hints;
    std::size_t peopleWhenRebuilt = 0;
    // Called from within OpenRosterFile. The checks inside prove that the new roster is complete
    // and the selection cleared at the time of the notice, not merely after the open returns.
    const CKXDoc::ObserverId observer = doc_.AddObserver([&](UpdateHint hint, const CUpdates*) {
        hints.push_back(hint);
        if (hint == UpdateHint::RosterRebuilt) {
            peopleWhenRebuilt = expectWhole(doc_);
            EXPECT_EQ(doc_.GetSelectedPerson(), nullptr);
            EXPECT_EQ(doc_.GetSelectedGroup(), nullptr);
        }
    });
    std::vector<std::pair<DateC, DateC>> panes;
    doc_.SetTotalsPaneHook([&](const DateC& from, const DateC& to) { panes.emplace_back(from, to); });

    ASSERT_TRUE(OpenRosterFile(doc_, folder_.File("next.ros")));
    EXPECT_EQ(doc_.GetPathName(), folder_.File("next.ros"));
    EXPECT_EQ(doc_.GetSelectedPerson(), nullptr);
    // The counter starts at 0 and the file holds people, so a missing RosterRebuilt notice fails
    // here as well.
    EXPECT_EQ(peopleWhenRebuilt, peopleOfTheFile);
    EXPECT_EQ(expectWhole(doc_), peopleOfTheFile);
    ASSERT_FALSE(hints.empty());
    // The order matters to observers: the rebuild is told first and the view change last. Other
    // hints may come between them.
    EXPECT_EQ(hints.front(), UpdateHint::RosterRebuilt);
    EXPECT_EQ(hints.back(), UpdateHint::ViewChanged);
    DateC from;
    DateC to;
    doc_.GetTotalsPeriod(from, to);
    // Exactly one call of the hook, with the totals period of the new roster.
    EXPECT_EQ(panes, (std::vector<std::pair<DateC, DateC>> {{from, to}}));
    ASSERT_EQ(doc_.GetBlock().size(), block.size());
    // The name is found again, now among the new roster's people.
    ASSERT_TRUE(doc_.FindNextName());
    RstrPersonC* found = doc_.GetSelectedPerson();
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, &first);
    EXPECT_EQ(found, doc_.GetGroups().GetAt(0)->GetPeople().GetAt(0));
    EXPECT_TRUE(Written(doc_) == sample_);
    // The observer refers to locals of this test, while doc_ lives on until the fixture is
    // destroyed, so it has to be removed before they go.
    doc_.RemoveObserver(observer);
}

// A roster whose environment differs in every part fails to open after its
// environment was read: every part is back as the open roster had it.
TEST_F(RosterFileTest, AFailedOpenPutsBackEveryPartOfTheEnvironment)
{
    WriteText(folder_.File("keep.rnv"), test::SampleEnvironment(2));
    WriteBytes(folder_.File("keep.ros"), sample_);
    {
        // The failing roster's environment: the same one with a change in
        // each part.
        CleanEnvironment other;
        LoadEnvironment(CIniFile(folder_.File("keep.rnv").string()));
        test::AddTestActivityType(4, "Leave", "L", true);
        ASSERT_TRUE(AddGrade("Trainee", false));
        ASSERT_TRUE(AddSkill("ICU", "Intensive care"));
        ASSERT_TRUE(AddReliefMapEntry("Day", "N"));
        // Inverted rather than set to a constant, so it differs from the loaded value whichever
        // that is.
        SetApplyReliefForPrefs(!GetApplyReliefForPrefs());
        GetPresentationSettings().nameColWidth = 33;
        GetPresentationSettings().cycleLabel = "Week #";
        ReportSizes().textSize = 9;
        SetPersonDetailsSetting(folder_.File("people.txt").string());
        CIniFile otherFile(folder_.File("ward.rnv").string());
        SaveEnvironment(otherFile);
    }
    ASSERT_TRUE(OpenRosterFile(doc_, folder_.File("keep.ros")));
    const std::string before = SnapshotEnvironment();
    std::vector<std::uint8_t> damaged = sample_;
    // The trailing byte makes the roster fail although its environment is valid and complete.
    damaged.push_back(0);
    WriteBytes(roster_, damaged);
    const std::string otherEnvironment = ReadText(folder_.File("ward.rnv"));
    const std::vector<std::string> entries = FolderEntries(folder_.Path());

    EXPECT_FALSE(OpenRosterFile(doc_, roster_));
    EXPECT_EQ(SnapshotEnvironment(), before);
    EXPECT_EQ(PersonDetailsSetting(), "");
    // Checked apart from the snapshot: "ICU" exists only in the failing environment, so a
    // remaining name would be a leak.
    EXPECT_TRUE(GetSkillNames().empty());
    EXPECT_EQ(ReadText(folder_.File("ward.rnv")), otherEnvironment);
    EXPECT_EQ(ReadText(folder_.File("keep.rnv")), test::SampleEnvironment(2));
    EXPECT_EQ(FolderEntries(folder_.Path()), entries);
}

// Every prefix of a valid file is refused, and every single-byte change is
// either refused or read into a roster that writes itself consistently.
TEST_F(RosterFileTest, TruncatedAndCorruptedFilesAreRefusedOrReadConsistently)
{
    const fs::path file = folder_.File("bad.ros");
    WriteText(folder_.File("bad.rnv"), test::SampleEnvironment(2));
    // Stops one byte short of the full size, because the complete file is valid. Length 0 covers
    // the empty file.
    for (std::size_t length = 0; length < sample_.size(); ++length) {
        SCOPED_TRACE("prefix of " + std::to_string(length) + " bytes");
        ui_.Clear();
        WriteBytes(file, std::vector<std::uint8_t>(sample_.begin(), sample_.begin() + length));
        const Kept kept = KeptOf(doc_);
        // Fatal, since a prefix that opened would replace the roster the following rounds compare
        // against.
        ASSERT_FALSE(OpenRosterFile(doc_, file));
        ExpectKept(doc_, kept);
        ExpectOneMessageAbout(file);
    }

    std::size_t readable = 0;
    for (std::size_t position = 0; position < sample_.size(); ++position) {
        // The numbers select a kind of change: 0xFF flips all bits, 0x01 adds one. A byte of 0x10
        // becomes 0xEF and then 0x11; adding one to 0xFF wraps to 0x00.
        for (const int change : {0xFF, 0x01}) {
            SCOPED_TRACE("byte " + std::to_string(position) + " changed by " + std::to_string(change));
            ui_.Clear();
            std::vector<std::uint8_t> bytes = sample_;
            bytes[position] = static_cast<std::uint8_t>(change == 0xFF ? bytes[position] ^ 0xFF
                                                                       : bytes[position] + 1);
            WriteBytes(file, bytes);
            // Taken again in each round, because an earlier change that was readable has left its
            // roster in doc_.
            const Kept kept = KeptOf(doc_);
            if (!OpenRosterFile(doc_, file)) {
                ExpectKept(doc_, kept);
                ExpectOneMessageAbout(file);
                continue;
            }
            ++readable;
            // Not compared with the changed file, whose bytes may be written in another form. What
            // must hold is that the output reads back and is then written identically.
            const std::vector<std::uint8_t> written = Written(doc_);
            CKXDoc again;
            Archive archive(written);
            ASSERT_NO_THROW(again.Serialize(archive, file));
            EXPECT_EQ(Written(again), written);
        }
    }
    // Most single changes land in values, which read as other values.
    EXPECT_GT(readable, 0U);
}

}  // namespace
}  // namespace korvex

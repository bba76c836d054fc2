// File > New through the application: the new-roster dialog offers the
// stand-alone environment's templates, the new roster is made from the
// chosen one, and saving it writes a file (and its backup) that reads back
// as the same roster.

#include "model/CKXDoc.h"
#include "model/EnvironmentPort.h"
#include "model/RosterFile.h"
#include "model/RstrTemplateC.h"
#include "model/TemplateList.h"
#include "model/UserRight.h"
#include "shell/CKXApp.h"
#include "shell/CPasswordDatabase.h"
#include "support/RosterBytes.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "support/TestPasswordFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kCreators = RightBits(UserRight::CreateNewRosters) | kSaveRights;
constexpr std::uint32_t kPlanners = kSaveRights;

const fs::path kSampleEnvironment = fs::path(KORVEX_TEST_DATA_DIR) / "sample.env";

class CKXAppNewRosterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::WriteTestPasswordFile(folder.File("passwd.txt"),
                                                {{"Creators", kCreators}, {"Planners", kPlanners}},
                                                {{"Creators", "cleo", "cleo", false},
                                                 {"Planners", "anna", "anna", false}}));
        fs::copy_file(kSampleEnvironment, folder.File("korvex.env"));
        app.SetProgramFile(folder.File("korvex"));
        ConfigurePasswordDatabase(folder.File("passwd.txt"), PasswordHashCost::Minimum());
        app.SetDocument(&document);
        document.SetApplication(&app);
        ASSERT_TRUE(app.LoadEnvironment(std::nullopt, true));
        app.SetRunsNewRosterDialog(true);
    }

    // A roster "ward.ros" with its own environment, whose template is "Std".
    void WriteWard()
    {
        test::WriteBytes(folder.File("ward.rnv"), test::SampleEnvironment(2));
        test::SampleRoster sample;
        sample.canonical = true;
        const std::vector<std::uint8_t> bytes = test::BuildSampleRoster(sample);
        test::WriteBytes(folder.File("ward.ros"), std::string(bytes.begin(), bytes.end()));
    }

    // The new-roster dialog's answer: the template offered under that name,
    // a title, start and length.
    void ScriptNewRoster(const std::string& templateName, bool accept = true)
    {
        ui.ScriptRosterProperties([this, templateName, accept](RosterPropertiesForm& form) {
            EXPECT_FALSE(form.propertiesMode);
            offered = GetTemplate(templateName, form.rosterTemplate);
            form.title = "Ward 9";
            form.startDate = DateC(2026, 1, 5);
            form.dayCount = 28;
            form.peoplePerGroup = 2;
            return accept && offered;
        });
    }

    test::CleanEnvironment environment;
    test::TempFolder folder;
    test::ScriptedUi ui;
    CKXDoc document;
    CKXApp app;
    bool offered = false;
};

TEST_F(CKXAppNewRosterTest, FileNewMakesARosterFromTheSampleTemplateThatSavesAndReadsBack)
{
    ASSERT_TRUE(app.Login({}, "cleo"));
    app.GetBackupSettings().autoBackup = true;
    app.GetBackupSettings().backupDir = folder.File("backups").string();
    fs::create_directory(folder.File("backups"));  // a backup folder is never made

    ScriptNewRoster("Standard");
    ASSERT_TRUE(app.OnFileNew());
    ASSERT_TRUE(offered);
    EXPECT_TRUE(ui.AllDialogsUsed());
    EXPECT_TRUE(document.GetPathName().empty());
    EXPECT_EQ(document.GetTemplateName(), "Standard");
    EXPECT_EQ(document.GetTitle(), "Ward 9");
    EXPECT_EQ(document.GetDayCount(), 28);
    EXPECT_EQ(document.GetGroups().GetCount(), 3);
    EXPECT_TRUE(document.HasLines());
    EXPECT_TRUE(document.IsModified());
    // The environment is the new roster's own now, holding its template.
    EXPECT_FALSE(app.IsStandAloneEnvironment());

    const fs::path saved = folder.File("ward9.ros");
    ASSERT_TRUE(app.SaveDocument(saved));
    EXPECT_TRUE(app.GetLock().IsHeld());
    EXPECT_EQ(app.GetLock().GetPath(), folder.File("ward9.LCK"));
    // The backup in the dated folder holds the bytes just saved.
    bool backedUp = false;
    for (const fs::directory_entry& dated : fs::directory_iterator(folder.File("backups"))) {
        const fs::path copy = dated.path() / "ward9_000.ros";
        backedUp = backedUp || (fs::exists(copy) && test::ReadBytes(copy) == test::ReadBytes(saved));
    }
    EXPECT_TRUE(backedUp) << "the saved roster has its backup";

    // Read back and written again, the roster gives the same bytes.
    CKXDoc reopened;
    reopened.SetUserRights(kAllUserRights);
    ASSERT_TRUE(OpenRosterFile(reopened, saved));
    EXPECT_EQ(reopened.GetTitle(), "Ward 9");
    EXPECT_EQ(reopened.GetTemplateName(), "Standard");
    EXPECT_EQ(reopened.GetStartDate(), DateC(2026, 1, 5));
    const fs::path again = folder.File("again.ros");
    ASSERT_TRUE(SaveRosterFile(reopened, again));
    EXPECT_EQ(test::ReadBytes(again), test::ReadBytes(saved));
}

TEST_F(CKXAppNewRosterTest, FileNewAfterAnOpenRosterOffersTheStandAloneTemplatesAndDropsItsLock)
{
    ASSERT_TRUE(app.Login({}, "cleo"));
    WriteWard();
    ASSERT_TRUE(app.OpenDocumentFile(folder.File("ward.ros").string()));
    ASSERT_FALSE(app.IsStandAloneEnvironment());
    ASSERT_TRUE(app.GetLock().IsHeld());

    // "Standard" is only in the stand-alone environment, "Std" only in the
    // roster's own.
    ScriptNewRoster("Standard");
    ASSERT_TRUE(app.OnFileNew());
    EXPECT_TRUE(offered) << "the stand-alone environment was loaded again";
    RstrTemplateC found;
    EXPECT_FALSE(GetTemplate("Std", found));
    EXPECT_FALSE(app.GetLock().IsHeld());
    EXPECT_FALSE(fs::exists(folder.File("ward.LCK")));
    EXPECT_TRUE(app.GetLastRosterPath().empty()) << "Login As has no file to reopen";
    EXPECT_EQ(document.GetTemplateName(), "Standard");
}

TEST_F(CKXAppNewRosterTest, FileNewMakesNoRosterWithoutTheRightOrAfterACancel)
{
    struct Case {
        const char* name;
        const char* user;
        bool dialog;  // the dialog is shown (and cancelled)
    };
    const Case cases[] = {
        {"without the create right", "anna", false},
        {"dialog cancelled", "cleo", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWard();
        ASSERT_TRUE(app.Login({}, c.user));
        ASSERT_TRUE(app.OpenDocumentFile(folder.File("ward.ros").string()));
        if (c.dialog)
            ScriptNewRoster("Standard", false);
        // A cancelled dialog still leaves an empty roster in place of the
        // open one; without the right the open roster stays, with its lock.
        EXPECT_EQ(app.OnFileNew(), c.dialog);
        EXPECT_TRUE(ui.AllDialogsUsed());
        EXPECT_EQ(document.HasLines(), !c.dialog);
        EXPECT_EQ(document.GetPathName().empty(), c.dialog);
        EXPECT_EQ(app.GetLock().IsHeld(), !c.dialog);
        RstrTemplateC found;
        EXPECT_EQ(GetTemplate("Standard", found), c.dialog) << "the stand-alone environment is loaded";
        EXPECT_EQ(app.IsStandAloneEnvironment(), c.dialog);
        app.ReleaseLock();
    }
}

}  // namespace
}  // namespace korvex

// [Files] "PersonDetails" travels with the environment file.

#include "model/CIniFile.h"
#include "model/EnvironmentFile.h"
#include "model/FilesSettings.h"
#include "support/RosterBytes.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

// Members are destroyed in reverse order, so environment_ is made first and goes last, after the
// folder and the scripted interface.
class FilesSettingsTest : public ::testing::Test {
protected:
    test::CleanEnvironment environment_;
    test::ScriptedUi ui_;
    test::TempFolder folder_;
};

// The value contains a space and must come back whole.
TEST_F(FilesSettingsTest, ThePathIsSavedAndLoadedWithTheEnvironment)
{
    const std::string path = folder_.File("ward.env").string();
    test::WriteBytes(path, test::SampleEnvironment(2));
    CIniFile file(path);
    LoadEnvironment(file);
    EXPECT_EQ(PersonDetailsSetting(), "");

    SetPersonDetailsSetting("/srv/staff/details file.txt");
    SaveEnvironment(file);
    EXPECT_EQ(file.GetString("Files", "PersonDetails", "missing"), "/srv/staff/details file.txt");
    // Changes the setting in memory only, so the path found after the next load must have come
    // from the file.
    SetPersonDetailsSetting("elsewhere.txt");
    LoadEnvironment(file);
    EXPECT_EQ(PersonDetailsSetting(), "/srv/staff/details file.txt");

    // A file without the key gives no path, whatever was loaded before.
    const std::string other = folder_.File("other.env").string();
    test::WriteBytes(other, test::SampleEnvironment(2));
    LoadEnvironment(CIniFile(other));
    EXPECT_EQ(PersonDetailsSetting(), "");
}

// The fallback text "missing" tells an absent key from one stored with an empty value. A file
// without the key stays without it, while an old path must be overwritten, or the next load would
// bring it back.
TEST_F(FilesSettingsTest, AnEmptyPathIsWrittenOnlyOverAnOldOne)
{
    const std::string path = folder_.File("ward.env").string();
    test::WriteBytes(path, test::SampleEnvironment(2));
    CIniFile file(path);
    LoadEnvironment(file);
    SaveEnvironment(file);
    EXPECT_EQ(file.GetString("Files", "PersonDetails", "missing"), "missing");

    SetPersonDetailsSetting("details.txt");
    SaveEnvironment(file);
    SetPersonDetailsSetting("");
    SaveEnvironment(file);
    EXPECT_EQ(file.GetString("Files", "PersonDetails", "missing"), "");
    // A setting that is not empty before the load shows that the stored empty value replaces it.
    SetPersonDetailsSetting("details.txt");
    LoadEnvironment(file);
    EXPECT_EQ(PersonDetailsSetting(), "");
}

}  // namespace
}  // namespace korvex

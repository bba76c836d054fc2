// The activity data CSV as spreadsheet programs read it: free text that
// looks like a formula stays text, codes, dates and times stay as written.

#include "reports/CKXDocCSVFormatter.h"
#include "reports/ExportText.h"

#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/CLeaveNote.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;

TEST(SpreadsheetTextTest, FormulaLeadsGetAnApostropheAndNothingElseChanges)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"=1+1", "'=1+1"}, {"+4", "'+4"},         {"-2", "'-2"},     {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},   {"\rx", "'\rx"},       {"A=1", "A=1"},    {"", ""},
        {"'quoted", "'quoted"}, {" =1", " =1"},   {"E-42", "E-42"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SpreadsheetText(text), expected) << text;
}

std::string RunCommand(const std::string& command)
{
    std::string output;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, read);
        ::pclose(pipe);
    }
    return output;
}

bool HasProgram(const char* name)
{
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// Ann's company ID and leave form number look like formulas.
class SpreadsheetCsvTest : public ::testing::Test {
protected:
    SpreadsheetCsvTest()
    {
        ActivityType leave("Leave", "Annual leave");
        leave.id = 5;
        leave.code = "-L";
        leave.leave = true;
        EXPECT_TRUE(AddActivityType(leave));
        const DateC start(2014, 3, 24);
        doc_.SetStartDate(start);
        doc_.SetDayCount(1);
        RstrGroupC* group = CKXDocTestAccess::Groups(doc_).Add(std::make_unique<RstrGroupC>("G"));
        RstrPersonC* ann = group->AddPerson(std::make_unique<RstrPersonC>(group, "Ann", start, 1));
        ann->SetCompanyId("=1+1");
        PersonDaysTestAccess::SetDayCode(*ann, DayCodeC::FromActivity(GetActivityType(5)), 0);
        ann->GetNotes().Add(std::make_unique<CLeaveNote>(start, start, "+4 days"));
        CKXDocCSVFormatter formatter(doc_);
        EXPECT_TRUE(formatter.Export(doc_, folder_.File("data.csv"), start, start, true, false, true));
    }

    test::CleanEnvironment environment_;
    test::ScriptedUi ui_;
    test::TempFolder folder_;
    CKXDoc doc_;
};

TEST_F(SpreadsheetCsvTest, PythonsCsvReaderSeesTheProtectedText)
{
    if (!HasProgram("python3"))
        GTEST_SKIP() << "python3 is not installed";
    const std::string fields = RunCommand(
        "python3 -c \"import csv,sys; print('|'.join(next(csv.reader(open(sys.argv[1], newline='')))))\" " +
        Quoted(folder_.File("data.csv")));
    EXPECT_EQ(fields, "'=1+1|20140324|-L|0000|0000|'+4 days\n");
}

TEST_F(SpreadsheetCsvTest, LibreOfficeKeepsEveryFieldAsText)
{
    if (!HasProgram("soffice"))
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const fs::path out = folder_.Path() / "out";
    // A profile of its own, so a LibreOffice the user runs is not disturbed.
    RunCommand("HOME=" + Quoted(folder_.Path()) +
               " timeout 180 soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir " +
               Quoted(out) + " " + Quoted(folder_.File("data.csv")) + " >/dev/null 2>&1");
    if (!fs::exists(out / "data.csv"))
        GTEST_SKIP() << "LibreOffice did not convert the file";
    const std::string text = test::ReadBytes(out / "data.csv");
    EXPECT_EQ(text.substr(0, text.find(',')), "'=1+1") << "the company ID is not computed: " << text;
    EXPECT_NE(text.find("'+4 days"), std::string::npos) << text;
    EXPECT_NE(text.find("-L"), std::string::npos) << "the day code stays as written: " << text;
}

}  // namespace
}  // namespace korvex

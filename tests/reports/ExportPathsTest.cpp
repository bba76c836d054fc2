/*
 * Pins how export paths are built: a missing suffix is added, a person's name becomes part of a
 * file name, and long names are cut to a byte limit. The first two tests run tables row by row;
 * the later ones keep one PersonFileNames across calls, because its numbering and Changed() depend
 * on the names handed in before.
 */
#include "reports/ExportPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;

struct SuffixCase {
    const char* path;
    const char* result;
};

TEST(ExportPathsTest, SuffixIsComparedWithoutCaseAndThePathKeptAsGiven)
{
    const std::vector<SuffixCase> cases = {
        {"/data/Roster.CSV", "/data/Roster.CSV"},
        {"/data/Roster.csv", "/data/Roster.csv"},
        {"/data/Roster", "/data/Roster.csv"},
        {"/Data.csv/Roster", "/Data.csv/Roster.csv"},  // the folder's .csv does not count
        {"/data/Roster.csv.bak", "/data/Roster.csv.bak.csv"},
        {"Roster", "Roster.csv"},
    };
    for (const SuffixCase& c : cases)
        EXPECT_EQ(WithSuffix(c.path, ".csv"), fs::path(c.result)) << c.path;
}

struct PersonCase {
    const char* path;
    const char* name;
    const char* result;
};

TEST(ExportPathsTest, PersonFilesStayInTheChosenFolder)
{
    const std::vector<PersonCase> cases = {
        {"/out/cal.vcs", "Ann", "/out/cal_Ann.vcs"},
        {"/out/Cal.VCS", "Bob", "/out/Cal_Bob.vcs"},
        {"/out/cal", "Ann", "/out/cal_Ann.vcs"},
        {"/out/cal.vcs", "../../etc/passwd", "/out/cal_.._.._etc_passwd.vcs"},
        {"/out/cal.vcs", "a\\b:c*d?e\"f<g>h|i", "/out/cal_a_b_c_d_e_f_g_h_i.vcs"},
        {"/out/cal.vcs", "line\nbreak\x7F", "/out/cal_line_break_.vcs"},
        {"/out/cal.vcs", "..", "/out/cal_...vcs"},
        {"/out/cal.vcs", "Jos\xC3\xA9 O'Neil", "/out/cal_Jos\xC3\xA9 O'Neil.vcs"},
    };
    for (const PersonCase& c : cases) {
        // A new object for each row, so that names from earlier rows cannot add a number to a
        // later file.
        PersonFileNames files(c.path, ".vcs", 255);
        const fs::path file = files.Next(c.name);
        EXPECT_EQ(file, fs::path(c.result)) << c.name;
        // A slash left in the name would move the file out of the chosen folder, so the folder is
        // also compared on its own.
        EXPECT_EQ(file.parent_path(), fs::path(c.path).parent_path()) << c.name;
    }
}

TEST(ExportPathsTest, EveryPersonGetsAFileOfTheirOwn)
{
    PersonFileNames files("/out/cal.vcs", ".vcs", 255);
    const std::vector<std::pair<std::string, std::string>> people = {
        {"Ann", "/out/cal_Ann.vcs"}, {"Ann", "/out/cal_Ann_2.vcs"},   {"A/B", "/out/cal_A_B.vcs"},
        {"A_B", "/out/cal_A_B_2.vcs"}, {"Ann", "/out/cal_Ann_3.vcs"}, {"Bob", "/out/cal_Bob.vcs"},
    };
    // Order matters: A/B becomes A_B and takes that file first, so the real A_B after it gets _2.
    for (const auto& [name, file] : people)
        EXPECT_EQ(files.Next(name), fs::path(file)) << name;
    // Names as given, in call order, whose file differs from the plain name; the first Ann and Bob
    // are therefore not listed.
    const std::vector<std::pair<std::string, fs::path>> changed = {
        {"Ann", "/out/cal_Ann_2.vcs"},
        {"A/B", "/out/cal_A_B.vcs"},
        {"A_B", "/out/cal_A_B_2.vcs"},
        {"Ann", "/out/cal_Ann_3.vcs"},
    };
    EXPECT_EQ(files.Changed(), changed);
}

TEST(ExportPathsTest, LongNamesAreCutToTheFileSystemsLimitOnACharacterBoundary)
{
    // 100 two-byte letters: 200 bytes of name.
    std::string name;
    for (int i = 0; i < 100; ++i)
        name += "\xC3\xA9";
    PersonFileNames files("/out/cal.vcs", ".vcs", 20);
    const std::string first = files.Next(name).filename().string();
    EXPECT_LE(first.size(), 20u);
    // After the suffix, cal_ takes 4 of the 16 bytes and the other 12 hold six two-byte letters.
    EXPECT_EQ(first, "cal_\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.vcs") << "16 bytes left, cut to whole letters";
    const std::string second = files.Next(name).filename().string();
    EXPECT_LE(second.size(), 20u);
    // The number is paid for by the letters: 4 + 10 + 2 + 4 = 20 bytes, so one letter fewer fits.
    EXPECT_EQ(second, "cal_\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9_2.vcs");
    EXPECT_EQ(files.Changed().size(), 2u);
}

TEST(ExportPathsTest, CutToBytesNeverSplitsACharacter)
{
    EXPECT_EQ(CutToBytes("abc", 5), "abc");
    EXPECT_EQ(CutToBytes("ab\xC3\xA9", 3), "ab");
    // A limit of 4 would keep two of the letter's three bytes, so the whole letter goes.
    EXPECT_EQ(CutToBytes("ab\xE2\x82\xAC", 4), "ab");
    EXPECT_EQ(CutToBytes("ab\xE2\x82\xAC", 5), "ab\xE2\x82\xAC");
}

}  // namespace
}  // namespace korvex

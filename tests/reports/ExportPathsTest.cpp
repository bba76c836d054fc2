/*
 * Checks path building on path values alone, with no file touched: WithSuffix adds a missing
 * suffix, and PersonFilePath puts a cleaned person name before it.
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

// A suffix counts only at the end of the last path part, so Roster.csv.bak gains a second .csv.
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

// Separators, reserved characters and control characters each become an underscore, while dots,
// spaces and UTF-8 bytes stay. A name of two dots gives cal_...vcs, which is a plain file name. A
// suffix in capitals is replaced by the one passed in.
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
        const fs::path file = PersonFilePath(c.path, ".vcs", c.name);
        EXPECT_EQ(file, fs::path(c.result)) << c.name;
        EXPECT_EQ(file.parent_path(), fs::path(c.path).parent_path()) << c.name;
    }
}

}  // namespace
}  // namespace korvex

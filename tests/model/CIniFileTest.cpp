/*
 * Tests CIniFile against real files in a temporary folder. ReadBytes and WriteBytes go straight to
 * the disk, so the tests can set up exact contents and see exactly what a write left, line ends
 * included. File contents are cached for the whole process: a write through one object is seen by
 * another on the same path, and a file changed behind the cache is read again.
 */
#include "model/CIniFile.h"

#include "platform/Profile.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include <unistd.h>

namespace korvex {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps \r\n as it stands. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any earlier contents. The stream closes on return, so the bytes are in the file before
// the caller goes on.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Each test gets its own folder, and the cache shared by the CIniFile objects is cleared
// afterwards so that no contents carry over.
class CIniFileTest : public ::testing::Test {
protected:
    void TearDown() override { profile::ClearCache(); }
    std::string PathOf(const std::string& name) const { return folder.File(name).string(); }
    test::TempFolder folder;
};

TEST_F(CIniFileTest, GetIntReadsSignAndLeadingDigits)
{
    struct Case {
        const char* value;
        std::int32_t expected;
    };
    // Blanks around the number are skipped, one sign is allowed, and reading stops at the first
    // character that is no digit: 12abc gives 12, 0x1F gives 0. A value without leading digits is
    // 0, and one beyond 32 bits is held at the nearest limit.
    const Case cases[] = {
        {"-1", -1},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"+7", 7},
        {"  42  ", 42},
        {"- 5", 0},
        {"0x1F", 0},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::numeric_limits<std::int32_t>::max()},
        {"99999999999999999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
    };
    const std::string path = PathOf("ints.ini");
    std::string text = "[Numbers]\n";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        text += fmt::format("n{}={}\n", i, cases[i].value);
    WriteBytes(path, text);

    const CIniFile file(path);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].value);
        // 55 is not among the expected results, so a value taken for missing would show. The
        // default is for absent keys and sections only; an empty value gives 0.
        EXPECT_EQ(file.GetInt("Numbers", fmt::format("n{}", i), 55), cases[i].expected);
    }
    EXPECT_EQ(file.GetInt("Numbers", "missing", 55), 55);
    EXPECT_EQ(file.GetInt("Missing", "n0", -3), -3);
}

TEST_F(CIniFileTest, WriteIntWritesDecimalText)
{
    CIniFile file(PathOf("env.ini"));
    file.WriteInt("ActivityTypes", "NumTypes", -12);
    file.WriteInt("ActivityTypes", "IncludeBreakInTotals", 1);
    EXPECT_EQ(ReadBytes(file.GetPath()), "[ActivityTypes]\nNumTypes=-12\nIncludeBreakInTotals=1\n");
    EXPECT_EQ(file.GetInt("activitytypes", "numtypes", 0), -12);
}

TEST_F(CIniFileTest, GetStringTellsEmptyFromMissing)
{
    const std::string path = PathOf("env.ini");
    // The first key is present but empty, so its default must not be used. Around the second, the
    // blanks and the \r belong to neither key nor value.
    WriteBytes(path, "[Controls]\r\nCustomCustDet1Label=\r\nCustomCustDet2Label = Badge no \r\n");
    const CIniFile file(path);
    EXPECT_EQ(file.GetString("Controls", "CustomCustDet1Label", "default"), "");
    EXPECT_EQ(file.GetString("Controls", "CustomCustDet2Label", "default"), "Badge no");
    EXPECT_EQ(file.GetString("Controls", "Other", "default"), "default");
    EXPECT_EQ(file.GetString("Controls", "Other"), "");
}

TEST_F(CIniFileTest, SectionNamesIgnoreCase)
{
    const std::string path = PathOf("profile.ini");
    WriteBytes(path, "[Holidays]\nDates=00001225:Christmas:;\nOutages=\n");
    const CIniFile file(path);
    EXPECT_EQ(file.GetString("HOLIDAYS", "Dates"), file.GetString("Holidays", "Dates"));
    // The key is matched without regard to case as well.
    EXPECT_EQ(file.GetString("HOLIDAYS", "DATES"), "00001225:Christmas:;");
    EXPECT_EQ(file.GetString("holidays", "outages", "none"), "");
}

TEST_F(CIniFileTest, WriteIsSeenByAnotherObjectOnTheSameFile)
{
    const std::string path = PathOf("env.ini");
    CIniFile writer(path);
    CIniFile reader(path);
    // Read once before the file exists, so that a remembered miss would show up after the write.
    EXPECT_EQ(reader.GetString("Files", "Last", "none"), "none");
    writer.WriteString("Files", "Last", "one");
    EXPECT_EQ(reader.GetString("Files", "Last"), "one");
    writer.WriteString("Files", "Last", "two");
    EXPECT_EQ(reader.GetString("Files", "Last"), "two");
    reader.WriteInt("Files", "Count", 3);
    EXPECT_EQ(writer.GetInt("Files", "Count", 0), 3);
    EXPECT_EQ(CIniFile(path).GetString("files", "last"), "two");
}

TEST_F(CIniFileTest, WriteToAMissingFileCreatesItWithTheOneKey)
{
    CIniFile file(PathOf("korvex.ini"));
    // Building the object alone creates no file; the first write does.
    ASSERT_FALSE(fs::exists(file.GetPath()));
    file.WriteString("Backup", "Folder", "/home/planner/backups");
    EXPECT_EQ(ReadBytes(file.GetPath()), "[Backup]\nFolder=/home/planner/backups\n");
}

TEST_F(CIniFileTest, KeyAddedToAMiddleSectionKeepsEverythingElse)
{
    const std::string path = PathOf("env.ini");
    const std::string before =
        "[Grades]\r\nNumGrades=1\r\nGrade0=Senior\r\n\r\n"
        "[Skills]\r\nNumSkills=0\r\n\r\n"
        "; hand-written note\r\n[Reliefs]\r\nMap=Day:D\r\n";
    WriteBytes(path, before);
    CIniFile file(path);
    // The section is found despite its casing and keeps its own spelling. The new key goes after
    // the section's last key, ahead of the blank line, and takes the file's \r\n line ends.
    file.WriteString("skills", "Skill0", "First aid:Holds a certificate");
    EXPECT_EQ(ReadBytes(path),
              "[Grades]\r\nNumGrades=1\r\nGrade0=Senior\r\n\r\n"
              "[Skills]\r\nNumSkills=0\r\nSkill0=First aid:Holds a certificate\r\n\r\n"
              "; hand-written note\r\n[Reliefs]\r\nMap=Day:D\r\n");
}

TEST_F(CIniFileTest, LongValueIsReadWhole)
{
    std::string holidays;
    // Each year adds 27 + 25 = 52 characters, so the loop stops after 385 years with 20020.
    for (int year = 2000; holidays.size() <= 20000; ++year)
        holidays += fmt::format("{:04}1225:Christmas Day:NSW;{:04}0101:New Year's Day:;", year, year);
    CIniFile file(PathOf("profile.ini"));
    file.WriteString("Holidays", "Dates", holidays);
    EXPECT_EQ(CIniFile(file.GetPath()).GetString("Holidays", "Dates"), holidays);
}

TEST_F(CIniFileTest, WithoutAPathReadsGiveDefaultsAndWritesFail)
{
    // Run in the temporary folder to see that nothing is written anywhere.
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    for (CIniFile file : {CIniFile(), CIniFile("")}) {
        EXPECT_EQ(file.GetPath(), "");
        EXPECT_EQ(file.GetInt("S", "k", 9), 9);
        EXPECT_EQ(file.GetString("S", "k", "d"), "d");
        EXPECT_THROW(file.WriteString("S", "k", "v"), ProfileError);
        EXPECT_THROW(file.WriteInt("S", "k", 1), ProfileError);
    }
    // The working folder belongs to the whole process, so it is put back before the final check,
    // and emptiness is noted first.
    const bool empty = fs::is_empty(folder.Path());
    fs::current_path(before);
    EXPECT_TRUE(empty);
}

TEST_F(CIniFileTest, RefusedWriteLeavesTheFileAsItWas)
{
    const std::string path = PathOf("env.ini");
    const std::string before = "[Korvexs]\nTemplateList=Day Night\n";
    WriteBytes(path, before);
    CIniFile file(path);
    // Each of the three would change the file's structure when read back: a line break starts new
    // lines, an equals sign in the key ends it early, and a bracket closes the section name.
    EXPECT_THROW(file.WriteString("Korvexs", "TemplateList", "Day\r\n[Injected]\r\nx=1"), ProfileError);
    EXPECT_THROW(file.WriteString("Korvexs", "Template=List", "Day"), ProfileError);
    EXPECT_THROW(file.WriteString("Kor]vexs", "TemplateList", "Day"), ProfileError);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(file.GetString("Korvexs", "TemplateList"), "Day Night");
}

TEST_F(CIniFileTest, FailedWriteUnderARegularFileIsReported)
{
    WriteBytes(PathOf("plain.txt"), "text");
    // The path treats a regular file as a folder, so nothing can be read or created there. Reading
    // falls back to the default; only writing throws.
    CIniFile file((folder.File("plain.txt") / "env.ini").string());
    EXPECT_EQ(file.GetInt("S", "k", 4), 4);
    EXPECT_THROW(file.WriteInt("S", "k", 5), ProfileError);
    EXPECT_EQ(ReadBytes(PathOf("plain.txt")), "text");
}

TEST_F(CIniFileTest, ManyKeysOfAnUnchangedFileAreReadFromOneReadingOfIt)
{
    constexpr int kSections = 10;
    constexpr int kKeysPerSection = 30;
    const std::string path = PathOf("env.ini");
    std::string text;
    for (int section = 0; section < kSections; ++section) {
        text += fmt::format("[Section{}]\r\n", section);
        for (int key = 0; key < kKeysPerSection; ++key)
            text += fmt::format("Key{}={}:some text of a record:{}\r\n", key, section * 100 + key, key);
    }
    WriteBytes(path, text);

    const std::uint64_t readsBefore = profile::GetFileReadCount();
    const CIniFile file(path);
    std::int64_t sum = 0;
    for (int section = 0; section < kSections; ++section) {
        // GetInt stops at the colon after the number. A single miss would add -100000 and spoil
        // the sum.
        for (int key = 0; key < kKeysPerSection; ++key)
            sum += file.GetInt(fmt::format("section{}", section), fmt::format("key{}", key), -100000);
    }
    // Keys give 10 * 435 = 4350 and sections 3000 * 45 = 135000, together 139350.
    EXPECT_EQ(sum, 10 * (0 + 29) * 30 / 2 + 30 * 100 * (0 + 9) * 10 / 2);
    EXPECT_EQ(profile::GetFileReadCount() - readsBefore, 1u);

    // A changed file is read again, and its new value is seen.
    WriteBytes(path, text + "[Extra]\r\nKey=7\r\n");
    EXPECT_EQ(file.GetInt("Extra", "Key", 0), 7);
    EXPECT_EQ(file.GetInt("Section0", "Key1", 0), 1);
    // One more reading covers both lookups after the change.
    EXPECT_EQ(profile::GetFileReadCount() - readsBefore, 2u);
}

}  // namespace
}  // namespace korvex

#include "reports/RtfWriter.h"

#include "model/CIniFile.h"
#include "model/DateC.h"
#include "model/ReportFormat.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvex {
namespace {

class RtfWriterTest : public ::testing::Test {
protected:
    // Today is 5 June 2014, 9:30; sizes 16, 14, 12.
    test::CleanEnvironment environment;
};

// Holds the call rather than its result, so each function runs in the loop next to its own check.
struct WriterCase {
    const char* name;
    std::function<std::string()> write;
    const char* expected;
};

TEST_F(RtfWriterTest, EachFunctionGivesItsExactText)
{
    // The header leaves the outermost group open and the last brace of the footer closes it, so
    // neither is complete alone. Sizes are doubled into half points: 16, 14 and 12 become \fs32,
    // \fs28 and \fs24. Arguments go in as RTF, unescaped, except the footer's roster name. A
    // paragraph loses white space at its end only, since leading blanks may align columns.
    const std::vector<WriterCase> cases = {
        {"header", [] { return RtfDocumentHeader(); },
         R"({\rtf\deff2 {\fonttbl{\f0 Arial;}{\f1 Arial;}{\f2 Courier New;}})"
         R"({\colortbl;\red0\green0\blue255;\red128\green128\blue128;})"},
        {"heading 1", [] { return RtfHeading1("Title"); }, R"({\f0\cf1\fs32\b\sa60\sb120 Title\par}{\par})"},
        {"heading 2", [] { return RtfHeading2("Sub"); }, R"({\f0\fs28\b\sa60\sb120 Sub\par})"},
        {"bold", [] { return RtfBold("b"); }, R"({\b\f2\fs24 b})"},
        {"italic", [] { return RtfItalic("i"); }, R"({\i\f2\fs24 i})"},
        {"text", [] { return RtfText("t"); }, R"({\f2\fs24 t})"},
        {"shaded", [] { return RtfShaded("s"); }, R"({\f2\cb2\fs24 s})"},
        {"paragraph", [] { return RtfParagraph("line"); }, R"({line\par})"},
        {"paragraph trims trailing blanks", [] { return RtfParagraph("line  "); }, R"({line\par})"},
        {"paragraph trims every trailing white space", [] { return RtfParagraph("a b\t\r\n\v\f "); },
         R"({a b\par})"},
        {"paragraph keeps leading blanks", [] { return RtfParagraph("  a"); }, R"({  a\par})"},
        {"empty paragraph", [] { return RtfParagraph(""); }, R"({\par})"},
        {"rule of three", [] { return RtfRule(3); }, R"(\emdash\emdash\emdash)"},
        {"rule of none", [] { return RtfRule(0); }, ""},
        {"text argument is RTF, inserted unchanged", [] { return RtfText("{\\b x}"); }, R"({\f2\fs24 {\b x}})"},
        {"title line", [] { return ReportTitleLine("Night shift"); }, "Roster: Night shift, date: 05/06/2014  9:30"},
        {"footer closes the document", [] { return RtfReportFooter("R1"); },
         R"({\par}{{\i\f2\fs24 Roster: R1, date: 05/06/2014  9:30}\par}})"},
        {"footer escapes the roster name", [] { return RtfReportFooter("A{B}\\"); },
         R"({\par}{{\i\f2\fs24 Roster: A\{B\}\\, date: 05/06/2014  9:30}\par}})"},
    };
    for (const WriterCase& c : cases)
        EXPECT_EQ(c.write(), c.expected) << c.name;
}

TEST_F(RtfWriterTest, SizesOfTheReportsPageTakeEffectInTheNextText)
{
    // The order is heading, subheading, text: 20, 18 and 10 points give \fs40, \fs36 and \fs20.
    // The spacing of 60 and 120 does not grow with the size.
    ReportSizes() = ReportFormat {20, 18, 10};
    EXPECT_EQ(RtfHeading1("H"), R"({\f0\cf1\fs40\b\sa60\sb120 H\par}{\par})");
    EXPECT_EQ(RtfHeading2("H"), R"({\f0\fs36\b\sa60\sb120 H\par})");
    EXPECT_EQ(RtfBold("x"), R"({\b\f2\fs20 x})");
    EXPECT_EQ(RtfShaded("x"), R"({\f2\cb2\fs20 x})");
}

TEST_F(RtfWriterTest, EscapeProtectsControlCharactersAndEncodesNonAscii)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain text 123", "plain text 123"},
        {"a\\b", "a\\\\b"},
        {"{x}", "\\{x\\}"},
        {"\\par", "\\\\par"},
        {"Jos\xC3\xA9", "Jos\\u233?"},                   // é
        {"\xE2\x82\xAC", "\\u8364?"},                    // €
        {"\xEF\xBF\xBD", "\\u-3?"},                      // U+FFFD, above 32767
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},     // U+1F600 as a surrogate pair
        {"caf\xE9", "caf\\u233?"},                       // Windows-1252 byte
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(RtfEscape(text), expected) << text;
}

TEST_F(RtfWriterTest, ReportFormatSectionLoadsOverTheCurrentSizesAndSaves)
{
    test::TempFolder folder;
    const std::string path = folder.File("env.env").string();
    // None of these equals the usual 16, 14 and 12, so a load that fell back to the defaults would
    // be noticed.
    ReportSizes() = ReportFormat {30, 20, 9};

    CIniFile empty(path);
    LoadReportFormat(empty);
    EXPECT_EQ(ReportSizes().headingSize, 30) << "a file without the section keeps the sizes";
    EXPECT_EQ(ReportSizes().subheadingSize, 20);
    EXPECT_EQ(ReportSizes().textSize, 9);

    SaveReportFormat(empty);
    // Reads through a new CIniFile, which shows that the sizes reached the disk and not just the
    // object they were saved through.
    EXPECT_EQ(CIniFile(path).GetString("ReportFormat", "HS1"), "30");
    EXPECT_EQ(CIniFile(path).GetString("ReportFormat", "TS"), "9");

    CIniFile partial(path);
    partial.WriteInt("ReportFormat", "HS2", 11);
    // Back to the defaults first, so the 30 and 9 checked below can only come from the file. Only
    // HS2 was overwritten, with 11; the other two keys keep what was saved before.
    ResetReportFormat();
    LoadReportFormat(CIniFile(path));
    EXPECT_EQ(ReportSizes().headingSize, 30);
    EXPECT_EQ(ReportSizes().subheadingSize, 11);
    EXPECT_EQ(ReportSizes().textSize, 9);
}

TEST_F(RtfWriterTest, SizesOutsideOneToAThousandPointsAreToldOnceAndGetTheirDefaults)
{
    test::TempFolder folder;
    test::ScriptedUi ui;
    CIniFile file(folder.File("env.env").string());
    file.WriteInt("ReportFormat", "HS1", 40);
    file.WriteInt("ReportFormat", "HS2", 2000000000);
    file.WriteInt("ReportFormat", "TS", 0);
    ReportSizes() = ReportFormat {30, 20, 9};
    LoadReportFormat(file);
    EXPECT_EQ(ReportSizes().headingSize, 40);
    EXPECT_EQ(ReportSizes().subheadingSize, 14);
    EXPECT_EQ(ReportSizes().textSize, 12);
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Report text sizes must be 1 to 1000 points; the defaults are "
                                                       "used for HS2=2000000000, TS=0 in [ReportFormat]."});
    // The sizes that took effect write no negative or empty RTF size.
    EXPECT_EQ(RtfHeading2("T"), "{\\f0\\fs28\\b\\sa60\\sb120 T\\par}");
    EXPECT_EQ(RtfText("t"), "{\\f2\\fs24 t}");

    // Both ends of the range are sizes.
    file.WriteInt("ReportFormat", "HS2", 1000);
    file.WriteInt("ReportFormat", "TS", 1);
    LoadReportFormat(file);
    EXPECT_EQ(ReportSizes().subheadingSize, 1000);
    EXPECT_EQ(ReportSizes().textSize, 1);
    EXPECT_EQ(ui.Messages().size(), 1u);
}

}  // namespace
}  // namespace korvex

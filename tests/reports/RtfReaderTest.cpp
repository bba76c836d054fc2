/*
 * Checks ReadRtf in two ways: on a report put together by the writer functions, and on short
 * hand-written RTF with constructs the writer does not emit. The result holds a font table, a
 * colour table and paragraphs made of runs, each run being text in one format; PlainText joins
 * them. Expected sizes and the footer's date come from the fixture's clean environment.
 */
#include "reports/RtfReader.h"

#include "reports/RtfWriter.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

class RtfReaderTest : public ::testing::Test {
protected:
    test::CleanEnvironment environment;
};

// A report the way the builders write one, with every construct of the writer.
std::string SampleReport()
{
    std::string rtf = RtfDocumentHeader();
    // The heading function inserts its argument as RTF, so the braces and the accented letter are
    // escaped here. The footer below escapes its roster name itself and gets it raw.
    rtf += RtfHeading1("Totals " + RtfEscape("{Jos\xC3\xA9}"));
    rtf += RtfHeading2("Activities");
    rtf += RtfParagraph(RtfBold("B") + RtfText(" t") + RtfItalic("i") + RtfShaded("s"));
    rtf += RtfParagraph(RtfBold(RtfRule(3)));
    rtf += RtfReportFooter("R\\1");
    return rtf;
}

TEST_F(RtfReaderTest, ReadsTheTablesOfTheHeader)
{
    const RtfDocumentData document = ReadRtf(SampleReport());
    // A font's position in the list is its number in \f, so both Arial entries have to stay for
    // \f2 to mean Courier New.
    EXPECT_EQ(document.fonts, (std::vector<std::string> {"Arial", "Arial", "Courier New"}));
    EXPECT_EQ(document.defaultFont, 2);
    // -1 stands for a run that chose no font and leads to the \deff font, here number 2.
    EXPECT_EQ(document.FontName(-1), "Courier New");
    ASSERT_EQ(document.colours.size(), 3U);
    // The colour table begins with a bare semicolon, an empty entry that means the automatic
    // colour. That makes blue number 1 and grey number 2, as \cf1 and \cb2 expect.
    EXPECT_TRUE(document.colours[0].automatic);
    EXPECT_FALSE(document.colours[1].automatic);
    EXPECT_EQ(document.colours[1].blue, 255);
    EXPECT_EQ(document.colours[1].red, 0);
    EXPECT_EQ(document.colours[2].red, 128);
    EXPECT_EQ(document.colours[2].green, 128);
    EXPECT_EQ(document.colours[2].blue, 128);
}

TEST_F(RtfReaderTest, ReadsEveryParagraphAndRunTheWriterEmits)
{
    const RtfDocumentData document = ReadRtf(SampleReport());
    // Two from the first heading, one each from the second heading, the line and the rule, and two
    // from the footer.
    ASSERT_EQ(document.paragraphs.size(), 7U);

    const RtfParagraphData& heading = document.paragraphs[0];
    ASSERT_EQ(heading.runs.size(), 1U);
    EXPECT_EQ(heading.runs[0].text, "Totals {Jos\xC3\xA9}");
    // The format reads font, half points, bold, italic, text colour, background colour: \f0 \fs32
    // \b \cf1 here.
    EXPECT_EQ(heading.runs[0].format, (RtfCharFormat {0, 32, true, false, 1, 0}));
    EXPECT_EQ(heading.spaceAfter, 60);
    EXPECT_EQ(heading.spaceBefore, 120);
    EXPECT_TRUE(document.paragraphs[1].runs.empty()) << "the empty paragraph after a first heading";
    EXPECT_EQ(document.paragraphs[1].spaceBefore, 0) << "spacing ends with the heading's group";

    const RtfParagraphData& subheading = document.paragraphs[2];
    ASSERT_EQ(subheading.runs.size(), 1U);
    EXPECT_EQ(subheading.runs[0].format, (RtfCharFormat {0, 28, true, false, 0, 0}));

    const RtfParagraphData& line = document.paragraphs[3];
    ASSERT_EQ(line.runs.size(), 4U);
    EXPECT_EQ(line.runs[0].text, "B");
    EXPECT_EQ(line.runs[0].format, (RtfCharFormat {2, 24, true, false, 0, 0}));
    // Two blanks follow \fs24 in the source. The first ends the control word, the second is text
    // and must be kept.
    EXPECT_EQ(line.runs[1].text, " t");
    EXPECT_EQ(line.runs[1].format, (RtfCharFormat {2, 24, false, false, 0, 0}));
    EXPECT_EQ(line.runs[2].format, (RtfCharFormat {2, 24, false, true, 0, 0}));
    EXPECT_EQ(line.runs[3].format, (RtfCharFormat {2, 24, false, false, 0, 2}));

    EXPECT_EQ(document.paragraphs[4].Text(), "\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94");
    EXPECT_TRUE(document.paragraphs[5].runs.empty());
    EXPECT_EQ(document.paragraphs[6].Text(), "Roster: R\\1, date: 05/06/2014  9:30");
    EXPECT_TRUE(document.paragraphs[6].runs[0].format.italic);
}

TEST_F(RtfReaderTest, PlainTextEndsEveryParagraphWithCrLf)
{
    const RtfDocumentData document = ReadRtf(SampleReport());
    // Runs are joined with nothing between them: "B", " t", "i" and "s" give "B tis".
    EXPECT_EQ(document.PlainText(),
              "Totals {Jos\xC3\xA9}\r\n\r\nActivities\r\nB tis\r\n\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94\r\n\r\n"
              "Roster: R\\1, date: 05/06/2014  9:30\r\n");
}

struct TextCase {
    const char* name;
    const char* rtf;
    const char* text;  // the plain text of the whole document
};

TEST_F(RtfReaderTest, TextConstructsAndWhatItDoesNotKnow)
{
    const std::vector<TextCase> cases = {
        {"escaped symbols", R"({\rtf a\\b\{c\}\par})", "a\\b{c}\r\n"},
        {"unicode with its stand-in dropped", R"({\rtf Jos\u233?\par})", "Jos\xC3\xA9\r\n"},
        {"negative unicode", R"({\rtf \u-3?\par})", "\xEF\xBF\xBD\r\n"},
        {"surrogate pair", R"({\rtf \u-10179?\u-8704?\par})", "\xF0\x9F\x98\x80\r\n"},
        {"uc0 has no stand-in", R"({\rtf\uc0 \u233 x\par})", "\xC3\xA9x\r\n"},
        {"uc2 drops two", R"({\rtf\uc2 \u233 ??x\par})", "\xC3\xA9x\r\n"},
        {"hex byte as Windows-1252", R"({\rtf caf\'e9\par})", "caf\xC3\xA9\r\n"},
        {"line ends in the source are no text", "{\\rtf a\r\nb\\par}", "ab\r\n"},
        {"one blank ends a control word", R"({\rtf\b  x\par})", " x\r\n"},
        {"unknown control words ignored", R"({\rtf\foo12 a\bar b\par})", "ab\r\n"},
        {"optional destination skipped", R"({\rtf a{\*\unknown hidden {nested}}b\par})", "ab\r\n"},
        {"known destinations skipped", R"({\rtf{\info{\title T}}{\stylesheet{\s0 Normal;}}x\par})", "x\r\n"},
        {"line and tab", R"({\rtf a\line b\tab c\par})", "a\nb\tc\r\n"},
        {"text after the last par", R"({\rtf a\par b})", "a\r\nb\r\n"},
        {"unbalanced closing brace", R"({\rtf a}}b\par})", "ab\r\n"},
        {"unclosed groups", R"({\rtf{\b a)", "a\r\n"},
        {"control word at the very end", R"({\rtf a\)", "a\r\n"},
        {"huge parameter held", R"({\rtf\fs99999999999 a\par})", "a\r\n"},
        {"empty input", "", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ReadRtf(c.rtf).PlainText(), c.text) << c.name;
}

TEST_F(RtfReaderTest, FormattingFollowsGroupsPlainAndOffSwitches)
{
    // A new run begins wherever the format changes, so the six letters give six runs. The blank
    // after \b, \b0 and \plain belongs to the control word and is not in the text.
    const RtfDocumentData document = ReadRtf(R"({\rtf\fs20 a{\b\i b}c\b d\b0 e\plain f\par})");
    ASSERT_EQ(document.paragraphs.size(), 1U);
    const std::vector<RtfRun>& runs = document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 6U);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[0].format.halfPoints, 20);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].format.bold && runs[1].format.italic);
    EXPECT_EQ(runs[2].text, "c") << "the group's bold ended with it";
    EXPECT_FALSE(runs[2].format.bold);
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_TRUE(runs[3].format.bold);
    EXPECT_EQ(runs[4].text, "e");
    // Only bold ends here; the size of 20 half points stays, and -1 shows that no font was chosen.
    EXPECT_EQ(runs[4].format, (RtfCharFormat {-1, 20, false, false, 0, 0})) << "\\b0 ends bold";
    EXPECT_EQ(runs[5].text, "f");
    // Unlike \b0, \plain drops the size set at the start of the document too.
    EXPECT_EQ(runs[5].format, RtfCharFormat {}) << "\\plain: back to the defaults";
}

TEST_F(RtfReaderTest, FontTableWithoutEntryGroups)
{
    // The entries have no braces of their own, so the semicolon alone has to separate them. The
    // names must not run into the document's text either.
    const RtfDocumentData document = ReadRtf(R"({\rtf\deff1{\fonttbl\f0 Times;\f1 Helvetica;}x\par})");
    EXPECT_EQ(document.fonts, (std::vector<std::string> {"Times", "Helvetica"}));
    EXPECT_EQ(document.FontName(-1), "Helvetica");
    // A font number beyond the table gives an empty name instead of reading past the end.
    EXPECT_EQ(document.FontName(7), "");
    EXPECT_EQ(document.PlainText(), "x\r\n");
}

}  // namespace
}  // namespace korvex

/*
 * Checks the error log and the message functions through a scripted UI that records what would
 * have been shown. The log is shared by the whole process, so the fixture resets state before each
 * test and clears the log after it. The tests cover formatting, the length limits, collecting and
 * clearing, and the way from a warning to the log's text.
 */
#include "base/ErrorLog.h"

#include "support/SharedTables.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

class ErrorLogTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetSharedState(); }
    void TearDown() override { ClearErrors(); }
    test::ScriptedUi ui;
};

TEST_F(ErrorLogTest, MessageIsFormattedAndOutsideTextIsNeverAFormat)
{
    const std::string name = "50% off %s";
    // The name holds percent signs of its own. They must come out unchanged, as an argument is not
    // read as a format.
    ShowMessageF("Group \"%s\" has %d people.", name, 3);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0], "Group \"50% off %s\" has 3 people.");
}

TEST_F(ErrorLogTest, LongTextsAreCutToTheirLimitOnACharacterBoundary)
{
    // A two-byte character straddles the limit: the cut must not split it.
    std::string text(errorlog_detail::kMessageLimit - 1, 'a');
    // The two-byte character takes the last byte within the limit and the first beyond it. Keeping
    // half would leave broken UTF-8, so the expected text is one byte shorter than the limit.
    text += "\xC3\xA9tail";
    ShowMessageF("%s", text);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0], std::string(errorlog_detail::kMessageLimit - 1, 'a'));

    LogError("%s\r\n", std::string(5000, 'x'));
    // Here each character is one byte, so the cut falls exactly on the limit.
    EXPECT_EQ(GetErrorText().size(), errorlog_detail::kLogLineLimit);
}

TEST_F(ErrorLogTest, LogCollectsLinesUntilCleared)
{
    EXPECT_EQ(GetErrorCount(), 0);
    EXPECT_EQ(GetErrorText(), "");
    LogError("%s:    Could not find change information for %d days.\r\n", "Smith", 2);
    LogError("%s:    Could not find change information for %d days.\r\n", "Jones", 1);
    EXPECT_EQ(GetErrorCount(), 2);
    // Entries are joined in the order logged. The line ends come from the callers' formats, so an
    // entry without one would run into the next.
    EXPECT_EQ(GetErrorText(),
              "Smith:    Could not find change information for 2 days.\r\n"
              "Jones:    Could not find change information for 1 days.\r\n");
    ClearErrors();
    EXPECT_EQ(GetErrorCount(), 0);
    EXPECT_EQ(GetErrorText(), "");
}

TEST_F(ErrorLogTest, ViewErrorsShowsTheLogAndOkDoesNot)
{
    LogError("line one\r\n");
    // Answers are given before the call that uses them, since the warning returns with its answer
    // at once.
    ui.Answer(Answer::Cancel);  // "OK"
    ShowWarning("Not all operations succeeded, there were %d errors.", GetErrorCount());
    ui.Answer(Answer::Ok);      // "View Errors"
    ShowWarning("Not all operations succeeded, there were %d errors.", GetErrorCount());

    const auto& log = ui.Log();
    // Two warnings and one error text: the first answer opened nothing, and the second brought up
    // the log right after its warning.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, "warning");
    EXPECT_EQ(log[0].text, "Not all operations succeeded, there were 1 errors.");
    EXPECT_EQ(log[1].kind, "warning");
    EXPECT_EQ(log[2].kind, "errortext");
    EXPECT_EQ(log[2].text, "line one\r\n");

    // The log survives the warning: View > Last Errors shows it again.
    ShowErrorLog();
    EXPECT_EQ(ui.Log().back().text, "line one\r\n");
}

TEST_F(ErrorLogTest, LastErrorsBeforeAnyLoggingShowsEmptyText)
{
    ShowErrorLog();
    // An empty log is still shown, with empty text, and not skipped.
    ASSERT_EQ(ui.Log().size(), 1u);
    EXPECT_EQ(ui.Log()[0].kind, "errortext");
    EXPECT_EQ(ui.Log()[0].text, "");
}

}  // namespace
}  // namespace korvex

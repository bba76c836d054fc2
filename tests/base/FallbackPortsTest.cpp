// Until the program installs its dialogs, every area of the UI port answers
// with its refusing button or cancels, so nothing changes behind the user's
// back.

#include "base/MessagePort.h"
#include "model/CShowItems.h"
#include "model/DayDialogPort.h"
#include "model/ReportPort.h"
#include "model/UiPort.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvex {
namespace {

class FallbackPortsTest : public ::testing::Test {
protected:
    // Ports are shared by the whole process, so a null install puts the fallbacks back before each
    // test, whatever an earlier one installed.
    void SetUp() override { InstallUi(nullptr); }
};

TEST_F(FallbackPortsTest, EveryQuestionIsRefused)
{
    struct Case {
        const char* what;
        // The question is wrapped in a function so that it is asked inside the loop, once the
        // capture of stderr has begun, and not while the table is built.
        std::function<Answer()> ask;
        Answer refusal;
    };
    const std::vector<Case> cases = {
        {"yes or no", [] { return MessageUi().AskYesNo("Delete?"); }, Answer::No},
        {"yes, no or cancel", [] { return MessageUi().AskYesNoCancel("Save?"); }, Answer::Cancel},
        {"ok or cancel", [] { return MessageUi().AskOkCancel("Go on?"); }, Answer::Cancel},
        {"retry or cancel", [] { return MessageUi().AskRetryCancel("Retry?"); }, Answer::Cancel},
        {"the warning does not open the error log", [] { return MessageUi().ShowWarning("Errors"); },
         Answer::Cancel},
        {"totals to display", [] {
             // The items live inside the call, as the fallback has to answer without the user
             // changing them.
             CShowItems items("LineTotals");
             return ReportUi().ChooseTotalsItems(items, TotalsDisplay::Line);
         },
         Answer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own capture, so the output of one question cannot stand in for
        // another's. GoogleTest allows one stderr capture at a time, so it is ended before the
        // next turn begins.
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.ask(), c.refusal);
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << "the refusal is not silent";
    }
}

TEST_F(FallbackPortsTest, EveryDialogIsCancelled)
{
    // One capture spans all six dialogs; the titles are looked for in the joined text afterwards.
    testing::internal::CaptureStderr();
    const DateC day(2014, 6, 2);
    // The refusal takes the form each dialog's result allows: a Cancel end, a false accepted flag,
    // an empty optional or a Cancel answer.
    EXPECT_EQ(DayUi().EditRosterNote(day, day, "text", true).end, NoteDialogEnd::Cancel);
    EXPECT_EQ(DayUi().EditLeaveNumber("12", false).end, NoteDialogEnd::Cancel);
    EXPECT_FALSE(DayUi().AskFormalChange(10000, "comment").accepted);
    EXPECT_FALSE(DayUi().EditDayActivities({}).has_value());
    EXPECT_EQ(DayUi().ConfirmReplacement("Replace?"), ReplacementAnswer::Cancel);
    EXPECT_FALSE(ReportUi().ChooseRosterPeriod({}, day, day).has_value());
    const std::string written = testing::internal::GetCapturedStderr();
    // A title per dialog shows that each refusal was reported by itself. The replacement question
    // has no fixed title here, so its own text is looked for.
    for (const char* title : {"Roster Note", "Leave Form Number", "Formal Change Note", "Change Activity",
                              "Replace?", "Roster Period"})
        EXPECT_NE(written.find(title), std::string::npos) << title;
}

// A port installed for one area answers for that area only.
class YesToEverything final : public MessagePort {
public:
    // Messages and error texts expect no answer, so empty bodies are enough; the questions all get
    // their agreeing button.
    void ShowMessage(const std::string&) override {}
    Answer AskYesNo(const std::string&) override { return Answer::Yes; }
    Answer AskYesNoCancel(const std::string&) override { return Answer::Yes; }
    Answer AskOkCancel(const std::string&) override { return Answer::Ok; }
    Answer AskRetryCancel(const std::string&) override { return Answer::Retry; }
    Answer ShowWarning(const std::string&) override { return Answer::Ok; }
    void ShowErrorText(const std::string&) override {}
};

TEST_F(FallbackPortsTest, InstallingOneAreaLeavesTheOthersRefusing)
{
    YesToEverything messages;
    // The port is a local object handed over by address, so it has to stay alive for as long as it
    // is installed.
    InstallMessageUi(&messages);
    EXPECT_EQ(MessageUi().AskYesNo("Delete?"), Answer::Yes);
    // The fallback writes to stderr when it refuses. The capture keeps that out of the test's
    // output, and the text is dropped because other tests check it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(DayUi().ConfirmReplacement("Replace?"), ReplacementAnswer::Cancel);
    testing::internal::GetCapturedStderr();
    // Removed before the local port goes out of scope, or later messages would reach a destroyed
    // object. This also sets up the last check: with null installed, the same question is refused
    // again.
    InstallMessageUi(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageUi().AskYesNo("Delete?"), Answer::No);
    testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace korvex

#include "model/UiPort.h"

#include <cstdio>

namespace korvex {

namespace {

class StderrUi final : public UiPort {
public:
    void ShowMessage(const std::string& text) override { Print(text); }
    Answer AskYesNo(const std::string& text) override { return Refuse(text, Answer::No); }
    Answer AskYesNoCancel(const std::string& text) override { return Refuse(text, Answer::Cancel); }
    Answer AskOkCancel(const std::string& text) override { return Refuse(text, Answer::Cancel); }
    Answer AskRetryCancel(const std::string& text) override { return Refuse(text, Answer::Cancel); }
    Answer ShowWarning(const std::string& text) override { return Refuse(text, Answer::Cancel); }
    void ShowErrorText(const std::string& text) override { Print(text); }
    // The totals dialogs are cancelled, named on standard error.
    std::optional<RosterPeriod> ChooseRosterPeriod(const RosterPeriod&, const DateC&, const DateC&) override
    {
        Print("Roster Period");
        return std::nullopt;
    }
    Answer ChooseTotalsItems(CShowItems&, TotalsDisplay) override
    {
        return Refuse("Totals to Display", Answer::Cancel);
    }
    // Dialogs are cancelled, named on standard error.
    RosterNoteReply EditRosterNote(const DateC&, const DateC&, const std::string&, bool) override
    {
        Print("Roster Note");
        return {};
    }
    LeaveNumberReply EditLeaveNumber(const std::string&, bool) override
    {
        Print("Leave Form Number");
        return {};
    }
    FormalChangeReply AskFormalChange(std::int32_t, const std::string&) override
    {
        Print("Formal Change Note");
        return {};
    }
    std::optional<std::vector<ActivityType>> EditDayActivities(const std::vector<ActivityType>&) override
    {
        Print("Change Activity");
        return std::nullopt;
    }
    // The absence is left as it is.
    ReplacementAnswer ConfirmReplacement(const std::string& text) override
    {
        Print(text);
        return ReplacementAnswer::Cancel;
    }

private:
    static void Print(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }
    static Answer Refuse(const std::string& text, Answer answer)
    {
        Print(text);
        return answer;
    }
};

UiPort*& InstalledPort()
{
    static UiPort* port = nullptr;
    return port;
}

}  // namespace

UiPort& Ui()
{
    static StderrUi fallback;
    UiPort* port = InstalledPort();
    return port ? *port : fallback;
}

void InstallUi(UiPort* port)
{
    InstalledPort() = port;
}

}  // namespace korvex

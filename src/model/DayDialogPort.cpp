/*
 * Answers each day-editing dialog with a cancel while no real dialogs are installed. DayUi and
 * InstallDayUi work on one process-wide slot that starts out with the cancelling port, so a caller
 * gets a reference and needs no null check.
 */
#include "model/DayDialogPort.h"

#include "base/PortSlot.h"

namespace korvex {

namespace {

class CancelledDayDialogs final : public DayDialogPort {
public:
    RosterNoteReply EditRosterNote(const DateC&, const DateC&, const std::string&, bool) override
    {
        PrintUnanswered("Roster Note");
        // Empty braces mean Cancel only through the reply's default member values; the other
        // struct replies below rely on theirs in the same way.
        return {};
    }
    LeaveNumberReply EditLeaveNumber(const std::string&, bool) override
    {
        PrintUnanswered("Leave Form Number");
        return {};
    }
    FormalChangeReply AskFormalChange(std::int32_t, const std::string&) override
    {
        PrintUnanswered("Formal Change Note");
        return {};
    }
    FormalChangeEditReply EditFormalChange(std::int32_t, const std::string&, bool) override
    {
        PrintUnanswered("Formal Change Note");
        return {};
    }
    NoteChoice ChooseNote(const std::vector<std::string>&) override
    {
        PrintUnanswered("Choose Note");
        return {};
    }
    bool EditActivityChange(ActivityChangeForm& form) override
    {
        PrintUnanswered(form.revert ? "Revert Activity" : "Change Activity");
        return false;
    }
    std::optional<std::vector<ActivityType>> EditDayActivities(const std::vector<ActivityType>&) override
    {
        PrintUnanswered("Change Activity");
        // No value stands for Cancel; an empty vector would read as OK with no pieces left.
        return std::nullopt;
    }
    // The absence is left as it is.
    ReplacementAnswer ConfirmReplacement(const std::string& text) override
    {
        PrintUnanswered(text.c_str());
        return ReplacementAnswer::Cancel;
    }
};

PortSlot<DayDialogPort>& Slot()
{
    // Declared before the slot built on it, so it is constructed first and destroyed last.
    static CancelledDayDialogs fallback;
    static PortSlot<DayDialogPort> slot(fallback);
    return slot;
}

}  // namespace

DayDialogPort& DayUi()
{
    return Slot().Get();
}

void InstallDayUi(DayDialogPort* port)
{
    Slot().Install(port);
}

}  // namespace korvex

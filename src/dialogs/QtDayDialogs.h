#pragma once

#include "model/DayDialogPort.h"

class QWidget;

namespace korvex {

class CKXDoc;

// The day-dialog area of the UI port with the real dialogs: roster notes,
// leave form numbers, both formal change dialogs, the note chooser, the
// split-day dialog, the grid's change dialog and "Confirm Replacement", each shown modally over the
// active window.
class QtDayDialogs final : public DayDialogPort {
public:
    // The change dialog lists the document's people.
    explicit QtDayDialogs(const CKXDoc& document) : document_(document) {}

    RosterNoteReply EditRosterNote(const DateC& start, const DateC& end, const std::string& text,
                                   bool existing) override;
    LeaveNumberReply EditLeaveNumber(const std::string& number, bool addOnly) override;
    FormalChangeReply AskFormalChange(std::int32_t hoursChange, const std::string& comment) override;
    FormalChangeEditReply EditFormalChange(std::int32_t hoursChange, const std::string& comment,
                                           bool existing) override;
    NoteChoice ChooseNote(const std::vector<std::string>& descriptions) override;
    std::optional<std::vector<ActivityType>> EditDayActivities(const std::vector<ActivityType>& pieces) override;
    ReplacementAnswer ConfirmReplacement(const std::string& text) override;
    bool EditActivityChange(ActivityChangeForm& form) override;

private:
    const CKXDoc& document_;
};

}  // namespace korvex

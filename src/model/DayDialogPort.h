#pragma once

#include "model/ActivityType.h"
#include "model/DateC.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvex {

// How the roster note and leave form number dialogs ended.
enum class NoteDialogEnd { Add, Change, Delete, Cancel };

// The roster note dialog's end and the note text it ended with.
struct RosterNoteReply {
    NoteDialogEnd end = NoteDialogEnd::Cancel;
    std::string text;
};

// The leave form number dialog's end and the number it ended with.
struct LeaveNumberReply {
    NoteDialogEnd end = NoteDialogEnd::Cancel;
    std::string number;
};

// How the "Confirm Replacement" dialog of a relief run ended.
enum class ReplacementAnswer { Yes, Cancel, Skip, YesToAll };

// What the formal change dialog of a day edit files.
enum class FormalChangeOutcome {
    FormalNote = 0,  // "Add Formal Note"
    RosterNote = 1,  // "Add Roster Note"
    NoNote = 2,      // "Apply without note"
};

// The formal change dialog's answer: Cancel (not accepted), or the chosen
// outcome with the change in hours (ten-thousandths of an hour) and the
// comment as the user left them.
struct FormalChangeReply {
    bool accepted = false;
    FormalChangeOutcome outcome = FormalChangeOutcome::NoNote;
    std::int32_t hoursChange = 0;
    std::string comment;
};

// The formal change dialog of the grid's command: how it ended (Add for a
// new note, Change or Delete for an existing one, Cancel) and, after Add or
// Change, the change in hours and the comment as the user left them.
struct FormalChangeEditReply {
    NoteDialogEnd end = NoteDialogEnd::Cancel;
    std::int32_t hoursChange = 0;
    std::string comment;
};

// How the "Choose Note" dialog ended: Cancel (not accepted), one of the
// offered notes (its index), or a new note (no index).
struct NoteChoice {
    bool accepted = false;
    std::optional<std::size_t> index;
};

// The "Change Activity" or "Revert Activity" dialog of the grid as a form:
// the opener fills it, the dialog hands it back after OK with what the user
// chose; the opener checks it.
struct ActivityChangeForm {
    bool revert = false;     // the title "Revert Activity"; else "Change Activity"
    std::string groupName;   // the person picked from the tree: the group's name
    std::string personName;  // and the person's (a group item gives no person)
    std::string startText;   // the first and last day as date texts
    std::string endText;
    // In: the type shown first. Out: the name of the type picked from the
    // list; empty when the text was typed and names no entry of it.
    std::string typeName;
    bool automaticRelief = false;  // "Automatically apply relief"
};

// The dialogs of editing days: notes, leave numbers, formal changes, the
// timed pieces of a day and the relief run's confirmation.
class DayDialogPort {
public:
    virtual ~DayDialogPort() = default;

    // The "Roster Note" dialog for the dates start..end (both shown), on the
    // text; a new note ends with Add or Cancel, an existing one with Change,
    // Delete or Cancel.
    virtual RosterNoteReply EditRosterNote(const DateC& start, const DateC& end,
                                           const std::string& text, bool existing) = 0;
    // The "Leave Form Number" dialog on the number (empty: a new note, which
    // ends with Add or Cancel); `addOnly` hides Change and Delete.
    virtual LeaveNumberReply EditLeaveNumber(const std::string& number, bool addOnly) = 0;
    // The "Formal Change Note" dialog of a day edit, on the change in hours
    // (ten-thousandths of an hour) and the comment.
    virtual FormalChangeReply AskFormalChange(std::int32_t hoursChange,
                                              const std::string& comment) = 0;
    // The "Formal Change Note" dialog of the grid's command on a formal
    // change: a new one ends with Add or Cancel, an existing one with Change,
    // Delete or Cancel.
    virtual FormalChangeEditReply EditFormalChange(std::int32_t hoursChange, const std::string& comment,
                                                   bool existing) = 0;
    // The "Choose Note" dialog on the descriptions of the notes offered.
    virtual NoteChoice ChooseNote(const std::vector<std::string>& descriptions) = 0;
    // The grid's "Change Activity" or "Revert Activity" dialog on the form;
    // true after OK, with the form as the user left it.
    virtual bool EditActivityChange(ActivityChangeForm& form) = 0;
    // The "Change Activity" dialog on the timed pieces of one day: the
    // pieces as edited after OK, none after Cancel.
    virtual std::optional<std::vector<ActivityType>> EditDayActivities(
        const std::vector<ActivityType>& pieces) = 0;

    // The "Confirm Replacement" dialog: the message, "Apply anyway?" and the
    // buttons Yes, Cancel, Skip and Yes to All.
    virtual ReplacementAnswer ConfirmReplacement(const std::string& text) = 0;
};

// The installed day dialogs. Until some are installed every dialog is
// cancelled, its title written to standard error.
DayDialogPort& DayUi();
// Installs dialogs that the caller keeps alive; null restores the default.
void InstallDayUi(DayDialogPort* port);

}  // namespace korvex

#pragma once

#include "model/ActivityType.h"
#include "model/DateC.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvex {

// The answer to a question put to the user.
enum class Answer { Ok, Cancel, Yes, No, Retry };

class CShowItems;

// A period of the "Roster Period" dialog: from and to, both included; both
// unset for the roster cycle that contains today.
struct RosterPeriod {
    DateC from;
    DateC to;

    friend bool operator==(const RosterPeriod&, const RosterPeriod&) = default;
};

// The totals display whose items the "Totals to Display" dialog edits; the
// dialog's title follows it ("Line Totals", "Column Totals", "Roster Totals").
enum class TotalsDisplay { Line = 0, Column = 1, Roster = 2 };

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

// Everything model and engine code needs to ask or tell the user. The Qt
// program implements it with real message boxes and dialogs; tests install a
// scripted fake. Later features add one method per dialog they open.
class UiPort {
public:
    virtual ~UiPort() = default;

    // A message with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // Questions; each answers one of the buttons it offers.
    virtual Answer AskYesNo(const std::string& text) = 0;        // Yes or No
    virtual Answer AskYesNoCancel(const std::string& text) = 0;  // Yes, No or Cancel
    virtual Answer AskOkCancel(const std::string& text) = 0;     // Ok or Cancel
    virtual Answer AskRetryCancel(const std::string& text) = 0;  // Retry or Cancel

    // The "Warning" dialog: the text with the buttons "View Errors" (answers
    // Ok) and "OK" (answers Cancel).
    virtual Answer ShowWarning(const std::string& text) = 0;
    // The "Last Errors" window: a read-only text and OK.
    virtual void ShowErrorText(const std::string& text) = 0;

    // The "Roster Period" dialog (presets or two dates), opened on `shown`
    // (unset dates: the current cycle); `rosterFirst` and `rosterLast` are the
    // roster's first and last day. OK gives the chosen period (both dates
    // unset for "Current Cycle"), Cancel nothing.
    virtual std::optional<RosterPeriod> ChooseRosterPeriod(const RosterPeriod& shown, const DateC& rosterFirst,
                                                           const DateC& rosterLast) = 0;
    // The "Totals to Display" dialog on one display's items: it shows, hides
    // and orders the items of `items` as the user presses its buttons, and
    // answers Ok or Cancel.
    virtual Answer ChooseTotalsItems(CShowItems& items, TotalsDisplay display) = 0;

    // --- Day editing dialogs ---------------------------------------------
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
    // The "Change Activity" dialog on the timed pieces of one day: the
    // pieces as edited after OK, none after Cancel.
    virtual std::optional<std::vector<ActivityType>> EditDayActivities(
        const std::vector<ActivityType>& pieces) = 0;

    // --- Relief run ------------------------------------------------------
    // The "Confirm Replacement" dialog: the message, "Apply anyway?" and the
    // buttons Yes, Cancel, Skip and Yes to All.
    virtual ReplacementAnswer ConfirmReplacement(const std::string& text) = 0;
};

// The port the program currently talks through. Until one is installed,
// messages go to standard error and every question is answered with its
// refusing button (No, Cancel), so nothing is changed behind the user's back.
UiPort& Ui();
// Installs a port that the caller keeps alive; null restores the default.
void InstallUi(UiPort* port);

}  // namespace korvex

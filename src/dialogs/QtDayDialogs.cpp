/*
 * Runs each day dialog as a modal object on the stack over the active window and returns its
 * result by value, so no dialog outlives its call. EditDayActivities and EditActivityChange give a
 * result only when the dialog was accepted. The other methods return what the dialog reports after
 * exec(), however it was closed.
 */
#include "dialogs/QtDayDialogs.h"

#include "dialogs/CActSplitD.h"
#include "dialogs/CConfirmDlg.h"
#include "dialogs/CFormalChangeD.h"
#include "dialogs/CFormalChangeEditD.h"
#include "dialogs/CLeaveNoteDlg.h"
#include "dialogs/CNoteDlg.h"
#include "dialogs/NoteEndButtons.h"
#include "dialogs/NoteListChooserD.h"
#include "dialogs/RstrLDlg.h"

#include <QApplication>

namespace korvex {

RosterNoteReply QtDayDialogs::EditRosterNote(const DateC& start, const DateC& end, const std::string& text,
                                             bool existing)
{
    CNoteDlg dialog(start, end, text, existing, QApplication::activeWindow());
    dialog.exec();
    // The text comes back even when the dialog was cancelled, so the caller has to go by the end
    // returned with it.
    return {dialog.Buttons().End(), dialog.Text()};
}

LeaveNumberReply QtDayDialogs::EditLeaveNumber(const std::string& number, bool addOnly)
{
    CLeaveNoteDlg dialog(number, addOnly, QApplication::activeWindow());
    dialog.exec();
    return {dialog.Buttons().End(), dialog.Number()};
}

FormalChangeReply QtDayDialogs::AskFormalChange(std::int32_t hoursChange, const std::string& comment)
{
    CFormalChangeD dialog(hoursChange, comment, QApplication::activeWindow());
    dialog.exec();
    return dialog.Reply();
}

FormalChangeEditReply QtDayDialogs::EditFormalChange(std::int32_t hoursChange, const std::string& comment,
                                                     bool existing)
{
    CFormalChangeEditD dialog(hoursChange, comment, existing, QApplication::activeWindow());
    dialog.exec();
    return dialog.Reply();
}

NoteChoice QtDayDialogs::ChooseNote(const std::vector<std::string>& descriptions)
{
    NoteListChooserD dialog(descriptions, QApplication::activeWindow());
    dialog.exec();
    return dialog.Choice();
}

std::optional<std::vector<ActivityType>> QtDayDialogs::EditDayActivities(const std::vector<ActivityType>& pieces)
{
    CActSplitD dialog(pieces, QApplication::activeWindow());
    // Cancel gives nullopt, which stays distinct from an accepted but empty list of pieces.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Pieces();
}

ReplacementAnswer QtDayDialogs::ConfirmReplacement(const std::string& text)
{
    CConfirmDlg dialog(text, QApplication::activeWindow());
    dialog.exec();
    return dialog.Answer();
}

bool QtDayDialogs::EditActivityChange(ActivityChangeForm& form)
{
    RstrLDlg dialog(form, document_, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog edits its own copy, so the caller's form changes only here, after OK; on cancel
    // it keeps its old values.
    form = dialog.Form();
    return true;
}

}  // namespace korvex

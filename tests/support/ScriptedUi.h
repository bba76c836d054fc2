#pragma once

#include "model/UiPort.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvex::test {

// A UI port for tests: records every message and question in order and
// answers questions from a queue. A question with an empty queue fails the
// test, so no test passes on an answer it never scripted.
class ScriptedUi final : public UiPort {
public:
    struct Entry {
        std::string kind;  // "message", "yesno", "yesnocancel", "okcancel", "retrycancel",
                           // "warning", "errortext", and one kind per dialog
        std::string text;
    };

    ScriptedUi();   // installs itself as every area of the port
    // Restores the default ports; fails the test when scripted answers or
    // dialog ends were left unused.
    ~ScriptedUi() override;

    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    void Answer(korvex::Answer answer) { answers_.push_back(answer); }
    const std::vector<Entry>& Log() const { return log_; }
    std::vector<std::string> Messages() const;  // texts of ShowMessage calls
    bool AllAnswersUsed() const { return answers_.empty(); }
    void Clear() { log_.clear(); answers_.clear(); }

    // Scripted ends of the dialogs, one queue per dialog. A dialog opened
    // with its queue empty fails the test and is cancelled.
    void ScriptRosterNote(RosterNoteReply reply) { rosterNotes_.push_back(std::move(reply)); }
    void ScriptLeaveNumber(LeaveNumberReply reply) { leaveNumbers_.push_back(std::move(reply)); }
    void ScriptFormalChange(FormalChangeReply reply) { formalChanges_.push_back(std::move(reply)); }
    void ScriptFormalChangeEdit(FormalChangeEditReply reply) { formalChangeEdits_.push_back(std::move(reply)); }
    void ScriptNoteChoice(NoteChoice reply) { noteChoices_.push_back(reply); }
    // The change dialog's end: the function edits the form as the user
    // would and answers whether OK was pressed.
    using ActivityChangeReply = std::function<bool(ActivityChangeForm&)>;
    void ScriptActivityChange(ActivityChangeReply reply) { activityChanges_.push_back(std::move(reply)); }
    // None: the dialog is cancelled.
    void ScriptDayActivities(std::optional<std::vector<ActivityType>> reply)
    {
        dayActivities_.push_back({reply.has_value(), reply.value_or(std::vector<ActivityType> {})});
    }
    // None: the "Roster Period" dialog is cancelled.
    void ScriptRosterPeriod(std::optional<RosterPeriod> reply) { rosterPeriods_.push_back(std::move(reply)); }
    // How the "Totals to Display" dialog ends: its answer and, with
    // `setShown`, the names of the items shown when it closes, in shown order
    // (without it the items are left alone).
    struct TotalsItemsReply {
        korvex::Answer answer = korvex::Answer::Cancel;
        bool setShown = false;
        std::vector<std::string> shown;
    };
    void ScriptTotalsItems(TotalsItemsReply reply) { totalsItems_.push_back(std::move(reply)); }
    void ScriptReplacement(ReplacementAnswer answer) { replacements_.push_back(answer); }
    // None: the dialog is cancelled.
    void ScriptLogin(std::optional<LoginEntry> reply) { logins_.push_back(std::move(reply)); }
    void ScriptPasswordChange(std::optional<PasswordChangeEntry> reply) { passwordChanges_.push_back(std::move(reply)); }
    // The new-roster dialog's end: the function edits the form as the user
    // would and answers whether OK was pressed.
    using RosterPropertiesReply = std::function<bool(RosterPropertiesForm&)>;
    void ScriptRosterProperties(RosterPropertiesReply reply) { rosterProperties_.push_back(std::move(reply)); }
    bool AllDialogsUsed() const
    {
        return rosterNotes_.empty() && leaveNumbers_.empty() && formalChanges_.empty() &&
               formalChangeEdits_.empty() && noteChoices_.empty() && activityChanges_.empty() &&
               dayActivities_.empty() && rosterPeriods_.empty() && totalsItems_.empty() &&
               replacements_.empty() && logins_.empty() && passwordChanges_.empty() &&
               rosterProperties_.empty();
    }

    void ShowMessage(const std::string& text) override;
    korvex::Answer AskYesNo(const std::string& text) override;
    korvex::Answer AskYesNoCancel(const std::string& text) override;
    korvex::Answer AskOkCancel(const std::string& text) override;
    korvex::Answer AskRetryCancel(const std::string& text) override;
    korvex::Answer ShowWarning(const std::string& text) override;  // kind "warning"
    void ShowErrorText(const std::string& text) override;          // kind "errortext"
    // Kind "rosternote", text "<start> - <end> new|existing: <text>".
    RosterNoteReply EditRosterNote(const DateC& start, const DateC& end, const std::string& text,
                                   bool existing) override;
    // Kind "leavenumber", text "<number>", with " (add only)" in add-only mode.
    LeaveNumberReply EditLeaveNumber(const std::string& number, bool addOnly) override;
    // Kind "formalchange", text "%.2f: <comment>" of the hours.
    FormalChangeReply AskFormalChange(std::int32_t hoursChange, const std::string& comment) override;
    // Kind "formalchangeedit", text "%.2f new|existing: <comment>".
    FormalChangeEditReply EditFormalChange(std::int32_t hoursChange, const std::string& comment,
                                           bool existing) override;
    // Kind "choosenote", the descriptions joined by " | ".
    NoteChoice ChooseNote(const std::vector<std::string>& descriptions) override;
    // Kind "activitychange", text "<title>: <group>/<person> <start> - <end> <type>".
    bool EditActivityChange(ActivityChangeForm& form) override;
    // Kind "dayactivities", text the pieces' codes joined by ",".
    std::optional<std::vector<ActivityType>> EditDayActivities(
        const std::vector<ActivityType>& pieces) override;
    // Kind "rosterperiod", text "<from> <to> <roster first> <roster last>"
    // as day numbers (-1 unset).
    std::optional<RosterPeriod> ChooseRosterPeriod(const RosterPeriod& shown, const DateC& rosterFirst,
                                                   const DateC& rosterLast) override;
    // Kind "totalsitems", text "<display number> <section name>".
    korvex::Answer ChooseTotalsItems(CShowItems& items, TotalsDisplay display) override;
    // Kind "replacement", text the message; unscripted it is cancelled.
    ReplacementAnswer ConfirmReplacement(const std::string& text) override;
    // Kind "login", text the user name the dialog opens on (never the
    // password).
    bool AskLogin(LoginEntry& entry) override;
    // Kind "changepassword", no text.
    std::optional<PasswordChangeEntry> AskChangePassword() override;
    // Kind "rosterproperties", text the dialog's title.
    bool EditRosterProperties(RosterPropertiesForm& form) override;

private:
    korvex::Answer Next(const char* kind, const std::string& text);

    std::vector<Entry> log_;
    std::deque<korvex::Answer> answers_;
    std::deque<RosterNoteReply> rosterNotes_;
    std::deque<LeaveNumberReply> leaveNumbers_;
    std::deque<FormalChangeReply> formalChanges_;
    std::deque<FormalChangeEditReply> formalChangeEdits_;
    std::deque<NoteChoice> noteChoices_;
    std::deque<ActivityChangeReply> activityChanges_;
    struct DayActivitiesReply {
        bool accepted = false;
        std::vector<ActivityType> pieces;
    };
    std::deque<DayActivitiesReply> dayActivities_;
    std::deque<std::optional<RosterPeriod>> rosterPeriods_;
    std::deque<TotalsItemsReply> totalsItems_;
    std::deque<ReplacementAnswer> replacements_;
    std::deque<std::optional<LoginEntry>> logins_;
    std::deque<std::optional<PasswordChangeEntry>> passwordChanges_;
    std::deque<RosterPropertiesReply> rosterProperties_;
};

}  // namespace korvex::test

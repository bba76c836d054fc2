/*
 * Stands in for the user interface in tests: each request from the code under test is logged with
 * a kind and a text, and those that need a reply take it from a queue the test filled beforehand.
 * The plain questions share one queue, while the dialogs with richer replies have queues of their
 * own. The object is installed as the interface while it lives, and its destructor fails the test
 * when scripted replies are left over. A request with no reply scripted fails the test too, but
 * gets a cancelling reply so that the code can run on.
 */
#include "support/ScriptedUi.h"

#include "model/CShowItems.h"

#include <fmt/format.h>
#include <fmt/printf.h>
#include <gtest/gtest.h>

namespace korvex::test {

ScriptedUi::ScriptedUi()
{
    InstallUi(this);
}

ScriptedUi::~ScriptedUi()
{
    // Uninstalled before the members go, so that the program doesn't keep a pointer to a dead
    // object.
    InstallUi(nullptr);
    // An answer scripted but never asked for means the code under test took
    // another path than the test expects.
    if (!AllAnswersUsed())
        ADD_FAILURE() << answers_.size() << " scripted answer(s) never asked for";
    if (!AllDialogsUsed())
        ADD_FAILURE() << "scripted dialog end(s) never asked for";
}

std::vector<std::string> ScriptedUi::Messages() const
{
    std::vector<std::string> texts;
    // Only the "message" kind is picked; error texts and questions stay in the log under their own
    // kinds.
    for (const Entry& entry : log_)
        if (entry.kind == "message")
            texts.push_back(entry.text);
    return texts;
}

void ScriptedUi::ShowMessage(const std::string& text)
{
    log_.push_back({"message", text});
}

// These questions and ShowWarning draw on the same queue, so a test scripts their answers in the
// order they will be asked, whatever the kind. The kind only labels the log entry and the failure
// text; it isn't matched against the answer.
korvex::Answer ScriptedUi::AskYesNo(const std::string& text) { return Next("yesno", text); }
korvex::Answer ScriptedUi::AskYesNoCancel(const std::string& text) { return Next("yesnocancel", text); }
korvex::Answer ScriptedUi::AskOkCancel(const std::string& text) { return Next("okcancel", text); }
korvex::Answer ScriptedUi::AskRetryCancel(const std::string& text) { return Next("retrycancel", text); }

korvex::Answer ScriptedUi::ShowWarning(const std::string& text) { return Next("warning", text); }

void ScriptedUi::ShowErrorText(const std::string& text)
{
    log_.push_back({"errortext", text});
}

namespace {

// The next scripted end of a dialog; an empty queue fails the test and
// gives the cancelling end.
template <typename Reply>
Reply NextReply(std::deque<Reply>& queue, const char* kind, const std::string& text)
{
    // The failure is non-fatal, so control returns to the code under test with a value-initialised
    // reply: an empty optional, or an empty function, which the callers take as a cancel.
    if (queue.empty()) {
        ADD_FAILURE() << "unscripted dialog (" << kind << "): " << text;
        return Reply {};
    }
    // Moved out before the pop, which destroys the queue's front element.
    Reply reply = std::move(queue.front());
    queue.pop_front();
    return reply;
}

}  // namespace

RosterNoteReply ScriptedUi::EditRosterNote(const DateC& start, const DateC& end,
                                           const std::string& text, bool existing)
{
    const std::string shown = fmt::format("{} - {} {}: {}", start.GetText(), end.GetText(),
                                          existing ? "existing" : "new", text);
    log_.push_back({"rosternote", shown});
    return NextReply(rosterNotes_, "rosternote", shown);
}

LeaveNumberReply ScriptedUi::EditLeaveNumber(const std::string& number, bool addOnly)
{
    const std::string shown = addOnly ? number + " (add only)" : number;
    log_.push_back({"leavenumber", shown});
    return NextReply(leaveNumbers_, "leavenumber", shown);
}

FormalChangeReply ScriptedUi::AskFormalChange(std::int32_t hoursChange, const std::string& comment)
{
    // The change is held in ten-thousandths of an hour, so 15000 is logged as "1.50".
    const std::string shown = fmt::sprintf("%.2f: %s", hoursChange / 10000.0, comment);
    log_.push_back({"formalchange", shown});
    return NextReply(formalChanges_, "formalchange", shown);
}

FormalChangeEditReply ScriptedUi::EditFormalChange(std::int32_t hoursChange, const std::string& comment,
                                                   bool existing)
{
    const std::string shown =
        fmt::sprintf("%.2f %s: %s", hoursChange / 10000.0, existing ? "existing" : "new", comment);
    log_.push_back({"formalchangeedit", shown});
    return NextReply(formalChangeEdits_, "formalchangeedit", shown);
}

NoteChoice ScriptedUi::ChooseNote(const std::vector<std::string>& descriptions)
{
    std::string shown;
    // The separator goes before each description once there is text, so "Late" and "Swap" are
    // logged as "Late | Swap".
    for (const std::string& description : descriptions)
        shown += (shown.empty() ? "" : " | ") + description;
    log_.push_back({"choosenote", shown});
    return NextReply(noteChoices_, "choosenote", shown);
}

bool ScriptedUi::EditActivityChange(ActivityChangeForm& form)
{
    const std::string shown = fmt::format("{}: {}/{} {} - {} {}", form.revert ? "Revert Activity" : "Change Activity",
                                          form.groupName, form.personName, form.startText, form.endText,
                                          form.typeName);
    log_.push_back({"activitychange", shown});
    const ActivityChangeReply reply = NextReply(activityChanges_, "activitychange", shown);
    // The reply is a function that fills in the form as a user would and says whether it was
    // accepted. An empty one counts as a cancel and leaves the form untouched.
    return reply ? reply(form) : false;
}

std::optional<std::vector<ActivityType>> ScriptedUi::EditDayActivities(
    const std::vector<ActivityType>& pieces)
{
    // Only the codes are logged, in the order of the pieces: a day split into D and N gives "D,N".
    std::string shown;
    for (const ActivityType& piece : pieces)
        shown += (shown.empty() ? "" : ",") + piece.code;
    log_.push_back({"dayactivities", shown});
    const DayActivitiesReply reply = NextReply(dayActivities_, "dayactivities", shown);
    if (!reply.accepted)
        return std::nullopt;
    return reply.pieces;
}

std::optional<RosterPeriod> ScriptedUi::ChooseRosterPeriod(const RosterPeriod& shown, const DateC& rosterFirst,
                                                           const DateC& rosterLast)
{
    // Four day numbers: the period the dialog opens with, then the first and last day of the
    // roster.
    const std::string text = fmt::format("{} {} {} {}", shown.from.GetDayNumber(), shown.to.GetDayNumber(),
                                         rosterFirst.GetDayNumber(), rosterLast.GetDayNumber());
    log_.push_back({"rosterperiod", text});
    return NextReply(rosterPeriods_, "rosterperiod", text);
}

korvex::Answer ScriptedUi::ChooseTotalsItems(CShowItems& items, TotalsDisplay display)
{
    const std::string text = fmt::format("{} {}", static_cast<int>(display), items.GetSectionName());
    log_.push_back({"totalsitems", text});
    const TotalsItemsReply reply = NextReply(totalsItems_, "totalsitems", text);
    // Without setShown the selection stays as it was and only the answer counts. With it, the
    // selection is replaced whatever the answer is: if A and B are shown and the reply lists B and
    // C, A and B are hidden first, then B and C are shown.
    if (reply.setShown) {
        // The names are gathered before anything is hidden, because the loop runs on the shown
        // items' count and index, which hiding changes.
        std::vector<std::string> wereShown;
        for (std::int32_t i = 0; i < items.GetShownCount(); ++i)
            wereShown.push_back(items.GetShownItem(i)->GetName());
        for (const std::string& name : wereShown)
            items.SetShown(name, false);
        for (const std::string& name : reply.shown)
            items.SetShown(name, true);
    }
    return reply.answer;
}

ReplacementAnswer ScriptedUi::ConfirmReplacement(const std::string& text)
{
    log_.push_back({"replacement", text});
    // Written out here rather than left to NextReply, so that an unscripted call gets Cancel by
    // name and not a value-initialised answer.
    if (replacements_.empty()) {
        ADD_FAILURE() << "unscripted dialog (replacement): " << text;
        return ReplacementAnswer::Cancel;
    }
    const ReplacementAnswer answer = replacements_.front();
    replacements_.pop_front();
    return answer;
}

bool ScriptedUi::AskLogin(LoginEntry& entry)
{
    // Logs the user name the dialog opens with, taken before the reply overwrites the entry;
    // nothing else of the entry goes into the log.
    log_.push_back({"login", entry.user});
    const std::optional<LoginEntry> reply = NextReply(logins_, "login", entry.user);
    if (!reply)
        return false;
    // The whole entry is replaced, but only on acceptance; after a cancel the caller still has its
    // own values.
    entry = *reply;
    return true;
}

std::optional<PasswordChangeEntry> ScriptedUi::AskChangePassword()
{
    log_.push_back({"changepassword", ""});
    return NextReply(passwordChanges_, "changepassword", "");
}

bool ScriptedUi::EditRosterProperties(RosterPropertiesForm& form)
{
    // One dialog serves both uses, so the title in the log is what tells a test which of them was
    // opened.
    const std::string title = form.propertiesMode ? "Roster Properties" : "New Roster";
    log_.push_back({"rosterproperties", title});
    const RosterPropertiesReply reply = NextReply(rosterProperties_, "rosterproperties", title);
    return reply ? reply(form) : false;
}

korvex::Answer ScriptedUi::Next(const char* kind, const std::string& text)
{
    // Logged before the queue is looked at, so an unscripted question shows up in the log as well.
    log_.push_back({kind, text});
    if (answers_.empty()) {
        ADD_FAILURE() << "unscripted question (" << kind << "): " << text;
        return korvex::Answer::Cancel;
    }
    const korvex::Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace korvex::test

// The grid's context menus and the commands they run besides Replace: the
// Change and Revert driver, splitting a day, the note commands, crewing and
// absence markers; the clipboard commands of the Edit menu.

#include "view/CKXView.h"

#include "base/MessagePort.h"
#include "model/CKXDoc.h"
#include "model/DayDialogPort.h"
#include "model/ActivityTypeTable.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/UserRight.h"
#include "reports/CCrewDispD.h"
#include "reports/CrewingReport.h"

#include <fmt/printf.h>

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

#include <optional>
#include <string>

namespace korvex {

namespace {

// Shown by OnCommand for the commands that need at least one selected day.
constexpr const char* kSelectDaysFirst = "Please select a date, or range of dates first.";

// What the change dialog's fields name once they pass the checks.
struct CheckedChange {
    // Filled in step by step by CheckChangeForm, so it is complete only when that function
    // returned no problem.
    RstrPersonC* person = nullptr;
    DateC start;
    // Counts both end dates, so it is at least 1 after a passed check.
    int dayCount = 0;
    // Stays null for a revert, which needs no activity type.
    const ActivityType* type = nullptr;
};

// The fields' first problem as its message; none when they pass.
std::optional<std::string> CheckChangeForm(const CKXDoc& document, const ActivityChangeForm& form,
                                           CheckedChange& checked)
{
    // The checks run in the order the later ones depend on: the person lookup needs both names,
    // and the day count needs two valid dates. Only the first problem is reported.
    if (form.groupName.empty())
        return std::string("Please specify a group name in the \"Group\" field.");
    if (form.personName.empty())
        return std::string("Please specify a name in the \"Name\" field.");
    checked.person = document.FindPerson(form.groupName, form.personName);
    if (checked.person == nullptr)
        return fmt::sprintf("There is no person %s in group %s.", form.personName, form.groupName);
    checked.start = DateC(form.startText);
    if (!checked.start.IsSet())
        return std::string("Invalid start date was specified.");
    const DateC end(form.endText);
    if (!end.IsSet())
        return std::string("Invalid end date was specified.");
    // Equal dates pass and mean a single day.
    if (end < checked.start)
        return std::string("The start date must be before the end date.");
    // Both ends count: the 3rd to the 5th gives a difference of 2 and so 3 days.
    // ChangeOrRevertActivity does the reverse when it fills in the end date.
    checked.dayCount = end.DaysSince(checked.start) + 1;
    if (!form.revert) {
        // A name typed but not picked from the list would void the days.
        checked.type = FindActivityTypeByName(form.typeName);
        if (checked.type == nullptr)
            return std::string("Please choose an activity from the \"Type\" list.");
    }
    return std::nullopt;
}

}  // namespace

// --- Context menu ------------------------------------------------------------------

QAction* CKXView::AddCommandItem(QMenu& menu, const QString& text, int command)
{
    // The menu owns the action, so the returned pointer is good only while the menu lives. Callers
    // use it at once to set the check mark or the enabled state.
    QAction* action = menu.addAction(text);
    action->setData(command);
    // The id is captured by value because the action fires after this function has returned. With
    // the view as context object, the connection ends when the view is destroyed.
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command, 0); });
    return action;
}

void CKXView::AddCrewingItems(QMenu& menu)
{
    AddCommandItem(menu, tr("&Shift Crewing..."), kCommandShiftCrewing);
    AddCommandItem(menu, tr("&Daily Crewing..."), kCommandDailyCrewing);
    AddCommandItem(menu, tr("&Group Crewing ..."), kCommandGroupCrewing);
}

std::unique_ptr<QMenu> CKXView::BuildContextMenu(const QPoint& point)
{
    RstrPersonC* hitPerson = nullptr;
    DateC date;
    // Clicks on a heading or an empty line still get a menu, since only kHitNothing is turned
    // away. The person hit is not used further: the commands work on the selection, not on the row
    // under the mouse.
    if (HitTest(point, hitPerson, date) == kHitNothing || date < GetDocument().GetFirstVisibleDate())
        return nullptr;
    CKXDoc& document = GetDocument();
    auto menu = std::make_unique<QMenu>(this);
    // The totals items come before the tests of the list shown and of the rights, so they are
    // offered whatever those are.
    if (IsPersonalTotalsMode()) {
        AddCommandItem(*menu, tr("Totals Items..."), kCommandTotalsItems);
        AddCommandItem(*menu, tr("Totals Period..."), kCommandTotalsPeriod);
        return menu;
    }
    if ((document.GetViewFlags() & CKXDoc::kShowActive) == 0)
        return nullptr;
    const bool mayNote = document.HasUserRight(UserRight::AllowRosterNote) ||
                         document.HasUserRight(UserRight::ViewNotes);
    // Without the right to change activities the menu holds only crewing reports and notes, each
    // under its own right. With neither right nothing is added, and null is returned so that no
    // empty popup opens.
    if (!document.HasUserRight(UserRight::ChangeActivities)) {
        if (document.HasUserRight(UserRight::AccessReports))
            AddCrewingItems(*menu);
        if (mayNote)
            AddCommandItem(*menu, tr("Add &Note..."), kCommandRosterNote);
        return menu->isEmpty() ? nullptr : std::move(menu);
    }
    AddReplaceItems(*menu->addMenu(tr("&Replace")));
    // With several people selected only Replace is offered, because the commands below are run by
    // OnCommand on the one person from ShownSelectedPerson.
    if (document.GetSelectionPeople() > 1)
        return menu;
    AddCommandItem(*menu, tr("&Change..."), kCommandSplitDay);
    AddCommandItem(*menu, tr("Re&vert..."), kCommandRevert);
    menu->addSeparator();
    AddCrewingItems(*menu);
    menu->addSeparator();
    QAction* absent = AddCommandItem(*menu, tr("Mark As Absent"), kCommandMarkAbsent);
    absent->setCheckable(true);
    const RstrPersonC* selected = ShownSelectedPerson();
    // The tick uses the same note lookup as the command in OnCommand, so a ticked item is one
    // whose click asks for the marker to be taken off. Nobody selected gives an unticked item.
    absent->setChecked(selected != nullptr &&
                       selected->GetNotes().FindCovering(document.GetSelectionDate(), NoteKind::AbsentMarker) != nullptr);
    AddCommandItem(*menu, tr("Roster &Note..."), kCommandRosterNote);
    AddCommandItem(*menu, tr("&Leave Note..."), kCommandLeaveNote)->setEnabled(document.CheckRangeAvailable());
    AddCommandItem(*menu, tr("&Formal Change Note..."), kCommandFormalChange);
    return menu;
}

void CKXView::OnRButtonUp(const QPoint& point)
{
    // The menu runs modally: a chosen item's command runs inside exec, before the pointer goes out
    // of scope and destroys the menu. It opens half a cell below the click.
    if (std::unique_ptr<QMenu> menu = BuildContextMenu(point))
        menu->exec(mapToGlobal(point + QPoint(0, Geometry().CellHeight() / 2)));
}

// --- Commands ----------------------------------------------------------------------

bool CKXView::OnCommand(int commandId, int value)
{
    // Replace ids are a block of 128, from 3000 to 3127, and the offset from the first is the
    // activity type id: 3005 stands for type 5. No other grid command may take an id in this
    // block.
    if (commandId >= kReplaceCommandFirst && commandId <= kReplaceCommandLast) {
        OnReplaceCommand(commandId, value);
        return true;
    }
    CKXDoc& document = GetDocument();
    RstrPersonC* person = ShownSelectedPerson();
    const DateC date = document.GetSelectionDate();
    // Zero days whenever no shown person is selected, whatever the document's selection says. A
    // test for a day count above zero therefore also guarantees that the person is not null below.
    const int days = person != nullptr ? document.GetSelectionDays() : 0;
    switch (commandId) {
    case kCommandTotalsItems:
        document.OnChoosePersonTotals();
        return true;
    case kCommandTotalsPeriod:
        document.ChooseTotalsPeriod();
        return true;
    case kCommandSplitDay:
        if (days != 1)
            MessageUi().ShowMessage("For this operation, a single activity should be selected.");
        else
            document.SplitDayActivity(*person, date);
        return true;
    // Handled before the check for selected days because Change also works with nobody selected:
    // the dialog then opens with today's date. Without the right the command does nothing but
    // still counts as handled.
    case kCommandChangeActivity:
    case kCommandRevert:
        if (document.HasUserRight(UserRight::ChangeActivities))
            ChangeOrRevertActivity(person, date, days, commandId == kCommandChangeActivity);
        return true;
    default:
        break;
    }
    // Tells a foreign id, which returns false, from a known command that merely lacks a selection,
    // which shows the message. A new command that needs days must be added both here and to the
    // switch below; added only there, it would be reported as unknown.
    const bool known = commandId == kCommandShiftCrewing || commandId == kCommandDailyCrewing ||
                       commandId == kCommandGroupCrewing || commandId == kCommandMarkAbsent ||
                       commandId == kCommandRosterNote || commandId == kCommandLeaveNote ||
                       commandId == kCommandFormalChange;
    if (!known)
        return false;
    if (days == 0) {
        MessageUi().ShowMessage(kSelectDaysFirst);
        return true;
    }
    switch (commandId) {
    case kCommandShiftCrewing: ShowCrew(*person, date, CrewingReport::Kind::Shift); break;
    case kCommandDailyCrewing: ShowCrew(*person, date, CrewingReport::Kind::Daily); break;
    case kCommandGroupCrewing: ShowCrew(*person, date, CrewingReport::Kind::Group); break;
    case kCommandMarkAbsent:
        // The last argument is the wanted state, read from the notes and not from the menu item's
        // tick: true when no absence marker covers the date yet.
        document.ToggleAbsentMarker(*person, date,
                                    person->GetNotes().FindCovering(date, NoteKind::AbsentMarker) == nullptr);
        break;
    case kCommandRosterNote: document.AddNote(*person, date, days, false); break;
    case kCommandLeaveNote: document.EditLeaveNote(*person, date, days); break;
    case kCommandFormalChange: document.EditFormalChangeNote(*person, date); break;
    default: break;
    }
    return true;
}

void CKXView::ShowCrew(const RstrPersonC& person, const DateC& date, CrewingReport::Kind kind)
{
    // When no report can be built there is nothing to show, and the command ends silently.
    const std::optional<CrewingReport> report = CrewingReport::Build(GetDocument(), person, date, kind);
    if (!report)
        return;
    CCrewDispD dialog(report->title, report->rtf, this);
    dialog.exec();
}

// --- Change and Revert -----------------------------------------------------------------

void CKXView::ChangeOrRevertActivity(RstrPersonC* person, const DateC& first, int dayCount, bool change)
{
    CKXDoc& document = GetDocument();
    // Lives outside the loop below, so the fields keep their contents when the dialog opens again
    // after a refused check.
    ActivityChangeForm form;
    form.revert = !change;
    if (person != nullptr) {
        // A person without a group leaves the field empty, which CheckChangeForm refuses until a
        // name is entered.
        form.groupName = person->GetGroup() != nullptr ? person->GetGroup()->GetName() : std::string();
        form.personName = person->GetName();
        form.startText = first.GetText();
        // The end date is inclusive: 3 days from the 3rd end on the 5th. A count of 0 is treated
        // as 1, so the end is then the start date itself.
        form.endText = first.AddDays(std::max(dayCount, 1) - 1).GetText();
    } else if (change) {
        form.startText = form.endText = DateC::Today().GetText();
    } else {
        // Reverting with nobody selected has no days to start from, so no dialog opens.
        return;
    }
    // A selected range is reverted at once.
    if (!change && dayCount > 0) {
        if (document.CanChangeRoster(first, dayCount))
            document.ReinstateReliefs(*person, first, dayCount);
        return;
    }
    // Each round shows the dialog and checks its fields. A problem leads to another round, while
    // cancelling, a refused roster check or a completed change leaves the function.
    for (;;) {
        if (!DayUi().EditActivityChange(form))
            return;
        // Made anew each round, so nothing from a failed check carries over into the next.
        CheckedChange checked;
        if (const std::optional<std::string> problem = CheckChangeForm(document, form, checked)) {
            MessageUi().ShowMessage(*problem);
            continue;
        }
        // The days written are checked once; a refusal ends the command.
        if (!document.CanChangeRoster(checked.start, checked.dayCount))
            return;
        if (!change) {
            document.ReinstateReliefs(*checked.person, checked.start, checked.dayCount);
        } else if (form.automaticRelief) {
            // With automatic relief the days are handed over as an absence instead of being set
            // directly; the person, the days and the code are the same in both branches.
            document.QueueAbsence(*checked.person, checked.start, checked.dayCount,
                                  DayCodeC::FromActivity(checked.type));
        } else {
            document.SetDayActivity(*checked.person, checked.start, checked.dayCount,
                                    DayCodeC::FromActivity(checked.type));
        }
        return;
    }
}

// --- Clipboard ---------------------------------------------------------------------------

bool CKXView::HasShownDays() const
{
    // Copy, Cut and Paste test this first, directly or through MayWriteShownList, which is why
    // they can dereference ShownSelectedPerson without a check of their own.
    return ShownSelectedPerson() != nullptr && GetDocument().GetSelectionDays() > 0;
}

void CKXView::CopySelection()
{
    if (!HasShownDays())
        return;
    CKXDoc& document = GetDocument();
    document.CopyBlock(*ShownSelectedPerson(), document.GetSelectionPeople(), document.GetSelectionDate(),
                       document.GetSelectionDays());
}

bool CKXView::MayWriteShownList() const
{
    // Copying needs only shown days; writing also needs the active list to be shown.
    return HasShownDays() && (GetDocument().GetViewFlags() & CKXDoc::kShowActive) != 0;
}

void CKXView::CutSelection()
{
    CKXDoc& document = GetDocument();
    if (!MayWriteShownList() || !document.MayChangeActivities())
        return;
    const DateC date = document.GetSelectionDate();
    const int days = document.GetSelectionDays();
    // The roster check covers the whole selected range before anything is cut, so a refusal leaves
    // every day as it was.
    if (document.CanChangeRoster(date, days))
        document.CutBlock(*ShownSelectedPerson(), document.GetSelectionPeople(), date, days);
}

// Only the selected person and the first selected date are passed on, as the corner to paste at.
// The number of selected days and people does not limit the paste.
void CKXView::PasteSelection()
{
    // The paste checks the days it writes itself.
    if (MayWriteShownList())
        GetDocument().PasteBlock(*ShownSelectedPerson(), GetDocument().GetSelectionDate());
}

}  // namespace korvex

// The names pane's keys, mouse, context menus and commands: everything they
// change goes through the document's operations, which test the rights.

#include "view/CKXNames.h"

#include "base/ErrorLog.h"
#include "base/MessagePort.h"
#include "dialogs/CPersDets.h"
#include "dialogs/CReinstD.h"
#include "dialogs/CRetireD.h"
#include "dialogs/CViewSpecialD.h"
#include "model/CKXDoc.h"
#include "model/FontsAndColours.h"
#include "model/GradeRef.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/UserRight.h"
#include "reports/CPersTotsD.h"
#include "shell/CGroupDetsD.h"
#include "shell/DatePrompterD.h"
#include "view/CNameEdit.h"
#include "view/QtFontSet.h"
#include "view/SelectionRules.h"

#include <fmt/printf.h>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvex {

namespace {

// The rename editor is at least this many cells wide.
constexpr int kRenameCells = 8;

// Shorthand for the rights test behind this pane's menus, dragging and windows; the document's
// operations may still refuse a command that got past it.
bool Holds(const CKXDoc& document, UserRight right)
{
    return document.HasUserRight(right);
}

bool ActiveView(const CKXDoc& document)
{
    return (document.GetViewFlags() & CKXDoc::kShowActive) != 0;
}

bool PersonalTotalsMode(const CKXDoc& document)
{
    return (document.GetViewFlags() & CKXDoc::kPersonalTotals) != 0;
}

// "Group:name" splits at its first ":"; a name without one has no group.
std::pair<std::string, std::string> SplitRetiredName(const std::string& name)
{
    // The first colon decides, so "Ward:Smith" gives {"Ward", "Smith"} and "A:B:C" gives {"A",
    // "B:C"}; a colon later in the name stays part of the name.
    const std::size_t colon = name.find(':');
    if (colon == std::string::npos)
        return {std::string(), name};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

}  // namespace

// --- Rows and selection ---------------------------------------------------------

CKXNames::Hit CKXNames::HitTest(const QPoint& position) const
{
    const int line = (position.y() + Origin().y()) / Geometry().CellHeight() - RosterGeometry::LineToRow(0);
    Hit hit;
    // Positions above the first line and an empty roster return the untouched Hit, whose null
    // pointers the callers test for.
    if (!GetDocument().HasLines() || line < 0)
        return hit;
    if (RstrPersonC* person = GetDocument().GetPersonAtLine(line)) {
        hit.kind = NamesRowKind::Person;
        hit.person = person;
    } else if (RstrGroupC* group = GetDocument().GetGroupAtLine(line)) {
        hit.kind = NamesRowKind::Group;
        hit.group = group;
    }
    return hit;
}

void CKXNames::SelectHit(const Hit& hit)
{
    // Makes the hit row the document's selection, then the pane's own row kind and highlight, and
    // keeps an open details window on the same person. The mouse and the arrow keys both select
    // through here.
    CKXDoc& document = GetDocument();
    if (hit.kind == NamesRowKind::Person) {
        document.SelectPerson(hit.person);
        if (CPersDets* details = CPersDets::Shared())
            details->Refresh(hit.person);
    } else {
        // The person is deselected before the group is set. A hit on nothing carries a null group,
        // so clicking empty space clears both.
        document.SelectPerson(nullptr);
        document.SelectGroup(hit.group);
        if (CPersDets* details = CPersDets::Shared())
            details->Refresh(nullptr);
    }
    // After the document's calls, whose hint 7 would undo it.
    rowKind_ = hit.kind;
    highlight_ = SelectionHighlight();
    update();
}

void CKXNames::ClearSelectionAfterChange()
{
    // Used after a person has been deleted, retired, reinstated or moved: the row they stood on
    // may now show somebody else, so nothing stays selected or highlighted.
    rowKind_ = NamesRowKind::None;
    GetDocument().SelectPerson(nullptr);
    GetDocument().SelectGroup(nullptr);
    highlight_ = GridRect();
    update();
}

void CKXNames::ForgetWindowsOf(const RstrPersonC& person)
{
    // Windows are matched by the person's address, so this has to run while the person still
    // exists; the delete and retire commands call it before they change the document. Windows
    // showing somebody else are left alone.
    if (CPersDets* details = CPersDets::Shared(); details != nullptr && details->Person() == &person)
        details->Refresh(nullptr);
    if (CViewSpecialD* special = CViewSpecialD::Instance(); special != nullptr && special->Person() == &person)
        special->OnSelectionChanged(nullptr, nullptr);
}

// --- Mouse and keys -----------------------------------------------------------

void CKXNames::mousePressEvent(QMouseEvent* event)
{
    // An open rename editor lies over the old row and its callback holds that row's person and
    // group, so it is closed before the selection can move.
    if (nameEdit_ != nullptr)
        nameEdit_->Close();
    setFocus(Qt::MouseFocusReason);
    // A left press arms a drag whatever row it lands on; the move and release handlers then check
    // that the selected row is a person.
    if (event->button() == Qt::LeftButton)
        dragArmed_ = Holds(GetDocument(), UserRight::ChangeActivities);
    // The right button selects too, because the context menu is built from the selection and not
    // from the pointer's position.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        SelectHit(HitTest(event->position().toPoint()));
}

void CKXNames::mouseMoveEvent(QMouseEvent* event)
{
    // Does two jobs: describes the person under the pointer for the status bar, and follows the
    // drop target while a drag is armed. Off a person the text is empty, which clears the previous
    // description.
    const Hit hit = HitTest(event->position().toPoint());
    QString text;
    if (hit.person != nullptr) {
        std::string skills;
        for (const std::string& skill : hit.person->GetSkills())
            skills += (skills.empty() ? "" : ", ") + skill;
        text = QString::fromStdString(hit.person->GetName() + " - " + hit.person->GetGrade().GetName() + " " + skills);
    }
    emit StatusTextChanged(text);
    if (dragArmed_ && rowKind_ == NamesRowKind::Person) {
        // A person's line, else a group's, else -1 for no target; -1 is also the value the release
        // handler leaves behind.
        const int row = hit.person != nullptr ? GetDocument().GetPersonLine(*hit.person)
                                              : (hit.group != nullptr ? hit.group->GetDisplayLine() : -1);
        // Repaints when the target line changes, not on each mouse move within the same row.
        if (row != dragLine_) {
            dragLine_ = row;
            update();
        }
    }
}

void CKXNames::contextMenuEvent(QContextMenuEvent* event)
{
    if (std::unique_ptr<QMenu> menu = ContextMenu())
        menu->exec(event->globalPos());
}

void CKXNames::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The drag state is copied and reset first, because DropPerson can open modal dialogs whose
    // event loops deliver further mouse events to the application.
    const bool armed = dragArmed_;
    dragArmed_ = false;
    dragLine_ = -1;
    update();
    RstrPersonC* person = GetDocument().GetSelectedPerson();
    // A plain click arrives here as well; DropPerson ignores it, since the row under the pointer
    // is then the person being dragged.
    if (armed && person != nullptr && rowKind_ == NamesRowKind::Person)
        DropPerson(*person, HitTest(event->position().toPoint()));
}

void CKXNames::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!Holds(GetDocument(), UserRight::ViewPersonnelDetails))
        return;
    // The person is taken from the hit itself, while ShowGroupDetails reads the selected group,
    // which the first press of the double click has set.
    const Hit hit = HitTest(event->position().toPoint());
    if (hit.kind == NamesRowKind::Person)
        ShowPersonDetails(hit.person, false);
    else if (hit.kind == NamesRowKind::Group)
        ShowGroupDetails();
}

void CKXNames::keyPressEvent(QKeyEvent* event)
{
    CKXDoc& document = GetDocument();
    switch (event->key()) {
    case Qt::Key_Tab:
        // The date and the length of one day are stored before the views are told, because the
        // grid reads both from the document when it handles the Selection hint.
        document.SetSelectionDate(document.GetStartDate());
        document.SetSelectionDays(1);
        document.UpdateAllViews(UpdateHint::Selection);
        emit GridRequested();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        int line = 0;
        if (const RstrPersonC* person = document.GetSelectedPerson())
            line = document.GetPersonLine(*person);
        else if (const RstrGroupC* group = document.GetSelectedGroup())
            line = group->GetDisplayLine();
        const RstrPersonC* last = LastShownPerson(document);
        const int lastLine = last != nullptr ? document.GetPersonLine(*last) : 0;
        line = event->key() == Qt::Key_Up ? std::max(0, line - 1) : std::min(lastLine, line + 1);
        Hit hit;
        if (RstrPersonC* person = document.GetPersonAtLine(line)) {
            hit.kind = NamesRowKind::Person;
            hit.person = person;
        } else if (RstrGroupC* group = document.GetGroupAtLine(line)) {
            hit.kind = NamesRowKind::Group;
            hit.group = group;
        }
        // A line that holds neither person nor group leaves the hit empty, which clears the
        // selection.
        SelectHit(hit);
        ScrollToSelection();
        return;
    }
    default:
        RosterPane::keyPressEvent(event);
    }
}

// --- Context menus ------------------------------------------------------------

std::unique_ptr<QMenu> CKXNames::ContextMenu()
{
    // Builds the menu for the selected row from its kind, the user's rights and the view flags.
    // Null means that no menu is to be shown.
    const CKXDoc& document = GetDocument();
    const bool edit = Holds(document, UserRight::ChangeActivities);
    const bool details = Holds(document, UserRight::ViewPersonnelDetails);
    const bool reports = Holds(document, UserRight::AccessReports);
    const bool notes = Holds(document, UserRight::ViewNotes);
    // The pane is the Qt parent but the unique_ptr owns the menu. Deleting it takes it off the
    // parent's child list, so it is not deleted twice, and exec() keeps the caller waiting until
    // the menu is finished with.
    auto menu = std::make_unique<QMenu>(this);
    const auto item = [&](const QString& text, void (CKXNames::*command)(), bool enabled = true) {
        QAction* action = menu->addAction(text);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, command);
    };
    // Entries whose windows the program does not have yet stay greyed.
    const auto absent = [&](const QString& text) { menu->addAction(text)->setEnabled(false); };
    if (rowKind_ == NamesRowKind::Person && document.GetSelectedPerson() != nullptr) {
        // A user with none of the three viewing rights gets no person menu, even with the right to
        // edit.
        if (!details && !reports && !notes)
            return nullptr;
        // In personal totals mode an editor gets no menu, while a user without the edit right
        // still gets the viewing entries below.
        if (edit && PersonalTotalsMode(document))
            return nullptr;
        if (edit && ActiveView(document)) {
            item(QStringLiteral("&Personal Details..."), &CKXNames::OnPersonalDetails, details);
            menu->addSeparator();
            item(QStringLiteral("&Rename"), &CKXNames::OnRenamePerson);
            item(QStringLiteral("&Delete"), &CKXNames::OnDeletePerson);
            item(QStringLiteral("Re&tire"), &CKXNames::OnRetirePerson);
            menu->addSeparator();
            item(QStringLiteral("T&otals..."), &CKXNames::OnTotals, reports);
            item(QStringLiteral("&Special Activities..."), &CKXNames::OnSpecialActivities, reports);
            absent(QStringLiteral("Roster &Notes..."));
            menu->addSeparator();
            item(QStringLiteral("Apply Pr&eferences"), &CKXNames::OnApplyPreferences);
        } else if (edit) {
            // Outside the active view the names are those of retired people, so an editor can
            // delete or reinstate them but not rename or retire.
            item(QStringLiteral("De&lete"), &CKXNames::OnDeletePerson);
            item(QStringLiteral("Reinstate"), &CKXNames::OnReinstatePerson);
        } else {
            item(QStringLiteral("&Personal Details..."), &CKXNames::OnPersonalDetails, details);
            menu->addSeparator();
            item(QStringLiteral("&Special Activities..."), &CKXNames::OnSpecialActivities, reports);
            absent(QStringLiteral("Roster &Notes..."));
            item(QStringLiteral("&Totals..."), &CKXNames::OnTotals, reports);
        }
        return menu;
    }
    if (rowKind_ == NamesRowKind::Group && document.GetSelectedGroup() != nullptr) {
        // Unlike the person menu, the group menu has no version for users who cannot edit.
        if (!edit || PersonalTotalsMode(document))
            return nullptr;
        if (ActiveView(document)) {
            item(QStringLiteral("&Rename"), &CKXNames::OnRenameGroup);
            menu->addSeparator();
            item(QStringLiteral("&Add New Member"), &CKXNames::AddMember);
            item(QStringLiteral("&Totals..."), &CKXNames::OnTotals, reports);
            absent(QStringLiteral("Roster &Notes..."));
        } else {
            item(QStringLiteral("Enter Group &Details..."), &CKXNames::ShowGroupDetails);
        }
        return menu;
    }
    return nullptr;
}

// --- Commands -----------------------------------------------------------------

void CKXNames::OnPersonalDetails()
{
    ShowPersonDetails(GetDocument().GetSelectedPerson(), false);
}

bool CKXNames::ShowPersonDetails(RstrPersonC* person, bool modal)
{
    // Returns true for a modal window that was accepted by a user with the edit right, which tells
    // AddMember to keep the new person. The modeless paths return false, as their caller has
    // nothing to wait for.
    if (person == nullptr)
        return false;
    // A modeless window that is already open is switched to this person and raised instead of
    // opening a second one.
    if (!modal && CPersDets::Shared() != nullptr) {
        CPersDets::Shared()->Refresh(person);
        CPersDets::Shared()->raise();
        return false;
    }
    const bool readOnly = !Holds(GetDocument(), UserRight::ChangeActivities);
    if (!modal) {
        auto* details = new CPersDets(GetDocument(), person, false, readOnly, window());
        // The start plus the day count is the day after the last one shown: a 28-day roster
        // starting on 1 March gives 29 March.
        details->SetEndDate(GetDocument().GetStartDate().AddDays(GetDocument().GetDayCount()));
        details->show();
        return false;
    }
    CPersDets details(GetDocument(), person, true, readOnly, window());
    details.SetEndDate(GetDocument().GetStartDate().AddDays(GetDocument().GetDayCount()));
    return details.exec() == QDialog::Accepted && !readOnly;
}

void CKXNames::OnRenamePerson()
{
    BeginRename(false);
}

void CKXNames::OnRenameGroup()
{
    BeginRename(true);
}

void CKXNames::BeginRename(bool group)
{
    CKXDoc& document = GetDocument();
    RstrPersonC* person = document.GetSelectedPerson();
    RstrGroupC* selectedGroup = document.GetSelectedGroup();
    // The object matching the requested kind must be selected, which makes the pointer used for
    // the old name and in the callback non-null.
    if ((group && selectedGroup == nullptr) || (!group && person == nullptr))
        return;
    if (highlight_.IsEmpty())
        highlight_ = SelectionHighlight();
    // One editor is created on first use and then reused; as a child of the pane it is deleted
    // with it.
    if (nameEdit_ == nullptr)
        nameEdit_ = new CNameEdit(this);
    // The highlight is in surface coordinates, so the scroll origin is subtracted. The width has a
    // minimum: with cells 7 wide, a highlight of 40 is widened to 56.
    const QRect where(highlight_.left - Origin().x(), highlight_.top - Origin().y(),
                      std::max(highlight_.right - highlight_.left, kRenameCells * Geometry().CellWidth()),
                      highlight_.bottom - highlight_.top);
    const std::string old = group ? selectedGroup->GetName() : person->GetName();
    if (const std::optional<QFont> font = GetQFont(DisplayFonts().GetSpec(FontSlot::HeaderFont), this))
        nameEdit_->setFont(*font);
    // The callback runs after this method has returned, so it captures the pointers and the old
    // name by value. Unchanged text counts as accepted without touching the document; otherwise
    // the result of the document's rename is passed back.
    nameEdit_->Begin(where, QString::fromStdString(old), [this, group, person, selectedGroup, old](const std::string& text) {
        if (text == old)
            return true;
        return group ? GetDocument().RenameGroup(*selectedGroup, text) : GetDocument().RenamePerson(*person, text);
    });
}

void CKXNames::OnDeletePerson()
{
    RstrPersonC* person = GetDocument().GetSelectedPerson();
    if (person == nullptr)
        return;
    const std::string question = fmt::sprintf(
        "Are you sure that you wish to delete %s? This will permanently remove all information about this person",
        person->GetName());
    if (MessageUi().AskOkCancel(question) != Answer::Ok)
        return;
    // Done before the removal, so that no window is left pointing at a deleted person.
    ForgetWindowsOf(*person);
    // A null result means that nobody was removed, and the selection is then kept.
    if (GetDocument().RemovePerson(*person) != nullptr)
        ClearSelectionAfterChange();
}

void CKXNames::OnRetirePerson()
{
    RstrPersonC* person = GetDocument().GetSelectedPerson();
    if (person == nullptr ||
        MessageUi().AskOkCancel(fmt::sprintf("Are you sure that you wish to retire %s?", person->GetName())) !=
            Answer::Ok)
        return;
    // Retiring takes two answers, the confirmation and then the date; cancelling either leaves the
    // person and the open windows as they were.
    CRetireD dialog(GetDocument(), window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    ForgetWindowsOf(*person);
    if (GetDocument().RetirePerson(*person, dialog.Date()))
        ClearSelectionAfterChange();
}

void CKXNames::OnReinstatePerson()
{
    CKXDoc& document = GetDocument();
    RstrPersonC* person = document.GetSelectedPerson();
    if (person == nullptr ||
        MessageUi().AskOkCancel(fmt::sprintf("Are you sure that you wish to reinstate %s?", person->GetName())) !=
            Answer::Ok)
        return;
    // Both parts are copies, so the later SetName calls do not affect them. The old group is
    // handed to the dialog and the bare name is what the person gets back.
    const auto [oldGroup, name] = SplitRetiredName(person->GetName());
    // The dialog is shown again only after a name clash; every other outcome leaves the method.
    for (;;) {
        CReinstD dialog(document, oldGroup, window());
        if (dialog.exec() != QDialog::Accepted)
            return;
        std::vector<std::string> names;
        document.GetGroupNames(names);
        const auto found = std::find(names.begin(), names.end(), dialog.Group());
        if (found == names.end()) {
            ShowMessageF("Group %s no longer exists; %s was not reinstated.", dialog.Group(), name);
            return;
        }
        // The index found in the name list is used on the group list, so GetGroupNames must list
        // the groups in the same order as GetGroups. If two groups share a name, the first is
        // taken.
        RstrGroupC& target = *document.GetGroups().GetAt(static_cast<std::int32_t>(found - names.begin()));
        if (target.FindPerson(name) != nullptr) {
            ShowMessageF("Name is already used for another person,please use another name.");
            continue;
        }
        // The bare name is set first so that the person joins the group without the old group
        // prefix; if the document refuses, the retired name is put back.
        const std::string retiredName = person->GetName();
        person->SetName(name);
        if (!document.ReinstatePerson(*person, target, dialog.Date())) {
            person->SetName(retiredName);
            return;
        }
        ClearSelectionAfterChange();
        return;
    }
}

void CKXNames::AddMember()
{
    CKXDoc& document = GetDocument();
    RstrGroupC* group = document.GetSelectedGroup();
    if (group == nullptr || !document.MayChangeActivities())
        return;
    // The new person belongs to this method until AddPerson takes it over. Cancelling the window
    // destroys it and the document's groups are not given it.
    std::unique_ptr<RstrPersonC> member = document.NewPersonInGroup(*group);
    if (member == nullptr)
        return;
    member->SetEndDate(document.GetStartDate().AddDays(document.GetDayCount()));
    // The window must be modal here: a modeless one would outlive the member when the user
    // cancels.
    if (ShowPersonDetails(member.get(), true))
        document.AddPerson(*group, std::move(member));
}

void CKXNames::ShowGroupDetails()
{
    CKXDoc& document = GetDocument();
    RstrGroupC* group = document.GetSelectedGroup();
    if (group == nullptr) {
        ShowMessageF("Please select a group first.");
        return;
    }
    const bool edit = Holds(document, UserRight::ChangeActivities);
    CGroupDetsD dialog(group->GetName(), !edit, window());
    // A refused rename shows the same dialog again, while an unchanged name closes it without a
    // rename. For a read-only user the loop ends after the first showing.
    while (dialog.exec() == QDialog::Accepted && edit) {
        if (dialog.Name() == group->GetName() || document.RenameGroup(*group, dialog.Name()))
            return;
    }
}

void CKXNames::OnTotals()
{
    auto* totals = new CPersTotsD(GetDocument(), CPersTotsD::kModeSelection, window());
    // Nothing here keeps the pointer, so the window deletes itself when closed.
    totals->setAttribute(Qt::WA_DeleteOnClose);
    totals->show();
}

void CKXNames::OnSpecialActivities()
{
    RstrPersonC* person = GetDocument().GetSelectedPerson();
    if (person == nullptr)
        return;
    // The local variable hides QWidget::window(), which is why the parent is written as
    // this->window(). A date chosen there leaves the pane as its DateRequested signal.
    auto* window = new CViewSpecialD(GetDocument(), person, [this](const DateC& date) { emit DateRequested(date); },
                                     this->window());
    window->show();
}

void CKXNames::OnApplyPreferences()
{
    // Covers the whole roster period, from day 0 for the full day count, and this person alone.
    if (RstrPersonC* person = GetDocument().GetSelectedPerson())
        GetDocument().ApplyWorkPreferences(0, GetDocument().GetDayCount(), person);
}

void CKXNames::DropPerson(RstrPersonC& person, const Hit& hit)
{
    // Dropping a person on their own row or on empty space does nothing.
    if (hit.person == &person || hit.kind == NamesRowKind::None)
        return;
    // Dropping on a person means that person's group, and MovePerson is also given that person;
    // dropping on a group row passes null instead.
    RstrGroupC* target = hit.person != nullptr ? hit.person->GetGroup() : hit.group;
    if (target == nullptr)
        return;
    // The name is checked only for a change of group, because within the same group the search
    // would find the dragged person and block each reordering.
    if (target != person.GetGroup() && target->FindPerson(person.GetName()) != nullptr) {
        ShowMessageF("A \"%s\" is already a member of group \"%s\".", person.GetName(), target->GetName());
        return;
    }
    // The prompt starts at tomorrow's date; cancelling it abandons the move before the document is
    // touched.
    DatePrompterD prompt("Date of move:", DateC::Today().AddDays(1).ToTime(), window());
    if (prompt.exec() != QDialog::Accepted)
        return;
    if (GetDocument().MovePerson(person, *target, hit.person, DateC(static_cast<std::time_t>(prompt.Time()))))
        ClearSelectionAfterChange();
}

}  // namespace korvex

// The grid's in-place code editor, the Replace commands and F4.

#include "view/CKXView.h"

#include "base/MessagePort.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "view/Beep.h"
#include "view/CIPEdit.h"

#include <fmt/printf.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

#include <map>
#include <vector>

namespace korvex {

namespace {

// The editor reaches a little past the selection, so a code wider than one
// day still shows whole.
constexpr int kEditorExtraWidth = 24;

}  // namespace

// --- In-place editor -----------------------------------------------------------------

void CKXView::ShowActivityEditor(const QString& character)
{
    if (marks_.selection.IsEmpty())
        return;
    std::vector<std::string> codes;
    if (GetActivityCodesWithPrefix(character.toStdString(), codes) == 0) {
        Beep();
        return;
    }
    const QString text = codes.size() == 1 ? QString::fromStdString(codes.front()) : character;
    if (editor_ == nullptr) {
        editor_ = new CIPEdit(this);
        editor_->SetApplyFunction([this](const ActivityType& type) { return ApplyTypedActivity(type); });
        editor_->SetStatusFunction([this](const QString& status) { ShowStatusText(status); });
    }
    editor_->Open(text, LogicalToClient(marks_.selection).adjusted(0, 0, kEditorExtraWidth, 0));
}

void CKXView::DropActivityEditor()
{
    if (editor_ == nullptr || !editor_->isVisible())
        return;
    // The focus goes back before the editor hides, or Qt hands it on along
    // the focus chain.
    if (window()->focusWidget() == editor_)
        setFocus(Qt::OtherFocusReason);
    editor_->Close();
}

void CKXView::MoveActivityEditor(const QPoint& delta)
{
    if (editor_ != nullptr && editor_->isVisible())
        editor_->move(editor_->pos() + delta);
}

bool CKXView::SetSelectedActivity(const ActivityType& type)
{
    RstrPersonC* person = ShownSelectedPerson();
    const DateC date = GetDocument().GetSelectionDate();
    const int days = GetDocument().GetSelectionDays();
    if (person == nullptr || days == 0 || !GetDocument().CanChangeRoster(date, days))
        return false;
    return GetDocument().SetDayActivity(*person, date, days, DayCodeC::FromActivity(&type));
}

bool CKXView::ApplyTypedActivity(const ActivityType& type)
{
    const std::int32_t id = type.id;
    const DateC date = GetDocument().GetSelectionDate();
    const int days = GetDocument().GetSelectionDays();
    // F4 repeats only what was done: a refused change leaves the record.
    if (!SetSelectedActivity(type))
        return false;
    // The record outlives the environment's type records: it keeps the id.
    repeat_ = RepeatAction::TypedActivity(id, date, days);
    return true;
}

// --- Replace -----------------------------------------------------------------------

void CKXView::AddReplaceItems(QMenu& menu)
{
    // Sorted by their text in byte order; of two types with the same text the
    // later one (in id order) stays.
    std::map<std::string, int> items;
    for (const auto& [id, type] : ActivityTypes().GetAll())
        items[fmt::sprintf("%s (%s)", type.name, type.code)] = id;
    for (const auto& [text, id] : items) {
        QAction* action = menu.addAction(QString::fromStdString(text));
        const int command = kReplaceCommandFirst + id;
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command, 0); });
    }
}

void CKXView::OnReplaceCommand(int commandId, int value)
{
    RstrPersonC* person = ShownSelectedPerson();
    const DateC date = GetDocument().GetSelectionDate();
    const int days = GetDocument().GetSelectionDays();
    if (person == nullptr || days == 0) {
        MessageUi().ShowMessage("Please select a date, or range of dates first.");
        return;
    }
    // A type removed from the environment since the command was recorded
    // must not turn the days void.
    const ActivityType* type = GetActivityType(commandId - kReplaceCommandFirst);
    if (type == nullptr) {
        Beep();
        return;
    }
    if (!GetDocument().CanChangeRoster(date, days))
        return;
    const int people = GetDocument().GetSelectionPeople();
    if (!GetDocument().CopyBlock(*person, people, date, days))
        return;
    // The group's members from the selected person on; the list is copied
    // first, as each change tells every view.
    std::vector<RstrPersonC*> selected;
    const PtrArrayC<RstrPersonC>& members = person->GetGroup()->GetPeople();
    for (int i = members.IndexOf(person); i >= 0 && i < members.GetCount() && static_cast<int>(selected.size()) < people; ++i)
        selected.push_back(members.GetAt(i));
    const DayCodeC code = DayCodeC::FromActivity(type);
    bool changed = false;
    for (RstrPersonC* member : selected)
        changed = GetDocument().SetDayActivity(*member, date, days, code) || changed;
    // F4 repeats only a command that changed something.
    if (changed)
        repeat_ = RepeatAction::Command(commandId, value);
}

// --- F4 ------------------------------------------------------------------------------

void CKXView::RepeatLastCommand()
{
    if (!repeat_)
        return;
    // As a typed code: the right, the active list, no personal totals and no
    // relief run waiting.
    if ((GetDocument().GetViewFlags() & CKXDoc::kShowActive) == 0) {
        Beep();
        return;
    }
    if (!MayTypeActivity())
        return;
    const RepeatAction action = *repeat_;
    if (action.kind == RepeatAction::Kind::Command) {
        OnCommand(action.commandId, action.value);
        return;
    }
    const ActivityType* type = GetActivityType(action.activityTypeId);
    if (type == nullptr) {
        Beep();
        return;
    }
    SetSelectedActivity(*type);
}

}  // namespace korvex

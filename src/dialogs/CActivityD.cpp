/*
 * Edits one activity form and tells the caller which of its values changed. The constructor fills
 * the widgets from form_ and keeps snapshot_ as the state at opening. While the user types, the
 * start, end and duration handlers keep those three values consistent in form_ and on screen. On
 * OK, accept reads all widgets back through ReadFields, marks the changes against the snapshot,
 * validates the form and closes only if nothing is wrong.
 */
#include "dialogs/CActivityD.h"

#include "base/MessagePort.h"
#include "platform/TextCase.h"
#include "shell/FieldDialogLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include <algorithm>

namespace korvex {

namespace {

// Shown as the first entry of both relief lists. ReadFields compares the relief activity's text
// with it, so both places must use the same string.
const QString kNone = QStringLiteral("<None>");

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

// fields_ must exist before the first Add or Build call, since each of them appends its row to it;
// the order of these calls is the order on screen. Form() refers to form_, so it is valid only as
// long as the dialog lives.
CActivityD::CActivityD(const ActivityDetailsForm& form, const std::vector<std::string>& selectorNames,
                       bool readOnly, QWidget* parent)
    : QDialog(parent), form_(form), snapshot_(form), readOnly_(readOnly)
{
    setWindowTitle(QStringLiteral("Activity Details"));
    fields_ = new QFormLayout;
    using F = ActivityField;
    // A time on which the selected types differ is shown empty, and so is a differing loading
    // below. ReadFields takes an empty field as unchanged, so leaving it alone does not force one
    // value on all types.
    const auto timeText = [&](F field, const TimeC& time) {
        return form_.Differs(field) ? std::string() : time.GetText();
    };
    name_ = AddText("Activity Name:", "name", form_.name, F::Name);
    code_ = AddText("Code:", "code", form_.code, F::Code);
    displayCode_ = AddText("Disp. Code:", "displayCode", form_.displayCode, F::DisplayCode);
    aggregateCode_ = AddText("Aggr Code:", "aggregateCode", form_.aggregateCode, F::AggregateCode);
    payCode_ = AddText("Pay Code:", "payCode", form_.payCode, F::PayCode);
    start_ = AddText("Start Time:", "start", timeText(F::Start, form_.start), F::Start);
    end_ = AddText("End Time:", "end", timeText(F::End, form_.end), F::End);
    duration_ = AddText("Duration:", "duration", timeText(F::Duration, form_.duration), F::Duration);
    break_ = AddText("Break:", "break", timeText(F::Break, form_.breakTime), F::Break);
    loading_ = AddText("Loading (%):", "loading", form_.Differs(F::Loading) ? std::string() : form_.loadingText,
                       F::Loading);
    leave_ = AddCheck("Leave", "leave", form_.leave, F::Leave);
    paid_ = AddCheck("Paid", "paid", form_.paid, F::Paid);
    needLeaveNote_ = AddCheck("Need leave note", "needLeaveNote", form_.needLeaveNote, F::NeedLeaveNote);
    BuildSelectorList(selectorNames);
    BuildReliefList();
    changeTracked_ = AddCheck("Change Tracked", "changeTracked", form_.changeTracked, F::ChangeTracked);

    // Codes are derived from the name only if both were empty at opening and the name can be
    // edited, so existing codes are not overwritten.
    autoCode_ = form_.code.empty() && form_.displayCode.empty() && !form_.IsReadOnly(F::Name);
    connect(name_, &QLineEdit::textEdited, this, &CActivityD::OnNameEdited);
    // Leaving the name field or pressing Return ends the derivation for good; later edits of the
    // name leave the codes alone.
    connect(name_, &QLineEdit::editingFinished, this, [this] { autoCode_ = false; });
    connect(start_, &QLineEdit::textEdited, this, &CActivityD::OnStartEdited);
    connect(end_, &QLineEdit::textEdited, this, &CActivityD::OnEndEdited);
    connect(duration_, &QLineEdit::textEdited, this, &CActivityD::OnDurationEdited);
    // form_.start is read when the signal arrives, not now, so the rewritten text is the latest
    // valid time.
    connect(start_, &QLineEdit::editingFinished, this, [this] { TidyClockText(start_, form_.start); });
    connect(end_, &QLineEdit::editingFinished, this, [this] { TidyClockText(end_, form_.end); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    LayOutFieldDialog(*this, fields_, buttons);
    if (form_.IsReadOnly(F::Name))
        start_->setFocus();
    else
        name_->setFocus();
}

// Each field is locked either by the whole dialog being read-only or by the form's own rule for
// that field. A locked text can still be selected and copied.
QLineEdit* CActivityD::AddText(const char* label, const char* name, const std::string& text, ActivityField field)
{
    auto* edit = new QLineEdit(ToQt(text), this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly_ || form_.IsReadOnly(field));
    fields_->addRow(QString::fromLatin1(label), edit);
    return edit;
}

// A check box has no read-only state, so a locked one is disabled instead.
QCheckBox* CActivityD::AddCheck(const char* label, const char* name, bool checked, ActivityField field)
{
    auto* box = new QCheckBox(QString::fromLatin1(label), this);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    box->setEnabled(!readOnly_ && !form_.IsReadOnly(field));
    fields_->addRow(QString(), box);
    return box;
}

void CActivityD::BuildSelectorList(const std::vector<std::string>& selectorNames)
{
    selector_ = new QComboBox(this);
    selector_->setObjectName(QStringLiteral("reliefSelector"));
    std::vector<std::string> names = selectorNames;
    std::sort(names.begin(), names.end());
    selector_->addItem(kNone);
    for (const std::string& name : names)
        selector_->addItem(ToQt(name));
    int current = 0;
    if (!form_.reliefSelector.empty()) {
        // The entry that begins with the type's selector name, letter case aside.
        current = -1;
        // The match is by prefix: a stored "night" selects an entry "Night cover", but a stored
        // name longer than the entry does not match. The first match in sorted order wins.
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            if (name.size() >= form_.reliefSelector.size() &&
                EqualIgnoringCase(std::string_view(name).substr(0, form_.reliefSelector.size()),
                                  form_.reliefSelector)) {
                // Entry 0 is <None>, so the name at index i is entry i + 1.
                current = static_cast<int>(i) + 1;
                break;
            }
        }
    }
    // With a stored name that matches nothing, current is -1 and the box shows no choice at all
    // instead of <None>.
    selector_->setCurrentIndex(current);
    selector_->setEnabled(!readOnly_);
    fields_->addRow(QStringLiteral("Relief strategy:"), selector_);
}

void CActivityD::BuildReliefList()
{
    reliefActivity_ = new QComboBox(this);
    reliefActivity_->setObjectName(QStringLiteral("reliefActivity"));
    reliefActivity_->setEditable(true);
    // Any code may be typed, but pressing Return does not add it to the list.
    reliefActivity_->setInsertPolicy(QComboBox::NoInsert);
    std::vector<std::string> codes = form_.reliefCodes;
    std::sort(codes.begin(), codes.end());
    // unique drops only neighbouring duplicates, so the codes must be sorted first.
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    reliefActivity_->addItem(kNone);
    for (const std::string& code : codes)
        reliefActivity_->addItem(ToQt(code));
    // The stored code is set as text, so it appears even if it is not among the entries.
    reliefActivity_->setEditText(ToQt(form_.reliefActivity));
    reliefActivity_->setEnabled(!readOnly_ && !form_.IsReadOnly(ActivityField::ReliefActivity));
    fields_->addRow(QStringLiteral("Relief Activity:"), reliefActivity_);
}

// Runs on each keystroke, so both codes follow the name until it is finished.
void CActivityD::OnNameEdited(const QString& name)
{
    if (!autoCode_)
        return;
    const QString code = ToQt(AutoCodeOfName(name.toStdString()));
    code_->setText(code);
    displayCode_->setText(code);
}

// The end stays fixed and the duration gives way: with an end of 15:30, typing 7:00 makes the
// duration 8:30. Text that is not yet a time changes nothing. setText does not emit textEdited, so
// the duration handler does not run in return.
void CActivityD::OnStartEdited(const QString& text)
{
    TimeC start;
    if (!start.FromClockText(text.toStdString()))
        return;
    form_.start = start;
    form_.duration = form_.end.Subtract(start);
    form_.durationTyped = false;
    duration_->setText(ToQt(form_.duration.Format()));
}

// The start stays fixed here, and the duration is recalculated from the last valid start held in
// form_.
void CActivityD::OnEndEdited(const QString& text)
{
    TimeC end;
    if (!end.FromClockText(text.toStdString()))
        return;
    form_.end = end;
    form_.duration = end.Subtract(form_.start);
    form_.durationTyped = false;
    duration_->setText(ToQt(form_.duration.Format()));
}

// Here the end gives way: a start of 7:00 and a typed 8:30 move the end to 15:30. durationTyped
// records that the duration was the value entered; editing the start or end clears it.
void CActivityD::OnDurationEdited(const QString& text)
{
    TimeC duration;
    if (!duration.FromDurationText(text.toStdString()))
        return;
    form_.duration = duration;
    form_.end = form_.start.Add(duration);
    form_.durationTyped = true;
    end_->setText(ToQt(form_.end.GetText()));
}

// The field's text is parsed only to see whether it is valid; what is written is the time passed
// in, which the edit handler has already stored. Invalid text stays as typed for ReadFields to
// report.
void CActivityD::TidyClockText(QLineEdit* field, const TimeC& time)
{
    TimeC typed;
    if (typed.FromClockText(field->text().toStdString()))
        field->setText(ToQt(time.GetText()));
}

// Values are stored as they are read, so a failure leaves form_ partly updated. The dialog then
// stays open, and the next OK reads every field again.
bool CActivityD::ReadFields()
{
    form_.name = name_->text().toStdString();
    form_.code = code_->text().toStdString();
    form_.displayCode = displayCode_->text().toStdString();
    form_.aggregateCode = aggregateCode_->text().toStdString();
    form_.payCode = payCode_->text().toStdString();
    // A time field left empty keeps what it opened with; any other text
    // must be a time.
    const struct {
        QLineEdit* edit;
        // A reference into form_, so assigning to it below updates the form directly.
        TimeC& time;
        const TimeC& opened;
        bool clock;
        const char* label;
    } times[] = {
        {start_, form_.start, snapshot_.start, true, "Start Time"},
        {end_, form_.end, snapshot_.end, true, "End Time"},
        {duration_, form_.duration, snapshot_.duration, false, "Duration"},
        {break_, form_.breakTime, snapshot_.breakTime, false, "Break"},
    };
    for (const auto& entry : times) {
        const std::string text = entry.edit->text().trimmed().toStdString();
        if (text.empty()) {
            // Resets what the edit handlers may have stored: a start opened as 7:30, changed to
            // 8:00 and then cleared goes back to 7:30.
            entry.time = entry.opened;
            continue;
        }
        TimeC read;
        const bool valid = entry.clock ? read.FromClockText(text) : read.FromDurationText(text);
        if (!valid) {
            MessageUi().ShowMessage(std::string(entry.label) + " must be a time such as 7:30.");
            entry.edit->setFocus();
            return false;
        }
        entry.time = read;
    }
    const QString loading = loading_->text();
    // Blank text keeps the loading from opening; other text is stored untrimmed.
    form_.loadingText = loading.trimmed().isEmpty() ? snapshot_.loadingText : loading.toStdString();
    form_.leave = leave_->isChecked();
    form_.paid = paid_->isChecked();
    form_.needLeaveNote = needLeaveNote_->isChecked();
    // Both <None> (index 0) and no choice (index -1) give an empty name.
    form_.reliefSelector = selector_->currentIndex() > 0 ? selector_->currentText().toStdString() : std::string();
    const QString relief = reliefActivity_->currentText().trimmed();
    form_.reliefActivity = relief == kNone ? std::string() : relief.toStdString();
    form_.changeTracked = changeTracked_->isChecked();
    return true;
}

void CActivityD::accept()
{
    if (readOnly_) {
        QDialog::reject();
        return;
    }
    if (!ReadFields())
        return;
    // The flags are set before validation, so the form that is checked is exactly the one Form()
    // hands out.
    form_.MarkChangesAgainst(snapshot_);
    if (const std::string fault = ValidateActivityForm(form_); !fault.empty()) {
        MessageUi().ShowMessage(fault);
        return;
    }
    QDialog::accept();
}

}  // namespace korvex

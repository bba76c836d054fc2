/*
 * Shows one activity piece in a form of text fields and reads the edited result back as an
 * ActivityType. SetFromActivity stores the whole piece in piece_, fills the fields and derives the
 * kept start, end and duration from the texts it has just written. User edits then go through the
 * slots, which update those kept times and rewrite the one field that depends on them. GetActivity
 * reads the field texts again and takes from piece_ whatever the form does not show.
 */
#include "dialogs/CActChangeDetD.h"

#include "model/ActivityTypeTable.h"
#include "shell/FieldDialogLayout.h"

#include <fmt/printf.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include <charconv>
#include <cmath>
#include <string>

namespace korvex {

namespace {

// SetFromActivity parses this text again to fill the kept times, so it has to stay in a form that
// FromClockText reads.
QString HourMinuteText(const TimeC& time)
{
    return QString::fromStdString(fmt::sprintf("%02d:%02d", time.GetHour(), time.GetMinute()));
}

// Hundredths as a decimal, padded on the right to five characters: 750 becomes "7.50 ".
QString LoadingText(std::int32_t loading)
{
    return QString::fromStdString(fmt::sprintf("%-5.2f", loading / 100.0));
}

// The loading text as a decimal number times 100, to the nearest whole
// number; 0 for a text that is no number.
std::int32_t LoadingFromText(const QString& text)
{
    // from_chars does not skip leading blanks, so they are trimmed first. It also ignores the
    // locale: the decimal sign is a point.
    const std::string value = text.trimmed().toStdString();
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The bound keeps the product within 32 bits: 2.0e7 times 100 is 2,000,000,000, just under the
    // limit of 2,147,483,647. The finite test is needed because from_chars also accepts "nan" and
    // "inf".
    if (error != std::errc() || !std::isfinite(number) || std::fabs(number) > 2.0e7)
        return 0;
    return static_cast<std::int32_t>(std::lround(number * 100.0));
}

// The time of the text, or the kept one (its valid flag cleared) when the
// text is not a time.
TimeC ClockTime(const QString& text, TimeC kept)
{
    kept.FromClockText(text.toStdString());
    return kept;
}

TimeC Duration(const QString& text, TimeC kept)
{
    kept.FromDurationText(text.toStdString());
    return kept;
}

QLineEdit* TimeField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

}  // namespace

CActChangeDetD::CActChangeDetD(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Activity Details"));
    activity_ = new QComboBox(this);
    activity_->setObjectName(QStringLiteral("activity"));
    activity_->setEditable(true);
    activity_->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& [id, type] : ActivityTypes().GetAll())
        activity_->addItem(QString::fromStdString(type.code));
    // Adding the first item to an empty combo box makes it current; this resets the box so that a
    // new dialog starts with no code chosen.
    activity_->setCurrentIndex(-1);
    start_ = TimeField("start", this);
    end_ = TimeField("end", this);
    duration_ = TimeField("duration", this);
    break_ = TimeField("break", this);
    loading_ = TimeField("loading", this);

    // The slots hang on activated and textEdited, which only user input emits. The setText and
    // setCurrentIndex calls made by the slots themselves therefore do not start another round of
    // recalculation.
    connect(activity_, &QComboBox::activated, this, &CActChangeDetD::OnActivityChosen);
    connect(start_, &QLineEdit::textEdited, this, &CActChangeDetD::OnStartEdited);
    connect(end_, &QLineEdit::textEdited, this, &CActChangeDetD::OnEndEdited);
    connect(duration_, &QLineEdit::textEdited, this, &CActChangeDetD::OnDurationEdited);
    // The lambda reads the kept time when the signal arrives, so the field shows the result of the
    // latest edit in any of the three linked fields.
    connect(start_, &QLineEdit::editingFinished, this,
            [this] { start_->setText(QString::fromStdString(keptStart_.Format())); });
    connect(end_, &QLineEdit::editingFinished, this,
            [this] { end_->setText(QString::fromStdString(keptEnd_.Format())); });
    connect(duration_, &QLineEdit::editingFinished, this,
            [this] { duration_->setText(QString::fromStdString(keptDuration_.Format())); });

    auto* fields = new QFormLayout;
    fields->addRow(tr("Activity"), activity_);
    fields->addRow(tr("Start Time:"), start_);
    fields->addRow(tr("End Time:"), end_);
    fields->addRow(tr("Duration:"), duration_);
    fields->addRow(tr("Break:"), break_);
    fields->addRow(tr("Loading:"), loading_);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this));
}

// The break and loading fields are not in the list because nothing is connected to them; a
// connection added to either needs its field listed here too.
CActChangeDetD::~CActChangeDetD()
{
    // The base class's teardown takes the focus from a field, which then
    // reports its edit; by then this part of the dialog is gone.
    for (QObject* field : {static_cast<QObject*>(activity_), static_cast<QObject*>(start_),
                           static_cast<QObject*>(end_), static_cast<QObject*>(duration_)})
        disconnect(field, nullptr, this, nullptr);
}

void CActChangeDetD::SetFromActivity(const ActivityType& piece)
{
    piece_ = piece;
    activity_->setEditText(QString::fromStdString(piece.code));
    start_->setText(HourMinuteText(piece.startTime));
    end_->setText(HourMinuteText(piece.endTime));
    duration_->setText(HourMinuteText(piece.duration));
    break_->setText(HourMinuteText(piece.breakTime));
    loading_->setText(LoadingText(piece.loading));
    // The kept times; the duration shown stays as loaded.
    keptStart_ = ClockTime(start_->text(), TimeC());
    keptEnd_ = ClockTime(end_->text(), TimeC());
    keptDuration_ = keptEnd_.Subtract(keptStart_);
}

void CActChangeDetD::OnActivityChosen(int index)
{
    // The lookup goes by the item's text, not its index. If no type has that code, the fields and
    // piece_ stay as they were.
    const ActivityType* type = FindActivityTypeByCode(activity_->itemText(index).toStdString());
    if (type == nullptr)
        return;
    SetFromActivity(*type);
    activity_->setCurrentIndex(index);
}

void CActChangeDetD::ShowKeptDuration()
{
    duration_->setText(QString::fromStdString(keptDuration_.Format()));
}

void CActChangeDetD::OnStartEdited()
{
    // Parsing into a local first means that a half-typed start leaves the kept times and the shown
    // duration alone.
    TimeC start;
    if (!start.FromClockText(start_->text().toStdString()))
        return;
    keptStart_ = start;
    // The end is read from its field again, with the kept end as the starting value. A start of
    // 08:00 with an end of 16:00 gives a duration of 08:00.
    keptEnd_ = ClockTime(end_->text(), keptEnd_);
    keptDuration_ = keptEnd_.Subtract(keptStart_);
    ShowKeptDuration();
}

void CActChangeDetD::OnEndEdited()
{
    TimeC end;
    if (!end.FromClockText(end_->text().toStdString()))
        return;
    keptEnd_ = end;
    keptStart_ = ClockTime(start_->text(), keptStart_);
    keptDuration_ = keptEnd_.Subtract(keptStart_);
    ShowKeptDuration();
}

// Here the start is the fixed point and the end moves: a start of 08:00 and a duration of 07:30
// give an end of 15:30.
void CActChangeDetD::OnDurationEdited()
{
    keptDuration_ = Duration(duration_->text(), keptDuration_);
    keptStart_ = ClockTime(start_->text(), keptStart_);
    keptEnd_ = keptStart_.Add(keptDuration_);
    end_->setText(QString::fromStdString(keptEnd_.GetText()));
}

ActivityType CActChangeDetD::GetActivity() const
{
    // Starting from the loaded piece carries over the members that have no field. If nothing was
    // loaded, piece_ is still default-constructed.
    ActivityType piece = piece_;
    piece.code = activity_->currentText().toStdString();
    piece.startTime = ClockTime(start_->text(), piece_.startTime);
    piece.endTime = ClockTime(end_->text(), piece_.endTime);
    piece.duration = Duration(duration_->text(), piece_.duration);
    piece.breakTime = Duration(break_->text(), piece_.breakTime);
    // Unlike the times, the loading has no earlier value to fall back on: a text that is no number
    // gives 0.
    piece.loading = LoadingFromText(loading_->text());
    return piece;
}

}  // namespace korvex

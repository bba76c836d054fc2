#include "dialogs/CDef1PersPrefD.h"

#include "base/ErrorLog.h"
#include "model/CWorkPrefs.h"
#include "shell/FieldDialogLayout.h"
#include "shell/QtDate.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <limits>

namespace korvex {

namespace {

QDateEdit* DatePicker(const DateC& date, const char* name, QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setDate(date.IsSet() ? ToQDate(date) : ToQDate(DateC::Today()));
    return picker;
}

QRadioButton* Radio(const QString& text, const char* name, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

}  // namespace

CDef1PersPrefD::CDef1PersPrefD(const CWorkPrefs& note, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Define Unavailable Day"));
    title_ = new QLineEdit(QString::fromStdString(note.GetText()), this);
    title_->setObjectName(QStringLiteral("title"));
    date_ = DatePicker(note.GetFirstDate(), "date", this);
    noEnd_ = Radio(QStringLiteral("No End Date"), "noEnd", this);
    hasEnd_ = Radio(QStringLiteral("End Date:"), "hasEnd", this);
    endDate_ = DatePicker(note.HasLastDate() ? note.GetLastDate() : note.GetFirstDate(), "endDate", this);
    noRepeats_ = Radio(QStringLiteral("No Repeats"), "noRepeats", this);
    repeats_ = Radio(QStringLiteral("Repeat every"), "repeats", this);
    weeks_ = new QSpinBox(this);
    weeks_->setObjectName(QStringLiteral("weeks"));
    weeks_->setRange(0, std::numeric_limits<int>::max());
    auto* ends = new QButtonGroup(this);
    ends->addButton(noEnd_);
    ends->addButton(hasEnd_);
    auto* repeatChoice = new QButtonGroup(this);
    repeatChoice->addButton(noRepeats_);
    repeatChoice->addButton(repeats_);
    (note.HasLastDate() ? hasEnd_ : noEnd_)->setChecked(true);
    const bool repeating = note.GetIntervalWeeks() != 0;
    (repeating ? repeats_ : noRepeats_)->setChecked(true);
    weeks_->setValue(repeating ? note.GetIntervalWeeks() : 1);
    for (QRadioButton* radio : {noEnd_, hasEnd_, noRepeats_, repeats_})
        connect(radio, &QRadioButton::toggled, this, &CDef1PersPrefD::UpdateEnabling);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Title:"), title_);
    fields->addRow(QStringLiteral("Unavailable on:"), date_);
    fields->addRow(QString(), noEnd_);
    fields->addRow(hasEnd_, endDate_);
    fields->addRow(QString(), noRepeats_);
    auto* every = new QHBoxLayout;
    every->addWidget(weeks_);
    every->addWidget(new QLabel(QStringLiteral("weeks"), this));
    fields->addRow(repeats_, every);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this));
    UpdateEnabling();
}

void CDef1PersPrefD::UpdateEnabling()
{
    endDate_->setEnabled(hasEnd_->isChecked());
    weeks_->setEnabled(repeats_->isChecked());
}

WorkPrefForm CDef1PersPrefD::Form() const
{
    WorkPrefForm form;
    form.title = title_->text().toStdString();
    form.first = FromQDate(date_->date());
    form.hasLast = hasEnd_->isChecked();
    if (form.hasLast)
        form.last = FromQDate(endDate_->date());
    form.repeats = repeats_->isChecked();
    form.weeks = weeks_->value();
    return form;
}

void CDef1PersPrefD::accept()
{
    if (const std::string problem = CheckWorkPrefForm(Form()); !problem.empty()) {
        ShowMessageF("%s", problem);
        return;
    }
    QDialog::accept();
}

}  // namespace korvex

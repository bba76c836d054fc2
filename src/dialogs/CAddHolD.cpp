/*
 * Edits one public holiday, whose date is a single number made of year, month and day, with year 0
 * for a holiday that recurs every year. PickerDateOf turns that number into a real date for the
 * date field, and Holiday builds a new entry from the widgets, which accept checks before closing.
 */
#include "dialogs/CAddHolD.h"

#include "dialogs/EventFields.h"
#include "model/DateC.h"
#include "model/HolTab.h"
#include "shell/FieldDialogLayout.h"
#include "shell/QtDate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace korvex {

QDate PickerDateOf(std::int32_t dateKey)
{
    // 20250610 splits into 2025, 6 and 10; 1225 gives year 0, month 12 and day 25.
    const int year = dateKey / 10000;
    const int month = dateKey / 100 % 100;
    const int day = dateKey % 100;
    if (year != 0)
        return QDate(year, month, day);
    const int thisYear = ToQDate(DateC::Today()).year();
    // A recurring day takes the first year from now on in which it exists. Only 29 February needs
    // the search: from 2025 it lands on 2028. Eight years are enough even around 2100, which is no
    // leap year: from 2097 the last candidate is 2104.
    for (int candidate = thisYear; candidate < thisYear + 8; ++candidate) {
        const QDate date(candidate, month, day);
        if (date.isValid())
            return date;
    }
    return {};
}

CAddHolD::CAddHolD(const HolEntry& holiday, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Public Holiday Details"));
    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("date"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    date_->setDate(PickerDateOf(holiday.dateKey));
    name_ = new QLineEdit(QString::fromStdString(holiday.name), this);
    name_->setObjectName(QStringLiteral("event"));
    annual_ = new QCheckBox(QStringLiteral("Annual Event on same day"), this);
    annual_->setObjectName(QStringLiteral("annual"));
    annual_->setChecked(holiday.IsEveryYear());
    state_ = EventStateField(this);
    state_->setCurrentText(QString::fromStdString(holiday.state));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Date:"), date_);
    fields->addRow(QStringLiteral("Event:"), name_);
    fields->addRow(QString(), annual_);
    fields->addRow(QStringLiteral("State:"), state_);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
}

HolEntry CAddHolD::Holiday() const
{
    const QDate date = date_->date();
    // With the box ticked the year shown in the picker is dropped: 25 December 2025 becomes 1225
    // instead of 20251225.
    const int year = annual_->isChecked() ? 0 : date.year();
    return HolEntry(HolEntry::kHoliday, year * 10000 + date.month() * 100 + date.day(), 0,
                    name_->text().toStdString(), state_->currentText().toStdString());
}

void CAddHolD::accept()
{
    // The entry is checked as it would be returned; if it is not accepted, the dialog stays open
    // with the input intact.
    if (AcceptEventFields(Holiday()))
        QDialog::accept();
}

}  // namespace korvex

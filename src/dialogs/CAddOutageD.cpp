#include "dialogs/CAddOutageD.h"

#include "dialogs/CAddHolD.h"
#include "dialogs/EventFields.h"
#include "model/HolTab.h"
#include "shell/FieldDialogLayout.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

namespace korvex {

CAddOutageD::CAddOutageD(const HolEntry& outage, QWidget* parent) : QDialog(parent), given_(outage)
{
    setWindowTitle(QStringLiteral("Outage"));
    start_ = new QDateEdit(this);
    start_->setObjectName(QStringLiteral("start"));
    start_->setCalendarPopup(true);
    start_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    start_->setDate(PickerDateOf(outage.dateKey));
    duration_ = new QSpinBox(this);
    duration_->setObjectName(QStringLiteral("duration"));
    duration_->setRange(1, kMaxOutageDays);
    duration_->setValue(std::clamp(outage.duration, 1, kMaxOutageDays));
    name_ = new QLineEdit(QString::fromStdString(outage.name), this);
    name_->setObjectName(QStringLiteral("event"));
    state_ = EventStateField(this);
    state_->setCurrentText(QString::fromStdString(outage.state));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Start:"), start_);
    fields->addRow(QStringLiteral("Days duration:"), duration_);
    fields->addRow(QStringLiteral("Event:"), name_);
    fields->addRow(QStringLiteral("State:"), state_);
    LayOutFieldDialog(*this, fields, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
}

HolEntry CAddOutageD::Outage() const
{
    const QDate date = start_->date();
    const bool stillEveryYear =
        given_.IsEveryYear() && date.month() == given_.Month() && date.day() == given_.Day();
    const int year = stillEveryYear ? 0 : date.year();
    return HolEntry(HolEntry::kOutage, year * 10000 + date.month() * 100 + date.day(), duration_->value(),
                    name_->text().toStdString(), state_->currentText().toStdString());
}

void CAddOutageD::accept()
{
    if (AcceptEventFields(Outage()))
        QDialog::accept();
}

}  // namespace korvex

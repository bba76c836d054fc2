#include "dialogs/EffectiveDateField.h"

#include "base/ErrorLog.h"
#include "model/CKXDoc.h"
#include "shell/DateSelD.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace korvex {

EffectiveDateField::EffectiveDateField(QWidget* parent) : QWidget(parent)
{
    text_ = new QLineEdit(QString::fromStdString(DateC::Today().GetText()), this);
    text_->setObjectName(QStringLiteral("date"));
    auto* calendar = new QPushButton(QStringLiteral("..."), this);
    calendar->setObjectName(QStringLiteral("calendar"));
    connect(calendar, &QPushButton::clicked, this, &EffectiveDateField::PickDate);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    layout->addWidget(calendar);
}

std::string EffectiveDateField::Text() const
{
    return text_->text().toStdString();
}

void EffectiveDateField::PickDate()
{
    DateSelD calendar(DateC::Today(), this);
    if (calendar.exec() == QDialog::Accepted)
        text_->setText(QString::fromStdString(calendar.GetDate().GetText()));
}

DateC EffectiveDateField::CheckedDate(const CKXDoc& document) const
{
    const DateC date(Text());
    const DateC first = document.GetStartDate();
    const DateC last = first.AddDays(document.GetDayCount() - 1);
    if (date.IsSet() && document.GetDayCount() > 0 && date >= first && date <= last)
        return date;
    ShowMessageF("Please enter a date within the roster, %s to %s.", first.GetText(), last.GetText());
    return DateC();
}

}  // namespace korvex

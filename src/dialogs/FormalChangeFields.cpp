#include "dialogs/FormalChangeFields.h"

#include "dialogs/FormalChangeHours.h"

#include <QFormLayout>
#include <QLineEdit>

namespace korvex {

FormalChangeFields::FormalChangeFields(std::int32_t hoursChange, const std::string& comment, QWidget& dialog)
    : QObject(&dialog)
{
    hours_ = new QLineEdit(QString::fromStdString(FormatHoursChange(hoursChange)), &dialog);
    hours_->setObjectName(QStringLiteral("hours"));
    hours_->setAlignment(Qt::AlignRight);
    comment_ = new QLineEdit(QString::fromStdString(comment), &dialog);
    comment_->setObjectName(QStringLiteral("comment"));
    comment_->setMinimumWidth(280);
    layout_ = new QFormLayout;
    layout_->addRow(tr("Change (hours):"), hours_);
    layout_->addRow(tr("Note:"), comment_);
    comment_->setFocus(Qt::OtherFocusReason);
}

std::int32_t FormalChangeFields::HoursChange() const
{
    return ParseHoursChange(hours_->text().toStdString());
}

std::string FormalChangeFields::Comment() const
{
    return comment_->text().toStdString();
}

}  // namespace korvex

#include "shell/FindD.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvex {

FindD::FindD(const std::string& name, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Find Person"));
    name_ = new QLineEdit(QString::fromStdString(name), this);
    name_->setObjectName(QStringLiteral("name"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* find = buttons->addButton(QStringLiteral("Find"), QDialogButtonBox::AcceptRole);
    find->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name:"), name_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

std::string FindD::Name() const
{
    return name_->text().toStdString();
}

void FindD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    name_->selectAll();
    name_->setFocus(Qt::OtherFocusReason);
}

}  // namespace korvex

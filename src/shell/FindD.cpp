/*
 * Asks for a name in one editable field, with a renamed accept button beside Cancel. The
 * constructor fills the field and hands the arrangement to LayOutFieldDialog; Name() reads the
 * field directly, so it gives the current text whether or not the dialog was accepted.
 */
#include "shell/FindD.h"

#include "shell/FieldDialogLayout.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace korvex {

FindD::FindD(const std::string& name, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Find Person"));
    name_ = new QLineEdit(QString::fromStdString(name), this);
    name_->setObjectName(QStringLiteral("name"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* find = buttons->addButton(QStringLiteral("Find"), QDialogButtonBox::AcceptRole);
    // Makes Enter in the name field trigger Find.
    find->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name:"), name_);
    LayOutFieldDialog(*this, fields, buttons);
}

std::string FindD::Name() const
{
    return name_->text().toStdString();
}

void FindD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done on each show rather than in the constructor, so a dialog shown again is also ready for
    // typing over the old name.
    name_->selectAll();
    name_->setFocus(Qt::OtherFocusReason);
}

}  // namespace korvex

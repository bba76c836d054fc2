/*
 * Shows an account name and a path, both fixed when the dialog is built, in read-only fields above
 * an OK button. The constructor does all the work, and nothing is read back from the fields.
 */
#include "shell/CSysInfoD.h"

#include "shell/FieldDialogLayout.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korvex {

CSysInfoD::CSysInfoD(const std::string& userName, const std::string& path, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Info"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("System logged in user:"), ReadOnlyField(userName, "user", this));
    fields->addRow(QStringLiteral("Path:"), ReadOnlyField(path, "path", this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // OK is the sole button, so the button box has no reject to connect; Esc still closes through
    // QDialog's own handling.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

}  // namespace korvex

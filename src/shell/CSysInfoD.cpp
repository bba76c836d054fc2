#include "shell/CSysInfoD.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korvex {

namespace {

QLineEdit* ShownField(const std::string& text, const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(QString::fromStdString(text), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setCursorPosition(0);
    field->setMinimumWidth(320);
    return field;
}

}  // namespace

CSysInfoD::CSysInfoD(const std::string& userName, const std::string& path, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Info"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("System logged in user:"), ShownField(userName, "user", this));
    fields->addRow(QStringLiteral("Path:"), ShownField(path, "path", this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

}  // namespace korvex

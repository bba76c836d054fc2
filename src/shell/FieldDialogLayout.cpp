#include "shell/FieldDialogLayout.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvex {

void LayOutFieldDialog(QDialog& dialog, QFormLayout* fields, QDialogButtonBox* buttons)
{
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Constructed on the dialog, this layout becomes its top-level one, so the dialog must not
    // have a layout already.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

QLineEdit* ReadOnlyField(const std::string& text, const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(QString::fromStdString(text), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    // A new line edit has its cursor at the end, which would scroll a long text to its tail.
    field->setCursorPosition(0);
    field->setMinimumWidth(320);
    return field;
}

QPushButton* NamedButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace korvex

/*
 * Provides the modal editors for a pattern's text, its overflow scatter parameters and a matrix
 * text. PatCustD keeps the parameters as one string and passes it to COverflowScatterD, which
 * splits it into fields and joins them again on OK. Both of these override accept() to keep the
 * dialog open while the input is refused. CMatCustD has no such check and hands its text back as
 * typed.
 */
#include "dialogs/PatternCustomisationDialogs.h"

#include "base/MessagePort.h"
#include "engines/ActFilter.h"
#include "model/PatternTexts.h"
#include "shell/FieldDialogLayout.h"
#include "shell/HelpPage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

namespace korvex {

namespace {

QPlainTextEdit* TextBox(const std::string& text, const char* name, QWidget* parent)
{
    auto* box = new QPlainTextEdit(QString::fromStdString(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumSize(420, 200);
    return box;
}

QCheckBox* CheckBox(const QString& text, const char* name, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

// The buttons are not connected here; each caller passes the box on to LayOutFieldDialog.
QDialogButtonBox* OkCancel(QDialog* dialog)
{
    return new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
}

}  // namespace

PatCustD::PatCustD(const std::string& text, bool overflow, const std::string& parameters, QWidget* parent)
    : QDialog(parent), parameters_(parameters)
{
    setWindowTitle(QStringLiteral("Customise Pattern"));
    text_ = TextBox(text, "text", this);
    overflow_ = CheckBox(QStringLiteral("Overflow Scatter"), "overflow", overflow, this);
    auto* buttons = OkCancel(this);
    // ActionRole makes the box emit neither accepted nor rejected for this button, so opening the
    // parameters does not end the dialog.
    QPushButton* params = buttons->addButton(QStringLiteral("Parameters..."), QDialogButtonBox::ActionRole);
    params->setObjectName(QStringLiteral("parameters"));
    connect(params, &QPushButton::clicked, this, &PatCustD::OnParameters);
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    connect(help, &QPushButton::clicked, this, [] { OpenHelpPage("customising work paterns.htm"); });
    auto* fields = new QFormLayout;
    fields->addRow(text_);
    fields->addRow(overflow_);
    LayOutFieldDialog(*this, fields, buttons);
}

// Returns the text with its line breaks; accept() strips them only from the copy it checks.
std::string PatCustD::Text() const
{
    return text_->toPlainText().toStdString();
}

bool PatCustD::Overflow() const
{
    return overflow_->isChecked();
}

// The nested dialog works on its own copy, so cancelling it leaves parameters_ unchanged. After
// its OK the new string is stored at once and stays in this object even if the outer dialog is
// then cancelled, so the result code must be checked before the values are used.
void PatCustD::OnParameters()
{
    COverflowScatterD dialog(parameters_, this);
    if (dialog.exec() == QDialog::Accepted)
        parameters_ = dialog.Parameters();
}

void PatCustD::accept()
{
    // Text that is empty once stripped skips the parser and is accepted, which lets the user clear
    // a customisation. Anything else must compile; otherwise the focus returns to the text and the
    // dialog stays open with the input intact.
    const std::string text = StripLineBreaks(Text());
    if (!text.empty()) {
        // The language shows its own first error, with where it is.
        ActFilter filter;
        if (filter.Parse(text) != ParseStatus::Compiled) {
            text_->setFocus();
            return;
        }
    }
    QDialog::accept();
}

COverflowScatterD::COverflowScatterD(const std::string& parameters, QWidget* parent)
    : QDialog(parent), parameters_(parameters)
{
    setWindowTitle(QStringLiteral("Overflow Scatter Customisation"));
    // A string that cannot be split shows the default OverflowParams in the fields, while
    // parameters_ keeps the original string until OK succeeds.
    const OverflowParams shown = SplitOverflowParams(parameters).value_or(OverflowParams {});
    base_ = new QLineEdit(QString::fromStdString(shown.base), this);
    base_->setObjectName(QStringLiteral("base"));
    alternate_ = new QLineEdit(QString::fromStdString(shown.alternate), this);
    alternate_->setObjectName(QStringLiteral("alternate"));
    threshold_ = new QSpinBox(this);
    threshold_->setObjectName(QStringLiteral("threshold"));
    // The range has to be set before the value: a spin box starts with a maximum of 99, so a
    // threshold of 250 would be cut to 99.
    threshold_->setRange(0, std::numeric_limits<int>::max());
    threshold_->setValue(shown.threshold);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Base activity:"), base_);
    fields->addRow(QStringLiteral("Alternate activity:"), alternate_);
    fields->addRow(QStringLiteral("Threshold for scatter:"), threshold_);
    LayOutFieldDialog(*this, fields, OkCancel(this));
}

// CheckOverflowParams returns an empty string when the fields are acceptable. Any other result is
// shown as the message, and parameters_ keeps its previous value until a later attempt passes.
void COverflowScatterD::accept()
{
    const OverflowParams params {base_->text().toStdString(), alternate_->text().toStdString(), threshold_->value()};
    if (const std::string fault = CheckOverflowParams(params); !fault.empty()) {
        MessageUi().ShowMessage(fault);
        return;
    }
    parameters_ = JoinOverflowParams(params);
    QDialog::accept();
}

CMatCustD::CMatCustD(const std::string& text, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Matrix Customisation"));
    text_ = TextBox(text, "matrix", this);
    copyToAll_ = CheckBox(QStringLiteral("Copy to all groups"), "copyToAll", false, this);
    auto* fields = new QFormLayout;
    fields->addRow(text_);
    fields->addRow(copyToAll_);
    LayOutFieldDialog(*this, fields, OkCancel(this));
    text_->setFocus();
    // Puts the cursor at the start so that a long matrix opens at its first line.
    text_->moveCursor(QTextCursor::Start);
    text_->ensureCursorVisible();
}

std::string CMatCustD::Text() const
{
    return text_->toPlainText().toStdString();
}

// Starts unchecked each time the dialog is built; copying to the other groups is left to the
// caller.
bool CMatCustD::CopyToAllGroups() const
{
    return copyToAll_->isChecked();
}

}  // namespace korvex

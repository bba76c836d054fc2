/*
 * Shows the dates of a roster note and edits its text in a box of several lines. The end buttons
 * follow whether the box holds text, and an event filter takes Enter away from the box, so that a
 * plain Enter ends the dialog and Ctrl+Enter breaks the line.
 */
#include "dialogs/CNoteDlg.h"

#include "dialogs/NoteEndButtons.h"
#include "model/DateC.h"
#include "shell/FieldDialogLayout.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace korvex {

namespace {

QLineEdit* DateField(const DateC& date, const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(QString::fromStdString(date.GetText()), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    return field;
}

}  // namespace

CNoteDlg::CNoteDlg(const DateC& start, const DateC& end, const std::string& text, bool existing,
                   QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Roster Note"));
    note_ = new QPlainTextEdit(QString::fromStdString(text), this);
    note_->setObjectName(QStringLiteral("note"));
    // The text box would take Enter as a new line itself, so the dialog has to see its key presses
    // first.
    note_->installEventFilter(this);
    buttons_ = new NoteEndButtons(*this, existing);
    buttons_->SetTextPresent(!text.empty());
    connect(note_, &QPlainTextEdit::textChanged, this,
            [this] { buttons_->SetTextPresent(!note_->toPlainText().isEmpty()); });

    auto* fields = new QFormLayout;
    fields->addRow(tr("Start Date:"), DateField(start, "start", this));
    fields->addRow(tr("End Date:"), DateField(end, "end", this));
    fields->addRow(tr("Note:"), note_);
    fields->addRow(new QLabel(tr("Enter Ctrl-Enter to insert newline."), this));
    LayOutFieldDialog(*this, fields, buttons_->Box());
    note_->setFocus(Qt::OtherFocusReason);
}

std::string CNoteDlg::Text() const
{
    return note_->toPlainText().toStdString();
}

bool CNoteDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == note_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & Qt::ControlModifier) != 0) {
            // Goes in at the cursor and replaces a selection, as typing does.
            note_->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        if (enter) {
            // The default button, as in any dialog, when it may end it.
            for (QPushButton* button : {&buttons_->AddButton(), &buttons_->ChangeButton()}) {
                // isHidden() tells whether the button itself was hidden, whatever the state of the
                // dialog around it. A disabled button, as over an empty note, is passed over.
                if (!button->isHidden() && button->isEnabled()) {
                    button->click();
                    break;
                }
            }
            // Enter is swallowed even when neither button may be pressed, so it puts no line break
            // into the text.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace korvex

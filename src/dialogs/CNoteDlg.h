#pragma once

#include <QDialog>

#include <string>

class QPlainTextEdit;

namespace korvex {

class DateC;
class NoteEndButtons;

// "Roster Note": the text of one roster note over its dates, which are
// shown read-only. A new note ends with Add (once some text is typed) or
// Cancel; an existing one with Change (while its text is not empty), Delete
// or Cancel. Enter ends the dialog with Add or Change; Ctrl+Enter starts a
// new line.
class CNoteDlg : public QDialog {
    Q_OBJECT

public:
    CNoteDlg(const DateC& start, const DateC& end, const std::string& text, bool existing,
             QWidget* parent = nullptr);

    std::string Text() const;
    NoteEndButtons& Buttons() const { return *buttons_; }
    QPlainTextEdit& NoteField() const { return *note_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* note_ = nullptr;
    NoteEndButtons* buttons_ = nullptr;
};

}  // namespace korvex

#pragma once

#include <QDialog>

#include <string>

class QLineEdit;

namespace korvex {

class NoteEndButtons;

// "Leave Form Number": the number of the leave form that covers a leave
// entry. An empty number is a new note, which ends with Add (once a number
// is typed) or Cancel; an existing one ends with Change (while the number is
// not empty), Delete or Cancel. In add-only mode Change and Delete are not
// offered.
class CLeaveNoteDlg : public QDialog {
    Q_OBJECT

public:
    CLeaveNoteDlg(const std::string& number, bool addOnly, QWidget* parent = nullptr);

    std::string Number() const;
    NoteEndButtons& Buttons() const { return *buttons_; }
    QLineEdit& NumberField() const { return *number_; }

private:
    QLineEdit* number_ = nullptr;
    NoteEndButtons* buttons_ = nullptr;
};

}  // namespace korvex

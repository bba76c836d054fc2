#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/DayDialogPort.h"
#endif

#include <QObject>

class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace korvex {

// The Add, Change, Delete and Cancel buttons the note dialogs end with. A new
// note offers Add, an existing one Change and Delete; Add and Change are
// enabled only while the note's text is not empty. Each button ends the
// dialog (Add, Change and Delete with Accepted) and is remembered as its end.
class NoteEndButtons : public QObject {
    Q_OBJECT

public:
    NoteEndButtons(QDialog& dialog, bool existing);

    QDialogButtonBox* Box() const { return box_; }
    QPushButton& AddButton() const { return *add_; }
    QPushButton& ChangeButton() const { return *change_; }
    QPushButton& DeleteButton() const { return *delete_; }
    // Follows the note's text: Add or Change enabled while it is not empty.
    void SetTextPresent(bool present);
    // Change and Delete are not offered (the leave number of a day edit).
    void HideChangeAndDelete();
    // The button that ended the dialog; Cancel until one did.
    NoteDialogEnd End() const { return end_; }

private:
    void Finish(NoteDialogEnd end);

    QDialog& dialog_;
    bool existing_;
    NoteDialogEnd end_ = NoteDialogEnd::Cancel;
    QDialogButtonBox* box_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace korvex

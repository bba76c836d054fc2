#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/DayDialogPort.h"
#endif

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace korvex {

// "Choose Note": one of several notes, listed by their descriptions in
// sorted order. OK or a double click chooses the selected note (none
// selected: a new note), "Add New" asks for a new note, Cancel chooses
// nothing.
class NoteListChooserD : public QDialog {
    Q_OBJECT

public:
    explicit NoteListChooserD(const std::vector<std::string>& descriptions, QWidget* parent = nullptr);

    const NoteChoice& Choice() const { return choice_; }
    QListWidget& NoteList() const { return *list_; }

private:
    void Choose(bool selectedNote);

    QListWidget* list_ = nullptr;
    NoteChoice choice_;
};

}  // namespace korvex

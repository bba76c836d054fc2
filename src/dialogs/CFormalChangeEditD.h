#pragma once

// The moc cannot read the C++20 library headers the model uses.
#ifndef Q_MOC_RUN
#include "model/DayDialogPort.h"
#endif

#include <QDialog>

#include <cstdint>
#include <string>

namespace korvex {

class FormalChangeFields;
class NoteEndButtons;

// "Formal Change Note" opened from the grid on a new or an existing formal
// change: a new one ends with Add, an existing one with Change or Delete
// (Add and Change while the comment is not empty), either with Cancel.
class CFormalChangeEditD : public QDialog {
    Q_OBJECT

public:
    CFormalChangeEditD(std::int32_t hoursChange, const std::string& comment, bool existing,
                       QWidget* parent = nullptr);

    // How it ended and, after Add or Change, the fields read back.
    FormalChangeEditReply Reply() const;
    FormalChangeFields& Fields() const { return *fields_; }
    NoteEndButtons& Buttons() const { return *buttons_; }

private:
    FormalChangeFields* fields_ = nullptr;
    NoteEndButtons* buttons_ = nullptr;
    std::int32_t hoursChange_;
    std::string comment_;
};

}  // namespace korvex

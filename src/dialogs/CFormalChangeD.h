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

// "Formal Change Note" of a day edit that needs a formal change: the change
// in hours and a comment, recorded as a formal note, as a roster note or
// applied without a note (each of those buttons ends it with OK); Cancel
// abandons the edit.
class CFormalChangeD : public QDialog {
    Q_OBJECT

public:
    CFormalChangeD(std::int32_t hoursChange, const std::string& comment, QWidget* parent = nullptr);

    // The outcome chosen and the fields as the user left them; not accepted
    // after Cancel.
    const FormalChangeReply& Reply() const { return reply_; }
    FormalChangeFields& Fields() const { return *fields_; }

private:
    void Choose(FormalChangeOutcome outcome);

    FormalChangeFields* fields_ = nullptr;
    FormalChangeReply reply_;
};

}  // namespace korvex

#pragma once

#include "model/PeoplePort.h"

#include <QDialog>

class QLineEdit;

namespace korvex {

// The "Change Password" dialog: the old password, the new one and the new
// one again, all masked; the old password has the focus.
class CChngPassD : public QDialog {
    Q_OBJECT

public:
    explicit CChngPassD(QWidget* parent = nullptr);

    PasswordChangeEntry Entry() const;
    QLineEdit* OldField() const { return old_; }
    QLineEdit* NewField() const { return new_; }
    QLineEdit* RetypeField() const { return retype_; }

private:
    QLineEdit* old_ = nullptr;
    QLineEdit* new_ = nullptr;
    QLineEdit* retype_ = nullptr;
};

}  // namespace korvex

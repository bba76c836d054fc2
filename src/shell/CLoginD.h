#pragma once

#include "model/PeoplePort.h"

#include <QDialog>

class QLineEdit;

namespace korvex {

// The "Korvex Login" dialog: "User:" and the masked "Password:", OK and
// Cancel; the user field has the focus when it opens.
class CLoginD : public QDialog {
    Q_OBJECT

public:
    explicit CLoginD(const LoginEntry& shown, QWidget* parent = nullptr);

    LoginEntry Entry() const;
    QLineEdit* UserField() const { return user_; }
    QLineEdit* PasswordField() const { return password_; }

private:
    QLineEdit* user_ = nullptr;
    QLineEdit* password_ = nullptr;
};

}  // namespace korvex

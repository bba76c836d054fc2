#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;

namespace korvex {

// What "Login User Details" shows and hands back. The password fields open
// empty (only hashes are kept); for an existing user an empty password
// leaves the password as it was.
struct LoginUserForm {
    std::string name;
    std::string password;
    std::string confirmation;
    bool acceptsWindowsAuth = false;
};

// "Login User Details": the name (read-only for an existing user), the
// password twice, masked, and "Accept Windows Authentication". OK refuses an
// empty name ("Name must not be blank."), the reserved name typed by another
// user, two passwords that differ, and a name or password the password file
// cannot keep; the dialog stays open.
class CDefUserD : public QDialog {
    Q_OBJECT

public:
    // `existing`: the form is an existing user's, whose name stays.
    // `groupName`: the group the user is in (the line holds both).
    CDefUserD(const LoginUserForm& form, bool existing, std::string groupName, std::string currentUserName,
              QWidget* parent = nullptr);

    LoginUserForm Form() const;

    void accept() override;

private:
    std::string groupName_;
    std::string currentUserName_;
    QLineEdit* name_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* confirmation_ = nullptr;
    QCheckBox* windows_ = nullptr;
};

}  // namespace korvex

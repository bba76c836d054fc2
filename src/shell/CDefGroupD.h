#pragma once

#include "model/UserRight.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QLineEdit;

namespace korvex {

// What "Login Group Details" shows and hands back.
struct LoginGroupForm {
    std::string name;
    std::uint32_t rights = 0;
};

// "Login Group Details": the name (read-only for an existing group) and one
// check box per right in the boxes "General", "Change" and "View" ("Read
// Only" checked while NotReadOnly is not held). Only the reserved user may
// switch "Create new rosters", "Create templates", "Export data" and
// "Change during restriced periods"; "Allow Roster Note" is offered only
// while "Read Only" is unchecked. OK refuses an empty name, the reserved
// name typed by another user and a name the password file cannot keep.
class CDefGroupD : public QDialog {
    Q_OBJECT

public:
    CDefGroupD(const LoginGroupForm& form, bool existing, bool reservedUser, std::string currentUserName,
               QWidget* parent = nullptr);

    // The rights word rebuilt from the check boxes alone.
    LoginGroupForm Form() const;
    // The check box of the right (the inverted "Read Only" for NotReadOnly).
    QCheckBox* Box(UserRight right) const;

    void accept() override;

private:
    void FollowReadOnly();

    std::string currentUserName_;
    QLineEdit* name_ = nullptr;
    std::array<QCheckBox*, kUserRightLabels.size()> boxes_ {};
};

}  // namespace korvex

#pragma once

#include "model/PeoplePort.h"

namespace korvex {

// The people and users dialogs of the program: the login and change
// password dialogs.
class QtPeopleDialogs final : public PeoplePort {
public:
    bool AskLogin(LoginEntry& entry) override;
    std::optional<PasswordChangeEntry> AskChangePassword() override;
};

}  // namespace korvex

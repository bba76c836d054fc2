#pragma once

#include <optional>
#include <string>

namespace korvex {

// What the "Korvex Login" dialog holds: the user name and the password typed.
struct LoginEntry {
    std::string user;
    std::string password;
};

// The three masked fields of the "Change Password" dialog as OK left them.
struct PasswordChangeEntry {
    std::string oldPassword;
    std::string newPassword;
    std::string retypedPassword;
};

// The dialogs of people and users: people's details, log-in and passwords.
class PeoplePort {
public:
    virtual ~PeoplePort() = default;

    // --- Log-in and passwords ----------------------------------------------
    // The "Korvex Login" dialog, opened on the entry typed last (empty the
    // first time) with the focus in "User:". OK: true, with the entry as
    // typed; Cancel: false.
    virtual bool AskLogin(LoginEntry& entry) = 0;
    // The "Change Password" dialog, its fields empty and the focus in "Old
    // Password:". OK gives the fields, Cancel nothing.
    virtual std::optional<PasswordChangeEntry> AskChangePassword() = 0;
};

// The installed people dialogs. Until some are installed every dialog is cancelled, its
// title written to standard error.
PeoplePort& PeopleUi();
// Installs dialogs that the caller keeps alive; null restores the default.
void InstallPeopleUi(PeoplePort* port);

}  // namespace korvex

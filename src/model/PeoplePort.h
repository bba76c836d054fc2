#pragma once

namespace korvex {

// The dialogs of people and users: people's details, log-in and passwords.
class PeoplePort {
public:
    virtual ~PeoplePort() = default;
};

// The installed people dialogs. Until some are installed every dialog is cancelled, its
// title written to standard error.
PeoplePort& PeopleUi();
// Installs dialogs that the caller keeps alive; null restores the default.
void InstallPeopleUi(PeoplePort* port);

}  // namespace korvex

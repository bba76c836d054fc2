#pragma once

namespace korvex {

// The dialogs of the environment and of setting a roster up: new roster and properties, templates, relief selectors.
class EnvironmentPort {
public:
    virtual ~EnvironmentPort() = default;
};

// The installed environment dialogs. Until some are installed every dialog is cancelled, its
// title written to standard error.
EnvironmentPort& EnvironmentUi();
// Installs dialogs that the caller keeps alive; null restores the default.
void InstallEnvironmentUi(EnvironmentPort* port);

}  // namespace korvex

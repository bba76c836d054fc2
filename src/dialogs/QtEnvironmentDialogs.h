#pragma once

#include "model/EnvironmentPort.h"

#include <QPointer>
#include <QWidget>

namespace korvex {

class CKXApp;

// The environment area of the UI port in the program: the new-roster and
// roster properties dialog on the application's current user, loading a
// roster's environment through the application.
class QtEnvironmentDialogs final : public EnvironmentPort {
public:
    explicit QtEnvironmentDialogs(CKXApp& app, QWidget* parent = nullptr);

    // The window the dialogs open over (the main frame once it exists).
    void SetParent(QWidget* parent) { parent_ = parent; }

    bool EditRosterProperties(RosterPropertiesForm& form) override;

private:
    CKXApp& app_;
    QPointer<QWidget> parent_;
};

}  // namespace korvex

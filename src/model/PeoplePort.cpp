/*
 * Gives access to the installed people dialogs through one shared slot, with a fallback that
 * answers each dialog as cancelled.
 */
#include "model/PeoplePort.h"

#include "base/PortSlot.h"

namespace korvex {

namespace {

class CancelledPeopleDialogs final : public PeoplePort {
public:
    bool AskLogin(LoginEntry&) override
    {
        PrintUnanswered("Korvex Login");
        return false;
    }
    std::optional<PasswordChangeEntry> AskChangePassword() override
    {
        PrintUnanswered("Change Password");
        return std::nullopt;
    }
};

PortSlot<PeoplePort>& Slot()
{
    // Declared before the slot that is built on it, so it is also destroyed after it.
    static CancelledPeopleDialogs fallback;
    static PortSlot<PeoplePort> slot(fallback);
    return slot;
}

}  // namespace

PeoplePort& PeopleUi()
{
    return Slot().Get();
}

void InstallPeopleUi(PeoplePort* port)
{
    Slot().Install(port);
}

}  // namespace korvex

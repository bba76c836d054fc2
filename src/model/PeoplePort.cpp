#include "model/PeoplePort.h"

#include "base/PortSlot.h"

namespace korvex {

namespace {

class CancelledPeopleDialogs final : public PeoplePort {
};

PortSlot<PeoplePort>& Slot()
{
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

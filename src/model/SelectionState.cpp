/*
 * Clears the selection's non-owning pointers by assignment or address comparison, without reading
 * the person or group they point to.
 */
#include "model/SelectionState.h"

namespace korvex {

void SelectionState::ForgetPeople()
{
    selectedPerson = nullptr;
    selectedGroup = nullptr;
    lastFound = nullptr;
}

void SelectionState::ForgetPerson(const RstrPersonC* person)
{
    if (person == nullptr)
        return;
    if (selectedPerson == person) {
        selectedPerson = nullptr;
        selectionDays = 0;
    }
    if (lastFound == person)
        lastFound = nullptr;
}

}  // namespace korvex

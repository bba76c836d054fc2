#pragma once

#include <string>

class QComboBox;
class QWidget;

namespace korvex {

class HolEntry;

// The "State:" field of the event dialogs: an editable drop-down offering
// the empty text and the eight holiday calendars; any text may be typed.
QComboBox* EventStateField(QWidget* parent);

// Shows why the entry's name or state cannot be kept in the profile, and
// answers false; true when both can.
bool AcceptEventFields(const HolEntry& entry);

}  // namespace korvex

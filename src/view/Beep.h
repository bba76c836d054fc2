#pragma once

#include <functional>

namespace korvex {

// The sound of a refused key in the roster window. One function for the
// whole program: QApplication::beep until another is set, so tests can
// silence it or count the refusals.
using BeepFunction = std::function<void()>;

// Sounds the beep.
void Beep();
// Replaces the beep; an empty function puts QApplication::beep back.
// Answers the function that was set before.
BeepFunction SetBeepFunction(BeepFunction beep);

}  // namespace korvex

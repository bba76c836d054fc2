/*
 * Sounds the beep through one replaceable function, falling back on QApplication::beep while none
 * is set.
 */
#include "view/Beep.h"

#include <QApplication>

#include <utility>

namespace korvex {

namespace {

BeepFunction& InstalledBeep()
{
    // Created on first use, and empty until then.
    static BeepFunction beep;
    return beep;
}

}  // namespace

void Beep()
{
    if (const BeepFunction& beep = InstalledBeep())
        beep();
    else
        QApplication::beep();
}

BeepFunction SetBeepFunction(BeepFunction beep)
{
    return std::exchange(InstalledBeep(), std::move(beep));
}

}  // namespace korvex

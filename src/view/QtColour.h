#pragma once

#include "model/ColourValue.h"

#include <QColor>

namespace korvex {

// The stored colour layout as a Qt colour and back (always opaque).
QColor ToQColor(ColourValue colour);
ColourValue ColourFromQColor(const QColor& colour);

}  // namespace korvex

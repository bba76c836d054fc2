#pragma once

#include "model/ColourSetC.h"
#include "model/ColourValue.h"

#include <QBrush>
#include <QColor>

#include <string_view>

namespace korvex {

// The stored colour layout as a Qt colour and back (always opaque).
QColor ToQColor(ColourValue colour);
ColourValue ColourFromQColor(const QColor& colour);

// A solid brush of a set's entry or of its lighter or darker variant.
QBrush GetBrush(ColourSetC& set, std::string_view name, ColourVariant variant = ColourVariant::Plain);

}  // namespace korvex

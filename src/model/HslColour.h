#pragma once

#include "model/ColourValue.h"

namespace korvex {

// Hue, saturation and lightness, each from 0.0 to 1.0.
struct HslColour {
    double hue = 0.0;
    double saturation = 0.0;
    double lightness = 0.0;
};

// The conversions behind the lighter and darker row colours. Channels come
// back truncated, so a colour taken through both may lose one step in a
// channel.
HslColour RgbToHsl(ColourValue colour);
ColourValue HslToRgb(const HslColour& hsl);

}  // namespace korvex

/*
 * Converts a colour to hue, saturation and lightness and back. RgbToHsl finds the hue as a
 * position in sixths of a circle, and HslToRgb uses the same sixths to decide which channel is
 * highest, lowest and in between.
 */
#include "model/HslColour.h"

#include <algorithm>

namespace korvex {

HslColour RgbToHsl(ColourValue colour)
{
    const RgbChannels channels = ChannelsOf(colour);
    const double red = channels.red / 255.0;
    const double green = channels.green / 255.0;
    const double blue = channels.blue / 255.0;
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});

    HslColour hsl;
    hsl.lightness = (max + min) / 2.0;
    // Black leaves here, since max + min is 0 and would be a divisor below.
    if (hsl.lightness <= 0.0)
        return hsl;
    const double d = max - min;
    // Greys, white included, keep hue and saturation 0; d and 2.0 - max - min are thus above 0
    // further on.
    if (d <= 0.0)
        return hsl;
    hsl.saturation = hsl.lightness <= 0.5 ? d / (max + min) : d / (2.0 - max - min);

    const double r = (max - red) / d;
    const double g = (max - green) / d;
    const double b = (max - blue) / d;
    double sixths = 0.0;
    if (red == max)
        sixths = green == min ? 5.0 + b : 1.0 - g;
    else if (green == max)
        sixths = blue == min ? 1.0 + r : 3.0 - b;
    else
        sixths = red == min ? 3.0 + g : 5.0 - r;
    hsl.hue = sixths / 6.0;
    return hsl;
}

ColourValue HslToRgb(const HslColour& hsl)
{
    const double l = hsl.lightness;
    const double s = hsl.saturation;
    // The highest channel; m below is the lowest, so that their mean is l again.
    const double v = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    double red = l;
    double green = l;
    double blue = l;
    if (v > 0.0) {
        const double m = 2.0 * l - v;
        const double sv = (v - m) / v;
        double h6 = hsl.hue * 6.0;
        // A hue of 1.0 is the same colour as 0.0 (pure reds come out of
        // RgbToHsl that way); it starts the circle again rather than
        // falling out of it as a grey.
        if (h6 >= 6.0)
            h6 -= 6.0;
        const int sextant = static_cast<int>(h6);
        const double fract = h6 - sextant;
        // v * sv equals v - m, so mid1 climbs from m and mid2 falls from v. With hue 0.25, s 1 and
        // l 0.5, h6 is 1.5: sextant 1, fract 0.5, giving channels 127, 255, 0.
        const double vsf = v * sv * fract;
        const double mid1 = m + vsf;
        const double mid2 = v - vsf;
        switch (sextant) {
        case 0: red = v; green = mid1; blue = m; break;
        case 1: red = mid2; green = v; blue = m; break;
        case 2: red = m; green = v; blue = mid1; break;
        case 3: red = m; green = mid2; blue = v; break;
        case 4: red = mid1; green = m; blue = v; break;
        case 5: red = v; green = m; blue = mid2; break;
        default: break;
        }
    }
    const auto channel = [](double value) {
        return std::clamp(static_cast<int>(value * 255.0), 0, 255);
    };
    return ColourFromRgb(channel(red), channel(green), channel(blue));
}

}  // namespace korvex

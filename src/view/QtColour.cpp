/*
 * Converts between stored colour values and Qt colours and makes brushes from a colour set.
 */
#include "view/QtColour.h"

namespace korvex {

QColor ToQColor(ColourValue colour)
{
    const RgbChannels channels = ChannelsOf(colour);
    return QColor(channels.red, channels.green, channels.blue);
}

ColourValue ColourFromQColor(const QColor& colour)
{
    // A QColor may be held in another model such as HSV, so it is turned into RGB first.
    const QColor rgb = colour.toRgb();
    return ColourFromRgb(rgb.red(), rgb.green(), rgb.blue());
}

QBrush GetBrush(ColourSetC& set, std::string_view name, ColourVariant variant)
{
    return QBrush(ToQColor(set.GetColour(name, variant)));
}

}  // namespace korvex

/*
 * Stores a chosen colour and words it for HTML.
 */
#include "model/ColourEntryC.h"

#include <fmt/printf.h>

namespace korvex {

void ColourEntryC::SetColour(ColourValue colour)
{
    // Clearing bits 24-31 keeps the ColourValue layout when a caller passes extra bits.
    colour_ = colour & 0x00FFFFFFu;
    isDefault_ = false;
}

std::string ColourEntryC::GetHtmlColour() const
{
    const RgbChannels channels = ChannelsOf(colour_);
    return fmt::sprintf("#%02X%02X%02X", channels.red, channels.green, channels.blue);
}

}  // namespace korvex

#pragma once

#include <cstdint>

namespace korvex {

// A stored colour: red in bits 0-7, green in bits 8-15, blue in bits 16-23,
// bits 24-31 zero. Every conversion between this layout and channels goes
// through the functions below.
using ColourValue = std::uint32_t;

struct RgbChannels {
    int red = 0;
    int green = 0;
    int blue = 0;
};

constexpr ColourValue ColourFromRgb(int red, int green, int blue)
{
    return static_cast<ColourValue>(red & 0xFF) | (static_cast<ColourValue>(green & 0xFF) << 8)
        | (static_cast<ColourValue>(blue & 0xFF) << 16);
}

constexpr RgbChannels ChannelsOf(ColourValue colour)
{
    return RgbChannels {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
        static_cast<int>((colour >> 16) & 0xFF)};
}

// A value read from a file: only the three colour bytes count.
constexpr ColourValue ColourFromStored(std::int64_t stored)
{
    return static_cast<ColourValue>(static_cast<std::uint64_t>(stored) & 0x00FFFFFFu);
}

}  // namespace korvex

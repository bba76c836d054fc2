/*
 * Keeps one process-wide pointer to the screen's font device and falls back to a built-in
 * estimator while none is installed. ScreenFontDevice looks the pointer up on each call, so an
 * install affects later calls but not references already held.
 */
#include "model/FontDevice.h"

#include <cstdlib>

namespace korvex {

namespace {

// Estimates: a line of a face is about 1.15 of its character height and its
// average character about half the line.
class StandInScreen final : public FontDevice {
public:
    int LogicalDpiY() const override { return 96; }
    std::string DefaultFace() const override { return "Sans"; }

    TextMetrics Measure(const LogicalFont& font) const override
    {
        int height = kDefaultHeight;
        if (font.height > 0)
            height = font.height;
        else if (font.height < 0)
            height = static_cast<int>((static_cast<long long>(-font.height) * 115 + 50) / 100);
        // Half the height, rounded up: the default 16 gives 8, and a character height of -13 gives
        // (1495 + 50) / 100 = 15, so 8 as well.
        const int width = font.width > 0 ? font.width : (height + 1) / 2;
        return TextMetrics {width, height};
    }

    TextMetrics MeasureDefault() const override { return Measure(LogicalFont {}); }

private:
    static constexpr int kDefaultHeight = 16;
};

StandInScreen& StandIn()
{
    static StandInScreen screen;
    return screen;
}

FontDevice*& Installed()
{
    static FontDevice* device = nullptr;
    return device;
}

}  // namespace

FontDevice& ScreenFontDevice()
{
    FontDevice* device = Installed();
    return device ? *device : StandIn();
}

void InstallScreenFontDevice(FontDevice* device)
{
    Installed() = device;
}

}  // namespace korvex

#pragma once

#include <string>

namespace korvex {

// What a font is asked for on a device, in the device's pixels. A positive
// height asks for that cell height (the line with its leading), a negative
// one for that character height, 0 for the device's default height; a width
// of 0 keeps the face's own proportions, another asks for that average
// character width.
struct LogicalFont {
    int height = 0;
    int width = 0;
    int weight = 400;  // 400 normal, 700 bold
    bool italic = false;
    std::string face;  // at most 31 characters

    bool operator==(const LogicalFont&) const = default;
};

// The measured size of a realised font, in the device's pixels.
struct TextMetrics {
    int averageCharWidth = 0;
    int height = 0;

    bool operator==(const TextMetrics&) const = default;
};

// A screen or a printer as far as fonts go: its resolution, its default
// face, and the real metrics of a font realised on it.
class FontDevice {
public:
    virtual ~FontDevice() = default;

    // Pixels per logical inch, vertically.
    virtual int LogicalDpiY() const = 0;
    // The face of the device's default font.
    virtual std::string DefaultFace() const = 0;
    // The metrics of the font realised from the description.
    virtual TextMetrics Measure(const LogicalFont& font) const = 0;
    // The metrics of the device's default font.
    virtual TextMetrics MeasureDefault() const = 0;
};

// The screen: the device installed by the program (its Qt screen), or,
// where none is, a stand-in at 96 dpi that estimates metrics from the height
// (core tools and tests that load environments without a display).
FontDevice& ScreenFontDevice();
// Installs the screen device (not owned; it must outlive its use), or puts
// the stand-in back with nullptr.
void InstallScreenFontDevice(FontDevice* device);

}  // namespace korvex

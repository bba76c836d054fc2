#pragma once

#include "model/FontDevice.h"

#include <QFont>

class QPaintDevice;

namespace korvex {

// A screen or a printer seen through Qt: fonts are realised with QFont and
// measured with QFontMetrics on the device. Face names are kept as stored;
// fontconfig substitutes faces the system lacks (fonts-liberation gives
// metric-compatible stand-ins of the classic Windows faces).
class QtFontDevice final : public FontDevice {
public:
    // The device is not owned; nullptr is the screen.
    explicit QtFontDevice(QPaintDevice* device = nullptr) : device_(device) {}

    QPaintDevice* Device() const { return device_; }

    int LogicalDpiY() const override;
    std::string DefaultFace() const override;
    TextMetrics Measure(const LogicalFont& font) const override;
    TextMetrics MeasureDefault() const override;

private:
    QPaintDevice* device_;
};

// The Qt font of a description on the device (the screen when none): a
// negative height is the character (em) height in device pixels, a positive
// one the line height the font must fit, 0 the default size; a width asks
// for that average character width through the font's stretch.
QFont RealiseQFont(const LogicalFont& font, QPaintDevice* device = nullptr);

// Makes the Qt screen the screen font device of the process; call once the
// QApplication exists.
void InstallQtScreenFontDevice();

}  // namespace korvex

#pragma once

#include "model/FontDevice.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace korvex::test {

// A font device with a chosen resolution and default face. Metrics come
// from a table by face when the face is listed, else from the height: a
// line 2 pixels over the character height, an average character half of it
// (one more when bold). Every description measured is kept.
class FakeFontDevice : public FontDevice {
public:
    explicit FakeFontDevice(int dpi = 96, std::string face = "Device Sans")
        : dpi_(dpi), face_(std::move(face))
    {
    }

    void SetMetricsForFace(const std::string& face, TextMetrics metrics) { byFace_[face] = metrics; }
    const std::vector<LogicalFont>& Measured() const { return measured_; }

    int LogicalDpiY() const override { return dpi_; }
    std::string DefaultFace() const override { return face_; }

    TextMetrics Measure(const LogicalFont& font) const override
    {
        measured_.push_back(font);
        const auto listed = byFace_.find(font.face);
        if (listed != byFace_.end())
            return listed->second;
        const int height = font.height > 0 ? font.height : std::abs(font.height) + 2;
        const int width = font.width > 0 ? font.width : height / 2 + (font.weight == 700 ? 1 : 0);
        return TextMetrics {width, height};
    }

    TextMetrics MeasureDefault() const override { return TextMetrics {7, 15}; }

private:
    int dpi_;
    std::string face_;
    std::map<std::string, TextMetrics> byFace_;
    mutable std::vector<LogicalFont> measured_;
};

// Installs a device as the screen while the object lives.
class ScreenDeviceScope {
public:
    explicit ScreenDeviceScope(FontDevice& device) { InstallScreenFontDevice(&device); }
    ~ScreenDeviceScope() { InstallScreenFontDevice(nullptr); }
    ScreenDeviceScope(const ScreenDeviceScope&) = delete;
    ScreenDeviceScope& operator=(const ScreenDeviceScope&) = delete;
};

}  // namespace korvex::test

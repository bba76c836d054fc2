/*
 * Turns logical font descriptions into Qt fonts and measures them on a paint device or, without
 * one, for the screen. Measure goes through RealiseQFont, so its numbers belong to the very font
 * that is used for drawing.
 */
#include "view/QtFontDevice.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include <algorithm>

namespace korvex {

namespace {

constexpr int kScreenDpiWithoutScreen = 96;
// The largest stretch QFont accepts, in percent.
constexpr int kMaxStretch = 4000;

// The font's metrics on the device (screen-compatible for nullptr).
QFontMetrics MetricsOn(const QFont& font, QPaintDevice* device)
{
    return QFontMetrics(font, device);
}

// The largest pixel size whose line height fits the cell height.
int PixelSizeForLineHeight(QFont font, int lineHeight, QPaintDevice* device)
{
    // Changes the by-value copy of the font, so the caller's font keeps its size.
    const auto lineAt = [&](int pixels) {
        font.setPixelSize(pixels);
        return MetricsOn(font, device).height();
    };
    // The first guess is scaled by the line it gives: for a height of 20 whose line measures 25,
    // 20 * 20 / 25 gives 16. The loops then step down or up, as rounding and hinting make line
    // heights uneven. The result is never below 1, even if that line is still too high.
    int pixels = std::max(1, lineHeight);
    const int firstLine = lineAt(pixels);
    if (firstLine > 0)
        pixels = std::max(1, static_cast<int>(static_cast<long long>(pixels) * lineHeight / firstLine));
    while (pixels > 1 && lineAt(pixels) > lineHeight)
        --pixels;
    // A face whose lines do not grow with its size stops at the cell height.
    while (pixels < lineHeight && lineAt(pixels + 1) <= lineHeight)
        ++pixels;
    return pixels;
}

}  // namespace

int QtFontDevice::LogicalDpiY() const
{
    if (device_)
        return device_->logicalDpiY();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : kScreenDpiWithoutScreen;
}

std::string QtFontDevice::DefaultFace() const
{
    // QFontInfo names the family really in use, which can differ from the one requested.
    return QFontInfo(QGuiApplication::font()).family().toStdString();
}

TextMetrics QtFontDevice::Measure(const LogicalFont& font) const
{
    const QFontMetrics metrics = MetricsOn(RealiseQFont(font, device_), device_);
    return TextMetrics {metrics.averageCharWidth(), metrics.height()};
}

TextMetrics QtFontDevice::MeasureDefault() const
{
    const QFontMetrics metrics = MetricsOn(QGuiApplication::font(), device_);
    return TextMetrics {metrics.averageCharWidth(), metrics.height()};
}

QFont RealiseQFont(const LogicalFont& description, QPaintDevice* device)
{
    QFont font = QGuiApplication::font();
    if (!description.face.empty())
        font.setFamily(QString::fromStdString(description.face));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(description.weight, 1, 1000)));
    font.setItalic(description.italic);
    // The sign chooses the meaning: -16 sets a pixel size of 16, 16 asks for lines at most 16
    // pixels high, and 0 keeps the application font's size.
    if (description.height < 0)
        font.setPixelSize(-description.height);
    else if (description.height > 0)
        font.setPixelSize(PixelSizeForLineHeight(font, description.height, device));
    // Must come after size, weight and slant, since the natural width depends on them. A wanted
    // average of 6 against a natural 8 gives a stretch of 75 percent; a width of 0 or less leaves
    // the font unstretched.
    if (description.width > 0) {
        const int natural = MetricsOn(font, device).averageCharWidth();
        if (natural > 0) {
            const long long stretch = static_cast<long long>(description.width) * 100 / natural;
            font.setStretch(static_cast<int>(std::clamp<long long>(stretch, 1, kMaxStretch)));
        }
    }
    return font;
}

void InstallQtScreenFontDevice()
{
    // Static because its address is handed out and must stay valid after this function returns.
    static QtFontDevice screen;
    InstallScreenFontDevice(&screen);
}

}  // namespace korvex

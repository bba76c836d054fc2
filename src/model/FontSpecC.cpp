/*
 * Turns the text of a font into a description that a device can measure, and that description back
 * into text. Realize is the centre: it parses the text, builds and measures the description, then
 * rewrites the text, so that all three belong to the same device. Loading or replacing the text
 * drops the old description, and the getters build a missing one on the screen. Dropping leaves
 * the old metrics in place, so they count only while a description exists.
 */
#include "model/FontSpecC.h"

#include "model/CIniFile.h"
#include "platform/TextUtil.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace korvex {

namespace {

constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;
constexpr int kSmallestZoomPoints = 4;
constexpr std::size_t kMaxFaceCharacters = 31;

int ClampToInt(std::int64_t value)
{
    // Limits an oversized value instead of letting the cast change its sign.
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// The first characters of a face name (whole UTF-8 characters).
std::string CutFace(std::string_view face)
{
    std::size_t pos = 0;
    for (std::size_t count = 0; pos < face.size() && count < kMaxFaceCharacters; ++count) {
        char32_t codePoint = 0;
        // A byte that does not decode still moves the position on and uses up one of the 31
        // places.
        if (!utf8::DecodeNext(face, pos, codePoint))
            ++pos;
    }
    return std::string(face.substr(0, pos));
}

// Character height in pixels of a size in points: -((dpi * points + 36) / 72).
int HeightForPoints(int dpi, int points)
{
    // Adding 36, half of 72, rounds to the nearest pixel: 10 points at 96 dpi give 996 / 72 = 13,
    // returned as -13 to ask for a character height. 0 points give 36 / 72 = 0, the default
    // height.
    const std::int64_t numerator = static_cast<std::int64_t>(std::max(dpi, 0)) * points + 36;
    return ClampToInt(-(numerator / 72));
}

}  // namespace

FontSpecC::FontSpecC(std::string spec, std::string key) : spec_(std::move(spec)), key_(std::move(key)) {}

ParsedFontSpec FontSpecC::ParseSpec() const
{
    const std::vector<std::string_view> fields = SplitWords(spec_, ",");
    ParsedFontSpec parsed;
    if (!fields.empty() && fields[0] != "*")
        parsed.face = std::string(fields[0]);
    if (fields.size() > 1 && fields[1] != "*")
        parsed.points = std::max(ParseLeadingInt(fields[1]), 0);
    if (fields.size() > 2) {
        // The flags are looked for anywhere in the field, so "ib" reads like "bi"; capital letters
        // do not match.
        if (fields[2].find('b') != std::string_view::npos)
            parsed.weight = kBoldWeight;
        parsed.italic = fields[2].find('i') != std::string_view::npos;
    }
    return parsed;
}

std::string FontSpecC::FormatSpec(std::string_view face, int points, int weight, bool italic)
{
    std::string spec = face.empty() ? std::string("*") : std::string(face);
    spec += ',';
    spec += std::to_string(points);
    const bool bold = weight == kBoldWeight;
    if (bold || italic) {
        spec += ',';
        if (bold)
            spec += 'b';
        if (italic)
            spec += 'i';
    }
    return spec;
}

std::string FontSpecC::SpecFromLogFont(const LogicalFont& font, const FontDevice* device)
{
    const FontDevice& target = device ? *device : ScreenFontDevice();
    const int dpi = target.LogicalDpiY();
    int points = 0;
    if (dpi > 0) {
        // Widened before abs, because INT_MIN has no positive counterpart in an int.
        const std::int64_t height = std::abs(static_cast<std::int64_t>(font.height));
        // The inverse of HeightForPoints, rounded by half the dpi: 13 pixels at 96 dpi give (936 +
        // 48) / 96 = 10 points.
        points = ClampToInt((height * 72 + dpi / 2) / dpi);
    }
    return FormatSpec(font.face, points, font.weight, font.italic);
}

void FontSpecC::Realize(const FontDevice* device, const std::optional<CellSize>& cell)
{
    const FontDevice& target = device ? *device : ScreenFontDevice();
    const ParsedFontSpec parsed = ParseSpec();

    LogicalFont font;
    if (cell) {
        font.height = cell->height;
        // Undoes the 3 / 2 of FontSetC::UpdateCellSize: a cell width of 12 asks for characters of
        // 8, which widen to 12 again.
        font.width = cell->width * 2 / 3;
    } else {
        font.height = HeightForPoints(target.LogicalDpiY(), parsed.points);
    }
    font.weight = parsed.weight;
    font.italic = parsed.italic;
    font.face = CutFace(parsed.face.empty() ? target.DefaultFace() : parsed.face);

    // Stored before measuring, since Measure reads the description from the member.
    logical_ = font;
    Measure(&target);
    // The size comes from the pixel height, not from the old text: a cell height of 16 at 96 dpi
    // leaves 12 points. An empty text becomes the default face with size 0.
    spec_ = SpecFromLogFont(font, &target);
}

void FontSpecC::Measure(const FontDevice* device)
{
    const FontDevice& target = device ? *device : ScreenFontDevice();
    metrics_ = logical_ ? target.Measure(*logical_) : target.MeasureDefault();
}

TextMetrics FontSpecC::GetMetrics()
{
    if (!logical_) {
        if (spec_.empty())
            return TextMetrics {};
        Realize();
    }
    return metrics_;
}

const LogicalFont& FontSpecC::GetRealizedLogFont()
{
    if (!logical_)
        Realize();
    return *logical_;
}

void FontSpecC::Zoom(bool bigger)
{
    const ParsedFontSpec parsed = ParseSpec();
    int points = parsed.points;
    // The upper check keeps the addition from overflowing. Going down, sizes of 4 or less stay as
    // they are, so 0 remains the default height; going up, 0 becomes 1.
    if (bigger)
        points = points < INT_MAX ? points + 1 : points;
    else if (points > kSmallestZoomPoints)
        points -= 1;
    spec_ = FormatSpec(parsed.face, points, parsed.weight, parsed.italic);
    logical_.reset();
    Realize();
}

void FontSpecC::Load(const CIniFile& file, std::string_view section)
{
    spec_ = file.GetString(section, key_);
    logical_.reset();
    Realize();
}

void FontSpecC::SetSpec(std::string spec)
{
    spec_ = std::move(spec);
    logical_.reset();
}

}  // namespace korvex

#pragma once

#include "model/FontDevice.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

class CIniFile;

// A font spec text read into its parts.
struct ParsedFontSpec {
    std::string face;  // empty: the device's default face ("*" or no field)
    int points = 0;    // 0: the device's default height
    int weight = 400;  // 700 with the flag "b"
    bool italic = false;

    bool operator==(const ParsedFontSpec&) const = default;
};

// One character cell of the roster grid, in device pixels.
struct CellSize {
    int width = 0;
    int height = 0;

    bool operator==(const CellSize&) const = default;
};

// One font as its text "face,size,flags" under a key of a font set's
// section, with the description it was last realised as and the metrics
// measured then. Realising normalises the text: a "*" face becomes the
// device's face, and the size is what the device gives back.
class FontSpecC {
public:
    FontSpecC() = default;
    FontSpecC(std::string spec, std::string key);

    const std::string& GetSpec() const { return spec_; }
    const std::string& GetKey() const { return key_; }
    const std::optional<LogicalFont>& GetLogicalFont() const { return logical_; }

    // Up to three fields split at commas; empty fields are skipped, so
    // "Arial,,b" has the size "b" (0) and no flags. Sizes that are not
    // numbers, and negative ones, read as 0.
    ParsedFontSpec ParseSpec() const;
    // "face,points" followed by ",b", ",i" or ",bi" for weight exactly 700
    // and italic. An empty face is written "*", so the text reads back.
    static std::string FormatSpec(std::string_view face, int points, int weight, bool italic);
    // The text of a realised description: points from its pixel height at
    // the device's resolution, rounded (the screen's when no device).
    static std::string SpecFromLogFont(const LogicalFont& font, const FontDevice* device = nullptr);

    // Builds the description for the device (the screen when none) from the
    // text, at the character height of its points, or, given a cell size, at
    // that cell height and two thirds of its width; measures it and rewrites
    // the text from it.
    void Realize(const FontDevice* device = nullptr, const std::optional<CellSize>& cell = {});
    // Measures the description (the device's default font without one).
    void Measure(const FontDevice* device = nullptr);
    // The measured metrics, realised on the screen first when needed; (0, 0)
    // for an empty text never realised.
    TextMetrics GetMetrics();
    // The description, realised on the screen first when needed.
    const LogicalFont& GetRealizedLogFont();
    // One point bigger, or one smaller down to 4 points; realises on the screen.
    void Zoom(bool bigger);
    // The text of the key in the section (empty when missing), realised on
    // the screen.
    void Load(const CIniFile& file, std::string_view section);
    // A new text; the description is dropped until the next realisation.
    void SetSpec(std::string spec);
    // Drops the description (and with it the font made from it).
    void Drop() { logical_.reset(); }

private:
    std::string spec_;
    std::string key_;
    TextMetrics metrics_;
    std::optional<LogicalFont> logical_;
};

}  // namespace korvex

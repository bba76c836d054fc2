#pragma once

#include "model/FontSpecC.h"

#include <array>
#include <string>
#include <string_view>

namespace korvex {

class CIniFile;

// The fonts of a font set, by their place in the set.
enum class FontSlot { HeaderFont = 0, HeaderFontSmall = 1, DataFont = 2, DialogFont = 3 };

// The four fonts of the roster window or of the printed roster in one
// environment section, and the cell size they give: the unit of all roster
// geometry, in pixels of the device they were last realised on.
class FontSetC {
public:
    static constexpr int kFontCount = 4;

    FontSetC();
    explicit FontSetC(std::string sectionName);
    FontSetC(const FontSetC&) = default;
    // Copies the cell size and the four fonts; the section stays.
    FontSetC& operator=(const FontSetC& other);

    const std::string& GetSectionName() const { return sectionName_; }
    CellSize GetCellSize() const { return cell_; }
    FontSpecC& GetSpec(FontSlot slot) { return specs_[Index(slot)]; }
    const FontSpecC& GetSpec(FontSlot slot) const { return specs_[Index(slot)]; }
    // The description of a font, realised on the screen when needed (the
    // start of the font dialog).
    const LogicalFont& GetLogFont(FontSlot slot);

    // Takes the section, drops every realised font and loads.
    void SetSection(std::string sectionName, const CIniFile& file);
    // Loads the four fonts (each realised on the screen), then the cell size.
    void Load(const CIniFile& file);
    // Writes every font whose text is not empty, in order; an empty one
    // leaves the file's value alone.
    void Save(CIniFile& file) const;
    // Cell width: the largest average character width x 3 / 2 of the header,
    // small header and data fonts; cell height: their largest height. The
    // dialog font takes no part.
    void UpdateCellSize();
    // Every font one point bigger or smaller, then the cell size.
    void Zoom(bool bigger);
    // Every font realised on the device, then the cell size.
    void Realize(const FontDevice& device);
    // Every font realised on the device at the cell size, then the cell size
    // (printing scaled to fit the page).
    void RealizeForCell(const FontDevice& device, const CellSize& cell);
    // The font chosen in the font dialog: face, size in tenths of a point
    // (cut to whole points), bold and italic; realised on the screen.
    void SetFromFontDialog(FontSlot slot, std::string_view face, int tenthsOfPoint, bool bold,
                           bool italic);

private:
    static std::size_t Index(FontSlot slot) { return static_cast<std::size_t>(slot); }

    std::string sectionName_;
    CellSize cell_;
    std::array<FontSpecC, kFontCount> specs_;
};

}  // namespace korvex

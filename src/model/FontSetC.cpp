/*
 * Holds four font specs in slot order and derives one cell size from three of them. Loading,
 * zooming, realising and the font dialog's choice change the specs and then recompute the cell. A
 * caller that edits a spec through GetSpec has to call UpdateCellSize itself.
 */
#include "model/FontSetC.h"

#include "model/CIniFile.h"

#include <algorithm>

namespace korvex {

// The order must match FontSlot, because Index casts a slot straight to an array position.
FontSetC::FontSetC()
    : specs_ {FontSpecC("", "HeaderFont"), FontSpecC("", "HeaderFontSmall"),
              FontSpecC("", "DataFont"), FontSpecC("", "DialogFont")}
{
}

FontSetC::FontSetC(std::string sectionName) : FontSetC()
{
    sectionName_ = std::move(sectionName);
}

FontSetC& FontSetC::operator=(const FontSetC& other)
{
    cell_ = other.cell_;
    specs_ = other.specs_;
    return *this;
}

const LogicalFont& FontSetC::GetLogFont(FontSlot slot)
{
    return GetSpec(slot).GetRealizedLogFont();
}

void FontSetC::SetSection(std::string sectionName, const CIniFile& file)
{
    sectionName_ = std::move(sectionName);
    for (FontSpecC& spec : specs_)
        spec.Drop();
    Load(file);
}

void FontSetC::Load(const CIniFile& file)
{
    for (FontSpecC& spec : specs_)
        spec.Load(file, sectionName_);
    UpdateCellSize();
}

void FontSetC::Save(CIniFile& file) const
{
    for (const FontSpecC& spec : specs_) {
        if (!spec.GetSpec().empty())
            file.WriteString(sectionName_, spec.GetKey(), spec.GetSpec());
    }
}

void FontSetC::UpdateCellSize()
{
    CellSize cell;
    for (const FontSlot slot : {FontSlot::HeaderFont, FontSlot::HeaderFontSmall, FontSlot::DataFont}) {
        // GetMetrics realises a dropped spec on the screen, so Realize and RealizeForCell put each
        // font on their own device before coming here.
        const TextMetrics metrics = GetSpec(slot).GetMetrics();
        // Multiplying first keeps the half: an average width of 7 gives 21 / 2 = 10.
        cell.width = std::max(cell.width, metrics.averageCharWidth * 3 / 2);
        cell.height = std::max(cell.height, metrics.height);
    }
    cell_ = cell;
}

void FontSetC::Zoom(bool bigger)
{
    for (FontSpecC& spec : specs_)
        spec.Zoom(bigger);
    UpdateCellSize();
}

void FontSetC::Realize(const FontDevice& device)
{
    for (FontSpecC& spec : specs_) {
        spec.Drop();
        spec.Realize(&device);
    }
    UpdateCellSize();
}

void FontSetC::RealizeForCell(const FontDevice& device, const CellSize& cell)
{
    for (FontSpecC& spec : specs_) {
        spec.Drop();
        spec.Realize(&device, cell);
    }
    // The cell may come out smaller than the one asked for: width 10 asks for characters of 10 * 2
    // / 3 = 6, and a font measuring 6 gives 6 * 3 / 2 = 9.
    UpdateCellSize();
}

void FontSetC::SetFromFontDialog(FontSlot slot, std::string_view face, int tenthsOfPoint, bool bold,
                                 bool italic)
{
    FontSpecC& spec = GetSpec(slot);
    spec.SetSpec(FontSpecC::FormatSpec(face, std::max(tenthsOfPoint, 0) / 10, bold ? 700 : 400, italic));
    spec.Realize();
    UpdateCellSize();
}

}  // namespace korvex

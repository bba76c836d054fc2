#pragma once

namespace korvex {

class CIniFile;
class ColourSetC;
class FontSetC;

// The process's font and colour sets: the display sets used by every pane
// on the screen, the printing sets used when the same drawing paints on a
// printer. Each keeps its own environment section.
FontSetC& DisplayFonts();      // "DisplayFonts"
ColourSetC& DisplayColours();  // "DisplayColors"
FontSetC& PrintFonts();        // "PrintFonts"
ColourSetC& PrintColours();    // "PrintColors"

// Loads the four in the order above: the fonts realised on the screen, the
// colours reset with an entry per activity type and grade (so these must be
// read first).
void LoadFontsAndColours(const CIniFile& file);
// Saves the four in the same order.
void SaveFontsAndColours(CIniFile& file);
// Empty fonts and the built-in colours again (the reset for tests).
void ResetFontsAndColours();

}  // namespace korvex

/*
 * Owns the four process-wide font and colour sets as function-local statics. Loading, saving and
 * resetting reach them through the same accessors that the rest of the program uses, so a
 * reference obtained earlier sees the new contents.
 */
#include "model/FontsAndColours.h"

#include "model/ColourSetC.h"
#include "model/FontSetC.h"

namespace korvex {

namespace {

constexpr const char* kDisplayFonts = "DisplayFonts";
constexpr const char* kDisplayColours = "DisplayColors";
constexpr const char* kPrintFonts = "PrintFonts";
constexpr const char* kPrintColours = "PrintColors";

}  // namespace

FontSetC& DisplayFonts()
{
    // Built on the first call and already bound to its section, so it has a place to save to even
    // before anything is loaded.
    static FontSetC fonts(kDisplayFonts);
    return fonts;
}

ColourSetC& DisplayColours()
{
    static ColourSetC colours(kDisplayColours);
    return colours;
}

FontSetC& PrintFonts()
{
    static FontSetC fonts(kPrintFonts);
    return fonts;
}

ColourSetC& PrintColours()
{
    static ColourSetC colours(kPrintColours);
    return colours;
}

void LoadFontsAndColours(const CIniFile& file)
{
    DisplayFonts().SetSection(kDisplayFonts, file);
    DisplayColours().Reset(kDisplayColours, file);
    PrintFonts().SetSection(kPrintFonts, file);
    PrintColours().Reset(kPrintColours, file);
}

void SaveFontsAndColours(CIniFile& file)
{
    DisplayFonts().Save(file);
    DisplayColours().Save(file);
    PrintFonts().Save(file);
    PrintColours().Save(file);
}

void ResetFontsAndColours()
{
    // Assigning a font set leaves the target's section name alone, so the nameless set made here
    // empties the fonts without losing their section.
    DisplayFonts() = FontSetC();
    DisplayColours() = ColourSetC();
    PrintFonts() = FontSetC();
    PrintColours() = ColourSetC();
}

}  // namespace korvex

#pragma once

#include "model/ColourValue.h"

#include <string>

namespace korvex {

// One named colour of a colour set. The default flag stays set while the
// colour is the built-in one; a default entry is written to the file with an
// empty value.
class ColourEntryC {
public:
    ColourEntryC() = default;
    explicit ColourEntryC(ColourValue colour) : colour_(colour) {}

    ColourValue GetColour() const { return colour_; }
    bool IsDefault() const { return isDefault_; }

    // A colour loaded from a file or chosen by the user (default flag cleared).
    void SetColour(ColourValue colour);

    // "#RRGGBB" with upper-case hexadecimal digits, as HTML writes colours.
    std::string GetHtmlColour() const;

private:
    ColourValue colour_ = 0;
    bool isDefault_ = true;
};

}  // namespace korvex

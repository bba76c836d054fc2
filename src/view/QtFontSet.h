#pragma once

#include "model/FontSetC.h"

#include <QFont>

#include <optional>

class QPainter;
class QPaintDevice;

namespace korvex {

// The Qt font of a spec on the device it was realised for (the screen when
// none): realised on the screen first when needed; none for an empty spec
// never realised (the painter keeps its font).
std::optional<QFont> GetQFont(FontSpecC& spec, QPaintDevice* device = nullptr);

// Puts the font of the slot on the painter. The first call of a sequence
// keeps the painter's font in `saved` (a kept font is not replaced); a slot
// without a font puts the kept font back.
void SelectFont(QPainter& painter, FontSetC& set, FontSlot slot, std::optional<QFont>& saved);

// The font the font dialog starts from: the slot's face, size, weight and
// slant.
QFont FontForDialog(FontSetC& set, FontSlot slot);
// The font chosen in the font dialog becomes the slot's spec: whole points
// (10.5 points are stored as 10), bold only at exactly bold weight.
void SetFromDialogFont(FontSetC& set, FontSlot slot, const QFont& font);

}  // namespace korvex

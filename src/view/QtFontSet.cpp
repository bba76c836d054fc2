/*
 * Turns stored font specs into Qt fonts for painting and carries them to and from the font dialog.
 * Painting goes through SelectFont, which asks GetQFont for the slot's font on the painter's own
 * device. The dialog functions convert face, size and style without a device.
 */
#include "view/QtFontSet.h"

#include "view/QtFontDevice.h"

#include <QPainter>

#include <cmath>

namespace korvex {

std::optional<QFont> GetQFont(FontSpecC& spec, QPaintDevice* device)
{
    if (!spec.GetLogicalFont() && spec.GetSpec().empty())
        return std::nullopt;
    QFont font = RealiseQFont(spec.GetRealizedLogFont(), device);
    return device ? QFont(font, device) : font;
}

void SelectFont(QPainter& painter, FontSetC& set, FontSlot slot, std::optional<QFont>& saved)
{
    if (!saved)
        saved = painter.font();
    const std::optional<QFont> font = GetQFont(set.GetSpec(slot), painter.device());
    painter.setFont(font ? *font : *saved);
}

QFont FontForDialog(FontSetC& set, FontSlot slot)
{
    const LogicalFont& description = set.GetLogFont(slot);
    const ParsedFontSpec parsed = set.GetSpec(slot).ParseSpec();
    QFont font(QString::fromStdString(description.face));
    if (parsed.points > 0)
        font.setPointSize(parsed.points);
    font.setWeight(description.weight == 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(description.italic);
    return font;
}

void SetFromDialogFont(FontSetC& set, FontSlot slot, const QFont& font)
{
    // A font sized in pixels reports -1 points and is passed on as 0 tenths; 10.5 points become
    // 105.
    const int tenths = font.pointSizeF() > 0 ? static_cast<int>(std::lround(font.pointSizeF() * 10)) : 0;
    set.SetFromFontDialog(slot, font.family().toStdString(), tenths, font.weight() == QFont::Bold,
                          font.italic());
}

}  // namespace korvex

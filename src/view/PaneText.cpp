/*
 * Drawing and conversion helpers for the pane painters, which work with top-left text positions
 * and rectangles whose right and bottom edges are exclusive.
 */
#include "view/PaneText.h"

#include "model/ColourSetC.h"
#include "view/QtColour.h"

#include <QFontMetrics>
#include <QPainter>

namespace korvex {

// Qt places text by its baseline, so the ascent is added: top 20 with an ascent of 12 draws at 32.
// The pen keeps the new colour afterwards.
void DrawTextAt(QPainter& painter, int x, int top, const QString& text, const QColor& colour)
{
    painter.setPen(colour);
    painter.drawText(x, top + painter.fontMetrics().ascent(), text);
}

int TextWidth(const QPainter& painter, const QString& text)
{
    return painter.fontMetrics().horizontalAdvance(text);
}

void DrawRule(QPainter& painter, int left, int right, int y, const QColor& colour)
{
    if (right <= left)
        return;
    painter.fillRect(left, y, right - left, 1, colour);
}

void FillPaneBackground(QPainter& painter, const PaneContext& context, int growRight, int growDown)
{
    if (context.printing)
        return;
    const GridRect& clip = context.clip;
    painter.fillRect(clip.left, clip.top, clip.right - clip.left + growRight, clip.bottom - clip.top + growDown,
                     ToQColor(context.colours.GetColour(ColourSetC::kWindowBG)));
}

void InvertRect(QPainter& painter, const GridRect& rect)
{
    if (rect.IsEmpty())
        return;
    painter.save();
    // XOR with white flips the colour bits of each pixel, which is why a second call undoes the
    // first. The saved state keeps this mode from affecting later drawing.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, Qt::white);
    painter.restore();
}

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect ToQRect(const GridRect& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// Uses left plus width because QRect::right() is one less: x 10 and width 5 give an exclusive
// right edge of 15, not 14.
GridRect ToGridRect(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace korvex

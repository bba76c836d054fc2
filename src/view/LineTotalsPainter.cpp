/*
 * Draws a table of per-person activity counts and the heading above it. Both take their columns
 * from LineTotalsItems and LineTotalsItemX, so an item's name and its numbers share a left edge.
 * The table is drawn in surface coordinates, while the heading subtracts the horizontal scroll
 * itself. One helper builds the period text for measuring and for drawing, so the measured width
 * belongs to the text that is drawn.
 */
#include "view/LineTotalsPainter.h"

#include "model/ActivityCounts.h"
#include "model/CKXDoc.h"
#include "model/CShowItem.h"
#include "model/CShowItems.h"
#include "model/ColourSetC.h"
#include "model/FontSetC.h"
#include "model/TotalsItemSets.h"
#include "view/PaneText.h"
#include "view/QtColour.h"
#include "view/QtFontSet.h"
#include "view/RosterRows.h"

#include <fmt/printf.h>

#include <QFontMetrics>
#include <QPainter>

#include <optional>

namespace korvex {

namespace {

// "Totals for: <first> to <last>" of the document's totals period.
QString HeadingTitle(const CKXDoc& document)
{
    DateC first;
    DateC last;
    document.GetTotalsPeriod(first, last);
    return ToQString(fmt::sprintf("Totals for: %s to %s", first.GetText(), last.GetText()));
}

}  // namespace

int LineTotalsHeadingWidth(const CKXDoc& document, FontSetC& fonts, QPaintDevice* device)
{
    // A slot without a font gives an empty optional; the application's default font is measured
    // then.
    const std::optional<QFont> font = GetQFont(fonts.GetSpec(FontSlot::HeaderFont), device);
    const QFontMetrics metrics = font ? QFontMetrics(*font) : QFontMetrics(QFont());
    return metrics.horizontalAdvance(HeadingTitle(document));
}

void DrawLineTotals(QPainter& painter, const PaneContext& context)
{
    if (context.clip.IsEmpty())
        return;
    const RosterGeometry& geometry = context.geometry;
    painter.save();
    FillPaneBackground(painter, context, 10, 20);
    // Without lines nothing goes over the background, and this early exit needs its own restore to
    // match the save above.
    if (!context.document.HasLines()) {
        painter.restore();
        return;
    }
    std::optional<QFont> saved;
    SelectFont(painter, context.fonts, FontSlot::DataFont, saved);
    const QColor colour = ToQColor(context.colours.GetColour(ColourSetC::kHeaderFG));
    const CShowItems& items = LineTotalsItems();
    ForEachRosterRow(context.document, [&](const RosterRow& row) {
        // The return ends the callback for this row, not the walk. The null test must come before
        // GetTotal is called through the pointer.
        if (row.person == nullptr || !geometry.IsRowNearClip(row.row, context.clip))
            return;
        const int y = geometry.RowTop(row.row);
        for (std::int32_t i = 0; i < items.GetShownCount(); ++i) {
            const CShowItem* item = items.GetShownItem(i);
            const std::int32_t total = row.person->GetTotal(item->GetActivityTypeId(), ActivityCounts::kAllDays);
            DrawTextAt(painter, geometry.LineTotalsItemX(i), y, ToQString(fmt::sprintf("%d", total)), colour);
        }
    });
    painter.restore();
}

void DrawLineTotalsHeader(QPainter& painter, const PaneContext& context, int lineTotalsOffset)
{
    const RosterGeometry& geometry = context.geometry;
    const int h = geometry.CellHeight();
    painter.save();
    std::optional<QFont> saved;
    SelectFont(painter, context.fonts, FontSlot::HeaderFont, saved);
    const QColor colour = ToQColor(context.colours.GetColour(ColourSetC::kHeaderFG));

    // Positions count rows from the top, less a fraction of a row: with h = 16 the title is at 28,
    // the rules at 56 and 80, the names at 60.
    DrawTextAt(painter, 0, 2 * h - h / 4, HeadingTitle(context.document), colour);

    const CShowItems& items = LineTotalsItems();
    // Three cells per item, not moved by the scroll: 4 items of 8-pixel cells end at 96, the last
    // item starting at 80.
    const int ruleEnd = RosterGeometry::kLineTotalsItemCells * items.GetShownCount() * geometry.CellWidth();
    DrawRule(painter, 0, ruleEnd, 4 * h - h / 2, colour);
    for (std::int32_t i = 0; i < items.GetShownCount(); ++i) {
        const CShowItem* item = items.GetShownItem(i);
        DrawTextAt(painter, geometry.LineTotalsItemX(i) - lineTotalsOffset, 4 * h - h / 4,
                   ToQString(item->GetName()), colour);
    }
    DrawRule(painter, 0, ruleEnd, 5 * h, colour);
    painter.restore();
}

}  // namespace korvex

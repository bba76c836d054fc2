/*
 * Draws the names beside the grid and works out the rectangle that marks the selected one.
 * PaintNames walks the roster rows, adds the column-total names below them and inverts the
 * highlight last. The caller gets that highlight from NameHighlightRect, which uses the same x
 * positions, row tops and header font as the painting, so a change to one must be made in the
 * other.
 */
#include "view/NamesPainter.h"

#include "model/CKXDoc.h"
#include "model/CPresentationSettings.h"
#include "model/CShowItem.h"
#include "model/CShowItems.h"
#include "model/ColourSetC.h"
#include "model/FontSetC.h"
#include "model/GradeRef.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/TotalsItemSets.h"
#include "view/PaneText.h"
#include "view/QtColour.h"
#include "view/QtFontSet.h"
#include "view/RosterRows.h"

#include <QFontMetrics>
#include <QPainter>

#include <optional>
#include <string>

namespace korvex {

namespace {

// The colour of a member's name: the entry named by its grade, the header
// colour for an ungraded member.
QColor MemberColour(ColourSetC& colours, const RstrPersonC& person)
{
    // Held in a local because the string_view passed to GetColour points into it and must stay
    // valid during that call.
    const std::string grade = person.GetGrade().GetName();
    return ToQColor(colours.GetColour(grade.empty() ? ColourSetC::kHeaderFG : std::string_view(grade)));
}

void DrawColumnTotalsNames(QPainter& painter, const PaneContext& context, const QColor& colour)
{
    const CKXDoc& document = context.document;
    const bool activeView = (document.GetViewFlags() & CKXDoc::kShowActive) != 0;
    const bool personalTotals = (document.GetViewFlags() & CKXDoc::kPersonalTotals) != 0;
    // All three conditions have to hold: the active list is in view, personal totals are off and
    // column totals are switched on.
    if (!activeView || personalTotals || !document.ShowsColumnTotals())
        return;
    const CShowItems& items = ColumnTotalsItems();
    // The names follow the roster lines, one row per shown item: if the first row is 12, the third
    // item stands on row 14. Each is drawn without a test against the clip.
    const int firstRow = RosterGeometry::ColumnTotalsFirstRow(document.GetLineCount());
    for (std::int32_t i = 0; i < items.GetShownCount(); ++i) {
        DrawTextAt(painter, context.geometry.GroupNameX(), context.geometry.RowTop(firstRow + i),
                   ToQString(items.GetShownItem(i)->GetName()), colour);
    }
}

}  // namespace

void PaintNames(QPainter& painter, const PaneContext& context, const GridRect& highlight)
{
    if (context.clip.IsEmpty())
        return;
    const RosterGeometry& geometry = context.geometry;
    painter.save();
    FillPaneBackground(painter, context, 10, 20);
    if (context.document.HasLines()) {
        std::optional<QFont> saved;
        SelectFont(painter, context.fonts, FontSlot::HeaderFont, saved);
        const QColor headerFG = ToQColor(context.colours.GetColour(ColourSetC::kHeaderFG));
        const bool showGroupNames = GetPresentationSettings().showGroupNames != 0;
        ForEachRosterRow(context.document, [&](const RosterRow& row) {
            // Leaves the callback for this row only; later rows are still visited.
            if (!geometry.IsRowNearClip(row.row, context.clip))
                return;
            const int y = geometry.RowTop(row.row);
            // A row without a person is a group heading. With group names switched off it stays
            // blank, and the rows below keep their places.
            if (row.person != nullptr)
                DrawTextAt(painter, geometry.MemberNameX(), y, ToQString(row.person->GetName()),
                           MemberColour(context.colours, *row.person));
            else if (showGroupNames)
                DrawTextAt(painter, geometry.GroupNameX(), y, ToQString(row.group->GetName()), headerFG);
        });
        DrawColumnTotalsNames(painter, context, headerFG);
    }
    // Has to follow all the text, since it inverts the pixels already there; names drawn
    // afterwards would appear in their plain colour on the inverted box. An empty rectangle
    // changes nothing.
    if (!context.printing)
        InvertRect(painter, highlight);
    painter.restore();
}

GridRect NameHighlightRect(const CKXDoc& document, const RosterGeometry& geometry, FontSetC& fonts,
                           NamesRowKind kind, QPaintDevice* device)
{
    std::string name;
    int left = 0;
    // Stays -1 for kind None and so ends in the empty rectangle below.
    int row = -1;
    if (kind == NamesRowKind::Person) {
        const RstrPersonC* person = document.GetSelectedPerson();
        if (person == nullptr)
            return {};
        // A person of a list or group not shown has no row to highlight.
        row = ShownPersonRow(document, *person);
        name = person->GetName();
        left = geometry.MemberNameX();
    } else if (kind == NamesRowKind::Group) {
        const RstrGroupC* group = document.GetSelectedGroup();
        if (group == nullptr)
            return {};
        row = ShownGroupRow(document, *group);
        name = group->GetName();
        left = geometry.GroupNameX();
    }
    if (row < 0)
        return {};
    // The same font slot that PaintNames selects, so the box is as wide as the drawn name. If no
    // font can be had, a default QFont is measured instead.
    const std::optional<QFont> font = GetQFont(fonts.GetSpec(FontSlot::HeaderFont), device);
    const QFontMetrics metrics = device != nullptr ? QFontMetrics(font.value_or(QFont()), device)
                                                   : QFontMetrics(font.value_or(QFont()));
    const int width = metrics.horizontalAdvance(ToQString(name));
    // Right and bottom are exclusive: a name 50 pixels wide at x 24 ends at 74, and the bottom is
    // the top of the next row.
    return {left, geometry.RowTop(row), left + width, geometry.RowTop(row + 1)};
}

}  // namespace korvex

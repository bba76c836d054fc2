/*
 * Prints the roster by running the pane painters on a printer page. A page holds either the line
 * totals or a run of days with names at the left, the right or both, and the footer goes on last.
 * Each part shifts the painter and passes its area in the shifted coordinates. Paired save and
 * restore undo the shifts, which the footer and the next page rely on.
 */
#include "view/RosterPrintJob.h"

#include "model/CKXDoc.h"
#include "model/ColourSetC.h"
#include "model/DateC.h"
#include "model/FontSetC.h"
#include "view/GridPainter.h"
#include "view/HeaderPainter.h"
#include "view/LineTotalsPainter.h"
#include "view/NamesPainter.h"
#include "view/PaneText.h"
#include "view/QtColour.h"
#include "view/QtFontSet.h"

#include <fmt/printf.h>

#include <QPainter>
#include <QPrinter>

#include <optional>

namespace korvex {

namespace {

constexpr int kHeaderRows = RosterGeometry::kHeaderRows;

}  // namespace

RosterPrintJob::RosterPrintJob(const CKXDoc& document, const PrintSettings& settings, const RosterPages& pages,
                               FontSetC& fonts, ColourSetC& colours, QSize page, int charsPerDay)
    : document_(document),
      settings_(settings),
      pages_(pages),
      fonts_(fonts),
      colours_(colours),
      page_(page),
      geometry_(fonts.GetCellSize(), charsPerDay, settings.namesWidth)
{
}

void RosterPrintJob::PaintPage(QPainter& painter, int page) const
{
    painter.save();
    if (pages_.IsLineTotalsPage(page))
        PaintLineTotals(painter);
    else
        PaintDays(painter, page);
    PaintFooter(painter);
    painter.restore();
}

void RosterPrintJob::PaintDays(QPainter& painter, int page) const
{
    const int w = geometry_.CellWidth();
    const int rowsTop = kHeaderRows * geometry_.CellHeight();
    const DayIndexRange days {pages_.PageFirstDay(page), pages_.PageEndDay(page)};
    const int namesCells = settings_.namesWidth + 2;
    // The page's first day moved to where the names leave room for it.
    const int origin = days.first * geometry_.DayWidth() - (settings_.NamesLeft() ? namesCells * w : 0);
    // Left edge of the first day's box on the page, and so the width left for the names. With
    // 10-pixel cells, 2 characters per day, namesWidth 20 and first day 14, origin is 280 - 220 =
    // 60 and firstBox is 295 - 60 = 235.
    const int firstBox = geometry_.DayBoxLeft(days.first) - origin;

    if (settings_.NamesLeft())
        PaintNames(painter, 0, firstBox);

    painter.save();
    painter.translate(-origin, 0);
    HeaderLayout layout;
    layout.pageDays = days;
    PaintHeader(painter, {document_, geometry_, fonts_, colours_, {origin, 0, origin + page_.width(), rowsTop}, true},
                layout);
    // Adds to the shift by -origin, so the days keep the header's x positions and grid row 0
    // starts below the header rows.
    painter.translate(0, rowsTop);
    GridPaintOptions options;
    options.pageDays = days;
    options.printColumnTotals = settings_.printColTots != 0;
    // Origin is added back because the area is in surface coordinates; it starts at the first
    // day's box, right of any left names.
    const GridRect gridArea {origin + firstBox, 0, origin + page_.width(), page_.height() - rowsTop};
    PaintGrid(painter, {document_, geometry_, fonts_, colours_, gridArea, true}, options);
    painter.restore();

    if (settings_.NamesRight()) {
        // Counts daysPerPage, not this page's own days, so the column's place does not depend on
        // how many the page holds. With the numbers above and 14 days per page it is 280 + 240 =
        // 520, just past the last box's edge at 515.
        const int left = pages_.daysPerPage * geometry_.DayWidth()
            + (settings_.NamesLeft() ? (settings_.namesWidth + 4) * w : 0);
        PaintNames(painter, left, page_.width() - left);
    }
}

void RosterPrintJob::PaintNames(QPainter& painter, int left, int width) const
{
    const int rowsTop = kHeaderRows * geometry_.CellHeight();
    painter.save();
    painter.translate(left, rowsTop);
    const GridRect area {0, 0, width, page_.height() - rowsTop};
    // Cuts long names at the column's edge; the restore below lifts the clip again.
    painter.setClipRect(ToQRect(area), Qt::IntersectClip);
    // The qualifier is needed: the member function of the same name hides the free one. The empty
    // rectangle means no highlight.
    korvex::PaintNames(painter, {document_, geometry_, fonts_, colours_, area, true}, GridRect());
    painter.restore();
}

void RosterPrintJob::PaintLineTotals(QPainter& painter) const
{
    const int rowsTop = kHeaderRows * geometry_.CellHeight();
    DrawLineTotalsHeader(painter, {document_, geometry_, fonts_, colours_, {0, 0, page_.width(), rowsTop}, true}, 0);
    painter.save();
    painter.translate(0, rowsTop);
    DrawLineTotals(painter,
                   {document_, geometry_, fonts_, colours_, {0, 0, page_.width(), page_.height() - rowsTop}, true});
    painter.restore();
}

void RosterPrintJob::PaintFooter(QPainter& painter) const
{
    std::optional<QFont> saved;
    SelectFont(painter, fonts_, FontSlot::DataFont, saved);
    painter.setPen(ToQColor(colours_.GetColour(ColourSetC::kNormalTextFG)));
    painter.drawText(QRect(QPoint(0, 0), page_), Qt::AlignRight | Qt::AlignBottom, ToQString(FooterText()));
    // The SelectFont call above has put the painter's font in `saved`. The pen stays changed until
    // PaintPage restores it.
    painter.setFont(*saved);
}

std::string RosterPrintJob::FooterText() const
{
    return fmt::sprintf("%s: Uncontrolled copy, printed %s", document_.GetTitle(), DateC::Today().GetText());
}

// Returns -1 when painting cannot begin on the printer, otherwise the page count.
int RosterPrintJob::Print(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return -1;
    for (int page = 1; page <= PageCount(); ++page) {
        // Beginning the painter already opens the first page, so asking for one here too would
        // leave a blank sheet.
        if (page > 1)
            printer.newPage();
        PaintPage(painter, page);
    }
    painter.end();
    return PageCount();
}

}  // namespace korvex

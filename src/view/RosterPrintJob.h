#pragma once

#include "model/PrintSettings.h"
#include "model/RosterPagination.h"
#include "view/RosterGeometry.h"

#include <QSize>

#include <string>

class QPainter;
class QPrinter;

namespace korvex {

class CKXDoc;
class ColourSetC;
class FontSetC;

// One print of the roster, worked out for a printer: its pages and how each
// is drawn, with the print fonts and colours through the painters of the
// screen. File > Print prints it, Print Preview shows the same pages.
//
// A page of days holds the date header at the top, the grid rows of its
// days six rows lower, the names on the left, the right or both, and the
// footer; the line-totals page the line-totals heading and the totals.
class RosterPrintJob {
public:
    // `page` is the printable area in the printer's pixels; the fonts are the
    // print fonts realised on the printer.
    RosterPrintJob(const CKXDoc& document, const PrintSettings& settings, const RosterPages& pages, FontSetC& fonts,
                   ColourSetC& colours, QSize page, int charsPerDay);

    const RosterPages& Pages() const { return pages_; }
    int PageCount() const { return pages_.PageCount(); }

    // Draws page p (from 1); the painter's origin is the printable area's
    // top left.
    void PaintPage(QPainter& painter, int page) const;
    // Prints every page, one after another; the pages printed, or -1 when
    // the printer could not start.
    int Print(QPrinter& printer) const;
    // "<title>: Uncontrolled copy, printed <today>".
    std::string FooterText() const;

private:
    void PaintDays(QPainter& painter, int page) const;
    void PaintNames(QPainter& painter, int left, int width) const;
    void PaintLineTotals(QPainter& painter) const;
    void PaintFooter(QPainter& painter) const;

    const CKXDoc& document_;
    PrintSettings settings_;
    RosterPages pages_;
    FontSetC& fonts_;
    ColourSetC& colours_;
    QSize page_;
    RosterGeometry geometry_;
};

}  // namespace korvex

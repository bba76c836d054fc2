#pragma once

#include <optional>

namespace korvex {

class CKXDoc;
struct CPrintRange;
struct PrintSettings;

// The days of the printed roster and how they fall on pages. Days are day
// indices from the roster's start; every page but the last holds
// `daysPerPage` of them, and with the line totals one more page follows.
struct RosterPages {
    int firstDay = 0;     // the first day printed
    int endDay = 0;       // one after the last day printed
    int daysPerPage = 0;
    int dayPages = 0;     // pages of days (1 in personal-totals mode, with no days)
    bool lineTotalsPage = false;
    // Above 0: the print fonts are realised for this cell width (scaled to
    // fit the page), 0: at their own sizes.
    int scaledCellWidth = 0;

    // Every page, the line-totals page included.
    int PageCount() const { return dayPages + (lineTotalsPage ? 1 : 0); }
    // Page p, counted from 1, is the line-totals page.
    bool IsLineTotalsPage(int page) const { return lineTotalsPage && page == PageCount(); }
    // The days [first, end) of page p, counted from 1: none on the
    // line-totals page or outside the pages.
    int PageFirstDay(int page) const;
    int PageEndDay(int page) const;
};

// What the page offers: its printable width and the print font set's cell
// width, in the printer's pixels, and the characters per day.
struct PageMeasure {
    int pageWidth = 0;
    int cellWidth = 0;
    int charsPerDay = 2;
};

// Cells the printed names take across a page: NamesWidth + 2 for each side
// the names print on, rounded up to an even number.
int PrintedNamesCells(const PrintSettings& settings);

// The pages of the roster printed with the settings over the range. Asks
// "Are you sure you wish to print the entire roster?" for the whole roster
// (Cancel prints nothing), tells when a fixed range is cut to the days that
// fit. Nothing (after a message) when not one day fits across the page or
// the range holds none of the roster's days.
std::optional<RosterPages> PaginateRoster(const CKXDoc& document, const PrintSettings& settings,
                                          const CPrintRange& range, const PageMeasure& page);

}  // namespace korvex

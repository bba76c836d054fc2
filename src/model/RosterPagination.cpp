/*
 * Works out which days of a roster are printed and how they divide into pages. PaginateRoster
 * settles the days per page first and looks at the range only once at least one day fits. The
 * result it returns holds plain numbers, from which PageFirstDay and PageEndDay compute each
 * page's days. An empty result means that nothing is to be printed, after a message or a Cancel.
 */
#include "model/RosterPagination.h"

#include "base/ErrorLog.h"
#include "base/MessagePort.h"
#include "model/CKXDoc.h"
#include "model/CPrintRange.h"
#include "model/PrintSettings.h"
#include "model/RstrPatternRec.h"

#include <algorithm>
#include <utility>

namespace korvex {

namespace {

constexpr const char* kNoDayFits =
    "Not one day fits across the page. Choose smaller print fonts or a narrower names column; nothing is printed.";
constexpr const char* kRangeOutside = "The print range holds none of the roster's days; nothing is printed.";

// The days [first, end) the range asks for, within the roster.
std::pair<int, int> RangeDays(const CKXDoc& document, const CPrintRange& range)
{
    const int dayCount = document.GetDayCount();
    long long first = 0;
    long long end = dayCount;
    // A range given backwards prints the same days as the one given forwards.
    if (range.mode == CPrintRange::kDates) {
        const DateC from = std::min(range.fromDate, range.toDate);
        const DateC to = std::max(range.fromDate, range.toDate);
        first = from.DaysSince(document.GetStartDate());
        // The later date is itself printed, so the exclusive end lies one day after it.
        end = static_cast<long long>(to.DaysSince(document.GetStartDate())) + 1;
    } else if (range.mode == CPrintRange::kCycles) {
        const RstrPatternRec* pattern = document.GetPatternRecord(0);
        const long long length = pattern != nullptr ? pattern->length : 0;
        // Cycles count from 1: with a length of 28, cycles 2 to 3 give days [28, 84). Without a
        // pattern the length is 0 and the range comes out empty.
        first = length * (static_cast<long long>(std::min(range.firstCycle, range.lastCycle)) - 1);
        end = length * static_cast<long long>(std::max(range.firstCycle, range.lastCycle));
    }
    // A range wholly before or after the roster collapses to first == end, which PaginateRoster
    // reports.
    first = std::clamp<long long>(first, 0, dayCount);
    end = std::clamp<long long>(end, 0, dayCount);
    return {static_cast<int>(first), static_cast<int>(end)};
}

}  // namespace

int RosterPages::PageFirstDay(int page) const
{
    // Both functions answer endDay here, so such a page has an empty span of days.
    if (page < 1 || page > dayPages || daysPerPage <= 0)
        return endDay;
    return std::min(firstDay + (page - 1) * daysPerPage, endDay);
}

int RosterPages::PageEndDay(int page) const
{
    if (page < 1 || page > dayPages || daysPerPage <= 0)
        return endDay;
    return std::min(PageFirstDay(page) + daysPerPage, endDay);
}

int PrintedNamesCells(const PrintSettings& settings)
{
    const int sides = (settings.NamesLeft() ? 1 : 0) + (settings.NamesRight() ? 1 : 0);
    // A width of 15 on one side gives 17 cells, rounded up to 18.
    const int cells = (settings.namesWidth + 2) * sides;
    return cells + (cells % 2 != 0 ? 1 : 0);
}

std::optional<RosterPages> PaginateRoster(const CKXDoc& document, const PrintSettings& settings,
                                          const CPrintRange& range, const PageMeasure& page)
{
    RosterPages pages;
    pages.lineTotalsPage = settings.printLineTots != 0;
    if ((document.GetViewFlags() & CKXDoc::kPersonalTotals) != 0) {
        pages.dayPages = 1;
        return pages;
    }
    const int names = PrintedNamesCells(settings);
    if (range.mode == CPrintRange::kAll
        && MessageUi().AskOkCancel("Are you sure you wish to print the entire roster?") != Answer::Ok)
        return std::nullopt;

    const int charsPerDay = std::max(page.charsPerDay, 1);
    const int cell = std::max(page.cellWidth, 1);
    // Zero or negative when the names leave no room for a day.
    const int fit = (page.pageWidth - names * cell) / (cell * charsPerDay);
    const bool scaled = settings.scaleFontToFit == 1;
    int daysPerPage = fit;
    if (settings.fitRange == 1 && settings.daysPerPage > 0) {
        daysPerPage = settings.daysPerPage;
        if (fit < daysPerPage) {
            // With no room at all this message is skipped, since the check below reports that
            // case.
            if (fit > 0) {
                ShowMessageF("Page settings are set to print %d days per page. Only %d days can be printed.",
                             settings.daysPerPage, fit);
            }
            daysPerPage = fit;
        }
    } else if (scaled) {
        daysPerPage = document.GetDayCount();
    }
    // Rounded down, so the row stays within the page: 2000 pixels for 20 + 90 * 2 cells give 10.
    if (scaled && daysPerPage > 0)
        pages.scaledCellWidth = page.pageWidth / (names + daysPerPage * charsPerDay);
    if (daysPerPage <= 0 || (scaled && pages.scaledCellWidth < 1)) {
        ShowMessageF("%s", kNoDayFits);
        return std::nullopt;
    }

    const auto [first, end] = RangeDays(document, range);
    if (end <= first) {
        ShowMessageF("%s", kRangeOutside);
        return std::nullopt;
    }
    pages.firstDay = first;
    pages.endDay = end;
    pages.daysPerPage = daysPerPage;
    // Rounds up to count a partly filled last page: 10 days at 4 per page make 3 pages.
    pages.dayPages = (end - first + daysPerPage - 1) / daysPerPage;
    return pages;
}

}  // namespace korvex

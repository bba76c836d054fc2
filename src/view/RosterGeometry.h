#pragma once

#include "model/FontSpecC.h"

#include <algorithm>

namespace korvex {

class CPresentationSettings;
class FontSetC;

// Division rounding towards minus infinity, so points left of or above a
// surface fall in negative days and rows rather than in day or row 0 (and a
// day before a cycle's first day in the cycle before it).
int FloorDiv(int value, int divisor);

// A rectangle in the coordinates of a pane's whole scroll surface (not of its
// window): left and top inside, right and bottom outside.
struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const GridRect&, const GridRect&) = default;
};

// A run of day indices [first, end).
struct DayIndexRange {
    int first = 0;
    int end = 0;

    bool IsEmpty() const { return end <= first; }
    // The part of the run within the roster's days [0, dayCount).
    DayIndexRange Within(int dayCount) const { return {std::max(first, 0), std::min(end, dayCount)}; }
    friend bool operator==(const DayIndexRange&, const DayIndexRange&) = default;
};

// The roster window's measures, shared by the grid, the date header, the
// names and line-totals panes and by printing, so that screen and printer
// lay out the same. Every length is counted in cells of the font set (the
// display set on the screen, the print set on a page).
//
// Day d's reference line is x(d) = (d * CharsPerDay + 2) * w, and its box runs
// from x(d) - w/2 to x(d + 1) - w/2, so that at two characters per day a day is
// two cells wide with its code centred. Grid row r runs from r * h to
// (r + 1) * h; display line L is row L + 1 (row 0 stays empty, in every pane).
class RosterGeometry {
public:
    static constexpr int kLeftMarginCells = 2;   // cells left of the first day
    static constexpr int kRowOffset = 1;         // grid row of display line 0
    static constexpr int kHeaderRows = 6;        // height of the date header
    static constexpr int kLineTotalsItemCells = 3;
    static constexpr int kPersonalTotalsCells = 56;
    static constexpr int kDefaultCharsPerDay = 2;
    static constexpr int kGroupNameCells = 2;    // names pane: group headings
    static constexpr int kMemberNameCells = 3;   // names pane: member names

    RosterGeometry() = default;
    // A characters-per-day value below 1 reads as 2; cell sides below 1 as 1.
    RosterGeometry(CellSize cell, int charsPerDay, int nameColWidth);
    // The cell of the font set and CharsPerDay and NameColWidth of the settings.
    static RosterGeometry From(const FontSetC& fonts, const CPresentationSettings& settings);

    int CellWidth() const { return cell_.width; }
    int CellHeight() const { return cell_.height; }
    int CharsPerDay() const { return charsPerDay_; }
    int NameColWidth() const { return nameColWidth_; }
    // Width of one day, CharsPerDay cells.
    int DayWidth() const { return charsPerDay_ * cell_.width; }

    // --- Days ------------------------------------------------------------
    int DayToX(int day) const { return (day * charsPerDay_ + kLeftMarginCells) * cell_.width; }
    int DayBoxLeft(int day) const { return DayToX(day) - cell_.width / 2; }
    int DayBoxRight(int day) const { return DayToX(day + 1) - cell_.width / 2; }
    // The day whose box holds x (negative left of the first box, at or above
    // the day count right of the last). Every point of a day's box maps to
    // that day at any characters-per-day value.
    int DayAtX(int x) const;
    // The days whose boxes meet [left, right), two more on each side as the
    // painters draw them, within [0, dayCount).
    DayIndexRange DaysToPaint(int left, int right, int dayCount) const;
    // x at which a text of the given width is centred in day d's box.
    int CentredTextX(int day, int textWidth) const { return CentredOverDaysX(day, 1, textWidth); }
    // x at which a text of the given width is centred over the boxes of
    // `days` days from day `first` (a long cycle's label).
    int CentredOverDaysX(int first, int days, int textWidth) const
    {
        return DayToX(first) + (days * DayWidth() - textWidth) / 2 - cell_.width / 2;
    }

    // The 3 x 3 mark of a day with notes sits in the top right corner of
    // the day's box: its left edge.
    static constexpr int kNoteMarkSize = 3;
    int NoteMarkX(int day) const { return DayBoxRight(day) - kNoteMarkSize; }

    // --- Rows ------------------------------------------------------------
    static int LineToRow(int displayLine) { return displayLine + kRowOffset; }
    int RowTop(int row) const { return row * cell_.height; }
    // The grid row holding y, floor-divided (negative above the surface).
    int RowAtY(int y) const;
    // The display line of the row holding y; negative above line 0.
    int LineAtY(int y) const { return RowAtY(y) - kRowOffset; }
    // The first column-totals row under `displayLines` lines: one empty row
    // after the last line's row.
    static int ColumnTotalsFirstRow(int displayLines) { return LineToRow(displayLines) + 1; }
    // Whether a painter draws the row for a repaint of the clip: rows whose
    // top lies within two rows of it, so that text reaching over a row's
    // edge is never cut at a repaint's border.
    bool IsRowNearClip(int row, const GridRect& clip) const
    {
        const int top = RowTop(row);
        return top >= clip.top - 2 * cell_.height && top <= clip.bottom + 2 * cell_.height;
    }

    // --- Names and line totals ---------------------------------------------
    // Left edges of a group heading and of a member's name in the names pane.
    int GroupNameX() const { return kGroupNameCells * cell_.width; }
    int MemberNameX() const { return kMemberNameCells * cell_.width; }
    // Left edge of the i-th shown line-totals item (from 0), before the
    // pane's horizontal scroll.
    int LineTotalsItemX(int item) const { return (1 + kLineTotalsItemCells * item) * cell_.width; }

    // --- Rectangles ------------------------------------------------------
    GridRect CellRect(int day, int row) const;
    // The selection: `days` days from day `first`, `people` rows from row `row`.
    GridRect SelectionRect(int first, int days, int row, int people) const;
    // The frame round a person's whole row.
    GridRect RowHighlightRect(int row) const;
    // The frame round `days` day columns from day `first` (1 to show, 0 to remove).
    GridRect DateColumnRect(int first, int days) const;

    // --- Scroll sizes (whole surfaces) -------------------------------------
    // The grid: (days * CharsPerDay + 4) * w wide, (lines + 2 + k) * h high,
    // with k the shown column-totals rows (0 when they are not shown).
    int GridWidth(int dayCount) const;
    int GridHeight(int displayLines, int columnTotalRows) const;
    // Personal-totals mode: 56 cells wide, the larger of (items + 9) and
    // (lines + 1, plus 5 with column totals) rows high.
    int PersonalTotalsWidth() const { return kPersonalTotalsCells * cell_.width; }
    int PersonalTotalsHeight(int personalTotalItems, int displayLines, bool columnTotals) const;
    // The names pane: NameColWidth cells, (lines + k + 2) rows.
    int NamesWidth() const { return nameColWidth_ * cell_.width; }
    int NamesHeight(int displayLines, int columnTotalRows) const;
    // The line-totals pane: (3 * items + 1) cells, (lines + k + 2) rows.
    int LineTotalsWidth(int shownItems) const;
    int LineTotalsHeight(int displayLines, int columnTotalRows) const { return NamesHeight(displayLines, columnTotalRows); }
    // The date header: 6 rows.
    int HeaderHeight() const { return kHeaderRows * cell_.height; }

    friend bool operator==(const RosterGeometry&, const RosterGeometry&) = default;

private:
    CellSize cell_{1, 1};
    int charsPerDay_ = kDefaultCharsPerDay;
    int nameColWidth_ = 20;
};

}  // namespace korvex

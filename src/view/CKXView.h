#pragma once

#include "model/UpdateHint.h"
#include "view/GridMarks.h"
#include "view/RosterGeometry.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace korvex {

class CKXDoc;
class CUpdates;
class DateC;
class RstrPersonC;

// The roster grid: one row per display line, one column per day, over the
// whole scroll surface of the roster. The widget is the visible window onto
// that surface; its scroll position is the surface point at the widget's
// top left. The names and line-totals panes follow its vertical position,
// the date header its horizontal one (the roster window wires them).
//
// Everything drawn comes from the document, the geometry and the marks; the
// marks are state painted in paintEvent, never drawn outside it.
class CKXView : public QWidget {
    Q_OBJECT

public:
    // Hit test results.
    static constexpr int kHitNothing = 0;  // no lines to hit
    static constexpr int kHitPerson = 1;   // a person's row
    static constexpr int kHitOther = 2;    // above the lines, a heading or an empty line

    enum class ScrollStep {
        LineLeft, LineRight, PageLeft, PageRight,
        LineUp, LineDown, PageUp, PageDown,
        Left, Right, Top, Bottom,
    };

    explicit CKXView(CKXDoc& document, QWidget* parent = nullptr);
    ~CKXView() override;
    CKXView(const CKXView&) = delete;
    CKXView& operator=(const CKXView&) = delete;

    CKXDoc& GetDocument() const { return document_; }
    const RosterGeometry& Geometry() const { return geometry_; }

    // --- Marks -------------------------------------------------------------
    const GridMarks& Marks() const { return marks_; }
    // Stores the marks and repaints the old and the new rectangle of every
    // mark that changed.
    void SetMarks(const GridMarks& marks);
    // Repaints that part of the surface (nothing outside the window).
    void InvalidateGridRect(const GridRect& rect);

    // --- Geometry and scrolling -------------------------------------------
    // The surface size, recomputed from the document (as the hints do).
    QSize CalcScrollSize();
    QSize ScrollSize() const { return scrollSize_; }
    QSize ClientSize() const { return size(); }
    QPoint ScrollPosition() const { return scroll_; }
    // The largest scroll position: the surface less the window, at least 0.
    QPoint MaxScrollPosition() const;
    // Scrolls to the surface point, kept within [0, MaxScrollPosition()].
    void ScrollTo(int x, int y);
    void ScrollBy(ScrollStep step);
    // A surface rectangle in widget coordinates, and a widget point on the surface.
    QRect LogicalToClient(const GridRect& rect) const;
    QPoint ClientToLogical(const QPoint& point) const { return point + scroll_; }

    // What lies under a widget point: kHitNothing without lines; else the date
    // under it (kept within the roster) and kHitPerson with the person of
    // that row, or kHitOther with no person.
    int HitTest(const QPoint& point, RstrPersonC*& person, DateC& date) const;

    // Scrolls horizontally so that `dayCount` days from the date show: the
    // roster's first day scrolls to the left end; with `centre` a range
    // narrower than the window is centred; otherwise the window moves the
    // least distance that shows the range's end, and back to the range's
    // first day when that then lies left of the window.
    void EnsureDaysVisible(const DateC& date, int dayCount, bool centre);
    // Scrolls vertically so that the person's row shows: the first person's
    // row scrolls to the very top, the last person's to the surface's end
    // (the column totals under it show), a row above the window to the top
    // edge, a row below it to the bottom edge.
    void EnsureRowVisible(const RstrPersonC& person);
    // Scrolls so that the day before the date is the first one shown (the
    // left end for the roster's first day or earlier); with `makeCurrent` the
    // date becomes the current date.
    void GoToDate(const DateC& date, bool makeCurrent);

    // --- Document ---------------------------------------------------------
    // The first update: today into view and made the current date, when the
    // roster holds today.
    void OnInitialUpdate();
    void OnUpdate(UpdateHint hint, const CUpdates* changed);

    // ======================================================================
    // Selection, keyboard, mouse and the in-place editor
    // (view/CKXViewSelection.cpp, view/CKXViewEditing.cpp): declarations
    // and the event overrides they need go in this section.
    // ======================================================================

    // ======================================================================

signals:
    // The scroll position changed (the other panes follow).
    void ScrollChanged(QPoint position);
    // The surface size changed (the roster window lays the panes out again).
    void ScrollSizeChanged(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The cell size of the display fonts with the stored characters per day.
    void UpdateGeometry();
    // Characters per day read again from the presentation settings.
    void ReadCharsPerDay();
    void RepaintCells(const CUpdates& changed);
    // The current date shown as the date column (the date's index within the
    // roster), or hidden when it is unset.
    void MarkCurrentDate(const DateC& date);
    // The selected person's first selected day alone selected again.
    void SelectFirstDayAgain();
    bool IsPersonalTotalsMode() const;
    int ColumnTotalRows() const;
    int DayIndex(const DateC& date) const;

    CKXDoc& document_;
    int observer_ = 0;  // the document's id of this observer
    int charsPerDay_ = RosterGeometry::kDefaultCharsPerDay;
    RosterGeometry geometry_;
    GridMarks marks_;
    QSize scrollSize_;
    QPoint scroll_;
};

}  // namespace korvex

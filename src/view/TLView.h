#pragma once

#include "view/RosterPane.h"

namespace korvex {

class CKXView;
class DateC;

// The date header above the names, the grid and the line totals: the
// months, day numbers, weekday letters and long-cycle marks over the grid's
// part of its width, following the grid horizontally, and the line-totals
// heading over the line-totals pane, following that pane. The header does
// not scroll itself: it is drawn in its window's coordinates, from where the
// grid and the line totals lie under it and how far they are scrolled.
class TLView : public RosterPane {
    Q_OBJECT

public:
    explicit TLView(CKXDoc& document, QWidget* parent = nullptr);

    // Where the grid lies in the header (left edge and width, in header
    // pixels) and its horizontal scroll position.
    void SetGridExtent(int left, int width);
    void SetGridOffset(int offset);
    int GridLeft() const { return gridLeft_; }
    int GridWidth() const { return gridWidth_; }
    int GridOffset() const { return gridOffset_; }
    // The same for the line-totals pane; a width of 0 while it is not shown.
    void SetLineTotalsExtent(int left, int width);
    void SetLineTotalsOffset(int offset);
    int LineTotalsOffset() const { return lineTotalsOffset_; }

    // --- Mouse and keys (view/TLViewInput.cpp) ------------------------------
    // The grid whose current date the header sets; the header then takes the
    // focus when clicked, for its Tab keys.
    void SetGrid(CKXView* grid);
    // The date under x (header pixels) over the grid's part, kept within the
    // roster's days; unset elsewhere or without days.
    DateC DateAtX(int x) const;
    bool IsDragging() const { return dragging_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void MoveCurrentDate(int step);
    void ChooseDate();

    CKXView* grid_ = nullptr;
    bool dragging_ = false;

protected:
    QSize CalcScrollSize() const override;
    void OnUpdate(UpdateHint hint, const CUpdates* changed) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int gridLeft_ = 0;
    int gridWidth_ = 0;
    int gridOffset_ = 0;
    int lineTotalsLeft_ = 0;
    int lineTotalsWidth_ = 0;
    int lineTotalsOffset_ = 0;
};

}  // namespace korvex

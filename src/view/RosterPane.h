#pragma once

#include "model/UpdateHint.h"
#include "view/RosterGeometry.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

class QPainter;

namespace korvex {

class CKXDoc;
class CUpdates;

// What the panes of the roster window (the grid, the date header, the names
// and the line totals) share: the document they observe, the roster
// geometry of the display fonts, the scroll surface with its origin (the
// surface point at the pane's top left: the grid's own scroll position, for
// the other panes the one the roster window gives), and the window
// background painted under them.
class RosterPane : public QWidget {
    Q_OBJECT

public:
    RosterPane(CKXDoc& document, const char* name, QWidget* parent);
    ~RosterPane() override;
    RosterPane(const RosterPane&) = delete;
    RosterPane& operator=(const RosterPane&) = delete;

    CKXDoc& GetDocument() const { return document_; }
    const RosterGeometry& Geometry() const { return geometry_; }
    QSize ScrollSize() const { return scrollSize_; }
    QPoint Origin() const { return origin_; }
    // Moves the pane's window on its surface; repaints when it moved.
    void SetOrigin(const QPoint& origin);

    // The surface size recomputed; the geometry read again, characters per
    // day only at the hints that ask for it.
    void Refresh(UpdateHint hint);

signals:
    // The surface size changed (the roster window lays the panes out again).
    void ScrollSizeChanged(QSize size);

protected:
    virtual QSize CalcScrollSize() const = 0;
    virtual void OnUpdate(UpdateHint hint, const CUpdates* changed) = 0;
    // After a new surface size was announced.
    virtual void OnScrollSizeChanged() {}
    // Repaints that part of the surface.
    void InvalidateSurfaceRect(const GridRect& rect);
    // The shown display lines and the column-totals rows under them.
    int ShownLines() const;
    int ColumnTotalRows() const;
    // The window background under the rectangle (widget coordinates).
    void FillBackground(QPainter& painter, const QRect& rect) const;
    // A widget rectangle on the pane's surface.
    GridRect ToSurface(const QRect& rect) const;

private:
    CKXDoc& document_;
    int observer_ = 0;
    int charsPerDay_ = RosterGeometry::kDefaultCharsPerDay;
    RosterGeometry geometry_;
    QSize scrollSize_;
    QPoint origin_;
};

}  // namespace korvex

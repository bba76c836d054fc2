#pragma once

#include <QWidget>

#include <memory>

class QScrollBar;

namespace korvex {

class CKXDoc;
class CKXNames;
class CKXSummary;
class CKXView;
class TLView;

// The roster window: the date header on top and, below it, the names pane,
// the grid and (while View > Line Totals is on) the line-totals pane side by
// side. One vertical scroll bar moves the names, the grid and the line
// totals together; the header follows the grid horizontally over the grid
// and the line-totals pane's own horizontal scroll over that pane.
class RosterWindow : public QWidget {
    Q_OBJECT

public:
    explicit RosterWindow(CKXDoc& document, QWidget* parent = nullptr);
    ~RosterWindow() override;

    CKXView& Grid() const { return *grid_; }
    TLView& Header() const { return *header_; }
    CKXNames& Names() const { return *names_; }
    // Null while the line totals are not shown.
    CKXSummary* LineTotals() const { return lineTotals_; }
    QScrollBar& VerticalBar() const { return *verticalBar_; }
    QScrollBar& HorizontalBar() const { return *horizontalBar_; }
    QScrollBar& LineTotalsBar() const { return *lineTotalsBar_; }

    // Adds or removes the line-totals pane, lays the panes out and tells
    // every view (hint 10).
    void SetLineTotalsShown(bool shown);
    bool IsLineTotalsShown() const { return lineTotals_ != nullptr; }

    // The panes' widths and heights from their surfaces and the window's width.
    void LayoutPanes();
    // The first update of every pane after a roster was opened or emptied.
    void OnInitialUpdate();
    // The keyboard focus goes to the pane right of the one holding it, from
    // the last shown pane back to the names; to the grid when no pane of the
    // row holds it.
    void ActivateNextPane();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The wheel over the names, the grid or the line totals scrolls the row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectGrid();
    void FollowGrid();
    void UpdateScrollBars();
    void OnLineTotalsScrolled(int x);
    void Wheel(const QWheelEvent& event);

    CKXDoc& document_;
    TLView* header_ = nullptr;
    CKXNames* names_ = nullptr;
    CKXView* grid_ = nullptr;
    CKXSummary* lineTotals_ = nullptr;
    QScrollBar* verticalBar_ = nullptr;
    QScrollBar* horizontalBar_ = nullptr;
    QScrollBar* lineTotalsBar_ = nullptr;
};

}  // namespace korvex

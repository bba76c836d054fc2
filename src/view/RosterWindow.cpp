/*
 * Lays out the panes of the roster and keeps them scrolled together. The grid owns the shared
 * scroll position: the bars, the names pane and the wheel ask the grid to scroll, its
 * ScrollChanged signal leads to FollowGrid, and that copies the position to the bars and the other
 * panes. Size changes go through LayoutPanes and UpdateScrollBars, which ends in FollowGrid too.
 * The sideways position of the line totals is kept apart, by their own bar. The constructor lays
 * nothing out, so OnInitialUpdate or a resize has to follow it.
 */
#include "view/RosterWindow.h"

#include "model/CKXDoc.h"
#include "shell/PaneLayout.h"
#include "view/CKXNames.h"

#include <QMainWindow>
#include <QStatusBar>
#include "view/CKXSummary.h"
#include "view/CKXView.h"
#include "view/TLView.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace korvex {

RosterWindow::RosterWindow(CKXDoc& document, QWidget* parent) : QWidget(parent), document_(document)
{
    setObjectName(QStringLiteral("rosterWindow"));
    header_ = new TLView(document_, this);
    names_ = new CKXNames(document_, this);
    grid_ = new CKXView(document_, this);
    header_->SetGrid(grid_);
    verticalBar_ = new QScrollBar(Qt::Vertical, this);
    horizontalBar_ = new QScrollBar(Qt::Horizontal, this);
    lineTotalsBar_ = new QScrollBar(Qt::Horizontal, this);
    lineTotalsBar_->hide();
    // The grid and its two bars must exist by now, since connect takes the pointers as they stand.
    ConnectGrid();
    connect(names_, &RosterPane::ScrollSizeChanged, this, &RosterWindow::LayoutPanes);
    connect(header_, &RosterPane::ScrollSizeChanged, this, &RosterWindow::LayoutPanes);
    connect(names_, &CKXNames::VerticalScrollRequested, this,
            [this](int y) { grid_->ScrollTo(grid_->ScrollPosition().x(), y); });
    connect(lineTotalsBar_, &QScrollBar::valueChanged, this, &RosterWindow::OnLineTotalsScrolled);
    connect(names_, &CKXNames::GridRequested, this, [this] { grid_->setFocus(Qt::TabFocusReason); });
    connect(names_, &CKXNames::DateRequested, this, [this](const DateC& date) { grid_->GoToDate(date, true); });
    connect(names_, &CKXNames::StatusTextChanged, this, [this](const QString& text) {
        if (auto* frame = qobject_cast<QMainWindow*>(window()))
            frame->statusBar()->showMessage(text);
    });
    // A wheel event goes to the pane under the pointer, so the filter catches it there and one
    // handler scrolls the whole row. The line totals get the same filter when they are created.
    grid_->installEventFilter(this);
    names_->installEventFilter(this);
    grid_->setFocus();
}

RosterWindow::~RosterWindow() = default;

void RosterWindow::ActivateNextPane()
{
    std::vector<QWidget*> row{names_, grid_};
    if (lineTotals_ != nullptr)
        row.push_back(lineTotals_);
    const auto current = std::find_if(row.begin(), row.end(), [](const QWidget* pane) {
        return pane->isAncestorOf(QApplication::focusWidget()) || pane == QApplication::focusWidget();
    });
    // The modulo wraps the last pane back to the names: with three panes, the line totals at index
    // 2 give (2 + 1) % 3 = 0.
    QWidget* next = current == row.end() ? grid_ : row[(current - row.begin() + 1) % row.size()];
    next->setFocus(Qt::TabFocusReason);
}

void RosterWindow::ConnectGrid()
{
    connect(grid_, &CKXView::ScrollChanged, this, &RosterWindow::FollowGrid);
    connect(grid_, &CKXView::ScrollSizeChanged, this, &RosterWindow::LayoutPanes);
    connect(verticalBar_, &QScrollBar::valueChanged, this,
            [this](int y) { grid_->ScrollTo(grid_->ScrollPosition().x(), y); });
    connect(horizontalBar_, &QScrollBar::valueChanged, this,
            [this](int x) { grid_->ScrollTo(x, grid_->ScrollPosition().y()); });
}

void RosterWindow::FollowGrid()
{
    const QPoint position = grid_->ScrollPosition();
    {
        // Without the blockers each setValue would send valueChanged, and the bar would ask the
        // grid to scroll again while it is being followed.
        const QSignalBlocker blockVertical(verticalBar_);
        const QSignalBlocker blockHorizontal(horizontalBar_);
        verticalBar_->setValue(position.y());
        horizontalBar_->setValue(position.x());
    }
    names_->SetOrigin(QPoint(0, position.y()));
    // Only the vertical part comes from the grid; the pane keeps the x that its own bar gave it.
    if (lineTotals_ != nullptr)
        lineTotals_->SetOrigin(QPoint(lineTotals_->Origin().x(), position.y()));
    header_->SetGridOffset(position.x());
}

void RosterWindow::OnLineTotalsScrolled(int x)
{
    if (lineTotals_ == nullptr)
        return;
    lineTotals_->SetOrigin(QPoint(x, grid_->ScrollPosition().y()));
    header_->SetLineTotalsOffset(x);
}

void RosterWindow::SetLineTotalsShown(bool shown)
{
    if (shown == IsLineTotalsShown())
        return;
    if (shown) {
        lineTotals_ = new CKXSummary(document_, this);
        connect(lineTotals_, &RosterPane::ScrollSizeChanged, this, &RosterWindow::LayoutPanes);
        lineTotals_->installEventFilter(this);
        lineTotals_->SetOrigin(QPoint(0, grid_->ScrollPosition().y()));
        lineTotals_->show();
        // A bar left scrolled by an earlier showing sends valueChanged here and runs
        // OnLineTotalsScrolled, so lineTotals_ has to be set before this line.
        lineTotalsBar_->setValue(0);
        lineTotalsBar_->show();
    } else {
        delete lineTotals_;
        lineTotals_ = nullptr;
        lineTotalsBar_->hide();
        // The header would otherwise keep the sideways offset of the pane that is gone.
        header_->SetLineTotalsOffset(0);
    }
    // The layout comes first, so that the views are told of the change with their new places
    // already set.
    LayoutPanes();
    document_.UpdateAllViews(UpdateHint::LayoutChanged);
}

void RosterWindow::LayoutPanes()
{
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    PaneSizes sizes;
    sizes.headerHeight = header_->ScrollSize().height();
    sizes.gridHeight = grid_->ScrollSize().height();
    sizes.namesWidth = names_->ScrollSize().width();
    sizes.totalsWidth = lineTotals_ != nullptr ? lineTotals_->ScrollSize().width() : 0;
    const int clientWidth = width();
    const PaneLayout layout = ComputePaneLayout(clientWidth, sizes);

    // The grid takes what the names leave; with the line totals, the grid
    // gets its share and the line totals the rest, less the vertical bar.
    const int rowTop = std::min(layout.headerHeight, height());
    const int rowHeight = std::max(height() - rowTop - barWidth, 0);
    const int namesWidth = std::clamp(layout.namesWidth, 0, std::max(clientWidth - barWidth, 0));
    // For a window 1000 wide with a bar of 16 and names of 200, the rest is 784. The grid gets all
    // of it without line totals; with them and a grid share of 500, the totals get 284.
    const int rest = std::max(clientWidth - namesWidth - barWidth, 0);
    const int gridWidth = lineTotals_ != nullptr ? std::min(layout.gridWidth, rest) : rest;
    const int totalsLeft = namesWidth + gridWidth;
    const int totalsWidth = lineTotals_ != nullptr ? rest - gridWidth : 0;

    header_->setGeometry(0, 0, clientWidth, rowTop);
    names_->setGeometry(0, rowTop, namesWidth, rowHeight);
    grid_->setGeometry(namesWidth, rowTop, gridWidth, rowHeight);
    horizontalBar_->setGeometry(namesWidth, rowTop + rowHeight, gridWidth, barWidth);
    if (lineTotals_ != nullptr) {
        lineTotals_->setGeometry(totalsLeft, rowTop, totalsWidth, rowHeight);
        lineTotalsBar_->setGeometry(totalsLeft, rowTop + rowHeight, totalsWidth, barWidth);
    }
    verticalBar_->setGeometry(clientWidth - barWidth, rowTop, barWidth, rowHeight);
    header_->SetGridExtent(namesWidth, gridWidth);
    header_->SetLineTotalsExtent(totalsLeft, totalsWidth);
    // Leaves the row of panes at least 100 pixels high between the header and the horizontal bar.
    setMinimumHeight(layout.headerHeight + barWidth + 100);
    UpdateScrollBars();
}

void RosterWindow::UpdateScrollBars()
{
    const QPoint limit = grid_->MaxScrollPosition();
    const QPoint position = grid_->ScrollPosition();
    {
        // setRange can clamp the value and send valueChanged, which would scroll the grid from a
        // half-updated bar.
        const QSignalBlocker blockVertical(verticalBar_);
        const QSignalBlocker blockHorizontal(horizontalBar_);
        verticalBar_->setRange(0, limit.y());
        verticalBar_->setPageStep(std::max(grid_->height(), 1));
        verticalBar_->setSingleStep(grid_->Geometry().CellHeight());
        verticalBar_->setValue(position.y());
        horizontalBar_->setRange(0, limit.x());
        horizontalBar_->setPageStep(std::max(grid_->width(), 1));
        horizontalBar_->setSingleStep(2 * grid_->Geometry().DayWidth());
        horizontalBar_->setValue(position.x());
    }
    if (lineTotals_ != nullptr) {
        // This bar is not blocked: when a wider pane shrinks the range below the current value,
        // the clamped value reaches the pane and the header through OnLineTotalsScrolled.
        lineTotalsBar_->setRange(0, std::max(lineTotals_->ScrollSize().width() - lineTotals_->width(), 0));
        lineTotalsBar_->setPageStep(std::max(lineTotals_->width(), 1));
        lineTotalsBar_->setSingleStep(grid_->Geometry().CellWidth());
    }
    FollowGrid();
}

void RosterWindow::OnInitialUpdate()
{
    grid_->OnInitialUpdate();
    LayoutPanes();
}

void RosterWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutPanes();
}

bool RosterWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        Wheel(*static_cast<QWheelEvent*>(event));
        // Returning true ends the event here, so the pane does not scroll a second time by itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RosterWindow::Wheel(const QWheelEvent& event)
{
    // Three lines a notch, across with Shift.
    const int notches = event.angleDelta().y() / 120;
    const bool across = (event.modifiers() & Qt::ShiftModifier) != 0;
    // The sign of notches picks only the direction, its size the number of steps: a delta of 240
    // is two notches and six steps up, -120 is three steps down.
    for (int i = 0; i < std::abs(notches) * 3; ++i) {
        if (across)
            grid_->ScrollBy(notches > 0 ? CKXView::ScrollStep::LineLeft : CKXView::ScrollStep::LineRight);
        else
            grid_->ScrollBy(notches > 0 ? CKXView::ScrollStep::LineUp : CKXView::ScrollStep::LineDown);
    }
}

}  // namespace korvex

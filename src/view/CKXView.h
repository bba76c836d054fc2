#pragma once

#include "view/GridMarks.h"
#include "view/RosterPane.h"
// moc cannot read the standard <compare> header the date brings in.
#ifndef Q_MOC_RUN
#include "reports/CrewingReport.h"
#include "view/GridMarker.h"
#include "model/CPrintRange.h"
#include "view/RepeatAction.h"
#endif
#include "model/PrintSettings.h"

#include <QBasicTimer>
#include <QPoint>
#include <QRect>

#include <memory>
#include <optional>
#include <string>

class QAction;
class QMenu;

namespace korvex {

class ActivityType;
class CIniFile;
class CIPEdit;
class CKXApp;
class DateC;
class RosterPrintJob;
class RstrPersonC;

// The roster grid: one row per display line, one column per day, over the
// whole scroll surface of the roster. The widget is the visible window onto
// that surface; its scroll position is the surface point at the widget's
// top left. The names and line-totals panes follow its vertical position,
// the date header its horizontal one (the roster window wires them).
//
// Everything drawn comes from the document, the geometry and the marks; the
// marks are state painted in paintEvent, never drawn outside it.
class CKXView : public RosterPane {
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

    // --- Marks -------------------------------------------------------------
    const GridMarks& Marks() const { return marks_; }
    // Stores the marks and repaints the old and the new rectangle of every
    // mark that changed.
    void SetMarks(const GridMarks& marks);

    // --- Geometry and scrolling -------------------------------------------
    QSize ClientSize() const { return size(); }
    QPoint ScrollPosition() const { return Origin(); }
    // The largest scroll position: the surface less the window, at least 0.
    QPoint MaxScrollPosition() const;
    // Scrolls to the surface point, kept within [0, MaxScrollPosition()].
    void ScrollTo(int x, int y);
    void ScrollBy(ScrollStep step);
    // A surface rectangle in widget coordinates, and a widget point on the surface.
    QRect LogicalToClient(const GridRect& rect) const;
    QPoint ClientToLogical(const QPoint& point) const { return point + Origin(); }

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

    // ======================================================================
    // Selection, keyboard, mouse and the in-place editor
    // (view/CKXViewSelection.cpp, view/CKXViewEditing.cpp): declarations
    // and the event overrides they need go in this section.
    // ======================================================================

    // What a held left button does.
    enum class MouseMode {
        Idle = 0,        // no button held, or a press that starts nothing
        Selecting = 1,   // extending the selection over person cells
        DateColumn = 2,  // pressed outside the person rows: moving the date column
        Dragging = 3,    // dragging the selected days
    };

    // --- Selection (view/CKXViewSelection.cpp) ------------------------------
    // Selects the person (none for null) and `dayCount` days from the date of
    // `peopleCount` people, kept within the roster (the date between the
    // roster's first day and the day after its last, the count cut at the
    // roster's end).
    void SetSelection(RstrPersonC* person, const DateC& date, int dayCount, int peopleCount);
    // The person's day at the date alone; the relief markers go first
    // unless `clearMarkers` is false.
    void SelectCell(RstrPersonC& person, const DateC& date, bool clearMarkers = true);
    // Stretches the selection from its first date to the date, and over the
    // people from the selected person to this one within its group; nothing
    // for a date before the first date.
    void ExtendSelection(const RstrPersonC& person, const DateC& date);
    // No person and no days selected, no relief markers; nothing when no
    // days are selected.
    void ClearSelection();
    // The date becomes the current date, shown as the framed column.
    void SetCurrentDate(const DateC& date);
    // The column frame moves to the date (while the current date is shown);
    // the current date stays.
    void ExtendCurrentDate(const DateC& date);
    void HideCurrentDate();

    MouseMode GetMouseMode() const { return mouseMode_; }
    bool IsAutoScrolling() const { return autoScroll_.isActive(); }
    // The auto-scroll timer's id (0 when it is not running), for its events.
    int AutoScrollTimerId() const { return autoScroll_.timerId(); }
    // The status-bar text of the cell under the widget point.
    std::string StatusTextAt(const QPoint& point) const;

    // --- In-place editor, Replace and repeat (view/CKXViewEditing.cpp) ------
    static constexpr int kReplaceCommandFirst = 3000;  // + activity-type id
    static constexpr int kReplaceCommandLast = 3127;

    // Opens the code editor over the selection for a typed character: with
    // the only code that begins with it, else with the character; a beep
    // when no code begins with it.
    void ShowActivityEditor(const QString& character);
    // The editor; null until it first opened.
    CIPEdit* ActivityEditor() const { return editor_; }
    // One item per activity type, "<name> (<code>)" in byte order, each
    // running its Replace command.
    void AddReplaceItems(QMenu& menu);
    // Runs a grid command (Replace, or one of the commands below); false for
    // an id the grid does not know.
    bool OnCommand(int commandId, int value);
    // F4: the last Replace or typed activity again on the current selection.
    void RepeatLastCommand();
    const std::optional<RepeatAction>& GetRepeatAction() const { return repeat_; }
    // At log-in and when the roster is emptied.
    void ForgetRepeatAction() { repeat_.reset(); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Keys (view/CKXViewSelection.cpp).
    void OnHomeKey();
    void OnEndKey(bool shift);
    void OnLeftKey(bool shift);
    void OnRightKey(bool shift);
    void OnVerticalKey(int step);
    void MoveCurrentDate(int step);
    // Home, End and the arrows with nobody selected: the first person's first day.
    bool SelectFirstPersonIfNone();
    void ShowSelectionCell(const RstrPersonC& person, const DateC& date);
    void OnCharacter(const QString& text);
    void OnEscape();
    // Whether typing or F4 may change days now; a beep when not.
    bool MayTypeActivity();
    // The selected person when on the shown list; else null.
    RstrPersonC* ShownSelectedPerson() const;
    // The marks of the document's selection.
    void MarkSelection();
    void MouseMoved(const QPoint& point);
    void StopMouse();
    void ShowStatusText(const QString& text);
    bool IsInSelection(const RstrPersonC& person, const DateC& date) const;

    // Editing (view/CKXViewEditing.cpp).
    bool ApplyTypedActivity(const ActivityType& type);
    // Sets the type on the selected days of the shown selected person;
    // false when nothing was set (no days, a refused check or dialog).
    bool SetSelectedActivity(const ActivityType& type);
    // Hides an open editor without applying it; the focus returns to the grid.
    void DropActivityEditor();
    // Moves an open editor by the distance the grid's contents moved.
    void MoveActivityEditor(const QPoint& delta);
    void OnReplaceCommand(int commandId, int value);

    MouseMode mouseMode_ = MouseMode::Idle;
    QBasicTimer autoScroll_;
    QPoint lastMousePoint_;
    CIPEdit* editor_ = nullptr;  // a child, made at the first use
    std::optional<RepeatAction> repeat_;

public:
    // ======================================================================
    // Context menus, the grid's commands, the clipboard, drag and drop and
    // the relief markers (view/CKXViewCommands.cpp, view/CKXViewDragDrop.cpp).
    // ======================================================================

    // The grid's commands besides Replace, by their ids.
    static constexpr int kCommandChangeActivity = 32775;  // no menu entry: the main frame's
    static constexpr int kCommandRevert = 32780;
    static constexpr int kCommandTotalsItems = 32818;
    static constexpr int kCommandTotalsPeriod = 32819;
    static constexpr int kCommandSplitDay = 32820;        // "&Change..."
    static constexpr int kCommandShiftCrewing = 32845;
    static constexpr int kCommandDailyCrewing = 32846;
    static constexpr int kCommandGroupCrewing = 254;
    static constexpr int kCommandMarkAbsent = 332;
    static constexpr int kCommandRosterNote = 32847;      // also "Add &Note..."
    static constexpr int kCommandLeaveNote = 32856;
    static constexpr int kCommandFormalChange = 331;

    // The context menu of a right click at the widget point, chosen by the
    // view mode, the list shown and the user's rights; null for none.
    std::unique_ptr<QMenu> BuildContextMenu(const QPoint& point);
    // The change dialog on the person's days (today for nobody) until its
    // fields pass or it is cancelled, then the change, or with `change`
    // false the revert; a selected range is reverted without the dialog.
    void ChangeOrRevertActivity(RstrPersonC* person, const DateC& first, int dayCount, bool change);
    // The crewing report of the person's day in its window; nothing when
    // nobody is listed.
    void ShowCrew(const RstrPersonC& person, const DateC& date, CrewingReport::Kind kind);

    // Edit > Copy, Cut and Paste on the shown selection: Cut and Paste only
    // on the active list.
    void CopySelection();
    void CutSelection();
    void PasteSelection();

    // Dragging: starts on the selected person's range (with the right to
    // change activities; false without), moves the frame to the person's
    // row, and drops the days there (swapped with `exchange`), selecting
    // them on the target.
    bool BeginDrag(RstrPersonC& person, const DateC& first, int dayCount);
    void DrawDragFrame(RstrPersonC* person);
    void DropSelection(bool exchange);
    bool IsDragging() const { return drag_.has_value(); }

    // The relief markers: rebuilt from the document's handled and candidate
    // lists (the first candidate's day scrolled into view and the absent
    // person's day selected), or cleared.
    const GridMarkers& Markers() const { return markers_; }
    void BuildMarkers();
    void ClearMarkers();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct DragState {
        RstrPersonC* source = nullptr;
        RstrPersonC* target = nullptr;  // the row the frame is on
        DateC first;
        int dayCount = 0;
    };

    QAction* AddCommandItem(QMenu& menu, const QString& text, int command);
    void AddCrewingItems(QMenu& menu);
    void OnRButtonUp(const QPoint& point);
    bool HasShownDays() const;
    bool MayWriteShownList() const;
    void CancelDrag();
    // The markers whose (person, date) the document's lists still hold.
    GridMarkers MarkersStillListed() const;

    std::optional<DragState> drag_;
    GridMarkers markers_;

public:
    // ======================================================================

    // --- Printing (view/CKXViewPrinting.cpp) --------------------------------
    // The page layout, read from the profile's [PrintSettings] when the
    // view is made; File > Page Setup... edits it and writes it back.
    const PrintSettings& GetPrintSettings() const { return printSettings_; }
    void SetPrintSettings(const PrintSettings& settings) { printSettings_ = settings; }
    void LoadPrintSettings(const CIniFile& profile);
    void OnPageSetup(CIniFile& profile);
    // The days last chosen to print; a new range at every first update.
    const CPrintRange& GetPrintRange() const { return printRange_; }
    void SetPrintRange(const CPrintRange& range) { printRange_ = range; }
    // File > Print and Print Preview: nothing without lines; else the print
    // dialog on the application's printer (a PDF file named after the roster
    // where no printer is installed), then the pages printed, or shown in
    // the preview.
    void OnFilePrint(CKXApp& app, bool preview);
    // The steps after the print dialog: the printer's device context, the
    // print fonts realised on it and the pages worked out; none when there is
    // nothing to print (the user was told why, or cancelled).
    std::unique_ptr<RosterPrintJob> PreparePrinting(CKXApp& app);
    // Prints the job on the application's printer; "Printer wouldn't
    // initalize" when it cannot start. The pages printed.
    int PrintJob(CKXApp& app, const RosterPrintJob& job);

private:
    PrintSettings printSettings_;
    CPrintRange printRange_ = CPrintRange::New();

signals:
    // The scroll position changed (the other panes follow).
    void ScrollChanged(QPoint position);

protected:
    // The surface: the grid of every day and line, or the personal totals.
    QSize CalcScrollSize() const override;
    void OnUpdate(UpdateHint hint, const CUpdates* changed) override;
    // A smaller surface may leave the window past its end.
    void OnScrollSizeChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The grid scrolls through ScrollTo, which keeps the position within the
    // surface and tells the other panes.
    using RosterPane::SetOrigin;
    void RepaintCells(const CUpdates& changed);
    bool IsPersonalTotalsMode() const;
    int DayIndex(const DateC& date) const;

    GridMarks marks_;
};

}  // namespace korvex

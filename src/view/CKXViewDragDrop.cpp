// Dragging selected days onto another person, and the relief markers of a
// relief run.

#include "view/CKXView.h"

#include "model/CKXDoc.h"
#include "model/RstrPersonC.h"
#include "model/UserRight.h"
#include "view/RosterRows.h"

#include <algorithm>

namespace korvex {

// --- Drag and drop -------------------------------------------------------------------

bool CKXView::BeginDrag(RstrPersonC& person, const DateC& first, int dayCount)
{
    // Without the right a drag selects but moves nothing.
    if (!GetDocument().HasUserRight(UserRight::ChangeActivities) || dayCount <= 0)
        return false;
    // The selection is cleared before the drag state exists; DropSelection later selects the days
    // again on the target.
    ClearSelection();
    // The target starts as null so that the DrawDragFrame call below does not take the source row
    // for one that is already framed.
    drag_ = DragState {&person, nullptr, first, dayCount};
    DrawDragFrame(&person);
    return true;
}

void CKXView::DrawDragFrame(RstrPersonC* person)
{
    // A mouse move within the row already framed ends here, without touching the marks.
    if (!drag_ || person == nullptr || person == drag_->target)
        return;
    const int row = ShownPersonRow(GetDocument(), *person);
    // A person who is not on a shown row leaves both the frame and the target where they were, so
    // a drop goes to the last framed row.
    if (row < 0)
        return;
    // Works on a copy because SetMarks compares the old marks with the new ones to find what to
    // repaint.
    GridMarks marks = marks_;
    marks.dragFrame = Geometry().SelectionRect(DayIndex(drag_->first), drag_->dayCount, row, 1);
    SetMarks(marks);
    // Set only after the frame has moved, so the target is the person whose row carries the frame.
    drag_->target = person;
}

void CKXView::DropSelection(bool exchange)
{
    if (!drag_)
        return;
    // Copied first, because CancelDrag resets the state that the move below still needs.
    const DragState drag = *drag_;
    CancelDrag();
    if (drag.target == nullptr)
        return;
    GetDocument().MoveDays(*drag.source, *drag.target, drag.first, drag.dayCount, exchange);
    SetSelection(drag.target, drag.first, drag.dayCount, 1);
}

void CKXView::CancelDrag()
{
    drag_.reset();
    GridMarks marks = marks_;
    // An empty rectangle takes the frame off; the other marks are kept.
    marks.dragFrame = GridRect();
    SetMarks(marks);
}

// --- Relief markers --------------------------------------------------------------------

void CKXView::BuildMarkers()
{
    CKXDoc& document = GetDocument();
    GridMarkers markers;
    // Each marker covers one day. The list is built afresh, so with both document lists empty the
    // old markers simply disappear.
    for (const PersonDay& handled : document.GetHandledReliefs())
        markers.push_back({handled.person, handled.date, 1, GridMarker::Kind::Handled});
    const std::vector<PersonDay> candidates = document.GetReliefCandidates();
    for (const PersonDay& candidate : candidates)
        markers.push_back({candidate.person, candidate.date, 1, GridMarker::Kind::Candidate});
    if (!candidates.empty()) {
        const DateC date = candidates.front().date;
        // Only the first candidate's day is scrolled to; the others may lie outside the window.
        EnsureDaysVisible(date, 1, false);
        // Selecting the absent person's day clears markers: they are set after.
        if (RstrPersonC* absent = document.GetPendingReliefPerson())
            SelectCell(*absent, date, false);
    }
    markers_ = std::move(markers);
    update();
}

GridMarkers CKXView::MarkersStillListed() const
{
    const std::vector<PersonDay> handled = GetDocument().GetHandledReliefs();
    const std::vector<PersonDay> candidates = GetDocument().GetReliefCandidates();
    const auto listed = [](const std::vector<PersonDay>& list, const GridMarker& marker) {
        return std::any_of(list.begin(), list.end(), [&](const PersonDay& entry) {
            // The same person object on the same date counts as the same entry.
            return entry.person == marker.person && entry.date == marker.date;
        });
    };
    GridMarkers kept;
    for (const GridMarker& marker : markers_) {
        // Each marker is looked up only in the list of its own kind: a candidate marker whose day
        // is now only in the handled list is dropped, not turned into a handled one.
        if (listed(marker.kind == GridMarker::Kind::Handled ? handled : candidates, marker))
            kept.push_back(marker);
    }
    return kept;
}

void CKXView::ClearMarkers()
{
    // Avoids a full repaint when there is nothing to remove.
    if (markers_.empty())
        return;
    markers_.clear();
    update();
}

}  // namespace korvex

#pragma once

#include "model/AbsenceRequest.h"
#include "model/DateC.h"
#include "model/PersonDay.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvex {

class relLogHdrC;
class RstrPersonC;

// The state of the document's relief run, kept between the operations that
// start, pause, resume and abandon it: the absence queue with the day being
// walked, the change-log header being filled, the user's answers so far,
// the people offered and the reliefs applied, and the work-preferences log
// that a run started by the preferences writes to. People are the
// document's; the session only refers to them.
class ReliefSession {
public:
    ReliefSession();
    ~ReliefSession();
    ReliefSession(const ReliefSession&) = delete;
    ReliefSession& operator=(const ReliefSession&) = delete;

    // --- The queue and its walk ------------------------------------------
    // Requests are walked in queue order, each request's dates in order.
    void Append(AbsenceRequest request);
    bool IsQueueEmpty() const { return queue_.empty(); }
    // Whether the walk has a further day after the current one (any day
    // after a restart).
    bool HasFurtherDay() const;
    // Moves the walk to the next day (the first after a restart); false at
    // the end of the queue.
    bool MoveToNextDay();
    // The next move starts at the first request.
    void Restart() { restart_ = true; }
    // Whether a walk has begun and not reached the end of the queue (it is
    // paused, or the request it stood on was dropped).
    bool IsWalking() const { return !restart_ && !queue_.empty(); }
    // The next move takes the current day again.
    void RetakeCurrentDay();
    // The request of the day being walked and that day; null and an unset
    // date when none is.
    AbsenceRequest* CurrentRequest();
    const AbsenceRequest* CurrentRequest() const;
    DateC CurrentDate() const;
    // Empties the queue; the walk is at its end.
    void EmptyQueue();

    // --- The open header ---------------------------------------------------
    // Takes the open header out of the session (its person goes with it);
    // null when there was none or it holds no entry.
    std::unique_ptr<relLogHdrC> TakeOpenHeader();

    // --- Lifecycle -----------------------------------------------------------
    // Ends everything without filing anything (the roster was emptied).
    void Drop();
    // Drops the person's requests and list entries. When the open header is
    // the person's it is handed back to be filed.
    std::unique_ptr<relLogHdrC> Forget(const RstrPersonC* person);

    // The header being filled, its person and the date of the day it is
    // taking (the last one walked).
    std::unique_ptr<relLogHdrC> openHeader;
    RstrPersonC* openHeaderPerson = nullptr;
    DateC openHeaderLastDay;
    // 0 ask; 1 apply the current day without asking; -1 apply every day.
    std::int32_t askState = 0;
    // The reliever last applied in the run.
    RstrPersonC* previousRelief = nullptr;
    // The people offered for the current day, and the reliefs applied.
    std::vector<PersonDay> candidates;
    std::vector<PersonDay> handled;
    // Set while the walk waits for the user's choice among the candidates.
    bool paused = false;

    // Set while work preferences are applied: no formal change is asked,
    // and each day taken off or relieved is written to the log text, which
    // becomes the last text when the run ends.
    bool noFormalChangePrompt = false;
    bool applyingPreferences = false;
    std::string prefsLogText;
    std::string prefsLastText;

private:
    // Moves (request, position) on to the next date; false at the end.
    bool Seek(std::size_t& request, std::int32_t& position) const;
    // Where the walk stands: the first request before its first date after a
    // restart, else the current request and its date position.
    void Position(std::size_t& request, std::int32_t& position) const;

    std::vector<AbsenceRequest> queue_;
    std::size_t request_ = 0;
    bool restart_ = true;
};

}  // namespace korvex

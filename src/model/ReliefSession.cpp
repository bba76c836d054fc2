/*
 * Walks a queue of absence requests day by day and holds what a relief run must remember between
 * steps. The place in the walk is request_ plus the cursor kept in that request, unless restart_
 * is set, which overrides both until the next move. HasFurtherDay and MoveToNextDay share Position
 * and Seek, but only the move stores the result.
 */
#include "model/ReliefSession.h"

#include "model/relLogHdrC.h"

#include <algorithm>
#include <utility>

namespace korvex {

ReliefSession::ReliefSession() = default;
ReliefSession::~ReliefSession() = default;

void ReliefSession::Append(AbsenceRequest request)
{
    queue_.push_back(std::move(request));
}

// Steps first, then skips requests that are used up or have no dates. With two dates in request 0,
// position 1 becomes 2 and rolls over to request 1, position 0.
bool ReliefSession::Seek(std::size_t& request, std::int32_t& position) const
{
    ++position;
    while (request < queue_.size() && position >= static_cast<std::int32_t>(queue_[request].dates.size())) {
        ++request;
        position = 0;
    }
    return request < queue_.size();
}

void ReliefSession::Position(std::size_t& request, std::int32_t& position) const
{
    request = restart_ ? 0 : request_;
    position = -1;
    if (!restart_ && request < queue_.size())
        position = queue_[request].cursor;
}

bool ReliefSession::HasFurtherDay() const
{
    std::size_t request = 0;
    std::int32_t position = -1;
    Position(request, position);
    return Seek(request, position);
}

bool ReliefSession::MoveToNextDay()
{
    std::size_t request = 0;
    std::int32_t position = -1;
    Position(request, position);
    // Cleared only after Position has read it; otherwise a restarted walk would go on from the
    // stored place.
    restart_ = false;
    const bool found = Seek(request, position);
    request_ = request;
    if (found)
        queue_[request].cursor = position;
    return found;
}

// Cancels the step Seek will take: cursor 3 drops to 2 and the next move gives 3 again. On a first
// date the cursor becomes -1, so there is no current request until that move.
void ReliefSession::RetakeCurrentDay()
{
    if (AbsenceRequest* request = CurrentRequest())
        --request->cursor;
}

AbsenceRequest* ReliefSession::CurrentRequest()
{
    return const_cast<AbsenceRequest*>(std::as_const(*this).CurrentRequest());
}

const AbsenceRequest* ReliefSession::CurrentRequest() const
{
    if (restart_ || request_ >= queue_.size())
        return nullptr;
    const AbsenceRequest& request = queue_[request_];
    if (request.cursor < 0 || request.cursor >= static_cast<std::int32_t>(request.dates.size()))
        return nullptr;
    return &request;
}

DateC ReliefSession::CurrentDate() const
{
    const AbsenceRequest* request = CurrentRequest();
    return request == nullptr ? DateC() : request->dates[static_cast<std::size_t>(request->cursor)];
}

void ReliefSession::EmptyQueue()
{
    queue_.clear();
    request_ = 0;
}

std::unique_ptr<relLogHdrC> ReliefSession::TakeOpenHeader()
{
    std::unique_ptr<relLogHdrC> header = std::move(openHeader);
    openHeaderPerson = nullptr;
    // A header without entries is deleted here, so the caller gets null and has nothing to file.
    if (header && header->GetEntryCount() == 0)
        header.reset();
    return header;
}

void ReliefSession::Drop()
{
    EmptyQueue();
    restart_ = true;
    openHeader.reset();
    openHeaderPerson = nullptr;
    openHeaderLastDay = DateC();
    askState = 0;
    previousRelief = nullptr;
    candidates.clear();
    handled.clear();
    paused = false;
    applyingPreferences = false;
    noFormalChangePrompt = false;
}

std::unique_ptr<relLogHdrC> ReliefSession::Forget(const RstrPersonC* person)
{
    const auto isPerson = [person](const PersonDay& entry) { return entry.person == person; };
    std::erase_if(handled, isPerson);
    if (previousRelief == person)
        previousRelief = nullptr;
    std::unique_ptr<relLogHdrC> header;
    if (openHeaderPerson == person)
        header = TakeOpenHeader();
    // The candidates of a day of the person's go with its requests.
    const AbsenceRequest* current = CurrentRequest();
    if (current != nullptr && current->person == person) {
        candidates.clear();
        paused = false;
    } else {
        std::erase_if(candidates, isPerson);
    }
    // Going backwards keeps the lower indexes valid. For requests of persons P, Q, P with request_
    // at 1, erasing index 2 changes nothing, and erasing index 0 lowers request_ to 0, still on
    // Q's request.
    for (std::size_t i = queue_.size(); i-- > 0;) {
        if (queue_[i].person != person)
            continue;
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < request_) {
            --request_;
        } else if (i == request_ && request_ < queue_.size()) {
            // The walk goes on with the first date of the request after it.
            queue_[request_].cursor = -1;
        }
    }
    return header;
}

}  // namespace korvex

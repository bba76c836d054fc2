/*
 * Keeps a person's notes in one ordered list, beside a map of how many notes cover each day.
 * Adding goes through Insert, which stores the counted range with the note, so that Remove
 * subtracts exactly what was added even if the note's dates were edited in between. FindFirst and
 * FindNext share a single walk, whose position Insert and Remove adjust. Serialize loads through
 * Add into a separate list, which replaces this one only when every note has been read.
 */
#include "model/CNotes.h"

#include "model/CAbsentMarkerNote.h"
#include "model/CCustomDetailsNote.h"
#include "model/CDatedText.h"
#include "model/CLeaveNote.h"
#include "model/CTrackedChangeNote.h"
#include "model/CWorkPrefs.h"
#include "platform/Archive.h"

#include <fmt/printf.h>

#include <limits>
#include <stdexcept>
#include <utility>

namespace korvex {

namespace {

// An empty note of a filed kind; null for a kind no note has.
std::unique_ptr<CNote> CreateNote(std::int32_t kind)
{
    switch (kind) {
    case static_cast<std::int32_t>(NoteKind::RosterNote):
        return std::make_unique<CDatedText>();
    case static_cast<std::int32_t>(NoteKind::LeaveNote):
        return std::make_unique<CLeaveNote>();
    case static_cast<std::int32_t>(NoteKind::CustomDetails):
        return std::make_unique<CCustomDetailsNote>();
    case static_cast<std::int32_t>(NoteKind::TrackedChange):
        return std::make_unique<CTrackedChangeNote>();
    case static_cast<std::int32_t>(NoteKind::AbsentMarker):
        return std::make_unique<CAbsentMarkerNote>();
    case static_cast<std::int32_t>(NoteKind::WorkPrefs):
        // Reads its own preference kind.
        return std::make_unique<CWorkPrefs>(CWorkPrefs::kRepeatingDay);
    default:
        return nullptr;
    }
}

// The counted range of a note: its covered dates, or none when it covers
// none (also when the end lies before the start).
std::optional<std::pair<std::int32_t, std::int32_t>> CountedRange(const CNote& note)
{
    DateC first;
    DateC last;
    if (!note.GetCoveredDates(first, last) || last < first)
        return std::nullopt;
    return std::make_pair(first.GetDayNumber(), last.GetDayNumber());
}

// No range is never too long. Both ends count: days 0 to 65535 make 65536 days and pass, days 0 to
// 65536 are refused.
bool IsTooLong(const std::optional<std::pair<std::int32_t, std::int32_t>>& range)
{
    return range && static_cast<std::int64_t>(range->second) - range->first + 1 > CNotes::kMaxCoveredDays;
}

}  // namespace

CNote* CNotes::Add(std::unique_ptr<CNote> note)
{
    return Insert(static_cast<std::int32_t>(entries_.size()), std::move(note));
}

CNote* CNotes::Insert(std::int32_t index, std::unique_ptr<CNote> note)
{
    if (note == nullptr)
        throw std::invalid_argument("A null note cannot be added.");
    // Both refusals come before the first change, so a throw leaves the list and the counts as
    // they were.
    const auto range = CountedRange(*note);
    if (IsTooLong(range))
        throw std::invalid_argument("A note cannot cover that many days.");
    if (range)
        Count(range->first, range->second, 1);
    // Taken before the move below, which leaves the unique_ptr empty.
    CNote* added = note.get();
    const std::int32_t size = static_cast<std::int32_t>(entries_.size());
    // With three notes in the list, index -1 becomes 0 and index 9 becomes 3, which appends.
    const std::int32_t at = index < 0 ? 0 : (index > size ? size : index);
    entries_.insert(entries_.begin() + at, Entry {std::move(note), range});
    // A walk goes on after the note it stands on.
    if (walking_ && at <= walkPos_)
        ++walkPos_;
    changed_ = true;
    return added;
}

std::unique_ptr<CNote> CNotes::Remove(const CNote* note)
{
    const std::int32_t index = IndexOf(note);
    if (index < 0)
        return nullptr;
    // Moved out before the erase, so that the note survives it and can be handed to the caller.
    Entry entry = std::move(entries_[static_cast<std::size_t>(index)]);
    entries_.erase(entries_.begin() + index);
    if (entry.counted)
        Count(entry.counted->first, entry.counted->second, -1);
    // With the walk on position 2, removing that note sets it to 1, and FindNext starts at 2,
    // where the following note now is. Removing position 0 while standing on it gives -1, so the
    // walk goes on at 0.
    if (walking_ && index <= walkPos_)
        --walkPos_;
    changed_ = true;
    return std::move(entry.note);
}

void CNotes::RemoveAll()
{
    entries_.clear();
    counts_.clear();
    walking_ = false;
    changed_ = true;
}

// There is one walk per list: a second FindFirst replaces the walk under way, so walks of the same
// list cannot be nested.
CNote* CNotes::FindFirst(NoteKind kind)
{
    walkKind_ = kind;
    walking_ = true;
    return WalkFrom(0);
}

CNote* CNotes::FindNext()
{
    if (!walking_)
        return nullptr;
    return WalkFrom(walkPos_ + 1);
}

CNote* CNotes::WalkFrom(std::int32_t index)
{
    for (std::int32_t i = index; i < GetNoteCount(); ++i) {
        CNote* note = entries_[static_cast<std::size_t>(i)].note.get();
        if (note->GetKind() == walkKind_) {
            walkPos_ = i;
            return note;
        }
    }
    // The walk is over once no note is found; FindNext then gives null, even if notes are added
    // later, until FindFirst starts again.
    walking_ = false;
    return nullptr;
}

CNote* CNotes::FindExact(const DateC& start, const DateC& end, NoteKind kind) const
{
    for (const Entry& entry : entries_) {
        const CNote& note = *entry.note;
        DateC first;
        DateC last;
        if (note.GetKind() != kind || !note.GetCoveredDates(first, last))
            continue;
        const bool sameRange = first == start && last == end;
        // A formal change has one date, so only the same range can match it.
        const bool startsOnTheDay = kind != NoteKind::TrackedChange && start == end && first == start;
        // Asking for day 5 to 5 finds a leave note of 5 to 9, while asking for 5 to 7 does not.
        // The first match in list order wins, even when a later note has exactly the range asked
        // for.
        if (sameRange || startsOnTheDay)
            return entry.note.get();
    }
    return nullptr;
}

// Asks each note for its present dates, whereas GetCountOn relies on the dates counted when the
// note was added.
CNote* CNotes::FindCovering(const DateC& date, NoteKind kind) const
{
    for (const Entry& entry : entries_) {
        if (entry.note->GetKind() == kind && entry.note->Covers(date))
            return entry.note.get();
    }
    return nullptr;
}

std::vector<CNote*> CNotes::GetCovering(const DateC& date, NoteKind kind) const
{
    std::vector<CNote*> found;
    for (const Entry& entry : entries_) {
        if (entry.note->GetKind() == kind && entry.note->Covers(date))
            found.push_back(entry.note.get());
    }
    return found;
}

std::int32_t CNotes::GetCountOn(const DateC& date) const
{
    // Days without notes have no entry in the map, so a missing key means 0.
    const auto found = counts_.find(date.GetDayNumber());
    return found == counts_.end() ? 0 : found->second;
}

CNote* CNotes::GetAt(std::int32_t index) const
{
    if (index < 0 || index >= GetNoteCount())
        return nullptr;
    return entries_[static_cast<std::size_t>(index)].note.get();
}

void CNotes::Count(std::int32_t first, std::int32_t last, std::int32_t delta)
{
    // The 64-bit day lets the loop end even when last is the largest 32-bit value.
    for (std::int64_t day = first; day <= last; ++day) {
        const auto key = static_cast<std::int32_t>(day);
        const std::int32_t count = (counts_[key] += delta);
        // Entries that drop to 0 are erased, so the map holds only days that carry a note.
        if (count <= 0)
            counts_.erase(key);
    }
}

// Compares addresses, not contents. Null gives -1, since Insert lets no null note in.
std::int32_t CNotes::IndexOf(const CNote* note) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].note.get() == note)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

void CNotes::Serialize(Archive& archive, std::uint16_t version)
{
    if (archive.IsStoring()) {
        // Checked before anything is written, as the count is filed as a 16-bit word.
        if (entries_.size() > std::numeric_limits<std::uint16_t>::max())
            throw ArchiveError("A person has too many notes to be stored.");
        archive.WriteWord(static_cast<std::uint16_t>(entries_.size()));
        for (Entry& entry : entries_) {
            archive.WriteWord(static_cast<std::uint16_t>(entry.note->GetKind()));
            entry.note->Serialize(archive, version);
        }
        return;
    }
    // Each note is at least its kind word.
    const std::uint16_t count = archive.ReadCount(2);
    // Read into a list of its own, so that a damaged file leaves this one as it was.
    CNotes loaded;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t kind = archive.ReadWord();
        std::unique_ptr<CNote> note = CreateNote(kind);
        // A kind no note has is skipped: only its kind word is consumed.
        if (note == nullptr)
            continue;
        note->Serialize(archive, version);
        // Tested ahead of Add, so that damaged data is reported as an ArchiveError and not as
        // Add's std::invalid_argument.
        if (IsTooLong(CountedRange(*note)))
            throw ArchiveError("A note covers more days than any roster: the roster file is damaged.");
        // Add also sets the changed flag, which moves over with the notes; a holder that wants it
        // clear after loading has to clear it.
        loaded.Add(std::move(note));
    }
    *this = std::move(loaded);
}

}  // namespace korvex

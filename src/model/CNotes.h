#pragma once

#include "model/CNote.h"
#include "model/DateC.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace korvex {

class Archive;

// A person's notes: one ordered list of notes of every kind, which the list
// owns, and for every date the number of notes covering it, so that the grid
// can tell quickly whether a day carries a note.
class CNotes {
public:
    // The longest range of dates one note may cover (a roster has at most
    // 65535 days); a longer range is refused, as it can only come from a
    // damaged file or a fault.
    static constexpr std::int64_t kMaxCoveredDays = 65536;

    CNotes() = default;
    CNotes(const CNotes&) = delete;
    CNotes& operator=(const CNotes&) = delete;
    CNotes(CNotes&&) noexcept = default;
    CNotes& operator=(CNotes&&) noexcept = default;
    ~CNotes() = default;

    // Appends the note and adds 1 to the count of every date it covers; sets
    // the changed flag; gives the note. Throws std::invalid_argument for a
    // null note or one covering more than kMaxCoveredDays dates.
    CNote* Add(std::unique_ptr<CNote> note);
    // Add, with the note put at the list position (0..count; beyond the end
    // it is appended), so that a removed note can be put back where it was.
    CNote* Insert(std::int32_t index, std::unique_ptr<CNote> note);
    // Takes the note out of the list and subtracts 1 from the count of every
    // date it covered when it was added; sets the changed flag; hands the
    // note back. Null (nothing changed) when the note is not in the list.
    std::unique_ptr<CNote> Remove(const CNote* note);
    // Removes and deletes every note; the counts become empty.
    void RemoveAll();

    // The first note of the kind, starting a walk; FindNext gives the next
    // note of the walk's kind. Null at the end. Removing notes during a walk
    // is allowed: the walk goes on after the removed note.
    CNote* FindFirst(NoteKind kind);
    CNote* FindNext();

    // The first note of the kind that matches the range: for roster notes,
    // leave notes and absence markers, a note with that start and end date,
    // or, when start and end are the same day, a note starting on that day;
    // for formal changes a note whose date is both start and end. Never a
    // custom-details note or a work preference.
    CNote* FindExact(const DateC& start, const DateC& end, NoteKind kind) const;
    // The first note of the kind covering the date (by range, or by the
    // formal change's date); never for kinds covering no date.
    CNote* FindCovering(const DateC& date, NoteKind kind) const;
    // Every note of the kind covering the date, in list order.
    std::vector<CNote*> GetCovering(const DateC& date, NoteKind kind) const;
    // True when some note covers the date.
    bool HasNoteOn(const DateC& date) const { return GetCountOn(date) > 0; }
    // The number of notes covering the date.
    std::int32_t GetCountOn(const DateC& date) const;

    std::int32_t GetNoteCount() const { return static_cast<std::int32_t>(entries_.size()); }
    // The note at the list position, null outside 0..count-1.
    CNote* GetAt(std::int32_t index) const;
    // The list position of the note; -1 when it is not in the list.
    std::int32_t IndexOf(const CNote* note) const;

    // Set by every add and remove; the holder clears it and may set it after
    // changing a note in place.
    bool IsChanged() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }

    // Writes a WORD count, then for each note its kind (WORD) and its data;
    // or reads them, adding each note with Add, in place of the list's notes.
    // A kind outside 0 to 5 is skipped after its kind word. Throws
    // ArchiveError, leaving the list as it was, for a note covering more
    // than kMaxCoveredDays dates and for any malformed data; and on writing
    // more notes than a WORD can count.
    void Serialize(Archive& archive, std::uint16_t version);

private:
    struct Entry {
        std::unique_ptr<CNote> note;
        // The dates counted for the note when it was added.
        std::optional<std::pair<std::int32_t, std::int32_t>> counted;
    };

    void Count(std::int32_t first, std::int32_t last, std::int32_t delta);
    CNote* WalkFrom(std::int32_t index);

    std::vector<Entry> entries_;
    std::map<std::int32_t, std::int32_t> counts_;  // day number -> notes covering it
    NoteKind walkKind_ = NoteKind::RosterNote;
    std::int32_t walkPos_ = -1;
    bool walking_ = false;
    bool changed_ = false;
};

}  // namespace korvex

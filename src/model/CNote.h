#pragma once

#include "model/DateC.h"

#include <cstdint>
#include <string>

namespace korvex {

class Archive;

// The kinds of person notes, as filed.
enum class NoteKind : std::int32_t {
    RosterNote = 0,     // CDatedText
    LeaveNote = 1,      // CLeaveNote
    CustomDetails = 2,  // CCustomDetailsNote
    TrackedChange = 3,  // CTrackedChangeNote
    AbsentMarker = 4,   // CAbsentMarkerNote
    WorkPrefs = 5,      // CWorkPrefs
};

// One note attached to a person. The kind tells the concrete class; the
// person's note list (CNotes) owns its notes.
class CNote {
public:
    virtual ~CNote() = default;

    NoteKind GetKind() const { return kind_; }

    // Writes or reads the note's own data (not its kind) as filed in a roster
    // of the given file version; writers write every field.
    virtual void Serialize(Archive& archive, std::uint16_t version) = 0;
    // One line describing the note; empty unless the kind has one.
    virtual std::string GetDescription() const { return {}; }
    // The dates the note covers, `first` to `last` both included; false for
    // a kind that covers no date.
    virtual bool GetCoveredDates(DateC& first, DateC& last) const;
    // True when the note covers the date.
    bool Covers(const DateC& date) const;

protected:
    explicit CNote(NoteKind kind) : kind_(kind) {}
    CNote(const CNote&) = default;
    CNote& operator=(const CNote&) = default;

private:
    NoteKind kind_;
};

}  // namespace korvex

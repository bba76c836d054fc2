#pragma once

#include "model/CDateRangeNote.h"

#include <string>
#include <utility>

namespace korvex {

// A leave form number (the note's text) over a range of dates, both ends
// included.
class CLeaveNote : public CDateRangeNote {
public:
    CLeaveNote() : CLeaveNote(DateC(), DateC(), std::string()) {}
    CLeaveNote(DateC start, DateC end, std::string text)
        : CDateRangeNote(NoteKind::LeaveNote, start, end, std::move(text))
    {
    }
};

}  // namespace korvex

#pragma once

#include "model/CDateRangeNote.h"

#include <string>
#include <utility>

namespace korvex {

// A roster note: a text over a range of dates, both ends included.
class CDatedText : public CDateRangeNote {
public:
    CDatedText() : CDatedText(DateC(), DateC(), std::string()) {}
    CDatedText(DateC start, DateC end, std::string text)
        : CDateRangeNote(NoteKind::RosterNote, start, end, std::move(text))
    {
    }

protected:
    CDatedText(NoteKind kind, DateC start, DateC end, std::string text)
        : CDateRangeNote(kind, start, end, std::move(text))
    {
    }
};

}  // namespace korvex

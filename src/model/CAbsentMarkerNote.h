#pragma once

#include "model/CDatedText.h"

#include <string>
#include <utility>

namespace korvex {

// An absence marker: a dated text (normally one day, empty text) marking the
// person absent.
class CAbsentMarkerNote : public CDatedText {
public:
    CAbsentMarkerNote() : CDatedText(NoteKind::AbsentMarker, DateC(), DateC(), std::string()) {}
    CAbsentMarkerNote(DateC start, DateC end, std::string text)
        : CDatedText(NoteKind::AbsentMarker, start, end, std::move(text))
    {
    }
};

}  // namespace korvex

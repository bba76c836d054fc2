#pragma once

#include "model/UpdateHint.h"

#include <utility>
#include <vector>

namespace korvex {

class CUpdates;
class RstrPersonC;

// What one document operation changed, handed to the one path that every
// operation changing days or day notes ends through (CKXDoc::FinishEdit):
// whose totals to recalculate, whom to tell through the selection
// callback, and which hints to send.
struct DayEdit {
    // The days of these people changed.
    static DayEdit Days(std::vector<RstrPersonC*> changed)
    {
        DayEdit edit;
        edit.people = std::move(changed);
        return edit;
    }
    // Only day notes changed: no totals to recalculate.
    static DayEdit Notes() { return DayEdit(); }
    // Everybody's days changed.
    static DayEdit Everybody()
    {
        DayEdit edit;
        edit.everybody = true;
        return edit;
    }
    DayEdit& TellingSelection()
    {
        tellSelection = true;
        return *this;
    }
    DayEdit& WithHints(std::vector<UpdateHint> sent)
    {
        hints = std::move(sent);
        return *this;
    }
    DayEdit& WithCells(const CUpdates* changed)
    {
        cells = changed;
        return *this;
    }

    // The people whose days changed; their day counts are recalculated over
    // the totals period. Empty when only notes changed.
    std::vector<RstrPersonC*> people;
    // Everybody's days changed: every person's counts are recalculated.
    bool everybody = false;
    // When the selected person is among the people, the selection callback
    // is called with it after its totals.
    bool tellSelection = false;
    // Sent in this order once the roster is marked modified.
    std::vector<UpdateHint> hints {UpdateHint::DaysChanged};
    // The changed cells, sent with hints 0 and 2 (the people of the cells
    // are recalculated too); null otherwise.
    const CUpdates* cells = nullptr;
};

}  // namespace korvex

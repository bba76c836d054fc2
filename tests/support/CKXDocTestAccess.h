#pragma once

#include "model/CKXDoc.h"

namespace korvex {

// Reaches the document's private members that tests must drive directly
// (people management, which calls them, is not there yet).
class CKXDocTestAccess {
public:
    static void ForgetPerson(CKXDoc& doc, const RstrPersonC* person) { doc.ForgetPerson(person); }
    // The day the relief run is on (searched, or paused on); unset for none.
    static DateC CurrentReliefDate(const CKXDoc& doc) { return doc.reliefSession_.CurrentDate(); }
};

}  // namespace korvex

#pragma once

#include "model/CKXDoc.h"

namespace korvex {

// Reaches the document's private members that tests must drive directly
// (people management, which calls them, is not there yet).
class CKXDocTestAccess {
public:
    static void ForgetPerson(CKXDoc& doc, const RstrPersonC* person) { doc.ForgetPerson(person); }
};

}  // namespace korvex

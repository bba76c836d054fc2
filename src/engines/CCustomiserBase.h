#pragma once

#include <cstdint>

namespace korvex {

class CKXDoc;

// A customiser of a day range of the whole roster, run after the lines
// have been generated from their patterns.
class CCustomiserBase {
public:
    virtual ~CCustomiserBase() = default;

    // Customises days [from, from + count) of the document's active people.
    virtual void Customise(CKXDoc& document, std::int32_t from, std::int32_t count) = 0;

protected:
    CCustomiserBase() = default;
    CCustomiserBase(const CCustomiserBase&) = default;
    CCustomiserBase& operator=(const CCustomiserBase&) = default;
};

}  // namespace korvex

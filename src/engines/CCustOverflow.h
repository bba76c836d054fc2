#pragma once

#include "engines/CCustomiserBase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

class RstrPersonC;

// Caps, day by day, how many graded people hold one activity: the excess
// goes to a replacement activity, one person per grade in turn from the
// highest grade, each grade's people in roster order. At every pattern cycle
// boundary (the length of pattern record 0) each grade's people are put in
// order of how often they held the activity so far, most often first, so
// those are taken off it first afterwards.
class CCustOverflow final : public CCustomiserBase {
public:
    // Longest code the parameters carry.
    static constexpr std::size_t kMaxCodeLength = 11;

    // Empty codes, maximum 0.
    CCustOverflow() = default;
    CCustOverflow(std::string overflowCode, std::string replacementCode, std::int32_t maximum);

    // The parameters of a pattern's overflow customisation: "overflow code:
    // replacement code:maximum", each code 1 to 11 characters. A text that
    // does not yield all three gives empty codes and maximum 0.
    static CCustOverflow FromParameters(std::string_view text);

    const std::string& GetOverflowCode() const { return overflowCode_; }
    const std::string& GetReplacementCode() const { return replacementCode_; }
    std::int32_t GetMaximum() const { return maximum_; }

    // The cap over days [from, from + count). Nothing changes when no grade
    // is defined; ungraded people take no part. A replacement code that
    // names no type puts the void code.
    void Customise(CKXDoc& document, std::int32_t from, std::int32_t count) override;

    // One graded person of a run: how often they held the overflow activity
    // at the cycle boundaries passed so far.
    struct Entry {
        RstrPersonC* person = nullptr;
        std::int32_t overflowCount = 0;
        std::int32_t grade = 0;
    };

private:
    std::string overflowCode_;
    std::string replacementCode_;
    std::int32_t maximum_ = 0;
};

// The order of a grade's entries: the higher overflow count first.
bool CompareOverflowCounts(const CCustOverflow::Entry& a, const CCustOverflow::Entry& b);

}  // namespace korvex

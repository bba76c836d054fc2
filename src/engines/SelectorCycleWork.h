#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

namespace korvex {

class RstrPersonC;
struct SelectorContext;

// The work days of people in the current long cycle, counted once for one
// application of a selector however many candidates compare with them.
// The counts hold until Forget; the least and most counts of the persons
// compared with, until ForgetExtremes (the candidate list changed).
class SelectorCycleWork {
public:
    void Forget();
    void ForgetExtremes() { extremesKnown_ = false; }

    // The person's work days in the window: days whose code is counted
    // (bit 7 clear) and names a work activity.
    std::int32_t CountOf(const SelectorContext& context, const RstrPersonC& person);
    // The least and most counts among the persons compared with (the
    // context's candidate list, or with none every member of every active
    // group), the absent person left out. False when nobody is left.
    bool GetExtremes(const SelectorContext& context, std::int32_t& least, std::int32_t& most);

    // The window's day indexes: from `first` up to, not including, `end`,
    // within the roster; empty (first == end) when the cycle lies outside it.
    void GetWindow(const SelectorContext& context, std::int32_t& first, std::int32_t& end);

private:
    void Prepare(const SelectorContext& context);

    bool prepared_ = false;
    std::int32_t first_ = 0;
    std::int32_t end_ = 0;
    std::array<bool, 128> workIds_ {};
    std::unordered_map<const RstrPersonC*, std::int32_t> counts_;
    bool extremesKnown_ = false;
    bool haveExtremes_ = false;
    std::int32_t least_ = 0;
    std::int32_t most_ = 0;
};

}  // namespace korvex

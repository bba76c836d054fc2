#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvex {

// Closed ranges [first, last] of whole numbers, each carrying a value, and
// the ranges that hold a given number. Memory follows the number of ranges,
// whatever their lengths; a lookup costs a logarithm of their number plus
// the ranges found.
//
// Ranges are added, then Build orders them once; lookups need a Build after
// the last Add.
class IntervalIndex {
public:
    void Clear();
    // Adds the range [first, last] with its value; nothing when first > last.
    void Add(std::int64_t first, std::int64_t last, std::size_t value);
    void Build();

    // Whether any range holds the number.
    bool AnyHolds(std::int64_t point) const;
    // The values of the ranges that hold the number, in ascending order.
    std::vector<std::size_t> ValuesHolding(std::int64_t point) const;

private:
    struct Range {
        std::int64_t first = 0;
        std::int64_t last = 0;
        std::size_t value = 0;
    };

    // The ranges sorted by their first number form a balanced search tree:
    // the middle of [low, high) is the root of that part, and `highestLast_`
    // holds, at each root, the highest last number of its part.
    std::int64_t BuildPart(std::size_t low, std::size_t high);
    template <typename Found>
    bool Search(std::size_t low, std::size_t high, std::int64_t point, Found& found) const;

    std::vector<Range> ranges_;
    std::vector<std::int64_t> highestLast_;
};

}  // namespace korvex

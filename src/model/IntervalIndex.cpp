/*
 * Finds the ranges that hold a number by walking a search tree laid over a sorted vector. Add
 * collects ranges, Build sorts them and fills highestLast_ for the same midpoints that Search
 * visits, and both lookups pass Search a callback that decides whether to go on.
 */
#include "model/IntervalIndex.h"

#include <algorithm>
#include <limits>

namespace korvex {

void IntervalIndex::Clear()
{
    ranges_.clear();
    highestLast_.clear();
}

void IntervalIndex::Add(std::int64_t first, std::int64_t last, std::size_t value)
{
    if (first <= last)
        ranges_.push_back({first, last, value});
}

void IntervalIndex::Build()
{
    std::sort(ranges_.begin(), ranges_.end(), [](const Range& a, const Range& b) {
        return a.first != b.first ? a.first < b.first : a.value < b.value;
    });
    highestLast_.assign(ranges_.size(), 0);
    BuildPart(0, ranges_.size());
}

// Children are computed before their root. For [1,9], [3,4], [5,6] the root is [3,4] and its entry
// is 9; a search for 7 therefore still looks left, but skips the right part, whose highest is 6.
std::int64_t IntervalIndex::BuildPart(std::size_t low, std::size_t high)
{
    // The lowest possible number, so that an empty part never wins the maximum.
    if (low >= high)
        return std::numeric_limits<std::int64_t>::min();
    const std::size_t middle = low + (high - low) / 2;
    const std::int64_t highest =
        std::max({ranges_[middle].last, BuildPart(low, middle), BuildPart(middle + 1, high)});
    highestLast_[middle] = highest;
    return highest;
}

// Calls found(range) for every range of [low, high) that holds the point,
// until it returns false; false when it did.
template <typename Found>
bool IntervalIndex::Search(std::size_t low, std::size_t high, std::int64_t point, Found& found) const
{
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (highestLast_[middle] < point)
            return true;  // every range of this part ends before the point
        if (!Search(low, middle, point, found))
            return false;
        const Range& range = ranges_[middle];
        if (range.first > point)
            return true;  // the later ones all begin after it
        if (range.last >= point && !found(range))
            return false;
        // The right part is handled by looping, so only left parts recurse.
        low = middle + 1;
    }
    return true;
}

bool IntervalIndex::AnyHolds(std::int64_t point) const
{
    bool any = false;
    auto found = [&any](const Range&) {
        any = true;
        // One hit is enough; false ends the whole search.
        return false;
    };
    Search(0, ranges_.size(), point, found);
    return any;
}

std::vector<std::size_t> IntervalIndex::ValuesHolding(std::int64_t point) const
{
    std::vector<std::size_t> values;
    auto found = [&values](const Range& range) {
        values.push_back(range.value);
        return true;
    };
    Search(0, ranges_.size(), point, found);
    // Hits arrive ordered by the start of their range, not by value.
    std::sort(values.begin(), values.end());
    return values;
}

}  // namespace korvex

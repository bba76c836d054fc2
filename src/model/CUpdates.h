#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvex {

class RstrPersonC;

// The cells of the grid that one relief changed, sent to the views with
// update hint 2. Each cell is a person (not owned), a day index and a value
// that the relief engine sets to 1. The newest cell is the head; walking
// the list gives the cells newest first.
class CUpdates {
public:
    struct Cell {
        RstrPersonC* person = nullptr;
        std::int32_t day = 0;
        std::int32_t value = 0;

        friend bool operator==(const Cell&, const Cell&) = default;
    };

    CUpdates() = default;

    // A new cell in front of the others: it becomes the head.
    void Add(RstrPersonC* person, std::int32_t day, std::int32_t value);

    bool IsEmpty() const { return cells_.empty(); }
    std::size_t GetCount() const { return cells_.size(); }
    // The newest cell; null when the list is empty.
    const Cell* GetHead() const { return cells_.empty() ? nullptr : &cells_.back(); }

    // The cells newest first.
    auto begin() const { return cells_.rbegin(); }
    auto end() const { return cells_.rend(); }

private:
    std::vector<Cell> cells_;  // oldest first, so adding at the head is cheap
};

}  // namespace korvex

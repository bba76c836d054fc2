#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvex {

// A flat hash table of indexes (of lines or sections) by a hash of their
// names. The table keeps only the hashes; the caller's `matches` tells
// whether the index found under a hash is the one it looks for, so names
// are compared where they are stored, without copies.
class NameSlots {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // The value stored under the hash for which `matches(value)` holds, or
    // kNone.
    template <class Matches>
    std::size_t Find(std::size_t hash, Matches matches) const
    {
        if (slots_.empty())
            return kNone;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = Home(hash);; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.value == kNone)
                return kNone;
            if (slot.hash == hash && matches(slot.value))
                return slot.value;
        }
    }
    // Stores the value under the hash unless a value for which
    // `matches(value)` holds is stored already; gives the value stored.
    template <class Matches>
    std::size_t Add(std::size_t hash, std::size_t value, Matches matches)
    {
        MakeRoomForOne();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = Home(hash);; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.value == kNone) {
                slot = {hash, value};
                ++count_;
                return value;
            }
            if (slot.hash == hash && matches(slot.value))
                return slot.value;
        }
    }
    // The number of values stored.
    std::size_t Count() const { return count_; }

private:
    struct Slot {
        std::size_t hash = 0;
        std::size_t value = kNone;
    };
    void MakeRoomForOne();
    void Resize(std::size_t size);
    // The first slot to look in: the hash's top bits after a multiplication
    // that spreads every bit of it over them.
    std::size_t Home(std::size_t hash) const
    {
        constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>((hash * kSpread) >> shift_);
    }

    std::vector<Slot> slots_;  // a power of two long, at most half full
    std::size_t count_ = 0;
    int shift_ = 64;  // 64 less the number of bits of a slot's place
};

}  // namespace korvex

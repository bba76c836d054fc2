/*
 * Grows the hash table and places its entries anew.
 */
#include "platform/NameSlots.h"

#include <bit>
#include <utility>

namespace korvex {

namespace {

constexpr std::size_t kFirstSize = 16;

}  // namespace

void NameSlots::MakeRoomForOne()
{
    // With 16 slots the ninth value doubles the table, so a probe always meets an empty slot and
    // ends.
    if (2 * (count_ + 1) > slots_.size())
        Resize(slots_.empty() ? kFirstSize : 2 * slots_.size());
}

void NameSlots::Resize(std::size_t size)
{
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    // Home needs this first: size 16 gives 60, leaving the top four bits.
    shift_ = 64 - std::countr_zero(size);
    const std::size_t mask = size - 1;
    for (const Slot& slot : old) {
        if (slot.value == kNone)
            continue;
        std::size_t at = Home(slot.hash);
        while (slots_[at].value != kNone)
            at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

}  // namespace korvex

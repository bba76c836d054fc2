#pragma once

#include <cstdint>

namespace korvex {

class ActivityType;

// One day's code byte: bits 0-6 name an activity type by its id, bit 7 marks
// a day outside the person's working roster (not counted in the totals).
// The void code (the blank type's id 0 with bit 7 set) is a day with no
// activity; a day whose bit 7 is clear and whose id names no type is a split
// day, normally stored as 0.
class DayCodeC {
public:
    static constexpr std::uint8_t kNotCountedBit = 0x80;
    static constexpr std::uint8_t kIdMask = 0x7F;
    static constexpr std::uint8_t kVoidByte = kNotCountedBit;

    // The void code.
    constexpr DayCodeC() = default;
    constexpr explicit DayCodeC(std::uint8_t byte) : byte_(byte) {}

    static constexpr DayCodeC Void() { return DayCodeC(kVoidByte); }
    // The type's id with the flag in bit 7; the void code without a type.
    static DayCodeC FromActivity(const ActivityType* type, bool notCounted = false);

    constexpr std::uint8_t GetByte() const { return byte_; }
    constexpr std::int32_t GetId() const { return byte_ & kIdMask; }
    constexpr bool IsNotCounted() const { return (byte_ & kNotCountedBit) != 0; }
    constexpr bool IsVoid() const { return byte_ == kVoidByte; }
    // The environment's activity type of the id (bit 7 ignored), or null.
    const ActivityType* GetActivityType() const;

    friend constexpr bool operator==(DayCodeC, DayCodeC) = default;

private:
    std::uint8_t byte_ = kVoidByte;
};

}  // namespace korvex

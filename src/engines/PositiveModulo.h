#pragma once

#include <cstdint>

namespace korvex {

// a mod b, raised by b while negative: a value from 0 to b - 1. Pattern
// arithmetic uses it for positions before a pattern begins. A divisor that
// is not positive (an empty pattern, an empty group) gives 0.
constexpr std::int32_t PositiveModulo(std::int64_t a, std::int64_t b)
{
    if (b <= 0) {
        return 0;
    }
    const std::int64_t remainder = a % b;
    return static_cast<std::int32_t>(remainder < 0 ? remainder + b : remainder);
}

}  // namespace korvex

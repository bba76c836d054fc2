#pragma once

#include "model/DayCodeC.h"

#include <cstddef>
#include <cstdint>

namespace korvex {

class Archive;

// One entry of the roster's shift-offset list, read by the relief strategy
// that searches the whole roster: a day offset and a day code.
class ShiftOffsetC {
public:
    // Bytes of one entry in the roster file (WORD offset, BYTE code).
    static constexpr std::size_t kMinFiledBytes = 3;

    ShiftOffsetC() = default;
    ShiftOffsetC(std::uint16_t offset, DayCodeC code) : offset_(offset), code_(code) {}

    std::uint16_t GetOffset() const { return offset_; }
    void SetOffset(std::uint16_t offset) { offset_ = offset; }
    DayCodeC GetCode() const { return code_; }
    void SetCode(DayCodeC code) { code_ = code; }

    // Writes or reads the offset as a WORD and the code as a BYTE; the layout
    // is the same in every file version.
    void Serialize(Archive& archive, std::uint16_t version);

    friend bool operator==(const ShiftOffsetC&, const ShiftOffsetC&) = default;

private:
    std::uint16_t offset_ = 0;
    DayCodeC code_;
};

}  // namespace korvex

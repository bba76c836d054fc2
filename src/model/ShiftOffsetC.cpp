/*
 * Stores and loads one list entry through a single routine, whose two branches must keep the same
 * field order.
 */
#include "model/ShiftOffsetC.h"

#include "platform/Archive.h"

namespace korvex {

void ShiftOffsetC::Serialize(Archive& archive, std::uint16_t /*version*/)
{
    if (archive.IsStoring()) {
        archive.WriteWord(offset_);
        archive.WriteByte(code_.GetByte());
        return;
    }
    offset_ = archive.ReadWord();
    code_ = DayCodeC(archive.ReadByte());
}

}  // namespace korvex

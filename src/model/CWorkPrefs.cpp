/*
 * Sets up a work preference and files it, reading in exactly the order of writing.
 */
#include "model/CWorkPrefs.h"

#include "platform/Archive.h"

namespace korvex {

CWorkPrefs::CWorkPrefs(std::uint16_t prefKind) : CNote(NoteKind::WorkPrefs), prefKind_(prefKind)
{
    // One clock reading serves both dates, so they cannot differ around midnight.
    firstDate_.SetToday();
    lastDate_ = firstDate_;
}

void CWorkPrefs::Serialize(Archive& archive, std::uint16_t /*version*/)
{
    if (archive.IsStoring()) {
        archive.WriteWord(prefKind_);
        archive.WriteString(text_);
        firstDate_.Serialize(archive);
        archive.WriteInt32(hasLastDate_ ? 1 : 0);
        // The last date is filed even when the flag is 0, so the record layout does not depend on
        // it.
        lastDate_.Serialize(archive);
        archive.WriteInt32(intervalWeeks_);
        archive.WriteByte(byteValue_);
        return;
    }
    prefKind_ = archive.ReadWord();
    text_ = archive.ReadString();
    firstDate_.Serialize(archive);
    hasLastDate_ = archive.ReadInt32() != 0;
    lastDate_.Serialize(archive);
    intervalWeeks_ = archive.ReadInt32();
    byteValue_ = archive.ReadByte();
}

}  // namespace korvex

/*
 * Encodes and decodes little-endian integers and length-prefixed strings. Writes append to the
 * archive's own buffer; reads check the bytes left, decode at the current position and then move
 * it on. WriteString picks the narrowest form that can hold the text, and ReadString undoes it,
 * with ReadStringLength telling both the length and the form. Nothing is rewound after an error: a
 * string that fails after its length was read leaves the position past that length.
 */
#include "platform/Archive.h"

#include "platform/Cp1252.h"
#include "platform/Utf8.h"

#include <fmt/format.h>

namespace korvex {

namespace {

// Lengths in the archive string format are below 2^31.
constexpr std::uint64_t kStringLengthLimit = std::uint64_t {1} << 31;

// These values are escapes to the next wider length field, so none of them can be a length in its
// own field.
constexpr std::uint8_t kLongLength = 0xFF;
constexpr std::uint16_t kWideMarker = 0xFFFE;
constexpr std::uint16_t kDwordLength = 0xFFFF;
constexpr std::uint32_t kUint64Length = 0xFFFFFFFF;

// Assembles the value byte by byte, so neither the host's byte order nor the alignment of the data
// matters: bytes 34 12 give 0x1234. The caller must have checked that sizeof(T) bytes are there.
template <typename T>
T LoadLittleEndian(const std::uint8_t* bytes)
{
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<T>(static_cast<T>(bytes[i]) << (8 * i));
    return value;
}

template <typename T>
void AppendLittleEndian(std::vector<std::uint8_t>& buffer, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
        buffer.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Stands in for a lone UTF-16 surrogate.
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The UTF-16 units of UTF-8 text; gives the offset of the first invalid
// sequence in `badOffset` and false when the text is not valid UTF-8.
bool Utf8ToUtf16(std::string_view utf8, std::u16string& units, std::size_t& badOffset)
{
    // UTF-8 never takes fewer bytes than UTF-16 takes units, so this reservation suffices.
    units.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t codePoint = 0;
        if (!utf8::DecodeNext(utf8, pos, codePoint)) {
            badOffset = pos;
            return false;
        }
        if (codePoint < 0x10000) {
            units += static_cast<char16_t>(codePoint);
        } else {
            // Code points above 0xFFFF become a surrogate pair, 10 bits in each half: U+1F600
            // leaves 0xF600, which splits into 0x3D and 0x200 and gives D83D DE00.
            const char32_t offset = codePoint - 0x10000;
            units += static_cast<char16_t>(0xD800 + (offset >> 10));
            units += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    return true;
}

void CheckWritableLength(std::size_t length)
{
    if (length >= kStringLengthLimit)
        throw ArchiveError(fmt::format(
            "Cannot write a string of {} characters: an archive string holds at most {}", length,
            kStringLengthLimit - 1));
}

}  // namespace

Archive::Archive() : storing_(true) {}

Archive::Archive(std::span<const std::uint8_t> bytes) : storing_(false), input_(bytes) {}

void Archive::ThrowNotStoring() const
{
    throw ArchiveError(fmt::format(
        "Cannot write into an archive that is loading (at byte offset {})", position_));
}

void Archive::ThrowCannotRead(std::size_t bytes, const char* what) const
{
    // Tested first because a storing archive always has 0 bytes remaining, and the message about
    // an early end would mislead.
    if (storing_)
        throw ArchiveError(fmt::format("Cannot read {} from an archive that is storing", what));
    throw ArchiveError(fmt::format(
        "The archive ends early: {} at byte offset {} needs {} bytes, but only {} are left", what,
        position_, bytes, Remaining()));
}

void Archive::WriteWord(std::uint16_t value)
{
    RequireStoring();
    AppendLittleEndian(buffer_, value);
}

void Archive::WriteDword(std::uint32_t value)
{
    RequireStoring();
    AppendLittleEndian(buffer_, value);
}

void Archive::WriteInt16(std::int16_t value)
{
    // The cast keeps the bit pattern, so -1 is stored as FF FF and ReadInt16 casts it back to -1.
    WriteWord(static_cast<std::uint16_t>(value));
}

void Archive::WriteInt32(std::int32_t value)
{
    WriteDword(static_cast<std::uint32_t>(value));
}

void Archive::WriteUint64(std::uint64_t value)
{
    RequireStoring();
    AppendLittleEndian(buffer_, value);
}

void Archive::WriteBytes(std::span<const std::uint8_t> bytes)
{
    RequireStoring();
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

// Writes the shortest form that fits: 200 takes the byte C8, 300 takes FF 2C 01, and 70000 takes
// FF FF FF 70 11 01 00. 255 already needs the WORD form, because the byte FF is the escape.
void Archive::WriteStringLength(std::size_t length)
{
    if (length < kLongLength) {
        WriteByte(static_cast<std::uint8_t>(length));
        return;
    }
    WriteByte(kLongLength);
    // 0xFFFE is the wide marker and 0xFFFF announces a DWORD, so a WORD
    // length stops at 0xFFFD.
    if (length < kWideMarker) {
        WriteWord(static_cast<std::uint16_t>(length));
        return;
    }
    WriteWord(kDwordLength);
    WriteDword(static_cast<std::uint32_t>(length));  // below 2^31, checked by the caller
}

void Archive::WriteString(std::string_view utf8)
{
    // Checked up front, so that misuse is reported as such before any text is converted.
    RequireStoring();
    // ASCII bytes are the same in Windows-1252, so such text is written without conversion.
    if (cp1252::IsAscii(utf8)) {
        CheckWritableLength(utf8.size());
        WriteStringLength(utf8.size());
        WriteBytes({reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()});
        return;
    }
    if (const std::optional<std::string> ansi = cp1252::FromUtf8(utf8)) {
        // The length filed is that of the converted text: "é" is two bytes in UTF-8 but counts as
        // one here.
        CheckWritableLength(ansi->size());
        WriteStringLength(ansi->size());
        WriteBytes({reinterpret_cast<const std::uint8_t*>(ansi->data()), ansi->size()});
        return;
    }
    std::u16string units;
    std::size_t badOffset = 0;
    // The whole text is converted before the first byte is written, so invalid text leaves the
    // buffer unchanged.
    if (!Utf8ToUtf16(utf8, units, badOffset))
        throw ArchiveError(fmt::format(
            "Cannot write a string that is not valid UTF-8 (invalid sequence at byte {} of the text)",
            badOffset));
    CheckWritableLength(units.size());
    // The wide form opens with FF FE FF, followed by a length that counts UTF-16 units, not bytes:
    // "Ω" is stored as FF FE FF 01 A9 03.
    WriteByte(kLongLength);
    WriteWord(kWideMarker);
    WriteStringLength(units.size());
    buffer_.reserve(buffer_.size() + 2 * units.size());
    for (const char16_t unit : units)
        AppendLittleEndian(buffer_, static_cast<std::uint16_t>(unit));
}

std::uint16_t Archive::ReadWord()
{
    // Must come before the load, which reads through a raw pointer without bounds. On failure the
    // position has not moved.
    RequireLoading(2, "a WORD");
    const auto value = LoadLittleEndian<std::uint16_t>(input_.data() + position_);
    position_ += 2;
    return value;
}

std::uint32_t Archive::ReadDword()
{
    RequireLoading(4, "a DWORD");
    const auto value = LoadLittleEndian<std::uint32_t>(input_.data() + position_);
    position_ += 4;
    return value;
}

std::int16_t Archive::ReadInt16()
{
    return static_cast<std::int16_t>(ReadWord());
}

std::int32_t Archive::ReadInt32()
{
    return static_cast<std::int32_t>(ReadDword());
}

std::uint64_t Archive::ReadUint64()
{
    RequireLoading(8, "a 64-bit value");
    const auto value = LoadLittleEndian<std::uint64_t>(input_.data() + position_);
    position_ += 8;
    return value;
}

std::span<const std::uint8_t> Archive::ReadBytes(std::size_t count)
{
    RequireLoading(count, "a block of bytes");
    // A view, not a copy: it is valid only as long as the bytes the archive was given.
    const std::span<const std::uint8_t> bytes = input_.subspan(position_, count);
    position_ += count;
    return bytes;
}

// Follows the escapes from byte to WORD to DWORD to 64 bits and returns at the first field that is
// no escape. `wide` is set when the marker turns up, after which the length starts over from a
// byte. Only the 64-bit length is limited here; ReadString holds every length against the bytes
// left.
std::size_t Archive::ReadStringLength(bool& wide)
{
    // Kept for the error texts, which name the start of the string, not the field that failed.
    const std::size_t offset = position_;
    wide = false;
    std::uint8_t byteLength = ReadByte();
    if (byteLength < kLongLength)
        return byteLength;
    std::uint16_t wordLength = ReadWord();
    if (wordLength == kWideMarker) {
        wide = true;
        byteLength = ReadByte();
        if (byteLength < kLongLength)
            return byteLength;
        wordLength = ReadWord();
        // After one marker the value FFFE is neither a length nor an escape.
        if (wordLength == kWideMarker)
            throw ArchiveError(fmt::format(
                "Malformed archive string at byte offset {}: the wide marker is repeated", offset));
    }
    if (wordLength < kDwordLength)
        return wordLength;
    const std::uint32_t dwordLength = ReadDword();
    if (dwordLength < kUint64Length)
        return dwordLength;
    const std::uint64_t longLength = ReadUint64();
    // Tested while still 64 bits wide, so the cast below cannot cut the length short.
    if (longLength >= kStringLengthLimit)
        throw ArchiveError(fmt::format(
            "Malformed archive string at byte offset {}: the 64-bit length {} is not below 2^31",
            offset, longLength));
    return static_cast<std::size_t>(longLength);
}

// Reads through a raw pointer, so the caller must have checked that 2 * units bytes are left.
std::string Archive::ReadWideCharacters(std::size_t units)
{
    const std::uint8_t* data = input_.data() + position_;
    std::string out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const auto unit = static_cast<char16_t>(LoadLittleEndian<std::uint16_t>(data + 2 * i));
        if (!IsHighSurrogate(unit) && !IsLowSurrogate(unit)) {
            utf8::Append(out, unit);
            continue;
        }
        // A high surrogate forms a character only with a low one right after it, and the last unit
        // has no successor to look at.
        if (IsHighSurrogate(unit) && i + 1 < units) {
            const auto next = static_cast<char16_t>(LoadLittleEndian<std::uint16_t>(data + 2 * (i + 1)));
            if (IsLowSurrogate(next)) {
                // Reverses the split made on writing: D83D DE00 gives 0x10000 + (0x3D << 10) +
                // 0x200 = U+1F600.
                utf8::Append(out, 0x10000 + ((char32_t {unit} - 0xD800) << 10) + (next - 0xDC00));
                // The low half has been used up; without this step it would be read again as a
                // lone surrogate. When the next unit is no low surrogate it is not skipped and
                // gets its own turn.
                ++i;
                continue;
            }
        }
        // A lone surrogate is no character: the replacement character stands in.
        utf8::Append(out, kReplacementCharacter);
    }
    position_ += 2 * units;
    return out;
}

std::string Archive::ReadString()
{
    const std::size_t offset = position_;
    bool wide = false;
    const std::size_t length = ReadStringLength(wide);
    // Doubled in 64 bits, so the product cannot wrap where size_t is 32 bits wide.
    const std::uint64_t bytes = wide ? std::uint64_t {length} * 2 : std::uint64_t {length};
    // Comes before any text is built, so a corrupt length cannot cause a huge allocation or a read
    // past the end.
    if (bytes > Remaining())
        throw ArchiveError(fmt::format(
            "Malformed archive string at byte offset {}: its length of {} {} needs {} bytes, but only {} "
            "are left",
            offset, length, wide ? "UTF-16 units" : "characters", bytes, Remaining()));
    if (wide)
        return ReadWideCharacters(length);
    const std::string_view ansi(reinterpret_cast<const char*>(input_.data() + position_), length);
    position_ += length;
    return cp1252::ToUtf8(ansi);
}

namespace {

// Dividing the bytes left avoids a product that could overflow: with 10 bytes left and 4 per
// element, 2 elements pass and 3 are refused. The count must not be negative, since it is compared
// as unsigned.
void CheckCount(std::int64_t count, std::size_t minElementBytes, std::size_t offset,
                std::size_t remaining)
{
    const std::size_t elementBytes = minElementBytes == 0 ? 1 : minElementBytes;
    if (static_cast<std::uint64_t>(count) > remaining / elementBytes)
        throw ArchiveError(fmt::format(
            "Malformed archive: the count {} at byte offset {} asks for elements of at least {} "
            "bytes each, but only {} bytes are left",
            count, offset, elementBytes, remaining));
}

}  // namespace

std::uint16_t Archive::ReadCount(std::size_t minElementBytes)
{
    // Taken before the read, so the error points at the count itself, while the bytes left are
    // measured after it.
    const std::size_t offset = position_;
    const std::uint16_t count = ReadWord();
    CheckCount(count, minElementBytes, offset, Remaining());
    return count;
}

std::int32_t Archive::ReadCount32(std::size_t minElementBytes)
{
    const std::size_t offset = position_;
    const std::int32_t count = ReadInt32();
    // Refused here with its own message; CheckCount would see a negative count as a huge unsigned
    // one.
    if (count < 0)
        throw ArchiveError(fmt::format(
            "Malformed archive: the count {} at byte offset {} is negative", count, offset));
    CheckCount(count, minElementBytes, offset, Remaining());
    return count;
}

}  // namespace korvex

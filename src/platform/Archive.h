#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// Raised for anything malformed while reading (a length or count larger than
// the bytes left, a file that ends early, an absurd length) and for misuse
// (writing into a loading archive). The text says what was wrong.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The roster file's binary encodings: little-endian fixed-width integers and
// the length-prefixed archive string. An archive either stores (appending to
// its own byte buffer) or loads (from a span of bytes it does not own), so a
// record's Serialize can be written once for both directions.
class Archive {
public:
    // An archive that stores into an empty buffer.
    Archive();
    // An archive that loads from the given bytes; they must outlive it.
    explicit Archive(std::span<const std::uint8_t> bytes);

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }

    // Writing (storing archives only).
    void WriteByte(std::uint8_t value)
    {
        RequireStoring();
        buffer_.push_back(value);
    }
    void WriteWord(std::uint16_t value);
    void WriteDword(std::uint32_t value);
    void WriteInt16(std::int16_t value);
    void WriteInt32(std::int32_t value);
    void WriteUint64(std::uint64_t value);
    // Raw bytes, no length (a day line's code bytes).
    void WriteBytes(std::span<const std::uint8_t> bytes);
    // Writes UTF-8 text in the ANSI (Windows-1252) form when every character
    // has a Windows-1252 byte, else in the wide (UTF-16) form.
    void WriteString(std::string_view utf8);
    // Makes room for that many more bytes to be stored without reallocating.
    void Reserve(std::size_t bytes) { buffer_.reserve(buffer_.size() + bytes); }
    // The bytes stored so far.
    const std::vector<std::uint8_t>& Bytes() const { return buffer_; }

    // Reading (loading archives only). Every read checks the bytes left.
    std::uint8_t ReadByte()
    {
        RequireLoading(1, "a BYTE");
        return input_[position_++];
    }
    std::uint16_t ReadWord();
    std::uint32_t ReadDword();
    std::int16_t ReadInt16();
    std::int32_t ReadInt32();
    std::uint64_t ReadUint64();
    // The next `count` raw bytes; the view points into the loaded bytes.
    std::span<const std::uint8_t> ReadBytes(std::size_t count);
    // Up to `maxCount` of the next bytes, fewer when the input ends sooner,
    // without reading them.
    std::span<const std::uint8_t> PeekBytes(std::size_t maxCount) const
    {
        return input_.subspan(position_, std::min(maxCount, Remaining()));
    }
    // Reads an archive string in any of its length forms, ANSI or wide, and
    // gives it as UTF-8; a lone UTF-16 surrogate reads as U+FFFD.
    std::string ReadString();
    // Reads a WORD count of elements and checks that the bytes left can hold
    // that many elements of at least `minElementBytes` each (every filed
    // element takes a byte at least, so 0 counts as 1).
    std::uint16_t ReadCount(std::size_t minElementBytes);
    // Reads a signed DWORD count (the change log, split days): negative counts
    // and counts the bytes left cannot hold are errors.
    std::int32_t ReadCount32(std::size_t minElementBytes);

    // Bytes left to read (0 for a storing archive).
    std::size_t Remaining() const { return storing_ ? 0 : input_.size() - position_; }
    // The offset of the next read, or the bytes written so far when storing.
    std::size_t Position() const { return storing_ ? buffer_.size() : position_; }

private:
    void RequireStoring() const
    {
        if (!storing_)
            ThrowNotStoring();
    }
    void RequireLoading(std::size_t bytes, const char* what) const
    {
        if (storing_ || input_.size() - position_ < bytes)
            ThrowCannotRead(bytes, what);
    }
    [[noreturn]] void ThrowNotStoring() const;
    [[noreturn]] void ThrowCannotRead(std::size_t bytes, const char* what) const;
    std::size_t ReadStringLength(bool& wide);
    void WriteStringLength(std::size_t length);
    std::string ReadWideCharacters(std::size_t units);

    bool storing_;
    std::vector<std::uint8_t> buffer_;
    std::span<const std::uint8_t> input_;
    std::size_t position_ = 0;
};

}  // namespace korvex

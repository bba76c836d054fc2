/*
 * Checks the binary archive: fixed-width integers, raw bytes, counts and strings, each written to
 * memory and read back. A string is stored in Windows-1252 when that code page holds every
 * character and as UTF-16 otherwise, behind a length whose width grows with its value. An archive
 * either stores or loads, and using it the other way is an error. Much of the file deals with bad
 * input: lengths and counts are checked against the bytes left, and the error text names the
 * offset.
 */
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes `head` by value, so the caller's bytes stay as they are while this copy grows.
Bytes Concat(Bytes head, const Bytes& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

Bytes Repeat(std::uint8_t value, std::size_t count)
{
    return Bytes(count, value);
}

// A string of `count` copies of one UTF-8 character.
std::string RepeatText(std::string_view character, std::size_t count)
{
    std::string text;
    text.reserve(character.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += character;
    return text;
}

Bytes Written(std::string_view utf8)
{
    Archive archive;
    archive.WriteString(utf8);
    return archive.Bytes();
}

// For input that holds one string and nothing else: bytes left over mean that the length was
// misread. The check is an EXPECT because ASSERT cannot be used in a function that returns a
// value.
std::string ReadOneString(const Bytes& bytes)
{
    Archive archive(bytes);
    std::string text = archive.ReadString();
    EXPECT_EQ(archive.Remaining(), 0u);
    return text;
}

// The text of the ArchiveError that `action` throws, or "" when it throws none.
std::string ErrorOf(const std::function<void()>& action)
{
    // Other exception types pass through and fail the test. Since "" stands for no error, tests
    // that expect one compare with a text or check that the result isn't empty.
    try {
        action();
    } catch (const ArchiveError& error) {
        return error.what();
    }
    return "";
}

TEST(ArchiveTest, IntegersAreLittleEndianAndFixedWidth)
{
    Archive out;
    out.WriteByte(0x12);
    out.WriteWord(0x3456);
    out.WriteDword(0x789ABCDE);
    out.WriteInt16(-2);
    out.WriteInt32(-1);
    out.WriteInt32(INT32_MIN);
    out.WriteUint64(0x0102030405060708);
    // The lowest byte comes first throughout: 0x3456 gives 56 34, -2 as a 16-bit value gives FE
    // FF, and INT32_MIN gives 00 00 00 80.
    const Bytes expected = {0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0xFE, 0xFF, 0xFF, 0xFF,
                            0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x08, 0x07, 0x06, 0x05, 0x04,
                            0x03, 0x02, 0x01};
    EXPECT_EQ(out.Bytes(), expected);
    EXPECT_EQ(out.Position(), expected.size());

    Archive in(expected);
    EXPECT_EQ(in.ReadByte(), 0x12);
    EXPECT_EQ(in.ReadWord(), 0x3456);
    EXPECT_EQ(in.ReadDword(), 0x789ABCDEu);
    EXPECT_EQ(in.ReadInt16(), -2);
    EXPECT_EQ(in.ReadInt32(), -1);
    EXPECT_EQ(in.ReadInt32(), INT32_MIN);
    // 1 + 2 + 4 + 2 + 4 + 4 = 17 bytes so far, which leaves the 8 of the last value.
    EXPECT_EQ(in.Position(), 17u);
    EXPECT_EQ(in.Remaining(), 8u);
    EXPECT_EQ(in.ReadUint64(), 0x0102030405060708u);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ArchiveTest, RawBytesAreWrittenAndReadAsTheyAre)
{
    const Bytes codes = {0x01, 0x81, 0x00, 0xFF};
    Archive out;
    out.WriteBytes(codes);
    out.WriteByte(0x07);
    EXPECT_EQ(out.Bytes(), Concat(codes, {0x07}));

    Archive in(out.Bytes());
    const std::span<const std::uint8_t> read = in.ReadBytes(4);
    // ReadBytes hands back a span, which owns nothing; it is copied into a vector to be compared.
    EXPECT_EQ(Bytes(read.begin(), read.end()), codes);
    // One byte is left, so asking for two fails. The failed read must not move the position, as
    // the next line still gets that byte.
    EXPECT_NE(ErrorOf([&] { in.ReadBytes(2); }), "");
    EXPECT_EQ(in.ReadByte(), 0x07);
}

// ANSI strings of every length form, at the boundaries between them.
TEST(ArchiveTest, AnsiStringLengthForms)
{
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // Lengths up to 254 take one byte. From 255 on that byte is FF and a WORD follows, so 255 is
    // FF FF 00. When the WORD can't be used it is FFFF and a DWORD follows.
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        // 0xFFFE as a WORD would be the wide marker: it takes the DWORD form.
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        const Bytes bytes = Written(text);
        EXPECT_EQ(bytes, Concat(c.prefix, Repeat('x', c.length)));
        EXPECT_EQ(ReadOneString(bytes), text);
    }
}

// Wide strings: the marker, then the count of UTF-16 units in the same forms.
TEST(ArchiveTest, WideStringLengthForms)
{
    struct Case {
        std::size_t units;
        Bytes prefix;
    };
    // FF FE FF is the marker, and the length behind it follows the same steps as for ANSI strings.
    // 0xFFFE moves on to the DWORD here too, although the marker has already been read.
    const Case cases[] = {
        {1, {0xFF, 0xFE, 0xFF, 0x01}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        // This character is outside Windows-1252, which forces the wide form, and is a single
        // UTF-16 unit, so the number of characters equals the length written.
        const std::string text = RepeatText("\xC5\x81", c.units);  // L stroke, U+0141
        Bytes expected = c.prefix;
        // U+0141 as one unit, low byte first.
        for (std::size_t i = 0; i < c.units; ++i)
            expected.insert(expected.end(), {0x41, 0x01});
        const Bytes bytes = Written(text);
        EXPECT_EQ(bytes, expected);
        EXPECT_EQ(ReadOneString(bytes), text);
    }
}

TEST(ArchiveTest, StringsAreWrittenAnsiWhenTheCodePageHoldsThemElseWide)
{
    struct Case {
        const char* name;
        std::string utf8;
        Bytes bytes;
    };
    // Windows-1252 gives byte 0x80 to the euro sign, so the control character U+0080 has no byte
    // of its own and goes wide. Byte 0x8D is undefined there and stands for U+008D. The length
    // counts characters or UTF-16 units, not UTF-8 bytes: the emoji is four bytes in UTF-8 but two
    // units, D83D and DE00. The text with a NUL needs its explicit size, or the string would end
    // at "a".
    const Case cases[] = {
        {"empty", "", {0x00}},
        {"ascii", "Day", {0x03, 'D', 'a', 'y'}},
        {"e acute", "\xC3\xA9", {0x01, 0xE9}},
        {"euro", "\xE2\x82\xAC", {0x01, 0x80}},
        {"z caron", "\xC5\xBE", {0x01, 0x9E}},
        {"mixed Windows-1252", "Zo\xC3\xAB \xE2\x82\xAC", {0x05, 'Z', 'o', 0xEB, ' ', 0x80}},
        {"undefined byte 0x8D", "\xC2\x8D", {0x01, 0x8D}},
        {"embedded NUL", std::string("a\0b", 3), {0x03, 'a', 0x00, 'b'}},
        {"L stroke", "\xC5\x81", {0xFF, 0xFE, 0xFF, 0x01, 0x41, 0x01}},
        {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC", {0xFF, 0xFE, 0xFF, 0x02, 0xE5, 0x65, 0x2C, 0x67}},
        {"emoji", "\xF0\x9F\x98\x80", {0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE}},
        // One character outside the code page sends the whole string wide.
        {"e acute and L stroke", "\xC3\xA9\xC5\x81",
         {0xFF, 0xFE, 0xFF, 0x02, 0xE9, 0x00, 0x41, 0x01}},
        {"C1 control U+0080", "\xC2\x80", {0xFF, 0xFE, 0xFF, 0x01, 0x80, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Written(c.utf8), c.bytes);
        // Reads the expected bytes, not the written ones, so a fault shared by writer and reader
        // cannot hide.
        EXPECT_EQ(ReadOneString(c.bytes), c.utf8);
    }
}

TEST(ArchiveTest, ReadsEveryLengthFormAnsiAndWide)
{
    struct Case {
        const char* name;
        Bytes bytes;
        std::string expected;
    };
    const Bytes ab = {'a', 'b'};
    const Bytes wideAb = {0x41, 0x00, 0x42, 0x00};
    // The reader takes any length form for any length, even where the writer would choose a
    // shorter one, as with "ab" behind a WORD. The 64-bit length comes after a BYTE, a WORD and a
    // DWORD that are all ones, seven FF bytes in total; a wide string has its marker in front of
    // these.
    const Case cases[] = {
        {"ANSI BYTE", Concat({0x02}, ab), "ab"},
        {"ANSI WORD, short", Concat({0xFF, 0x02, 0x00}, ab), "ab"},
        {"ANSI DWORD, short", Concat({0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00}, ab), "ab"},
        {"ANSI 64-bit",
         Concat({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0, 0, 0, 0}, ab), "ab"},
        {"ANSI Windows-1252 bytes", {0x03, 0xE9, 0x80, 0x9E}, "\xC3\xA9\xE2\x82\xAC\xC5\xBE"},
        {"wide BYTE", Concat({0xFF, 0xFE, 0xFF, 0x02}, wideAb), "AB"},
        {"wide WORD", Concat({0xFF, 0xFE, 0xFF, 0xFF, 0x02, 0x00}, wideAb), "AB"},
        {"wide DWORD", Concat({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00}, wideAb),
         "AB"},
        {"wide 64-bit",
         Concat({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0, 0,
                 0, 0},
                wideAb),
         "AB"},
        {"wide empty", {0xFF, 0xFE, 0xFF, 0x00}, ""},
        {"wide surrogate pair", {0xFF, 0xFE, 0xFF, 0x03, 0x3D, 0xD8, 0x00, 0xDE, 0x21, 0x00},
         "\xF0\x9F\x98\x80!"},
        {"wide Windows-1252 character", {0xFF, 0xFE, 0xFF, 0x01, 0xAC, 0x20}, "\xE2\x82\xAC"},
        // A lone surrogate reads as U+FFFD; the rest of the string stays.
        {"lone high surrogate at the end", {0xFF, 0xFE, 0xFF, 0x01, 0x3D, 0xD8}, "\xEF\xBF\xBD"},
        {"high surrogate before a plain unit", {0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x41, 0x00},
         "\xEF\xBF\xBD" "A"},
        {"lone low surrogate", {0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x00, 0xDE}, "A\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadOneString(c.bytes), c.expected);
    }
}

TEST(ArchiveTest, AHighSurrogateEndingAWideStringLeavesTheNextUnitToTheNextField)
{
    // The length is one unit, D83D. The next two bytes would complete a surrogate pair, but they
    // lie beyond the string and belong to whatever follows, so the reader must not look at them.
    const Bytes bytes = {0xFF, 0xFE, 0xFF, 0x01, 0x3D, 0xD8, 0x00, 0xDE};
    Archive archive(bytes);
    EXPECT_EQ(archive.ReadString(), "\xEF\xBF\xBD");
    EXPECT_EQ(archive.ReadWord(), 0xDE00);
}

TEST(ArchiveTest, LongWideStringReadFromTheWordForm)
{
    const std::string text = RepeatText("\xE6\x97\xA5", 300);
    // The length 300 is 0x012C, written 2C 01 behind the FF that announces a WORD.
    Bytes bytes = {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01};
    for (int i = 0; i < 300; ++i)
        bytes.insert(bytes.end(), {0xE5, 0x65});
    EXPECT_EQ(ReadOneString(bytes), text);
}

TEST(ArchiveTest, MalformedStringsAndCountsAreErrorsThatSayWhereAndWhat)
{
    struct Case {
        const char* name;
        Bytes bytes;
        std::function<void(Archive&)> read;
        std::string message;  // expected to appear in the error text
    };
    const auto readString = [](Archive& a) { a.ReadString(); };
    // Reading a byte first moves the string to offset 1, which shows that the error reports where
    // the string starts.
    const auto byteThenString = [](Archive& a) {
        a.ReadByte();
        a.ReadString();
    };
    // A length is checked against the bytes left before the text is read, so four bytes claiming
    // 4294967294 end in an error. Counts are checked with the caller's minimum element size: 3
    // elements of 2 bytes need 6, and 5 are left. A minimum of 0 still asks for one byte per
    // element, so a count of 1 with nothing behind it is refused.
    const Case cases[] = {
        {"ANSI length beyond the end", {0x05, 'a', 'b'}, readString,
         "string at byte offset 0: its length of 5 characters needs 5 bytes, but only 2 are left"},
        {"offset of a later string", {0x00, 0x05, 'a'}, byteThenString, "string at byte offset 1"},
        {"absurd WORD length", {0xFF, 0xFD, 0xFF}, readString, "needs 65533 bytes, but only 0"},
        {"absurd DWORD length", {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, readString,
         "needs 4294967294 bytes"},
        {"64-bit length of 2^31",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0, 0, 0, 0}, readString,
         "the 64-bit length 2147483648 is not below 2^31"},
        {"64-bit length of all ones", Concat({0xFF, 0xFF, 0xFF}, Repeat(0xFF, 12)), readString,
         "is not below 2^31"},
        {"wide units beyond the end", {0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42}, readString,
         "its length of 2 UTF-16 units needs 4 bytes, but only 3 are left"},
        {"repeated wide marker", {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00}, readString,
         "wide marker is repeated"},
        {"WORD count beyond the end", {0x03, 0x00, 1, 2, 3, 4, 5}, [](Archive& a) { a.ReadCount(2); },
         "the count 3 at byte offset 0 asks for elements of at least 2 bytes each, but only 5"},
        {"WORD count with a zero minimum", {0x01, 0x00}, [](Archive& a) { a.ReadCount(0); },
         "the count 1 at byte offset 0"},
        {"DWORD count beyond the end", {0xFF, 0xFF, 0xFF, 0x7F, 0x00},
         [](Archive& a) { a.ReadCount32(1); }, "the count 2147483647 at byte offset 0"},
        {"DWORD count with a huge minimum", {0x01, 0x00, 0x00, 0x00, 0x00},
         [](Archive& a) { a.ReadCount32(SIZE_MAX); }, "the count 1 at byte offset 0"},
        {"negative DWORD count", {0xFF, 0xFF, 0xFF, 0xFF}, [](Archive& a) { a.ReadCount32(0); },
         "the count -1 at byte offset 0 is negative"},
        {"truncated DWORD", {0x01, 0x02, 0x03}, [](Archive& a) { a.ReadDword(); },
         "ends early: a DWORD at byte offset 0 needs 4 bytes, but only 3 are left"},
        {"truncated 64-bit value after a WORD", {0, 0, 1, 2, 3, 4, 5, 6, 7},
         [](Archive& a) {
             // The first two bytes are used up here, which puts the 64-bit value at offset 2 with
             // 7 bytes left.
             a.ReadWord();
             a.ReadUint64();
         },
         "a 64-bit value at byte offset 2 needs 8 bytes, but only 7 are left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Archive archive(c.bytes);
        // Only part of the message is compared, so a case can name just the piece it is about.
        EXPECT_PRED_FORMAT2(testing::IsSubstring, c.message, ErrorOf([&] { c.read(archive); }));
    }
}

TEST(ArchiveTest, CountsTheBytesLeftCanHoldAreAccepted)
{
    struct Case {
        Bytes bytes;
        std::size_t minElementBytes;
        std::int64_t expected;
        // Selects ReadCount32, whose count is a DWORD; it has nothing to do with wide strings.
        bool wide;
    };
    // The limit itself is allowed: 2 elements of 3 bytes fit the 6 bytes left exactly. A count of
    // 0 passes with nothing left, whatever the minimum.
    const Case cases[] = {
        {{0x00, 0x00}, 4, 0, false},
        {{0x02, 0x00, 1, 2, 3, 4}, 2, 2, false},
        {{0x04, 0x00, 1, 2, 3, 4}, 0, 4, false},
        {{0x00, 0x00, 0x00, 0x00}, 8, 0, true},
        {{0x02, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5, 6}, 3, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        Archive archive(c.bytes);
        const std::int64_t count =
            c.wide ? archive.ReadCount32(c.minElementBytes) : archive.ReadCount(c.minElementBytes);
        EXPECT_EQ(count, c.expected);
    }
}

// A small stream with every kind of field; reading it back is the same
// sequence of reads.
Bytes SmallStream()
{
    Archive out;
    out.WriteWord(0x310);
    // The euro sign has a Windows-1252 byte, so this string is stored as ANSI; the 300 letters
    // further down need a WORD length, and the last non-empty string goes wide.
    out.WriteString("Main \xE2\x82\xAC");
    out.WriteInt32(-1);
    out.WriteByte(7);
    out.WriteString(std::string(300, 'n'));
    out.WriteString("\xC5\x81\xC3\xB3\xF0\x9F\x98\x80");
    // The count for the two 16-bit values that follow; the reader takes it with ReadCount(2). The
    // DWORD 1 below likewise counts the single 64-bit value.
    out.WriteWord(2);
    out.WriteInt16(-5);
    out.WriteInt16(6);
    out.WriteDword(1);
    out.WriteUint64(9);
    // Stored as a single zero byte, so cutting only the last byte of the stream still makes a read
    // fail.
    out.WriteString("");
    return out.Bytes();
}

// Must follow SmallStream field by field: the stream carries no types, and a read of another width
// would shift everything after it. On a shortened stream the values before the cut still match,
// and the read that meets the cut throws.
void ReadSmallStream(Archive& in)
{
    EXPECT_EQ(in.ReadWord(), 0x310);
    EXPECT_EQ(in.ReadString(), "Main \xE2\x82\xAC");
    EXPECT_EQ(in.ReadInt32(), -1);
    EXPECT_EQ(in.ReadByte(), 7);
    EXPECT_EQ(in.ReadString(), std::string(300, 'n'));
    EXPECT_EQ(in.ReadString(), "\xC5\x81\xC3\xB3\xF0\x9F\x98\x80");
    const std::uint16_t count = in.ReadCount(2);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(in.ReadInt16(), -5);
    EXPECT_EQ(in.ReadInt16(), 6);
    EXPECT_EQ(in.ReadCount32(8), 1);
    EXPECT_EQ(in.ReadUint64(), 9u);
    EXPECT_EQ(in.ReadString(), "");
}

TEST(ArchiveTest, EveryTruncationOfAValidStreamIsAnError)
{
    const Bytes stream = SmallStream();
    {
        // The whole stream has to read without an error first; otherwise the failures below would
        // prove nothing about the cut.
        Archive whole(stream);
        ReadSmallStream(whole);
        EXPECT_EQ(whole.Remaining(), 0u);
    }
    // Runs from an empty stream to one that lacks just its last byte. A cut that went unnoticed
    // would give "", which doesn't contain "byte offset".
    for (std::size_t length = 0; length < stream.size(); ++length) {
        SCOPED_TRACE(length);
        const Bytes prefix(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length));
        Archive in(prefix);
        const std::string error = ErrorOf([&] { ReadSmallStream(in); });
        EXPECT_PRED_FORMAT2(testing::IsSubstring, "byte offset", error);
    }
}

TEST(ArchiveTest, ReadingAStoringOrWritingALoadingArchiveIsAnError)
{
    struct Case {
        const char* name;
        std::function<void(Archive&)> use;
        std::string message;
    };
    // ReadString and ReadCount are refused by the first integer they read, hence "BYTE" and "WORD"
    // in their messages. ReadBytes(0) is refused too, although it asks for nothing.
    const Case readers[] = {
        {"ReadByte", [](Archive& a) { a.ReadByte(); }, "Cannot read a BYTE from an archive that is storing"},
        {"ReadWord", [](Archive& a) { a.ReadWord(); }, "Cannot read a WORD"},
        {"ReadUint64", [](Archive& a) { a.ReadUint64(); }, "Cannot read a 64-bit value"},
        {"ReadString", [](Archive& a) { a.ReadString(); }, "Cannot read a BYTE"},
        {"ReadCount", [](Archive& a) { a.ReadCount(0); }, "Cannot read a WORD"},
        {"ReadBytes", [](Archive& a) { a.ReadBytes(0); }, "Cannot read a block of bytes"},
    };
    for (const Case& c : readers) {
        SCOPED_TRACE(c.name);
        Archive storing;
        // A byte is already stored, so the refusal comes from the direction and not from an empty
        // archive.
        storing.WriteByte(1);
        EXPECT_PRED_FORMAT2(testing::IsSubstring, c.message, ErrorOf([&] { c.use(storing); }));
    }

    // The message column stays empty because one text is expected of all the writers. An empty
    // block and invalid UTF-8 give that same text, so the direction has to be checked before the
    // content.
    const Case writers[] = {
        {"WriteByte", [](Archive& a) { a.WriteByte(1); }, ""},
        {"WriteWord", [](Archive& a) { a.WriteWord(1); }, ""},
        {"WriteInt32", [](Archive& a) { a.WriteInt32(1); }, ""},
        {"WriteUint64", [](Archive& a) { a.WriteUint64(1); }, ""},
        {"WriteBytes", [](Archive& a) { a.WriteBytes({}); }, ""},
        {"WriteString ANSI", [](Archive& a) { a.WriteString("x"); }, ""},
        {"WriteString wide", [](Archive& a) { a.WriteString("\xC5\x81"); }, ""},
        {"WriteString invalid", [](Archive& a) { a.WriteString("\xFF"); }, ""},
    };
    const Bytes input = {0x01, 0x02};
    for (const Case& c : writers) {
        SCOPED_TRACE(c.name);
        Archive loading(input);
        // Moves the position to 1, the offset that the message must report.
        loading.ReadByte();
        EXPECT_EQ(ErrorOf([&] { c.use(loading); }),
                  "Cannot write into an archive that is loading (at byte offset 1)");
        // The input of a loading archive does not appear in Bytes(), and the refused write added
        // nothing to it.
        EXPECT_TRUE(loading.Bytes().empty());
    }
}

TEST(ArchiveTest, InvalidUtf8IsNotWritten)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t badOffset;
    };
    // The offset is where the bad sequence starts, not where it breaks off: in "ab" followed by a
    // lone C3 it is 2. The last case would decode to U+110000, just above the highest code point.
    const Case cases[] = {
        {"truncated", "ab\xC3", 2},
        {"stray continuation", "\x80", 0},
        {"invalid byte", "ok\xFF", 2},
        {"overlong", "\xC0\xAF", 0},
        {"surrogate", "x\xED\xA0\x80", 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Archive out;
        out.WriteByte(9);
        const std::string error = ErrorOf([&] { out.WriteString(c.text); });
        EXPECT_EQ(error, "Cannot write a string that is not valid UTF-8 (invalid sequence at byte " +
                             std::to_string(c.badOffset) + " of the text)");
        // The earlier byte is all there is: the text is checked before any of it, or its length,
        // goes out.
        EXPECT_EQ(out.Bytes(), Bytes {9});
    }
}

TEST(ArchiveTest, RosterSizedDayLinesRoundTrip)
{
    // 500 people with 1095 days each make 547500 day bytes, and 1095 still fits the WORD count.
    constexpr int kPeople = 500;
    constexpr int kDays = 1095;
    Archive out;
    out.WriteWord(kPeople);
    for (int person = 0; person < kPeople; ++person) {
        out.WriteString("Person " + std::to_string(person));
        out.WriteInt32(person);
        out.WriteWord(kDays);
        for (int day = 0; day < kDays; ++day)
            out.WriteByte(static_cast<std::uint8_t>((person + day) % 256));
    }

    Archive in(out.Bytes());
    // The least a person can take is 7 bytes: 1 for an empty name, 4 for the number and 2 for the
    // day count. A larger minimum could refuse a valid file.
    const int people = in.ReadCount(7);
    ASSERT_EQ(people, kPeople);
    for (int person = 0; person < people; ++person) {
        // ASSERT ends the test at the first mismatch; with EXPECT a single shifted byte could
        // report failures by the hundred thousand.
        ASSERT_EQ(in.ReadString(), "Person " + std::to_string(person));
        ASSERT_EQ(in.ReadInt32(), person);
        const int days = in.ReadCount(1);
        ASSERT_EQ(days, kDays);
        for (int day = 0; day < days; ++day)
            ASSERT_EQ(in.ReadByte(), (person + day) % 256);
    }
    EXPECT_EQ(in.Remaining(), 0u);
}

}  // namespace
}  // namespace korvex

/*
 * Builds the lines of the password file and refuses entries that would not fit its format.
 * GroupLineText or UserLineText joins the fields, and CheckedLine appends the value that
 * ComputeLineCheck derives through ScrambleText. The entry checks keep separators and line breaks
 * out of the fields and hold the line to its length limit. Apart from OpenPasswordFile, the
 * functions work on their arguments and constants alone.
 */
#include "shell/PasswordFile.h"

#include "shell/PasswordHash.h"
#include "platform/Utf8.h"

#include <fmt/printf.h>

#include <array>
#include <fstream>

namespace korvex {

namespace {

// The scrambler's key values and the check value's seed: constants of the
// check, which must never change, or every existing file would be refused.
constexpr std::array<std::uint8_t, 20> kScrambleKeys = {0x5A, 0xC3, 0x17, 0x8E, 0x3B, 0xF0, 0x64, 0x29, 0xD5, 0x71,
                                                        0xAC, 0x0F, 0x92, 0x4E, 0xE7, 0x36, 0xB8, 0x1D, 0x6B, 0xC9};
// Used as the starting index into the key table, so the first byte of a line meets key 13.
constexpr int kCheckSeed = 13;
constexpr std::size_t kCheckBytes = 8;

// The bytes of a user line besides its name, group name and password
// field: four ":", the flag, the check value and the line end.
constexpr std::size_t kUserLineFrame = 4 + 1 + 2 * kCheckBytes + 1;
// Besides the name: three ":", up to eight hex digits, "0", the check value
// and the line end.
constexpr std::size_t kGroupLineFrame = 3 + 8 + 1 + 2 * kCheckBytes + 1;

// Covers the ASCII controls, DEL and the range 0x80 to 0x9F. Line feed and carriage return are
// among them, so a field cannot break its line in two.
bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// True when the text is valid UTF-8 with neither ":" nor a control
// character.
bool IsFieldText(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        // The decoding comes first in the condition because it sets c and moves pos on; a failure
        // returns at once, so the loop cannot stall on a bad byte.
        if (!utf8::DecodeNext(text, pos, c) || c == U':' || IsControl(c))
            return false;
    }
    return true;
}

// An empty result means the text may be used; otherwise "what" becomes the subject of the message.
std::string FieldProblem(std::string_view what, std::string_view text)
{
    if (IsFieldText(text))
        return {};
    return fmt::sprintf("%s cannot contain \":\" or control characters.", what);
}

}  // namespace

std::filesystem::path GetPasswordFilePath(const std::filesystem::path& programFolder)
{
    return programFolder / kPasswordFileName;
}

std::unique_ptr<std::istream> OpenPasswordFile(const std::filesystem::path& file)
{
    // With an error code passed in, a missing or unreachable file gives false here instead of an
    // exception. Folders are turned away too.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return nullptr;
    auto stream = std::make_unique<std::ifstream>(file, std::ios::binary);
    if (!stream->is_open())
        return nullptr;
    return stream;
}

// With seed 0, "A" (0x41) meets key 0x5A and gives 0x1B, written "027"; the seed adds "000", so
// the result is "027000". The keys repeat after 20 bytes.
std::string ScrambleText(std::string_view text, int seed)
{
    std::string scrambled;
    scrambled.reserve(3 * text.size() + 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        const std::uint8_t key = kScrambleKeys[(static_cast<std::size_t>(seed) + i) % kScrambleKeys.size()];
        scrambled += fmt::sprintf("%03d", static_cast<int>(byte ^ key));
    }
    scrambled += fmt::sprintf("%03d", seed);
    return scrambled;
}

// For "A" the key is 0x4E, so the scrambled text is "015013". Its six characters fill six of the
// eight bytes, and the check is "303135303133". From nine characters on, those eight places apart
// are combined into the same byte.
std::string ComputeLineCheck(std::string_view text)
{
    const std::string scrambled = ScrambleText(text, kCheckSeed);
    std::array<std::uint8_t, kCheckBytes> folded {};
    for (std::size_t i = 0; i < scrambled.size(); ++i)
        folded[i % kCheckBytes] ^= static_cast<std::uint8_t>(scrambled[i]);
    std::string check;
    // A scrambled text shorter than eight characters leaves bytes unfilled, and these are not
    // written.
    const std::size_t count = std::min(scrambled.size(), kCheckBytes);
    for (std::size_t i = 0; i < count; ++i)
        check += fmt::sprintf("%02X", static_cast<int>(folded[i]));
    return check;
}

// The rights are written in lower-case hex without a prefix, so 255 becomes "ff".
std::string GroupLineText(std::string_view name, std::uint32_t rights)
{
    return fmt::sprintf("%s:%x:%d", name, rights, 0);
}

std::string UserLineText(std::string_view name, std::string_view passwordField, std::string_view groupName,
                         bool acceptsWindowsAuth)
{
    return fmt::sprintf("%s:%s:%s:%d", name, passwordField, groupName, acceptsWindowsAuth ? 1 : 0);
}

// The check covers exactly the text passed in, neither the ":" before the check nor the line feed.
// A reader must cut at the last ":" to compute the same value.
std::string CheckedLine(std::string_view text)
{
    return fmt::sprintf("%s:%s\n", text, ComputeLineCheck(text));
}

std::string CheckUserNameEntry(std::string_view name, std::string_view groupName)
{
    if (std::string problem = FieldProblem("A user name", name); !problem.empty())
        return problem;
    if (std::string problem = FieldProblem("A group name", groupName); !problem.empty())
        return problem;
    // Reserves space for the longest hash, not the current one, so a later password change cannot
    // push the line over the limit. The frame takes 22 bytes and the hash up to 127, which leaves
    // 255 - 22 - 127 = 106.
    const std::size_t room = kPasswordLineLimit - kUserLineFrame - LongestPasswordHash();
    // Sizes are in bytes, so a non-ASCII letter counts more than once.
    if (name.size() + groupName.size() > room)
        return fmt::sprintf("The user name and its group name are too long for the password file "
                            "(at most %d bytes together).",
                            static_cast<int>(room));
    return {};
}

std::string CheckGroupNameEntry(std::string_view name)
{
    if (std::string problem = FieldProblem("A group name", name); !problem.empty())
        return problem;
    // The frame takes 29 bytes with the rights at their full eight digits, which leaves 226 for
    // the name.
    const std::size_t room = kPasswordLineLimit - kGroupLineFrame;
    if (name.size() > room)
        return fmt::sprintf("The group name is too long for the password file (at most %d bytes).",
                            static_cast<int>(room));
    return {};
}

// Sets no length limit, and an empty password passes.
std::string CheckPasswordEntry(std::string_view password)
{
    return FieldProblem("A password", password);
}

}  // namespace korvex

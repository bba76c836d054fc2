#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace korvex {

// The password file "passwd.txt": a "[Groups]" section of group lines
// (name:rights in hex:0:check) and a "[Users]" section of user lines
// (name:password field:group name:Windows flag:check). Every line carries a
// check value over its text before the last ":", so a line changed outside
// the program is refused. The file is UTF-8; names that are not read back as
// valid UTF-8 are taken as Windows-1252.

inline constexpr std::string_view kPasswordFileName = "passwd.txt";
inline constexpr std::string_view kGroupsHeader = "[Groups]";
inline constexpr std::string_view kUsersHeader = "[Users]";
// The password field of a user without a password.
inline constexpr std::string_view kNoPasswordField = "*";
// Longest line, its line end included, in bytes, on writing as on reading.
inline constexpr std::size_t kPasswordLineLimit = 255;

// "passwd.txt" in the program's folder.
std::filesystem::path GetPasswordFilePath(const std::filesystem::path& programFolder);

// The password file opened for reading (binary: line ends are handled by the
// reader); null when it cannot be opened. The file is written whole through
// a temporary file and rename (CPasswordDatabase::Save).
std::unique_ptr<std::istream> OpenPasswordFile(const std::filesystem::path& file);

// The program's own scrambler, the engine of the check value: each byte of
// the text is combined by exclusive-or with a key value chosen by the seed
// (0..19) and its position and written as three decimal digits; the seed
// follows as three more digits.
std::string ScrambleText(std::string_view text, int seed);

// The check value of a line's text before its last ":": the text scrambled
// with the check's fixed seed, folded by exclusive-or into eight bytes and
// written as upper-case hexadecimal, two digits a byte (16 digits for any
// text of two bytes or more).
std::string ComputeLineCheck(std::string_view text);

// The text of a group line before its check ("%s:%x:%d", the third field 0)
// and of a user line ("%s:%s:%s:%d").
std::string GroupLineText(std::string_view name, std::uint32_t rights);
std::string UserLineText(std::string_view name, std::string_view passwordField, std::string_view groupName,
                         bool acceptsWindowsAuth);
// The whole line as written: the text, ":", its check value and a line feed.
std::string CheckedLine(std::string_view text);

// Checks of text entered for the file; each gives the message that refuses
// it, or an empty text when it may be used. A name, group name or password
// may hold neither ":" (the field separator) nor control characters; a user
// name and its group name must leave the user's line within the line limit
// whatever the password, a group name its group line.
std::string CheckUserNameEntry(std::string_view name, std::string_view groupName);
std::string CheckGroupNameEntry(std::string_view name);
std::string CheckPasswordEntry(std::string_view password);

}  // namespace korvex

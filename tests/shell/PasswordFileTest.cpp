/*
 * Pins down the text format of the password file: the check value at the end of a line, the
 * scrambler, the line builders and the checks on names and passwords before they are stored. The
 * tests call these functions directly and need no file. Fixed expected strings guard what existing
 * files depend on. The length limits are worked out from kPasswordLineLimit, so that an entry that
 * just fits and one a byte longer can both be tried.
 */
#include "shell/PasswordFile.h"

#include "shell/PasswordHash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

// An empty text passes too, which is why the caller checks the length separately.
bool IsUpperHex(const std::string& text)
{
    return text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

TEST(PasswordFileTest, CheckValueIsFixedForEveryInstallation)
{
    // The check's key table and seed are constants: a changed value would
    // make every existing password file unreadable.
    EXPECT_EQ(ComputeLineCheck("Admins:7fff:0"), "0102323C313B3533");
    EXPECT_EQ(ComputeLineCheck("root:*:Admins:0"), "06030D070604090F");
}

TEST(PasswordFileTest, CheckValueCatchesTypicalHandEdits)
{
    struct Edit {
        const char* what;
        std::string written;
        std::string edited;
    };
    // The last case swaps two neighbouring characters, which leaves the length and the sum of the
    // bytes the same. It is caught only if the check value depends on each character's position.
    const std::vector<Edit> edits = {
        {"rights widened", "Planners:12:0", "Planners:7fff:0"},
        {"one rights bit", "Planners:12:0", "Planners:13:0"},
        {"group renamed in case", "Planners:12:0", "planners:12:0"},
        {"Windows flag switched on", "bert:*:Planners:0", "bert:*:Planners:1"},
        {"user moved to another group", "bert:*:Planners:0", "bert:*:Admins:0"},
        {"two characters swapped", "bert:*:Planners:0", "bert:*:Planenrs:0"},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        const std::string check = ComputeLineCheck(edit.written);
        EXPECT_EQ(check.size(), 16u);
        EXPECT_TRUE(IsUpperHex(check)) << check;
        // Equal values would let the edited line keep its old check value and still be read as
        // intact.
        EXPECT_NE(check, ComputeLineCheck(edit.edited));
    }
}

TEST(PasswordFileTest, ScramblerWritesThreeDigitsPerByteAndTheSeed)
{
    const std::string text = "a\xC3\xA9";  // "aé": three bytes, one above 127
    for (const int seed : {0, 7, 19}) {
        SCOPED_TRACE(seed);
        const std::string scrambled = ScrambleText(text, seed);
        // Three bytes give 3 * 3 digits, and the seed adds three more: 12 characters in all.
        ASSERT_EQ(scrambled.size(), 3 * text.size() + 3);
        // A byte above 127 is negative where char is signed. If it were scrambled with its sign, a
        // minus could appear here.
        EXPECT_EQ(scrambled.find_first_not_of("0123456789"), std::string::npos);
        // The seed is the last three digits, padded with zeros: 7 is written 007.
        EXPECT_EQ(std::stoi(scrambled.substr(scrambled.size() - 3)), seed);
        for (std::size_t i = 0; i < text.size(); ++i)
            EXPECT_LE(std::stoi(scrambled.substr(3 * i, 3)), 255);
    }
    // The seed moves the key: the same text scrambles differently.
    EXPECT_NE(ScrambleText(text, 0).substr(0, 9), ScrambleText(text, 1).substr(0, 9));
}

TEST(PasswordFileTest, LinesAreWrittenWithTheirCheckValue)
{
    // The rights are written in small hexadecimal digits without a prefix, so 0x7FFF becomes 7fff.
    EXPECT_EQ(GroupLineText("Admins", 0x7FFF), "Admins:7fff:0");
    EXPECT_EQ(UserLineText("root", "*", "Admins", true), "root:*:Admins:1");
    // The check value is computed on the text before its own colon. That colon and the line feed
    // are added afterwards and are not covered by it.
    EXPECT_EQ(CheckedLine("Admins:7fff:0"), "Admins:7fff:0:" + ComputeLineCheck("Admins:7fff:0") + "\n");
}

// The room a user name has beside the group name "Planners", and the room of
// a group name, in bytes.
std::size_t UserNameRoom()
{
    // The 22 bytes are the fixed part of a user line: four colons, the one-digit Windows flag, 16
    // check digits and the line feed. The 8 are the letters of "Planners". The hash counts at its
    // greatest length, so that a later password change cannot make the line too long.
    return kPasswordLineLimit - 22 - LongestPasswordHash() - 8;
}
std::size_t GroupNameRoom()
{
    // Three colons, the final 0, 16 check digits and the line feed take 21 of the 29 bytes. The
    // other 8 are room for the rights, more than the four digits of 7fff need.
    return kPasswordLineLimit - 29;
}

TEST(PasswordFileTest, EntriesThatTheFileCannotHoldAreRefused)
{
    enum class Field { User, Group, Password };
    struct Entry {
        const char* what;
        Field field;
        std::string text;
        const char* refusal;  // a piece of the message; null: accepted
    };
    // The C1 control is U+0085, in UTF-8 the two bytes C2 85. Neither is below 32, so a test of
    // single bytes for small values would miss it. The byte FF cannot occur in UTF-8 and gets the
    // same message.
    const std::vector<Entry> entries = {
        {"plain user name", Field::User, "J\xC3\xB6rg Smith", nullptr},
        {"plain group name", Field::Group, "Planners (night)", nullptr},
        {"plain password", Field::Password, "p\xC3\xA4ss word!", nullptr},
        {"colon in a user name", Field::User, "a:b", "A user name cannot contain \":\""},
        {"colon in a group name", Field::Group, "Plan:ners", "A group name cannot contain \":\""},
        {"colon in a password", Field::Password, "pa:ss", "A password cannot contain \":\""},
        {"tab in a user name", Field::User, "an\tna", "control characters"},
        {"line feed in a password", Field::Password, "pa\nss", "control characters"},
        {"carriage return in a group name", Field::Group, "Plan\r", "control characters"},
        {"DEL in a group name", Field::Group, "Plan\x7F", "control characters"},
        {"C1 control in a user name", Field::User, "an\xC2\x85na", "control characters"},
        {"bytes that are not UTF-8", Field::User, "an\xFFna", "control characters"},
        {"user line just fits", Field::User, std::string(UserNameRoom(), 'u'), nullptr},
        {"user line one too long", Field::User, std::string(UserNameRoom() + 1, 'u'), "too long"},
        {"group line just fits", Field::Group, std::string(GroupNameRoom(), 'g'), nullptr},
        {"group line one too long", Field::Group, std::string(GroupNameRoom() + 1, 'g'), "too long"},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.what);
        // An empty message means accepted. The check of a user name also needs the group name,
        // because both stand on one line.
        const std::string message = entry.field == Field::User    ? CheckUserNameEntry(entry.text, "Planners")
                                    : entry.field == Field::Group ? CheckGroupNameEntry(entry.text)
                                                                  : CheckPasswordEntry(entry.text);
        if (entry.refusal == nullptr)
            EXPECT_EQ(message, "");
        else
            EXPECT_NE(message.find(entry.refusal), std::string::npos) << message;
    }
    // The user line holds the group name too: a long one leaves less room.
    EXPECT_NE(CheckUserNameEntry("anna", std::string(UserNameRoom() + 5, 'g')), "");
}

}  // namespace
}  // namespace korvex

/*
 * Checks the in-memory form of a profile: parsing bytes, looking up keys, changing lines and
 * turning the result back into bytes. Most tests are tables of small texts, each parsed into its
 * own ProfileText, with the table's first field naming the case in a failure. Reading and writing
 * are tied together: what Set stores must be found by Get, and ToBytes must differ from the input
 * only where the written key requires it. Line ends get special attention, since CR, LF and CRLF
 * may be mixed in one text.
 */
#include "platform/ProfileText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvex {
namespace {

struct ReadCase {
    const char* what;
    std::string file;
    std::string section;
    std::string key;
    // nullopt stands for a key that is not found; an empty string stands for a key that is there
    // without a value.
    std::optional<std::string> expected;
};

TEST(ProfileTextTest, ReadsKeysAsTheLineSyntaxSays)
{
    // Some literals are split, as in "\xC3\x9C" "ber", because a hex escape takes in all hex
    // digits that follow and would swallow the b and the e. For " k = a=b =c" the first = ends the
    // name, and trimming the rest gives "a=b =c"; later = signs belong to the value.
    const ReadCase cases[] = {
        {"section and key ignore ASCII case", "[Holidays]\nDates=x\n", "HOLIDAYS", "dates", "x"},
        {"Latin-1 letters fold on code points", "[\xC3\x9C" "ber]\nSchl\xC3\xBCssel=1\n",
         "\xC3\xBC" "BER", "SCHL\xC3\x9CSSEL", "1"},
        {"blanks around names and value are trimmed", "  [ Sec ]  \n  Key \t=  some value \t\n",
         "sec", "key", "some value"},
        {"the first = splits", "[S]\nk = a=b =c\n", "S", "k", "a=b =c"},
        {"present but empty", "[S]\nk=\n", "S", "k", ""},
        {"present with only blanks", "[S]\nk=   \n", "S", "k", ""},
        {"missing key", "[S]\nk=1\n", "S", "j", std::nullopt},
        {"missing section", "[S]\nk=1\n", "T", "k", std::nullopt},
        {"key of the next section is not seen", "[A]\n[B]\nk=1\n", "A", "k", std::nullopt},
        {"keys before the first section belong to none", "k=1\n[S]\n", "S", "k", std::nullopt},
        {"first matching key counts", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        {"first matching section counts", "[S]\na=1\n[s]\na=2\nb=3\n", "S", "a", "1"},
        {"a repeated section is not searched", "[S]\na=1\n[s]\nb=3\n", "S", "b", std::nullopt},
        {"comments are not keys", "[S]\n;k=1\n  #k=2\nk=3\n", "S", "k", "3"},
        {"CRLF ends leave no carriage return", "[S]\r\nk=v\r\n", "S", "k", "v"},
        {"a lone CR ends a line", "[S]\rk=v\rj=w", "S", "j", "w"},
        {"last line without an end", "[S]\nk=v", "S", "k", "v"},
        {"text after the closing bracket", "[S] ; note\nk=v\n", "S", "k", "v"},
        {"a line without = is no key", "[S]\nk\nk=v\n", "S", "k", "v"},
        {"Windows-1252 bytes are decoded", "[S]\nName=Caf\xE9\n", "S", "name", "Caf\xC3\xA9"},
        {"UTF-8 is taken as it is", "[S]\nName=Caf\xC3\xA9\n", "S", "name", "Caf\xC3\xA9"},
        {"a byte-order mark is skipped", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
        {"an empty key name finds nothing", "[S]\n=v\n", "S", "", std::nullopt},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProfileText(c.file).Get(c.section, c.key), c.expected);
    }
}

// One text read many times in a row, in and out of the order of its lines:
// each read gives the first matching key of the first matching section,
// whatever was read before it.
TEST(ProfileTextTest, ReadsInAnyOrderGiveTheFirstMatch)
{
    // Section S has k=1, j=3, K=2 and m=8, where K repeats k. The second [s] and the second [T]
    // repeat earlier sections, so their x and n cannot be reached, and k=0 stands before any
    // heading.
    const ProfileText text("k=0\n[S]\nk=1\nj=3\nK=2\nm=8\n[s]\nk=4\nx=5\n[T]\nk=6\n[U]\n[T]\nn=7\n");
    // The order of the rows is part of the test, as they all read the same object. After j=3, the
    // next line in the text is K=2, yet the following read of K has to give 1 from the earlier
    // line. The file field stays empty because the text is shared.
    const ReadCase reads[] = {
        {"first key", "", "S", "k", "1"},
        {"same key again", "", "S", "k", "1"},
        {"a key whose next line repeats an earlier key", "", "S", "j", "3"},
        {"that earlier key", "", "s", "K", "1"},
        {"the last key of the section", "", "S", "m", "8"},
        {"the repeated section after it is not read", "", "S", "k", "1"},
        {"a key only the repeated section has", "", "S", "x", std::nullopt},
        {"a key of the next section", "", "T", "k", "6"},
        {"after an empty section, a repeated one", "", "T", "n", std::nullopt},
        {"an empty section", "", "U", "k", std::nullopt},
        {"back to the first section", "", "S", "m", "8"},
        {"a key before the first section", "", "", "k", std::nullopt},
        {"the last key found, read again", "", "S", "m", "8"},
    };
    for (const ReadCase& c : reads) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text.Get(c.section, c.key), c.expected);
    }
}

// Enough sections and keys to grow every index several times; every key is
// found by any spelling in any order, and writes over it are found again.
TEST(ProfileTextTest, ManySectionsAndKeysAreAllFound)
{
    constexpr int kSections = 300;
    constexpr int kKeys = 40;
    std::string file;
    // Each value is the key's running number in the file, so a wrong hit shows which line was
    // read: Key5 of Section 2 holds 2 * 40 + 5 = 85.
    for (int section = 0; section < kSections; ++section) {
        file += "[Section " + std::to_string(section) + "]\r\n";
        for (int key = 0; key < kKeys; ++key)
            file += "Key" + std::to_string(key) + "=" + std::to_string(section * kKeys + key) + "\r\n";
    }
    ProfileText text(file);
    // The walk reaches each of the 12000 keys once because 7919 shares no factor with 12000. Round
    // 1 gives 7919, which is key 39 of section 197; round 2 gives 15838 % 12000 = 3838, key 38 of
    // section 95. The largest product is about 95 million and fits in a 32-bit int.
    for (int round = 0; round < kSections * kKeys; ++round) {
        // A fixed walk that visits every key once, in no order of the file.
        const int at = (round * 7919) % (kSections * kKeys);
        const std::string section = "SECTION " + std::to_string(at / kKeys);
        const std::string key = "key" + std::to_string(at % kKeys);
        ASSERT_EQ(text.Get(section, key), std::to_string(at)) << section << " " << key;
    }
    // Key40 and Section 300 are each one past the last that exists.
    EXPECT_EQ(text.Get("Section 0", "Key40"), std::nullopt);
    EXPECT_EQ(text.Get("Section 300", "Key0"), std::nullopt);
    EXPECT_EQ(text.KeyCount("section 299"), static_cast<std::size_t>(kKeys));
    // The prefix matches Section 29 itself and Section 290 to Section 299.
    EXPECT_EQ(text.SectionsStartingWith("section 29").size(), 11u);

    // Overwrites one existing key in every seventh section, so no lines are added. Section 49, for
    // example, gets a new value for Key9.
    for (int section = 0; section < kSections; section += 7)
        text.Set("Section " + std::to_string(section), "Key" + std::to_string(section % kKeys), "new");
    // Reads the same key position in all sections, from the last to the first, so untouched
    // neighbours are checked too: Section 50 is not a multiple of 7 and must still give 50 * 40 +
    // 10 = 2010 for Key10.
    for (int section = kSections - 1; section >= 0; --section) {
        const int key = section % kKeys;
        const std::string expected = section % 7 == 0 ? "new" : std::to_string(section * kKeys + key);
        ASSERT_EQ(text.Get("Section " + std::to_string(section), "Key" + std::to_string(key)), expected);
    }
}

// A copy is the same text and goes its own way; copying after writes that
// replaced lines gives the same bytes and the same reads.
TEST(ProfileTextTest, CopiesAreWholeAndApart)
{
    // The last line has no end. Adding section C below has to end it first, or [C] would become
    // part of the value of b.
    ProfileText text("[A]\r\na=1\r\n; note\r\n[B]\r\nb=2");
    text.Set("A", "a", "replaced");
    text.Set("A", "added", "x");
    text.Set("C", "c", "3");
    ProfileText copy(text);
    EXPECT_EQ(copy.ToBytes(), text.ToBytes());
    // From here on each object is changed or read on its own; a line shared between the two would
    // show up in the reads of text.
    copy.Set("A", "a", "in the copy");
    copy.Set("B", "new", "y");
    EXPECT_EQ(text.Get("A", "a"), "replaced");
    EXPECT_EQ(text.Get("B", "new"), std::nullopt);
    EXPECT_EQ(copy.Get("A", "a"), "in the copy");
    EXPECT_EQ(copy.ToBytes(),
              "[A]\r\na=in the copy\r\nadded=x\r\n; note\r\n[B]\r\nb=2\r\nnew=y\r\n[C]\r\nc=3\r\n");
    ProfileText assigned;
    assigned = copy;
    EXPECT_EQ(assigned.ToBytes(), copy.ToBytes());
    // Section A now holds a and added.
    EXPECT_EQ(assigned.KeyCount("a"), 2u);
    EXPECT_EQ(assigned.Get("c", "C"), "3");
}

struct WriteCase {
    const char* what;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

TEST(ProfileTextTest, WritingChangesOnlyTheKeysLine)
{
    // A replaced line is rewritten whole with the caller's spelling: writing Y over "y=2" gives
    // "Y=new", while the heading [B] stays although the section was given as b. An added key goes
    // directly after the section's last key, or after the heading if there is none, so comments
    // and blank lines behind that point move down unchanged.
    const WriteCase cases[] = {
        {"replaces the value, other lines byte for byte",
         "; top\r\n[A]\r\n x = 1 \r\n  ; note\r\n[B]\r\ny=2\r\nz=3\r\n", "b", "Y", "new",
         "; top\r\n[A]\r\n x = 1 \r\n  ; note\r\n[B]\r\nY=new\r\nz=3\r\n"},
        {"adds after the last key of a middle section, before its blank lines",
         "[A]\na=1\n\n[B]\nb=1\n; remark\n\n\n[C]\nc=1\n", "B", "new", "v",
         "[A]\na=1\n\n[B]\nb=1\nnew=v\n; remark\n\n\n[C]\nc=1\n"},
        {"a section without keys gets the key after its heading",
         "[A]\n\n[B]\n", "A", "k", "v", "[A]\nk=v\n\n[B]\n"},
        {"adds the section at the end", "[A]\na=1\n", "B", "b", "2", "[A]\na=1\n[B]\nb=2\n"},
        {"ends an unterminated last line first", "[A]\na=1", "A", "b", "2", "[A]\na=1\nb=2\n"},
        {"new lines take the file's line ends", "[A]\r\na=1\r\n", "B", "b", "2",
         "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
        {"an empty text gets section and key", "", "S", "k", "v", "[S]\nk=v\n"},
        {"names are stored trimmed", "", " S ", " k ", "v", "[S]\nk=v\n"},
        {"a value may hold =", "[S]\nk=1\n", "S", "k", "a=b", "[S]\nk=a=b\n"},
        {"an empty value", "[S]\nk=1\n", "S", "k", "", "[S]\nk=\n"},
        {"the first of repeated sections takes the key", "[S]\na=1\n[S]\nb=1\n", "s", "b", "2",
         "[S]\na=1\nb=2\n[S]\nb=1\n"},
        {"a byte-order mark stays", "\xEF\xBB\xBF[S]\nk=1\n", "S", "k", "2", "\xEF\xBB\xBF[S]\nk=2\n"},
        {"a Windows-1252 file is written as UTF-8", "[S]\nName=Caf\xE9\n", "S", "k", "v",
         "[S]\nName=Caf\xC3\xA9\nk=v\n"},
        {"a commented-out key is left alone", "[S]\n;k=1\n", "S", "k", "2", "[S]\nk=2\n;k=1\n"},
        // The first line end is a lone CR; the key goes in before an empty LF
        // line, and a CR there would join that LF into one CRLF.
        {"an added key takes its neighbour's line end", "[S]\ra=1\n\n[T]\n", "S", "b", "2",
         "[S]\ra=1\nb=2\n\n[T]\n"},
        {"a key after a lone-CR heading keeps the CR", "[S]\r\r\n", "S", "k", "v",
         "[S]\rk=v\r\r\n"},
        {"a new section after a lone-CR last line", "[S]\na=1\r", "T", "b", "2",
         "[S]\na=1\r[T]\rb=2\r"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileText text(c.before);
        text.Set(c.section, c.key, c.value);
        EXPECT_EQ(text.ToBytes(), c.after);
        // Reads with exactly the names given to Set, so the case with " S " and " k " needs Get to
        // ignore the outer blanks as well.
        EXPECT_EQ(text.Get(c.section, c.key), c.value);
    }
}

// Keys added to every section of texts with mixed line ends: the text read
// back has the same lines (no blank line lost, no two lines joined), and
// every key reads as before.
TEST(ProfileTextTest, AddedLinesNeverJoinTheirNeighbours)
{
    // All four texts end with a line end. An unterminated last line would gain one when [U] is
    // added, and taking the added lines out could not restore the old text.
    const std::string texts[] = {
        "[S]\ra=1\n\n[T]\n\nb=1\r\n\r\n",
        "[S]\r\r\n[T]\rb=1\n\r\n",
        "\r[S]\n\r\n[T]\r\r",
        "[S]\ra=1\r\n\n\r\n[T]\r\n",
    };
    for (const std::string& before : texts) {
        SCOPED_TRACE(::testing::PrintToString(before));
        ProfileText text(before);
        // None of the texts has a section U, so the third write also adds a heading. The section's
        // name serves as the value, which makes each added line unique for the search below.
        for (const char* section : {"S", "T", "U"})
            text.Set(section, "added", section);
        const std::string after = text.ToBytes();
        const ProfileText reread(after);
        EXPECT_EQ(reread.ToBytes(), after);
        for (const char* section : {"S", "T", "U"})
            EXPECT_EQ(reread.Get(section, "added"), section);
        // Taking the added lines out again leaves the old text exactly.
        std::string without = after;
        // Each line goes together with its own end, two characters for CRLF and one otherwise. If
        // an added line ended in CR right before a blank LF line, the pair would count as one CRLF
        // here, the blank line would vanish with it, and the comparison with before would fail.
        for (const char* line : {"added=S", "added=T", "[U]", "added=U"}) {
            const std::size_t at = without.find(line);
            ASSERT_NE(at, std::string::npos) << line;
            std::size_t end = at + std::string(line).size();
            end += without.compare(end, 2, "\r\n") == 0 ? 2 : 1;
            without.erase(at, end - at);
        }
        EXPECT_EQ(without, before);
    }
}

TEST(ProfileTextTest, SectionsByPrefixAndKeyCounts)
{
    // Names come back in file order, in the file's spelling and without outer blanks, so "[WEEK:2
    // ]" gives "WEEK:2". The second [week:1] adds no entry to the list, and its key c is not
    // counted.
    const ProfileText text("[Week]\nk=1\n[week:1]\na=1\nA=2\nb=3\n[WEEK:2 ]\n[Weekend]\n[week:1]\nc=1\n");
    EXPECT_EQ(text.SectionsStartingWith("WEEK:"), (std::vector<std::string> {"week:1", "WEEK:2"}));
    EXPECT_EQ(text.SectionsStartingWith("week"),
              (std::vector<std::string> {"Week", "week:1", "WEEK:2", "Weekend"}));
    EXPECT_TRUE(text.SectionsStartingWith("Month").empty());
    EXPECT_EQ(text.KeyCount("Week:1"), 2u) << "a and A are one key; the repeated section is not read";
    // An empty section and a missing one both count 0.
    EXPECT_EQ(text.KeyCount("Week:2"), 0u);
    EXPECT_EQ(text.KeyCount("Month"), 0u);
}

struct RefusedCase {
    const char* what;
    std::string section;
    std::string key;
    std::string value;
};

TEST(ProfileTextTest, RefusesEntriesThatWouldNotReadBack)
{
    // Each entry would change its meaning when the text is parsed again. Key "a=b" with value "v"
    // would give the line "a=b=v", which reads as key a with value "b=v"; a line break in a value
    // would start a new line. The lone byte E9 would be decoded as Windows-1252 and come back as
    // two bytes.
    const RefusedCase cases[] = {
        {"LF in a value", "S", "k", "a\nb"},
        {"CR in a value", "S", "k", "a\rb"},
        {"= in a key", "S", "a=b", "v"},
        {"LF in a key", "S", "a\nb", "v"},
        {"empty key", "S", "", "v"},
        {"blank key", "S", "  ", "v"},
        {"key that reads as a section", "S", "[x", "v"},
        {"key that reads as a comment", "S", ";x", "v"},
        {"key that reads as a hash comment", "S", "#x", "v"},
        {"] in a section name", "a]b", "k", "v"},
        {"CR in a section name", "a\rb", "k", "v"},
        {"empty section name", "", "k", "v"},
        {"value that is not UTF-8", "S", "k", "Caf\xE9"},
    };
    const std::string before = "[S]\r\nk=old\r\n";
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileText text(before);
        EXPECT_THROW(text.Set(c.section, c.key, c.value), ProfileError);
        // Refusal has to come before the first change, so that not even a new heading is left
        // behind.
        EXPECT_EQ(text.ToBytes(), before);
    }
}

}  // namespace
}  // namespace korvex

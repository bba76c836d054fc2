/*
 * Checks the personnel details text file, from the escaping of one field up to whole imports and
 * exports through CKXDoc. The plain tests call the text functions directly; the fixture builds two
 * rosters alike, one to export and one to import, so that a difference after a round trip comes
 * from the file. Custom labels, grades, activity types, the date style, the error list and the
 * clock lie outside the documents and are shared by both rosters, which is why set-up resets
 * shared state and some tests change it between export and import. Messages raised on the way are
 * collected by the scripted ui and compared as exact lists.
 */
#include "model/CKXDoc.h"

#include "base/ErrorLog.h"

#include "model/CCustomDetailsNote.h"
#include "model/CNotes.h"
#include "model/CustomLabels.h"
#include "model/GradeTable.h"
#include "model/ReliefLogC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/relLogHdrC.h"
#include "platform/Archive.h"
#include "platform/Clock.h"
#include "reports/DetailsText.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvex {
namespace {

// A Wednesday, and the day written as 02/07/2014 in the work preference strings below.
const DateC kStart(2014, 7, 2);

TEST(DetailsTextTest, EscapingRoundTripsEverySpecialCharacter)
{
    struct Case {
        std::string text;
        std::string escaped;
    };
    // A comma needs no escape because fields stand in quotes, and the bytes of UTF-8 text pass
    // unchanged. Tab, line feed, carriage return, backslash and quote become a backslash and one
    // more character, so a value never breaks its line or ends its field early.
    const Case cases[] = {
        {"plain, with comma", "plain, with comma"},
        {"a\tb", "a\\tb"},
        {"line\nbreak\r", "line\\nbreak\\r"},
        {"C:\\dir\\", "C:\\\\dir\\\\"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EscapeText(c.text), c.escaped);
        EXPECT_EQ(UnescapeText(c.escaped), c.text);
    }
}

TEST(DetailsTextTest, ABackslashBeforeAnyOtherLetterStays)
{
    EXPECT_EQ(UnescapeText("a\\xb"), "a\\xb");
    // A lone backslash at the very end has no partner and must be kept without reading past the
    // text.
    EXPECT_EQ(UnescapeText("end\\"), "end\\");
    // The three characters backslash, backslash, n: the first two pair up to one backslash and the
    // n is left as a letter. Searching for backslash-n anywhere instead of going from left to
    // right would make a line feed here.
    EXPECT_EQ(UnescapeText("\\\\n"), "\\n");
}

TEST(DetailsTextTest, TheTokenizerTakesQuotedFieldsAndRefusesOthers)
{
    struct Case {
        const char* line;
        // When true, a backslash protects the next character, so a quote after it does not close
        // the field. When false it is an ordinary character, and "a\" ends at that quote.
        bool escaped;
        // Fields come back still escaped, as in a\"b; turning them into plain text is left to
        // UnescapeText.
        std::vector<std::string> fields;
        bool bad;  // "Bad data found in details file: <line>"
    };
    // Text between a closing quote and the next comma is dropped without a message. A field with
    // no opening or no closing quote ends the line with a message, but the fields before it still
    // count. An empty line simply has no fields.
    const Case cases[] = {
        {"\"a\",\"b\"", true, {"a", "b"}, false},
        {"  \"a\" ,\t\"b\"  ", true, {"a", "b"}, false},
        {"\"a\"junk,\"b\"", true, {"a", "b"}, false},
        {"\"a\",b", true, {"a"}, true},
        {"\"a\",\"b", true, {"a"}, true},
        {"\"a\\\"b\",\"c\"", true, {"a\\\"b", "c"}, false},
        {"\"a\\\\\",\"c\"", true, {"a\\\\", "c"}, false},
        {"\"a\\\",\"c\"", false, {"a\\", "c"}, false},
        {"\"\",\"\"", true, {"", ""}, false},
        {"", true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // One ui for each case, so that the messages compared belong to this line alone.
        test::ScriptedUi ui;
        DetailsTokenizer tokenizer(c.line, c.escaped);
        std::vector<std::string> fields;
        // An empty optional means the end of the line or bad data alike; the message is what tells
        // the two apart.
        while (std::optional<std::string> field = tokenizer.NextDetailsField())
            fields.push_back(*field);
        EXPECT_EQ(fields, c.fields);
        const std::vector<std::string> expected =
            c.bad ? std::vector<std::string> {std::string("Bad data found in details file: ") + c.line}
                  : std::vector<std::string> {};
        EXPECT_EQ(ui.Messages(), expected);
    }
}

TEST(DetailsTextTest, SplitTakesEveryQuotedPiece)
{
    std::vector<std::string> pieces = {"kept"};
    // Pieces are added behind what the vector holds, text outside quotes is skipped, and the last
    // piece counts although its quote is never closed, where the tokenizer would refuse it.
    SplitDetailsLine("x\"a\"y, \"b c\";\"d", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string> {"kept", "a", "b c", "d"}));
}

// A roster of groups A (3 people) and B (2 people); Off is the only type.
class PersonnelDetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 7, 10, 9, 30, 0}));
        // Has to come before the type and the grades are added, as they go into the shared tables
        // that are being reset.
        test::ResetSharedState();
        test::AddTestActivityType(3, "Off", "O");
        // The order gives the index: Senior is grade 0 and Junior grade 1, the numbers the tests
        // use with GradeRef and GetIndex.
        AddGrade("Senior", false);
        AddGrade("Junior", false);
        source = MakeRoster();
        target = MakeRoster();
    }

    void TearDown() override
    {
        // The rosters go first, so that none is left when the shared tables they were built on are
        // reset.
        source.reset();
        target.reset();
        test::ResetSharedState();
        InstallClock(nullptr);
    }

    // People are named after their group and their place counted from 1: A-1, A-2, A-3, B-1, B-2.
    // An import matches lines to people by this order and not by name, so tests can tell from a
    // name left over which person was not reached.
    static std::unique_ptr<CKXDoc> MakeRoster()
    {
        auto doc = std::make_unique<CKXDoc>();
        doc->SetUserRights(RightBits(UserRight::ExportData));
        doc->SetStartDate(kStart);
        doc->SetDayCount(7);
        for (const auto& [name, size] : {std::pair {"A", 3}, std::pair {"B", 2}}) {
            RstrGroupC* group = doc->AddGroup(name);
            for (int i = 1; i <= size; ++i)
                group->AddPerson(std::make_unique<RstrPersonC>(group, std::string(name) + "-" + std::to_string(i),
                                                               kStart, 7));
        }
        return doc;
    }

    // Both positions count from 0, so Person(doc, 1, 1) is B-2. There is no range check; the
    // position must exist.
    static RstrPersonC& Person(CKXDoc& doc, std::int32_t group, std::int32_t line)
    {
        return *doc.GetGroups().GetAt(group)->GetPeople().GetAt(line);
    }

    static std::string Custom(RstrPersonC& person, const char* key)
    {
        // The cast relies on the kind asked for: a note found as CustomDetails is a
        // CCustomDetailsNote. A missing note gives a text of its own, so that it cannot pass for a
        // note with an empty value.
        auto* note = static_cast<CCustomDetailsNote*>(person.GetNotes().FindFirst(NoteKind::CustomDetails));
        return note != nullptr ? note->GetValue(key) : "<no note>";
    }

    // The file name is the same on each call, so a second Write within a test replaces the first
    // text.
    std::filesystem::path Write(const std::string& text)
    {
        const std::filesystem::path file = folder.File("details.txt");
        test::WriteBytes(file, text);
        return file;
    }

    // Declared before the rosters and so destroyed after them.
    test::ScriptedUi ui;
    test::TempFolder folder;
    std::unique_ptr<CKXDoc> source;
    std::unique_ptr<CKXDoc> target;
};

TEST_F(PersonnelDetailsTest, ExportThenImportGivesTheSameDetails)
{
    // Values that go wrong if one step of the escaping is missing. The path ends in a backslash,
    // which lands right before the closing quote and would protect it if written singly; the next
    // value holds quotes and a comma together; the last is long enough to show a limit on line
    // length.
    const std::vector<std::string> awkward = {
        "Tab\there", "Two\nlines\r\n", "C:\\path\\", "Say \"hi\", twice", "Comma, comma,",
        "\xE6\x97\xA5\xE6\x9C\xAC \xC4\x80", std::string(3000, 'L'),
    };
    RstrPersonC& ann = Person(*source, 0, 0);
    ann.SetName("Ann \"Nan\" Lee");
    ann.SetGrade(GradeRef(1));
    ann.SetFullName(awkward[0]);
    ann.SetCompanyId(awkward[1]);
    ann.SetAddress(awkward[2]);
    ann.SetHomePhone(awkward[3]);
    ann.SetMobilePhone(awkward[4]);
    ann.SetHolidayCalendar(awkward[5]);
    ann.SetSkills({"Lift", "First aid"});
    auto note = std::make_unique<CCustomDetailsNote>();
    note->SetValue("custom1", awkward[6]);
    // Holds a backslash followed by the letter n, four characters in all. It must come back like
    // that and not with a line feed in the middle.
    note->SetValue("custom2", "x\\ny");
    ann.GetNotes().Add(std::move(note));
    ann.SetWorkPrefsFromString("1;{2;Holidays}");
    Person(*source, 1, 1).SetName("B \xE2\x82\xAC");
    source->GetGroups().GetAt(1)->SetName("Group \"B\"\t2");
    SetCustom1Label("Locker");
    SetCustom2Label("Badge");

    const std::filesystem::path file = folder.File("out.txt");
    ASSERT_TRUE(source->ExportPersonnelDetails(file));
    // The labels are shared by both rosters. Without setting them back here, the checks for Locker
    // and Badge would pass even if the import ignored the label line.
    SetCustom1Label("custom1");
    SetCustom2Label("custom2");
    ASSERT_TRUE(target->ImportPersonnelDetails(file));
    // The file has a line for all five people and both groups, so the message about names that
    // could not be loaded must not appear.
    EXPECT_TRUE(ui.Messages().empty());

    EXPECT_EQ(GetCustom1Label(), "Locker");
    EXPECT_EQ(GetCustom2Label(), "Badge");
    RstrPersonC& read = Person(*target, 0, 0);
    EXPECT_EQ(read.GetName(), ann.GetName());
    EXPECT_EQ(read.GetGrade().GetIndex(), 1);
    EXPECT_EQ(read.GetFullName(), awkward[0]);
    EXPECT_EQ(read.GetCompanyId(), awkward[1]);
    EXPECT_EQ(read.GetAddress(), awkward[2]);
    EXPECT_EQ(read.GetHomePhone(), awkward[3]);
    EXPECT_EQ(read.GetMobilePhone(), awkward[4]);
    EXPECT_EQ(read.GetHolidayCalendar(), awkward[5]);
    EXPECT_EQ(Custom(read, "custom1"), awkward[6]);
    EXPECT_EQ(Custom(read, "custom2"), "x\\ny");
    EXPECT_EQ(read.GetSkills(), ann.GetSkills());
    EXPECT_EQ(read.GetWorkPrefsString(), ann.GetWorkPrefsString());
    EXPECT_EQ(Person(*target, 1, 1).GetName(), "B \xE2\x82\xAC");
    EXPECT_EQ(target->GetGroups().GetAt(1)->GetName(), "Group \"B\"\t2");
    // A person without a custom details note gets one with empty values.
    EXPECT_EQ(Custom(Person(*target, 0, 1), "custom1"), "");
    EXPECT_EQ(Custom(Person(*target, 0, 1), "custom2"), "");
    EXPECT_EQ(Person(*target, 0, 1).GetName(), "A-2");

    // Every line ends with a carriage return and a line feed.
    const std::string bytes = test::ReadBytes(file);
    // A search backwards from position 0 can match at the very start only, so this checks how the
    // file begins.
    EXPECT_EQ(bytes.rfind("# CustomLabel1, CustomLabel2\r\n\"Locker\",\"Badge\"\r\n", 0), 0u);
    // The marker stands on a line of its own, and the first group's name follows it directly.
    EXPECT_NE(bytes.find("\r\n# @GroupNames\r\n\"A\"\r\n"), std::string::npos);
}

TEST_F(PersonnelDetailsTest, PreferencesSurviveAnExportInOneDateStyleAndAReadInAnother)
{
    // Weekly from the roster's first day: days 0 and 7 of the target roster.
    Person(*source, 0, 0).SetWorkPrefsFromString("1;{1;Mondays;02/07/2014;;1;0}");
    // The style is a global setting. Changing it between writing and reading shows that the date
    // in the file does not depend on the style of the user who reads it.
    SetUserDateStyle(kDateStyleCompact);
    const std::filesystem::path file = folder.File("out.txt");
    ASSERT_TRUE(source->ExportPersonnelDetails(file));
    SetUserDateStyle(kDateStyleYearMonthDay);
    // Eight days run from 2 to 9 July, so the weekly preference falls on day 0 and on day 7. With
    // the seven days from MakeRoster the second one would lie outside the roster.
    target->SetDayCount(8);
    ASSERT_TRUE(target->ImportPersonnelDetails(file));
    // The expected string is written in day, month, year order, so that style has to be back
    // before the comparison.
    SetUserDateStyle(kDateStyleDayMonthYear);
    EXPECT_TRUE(ui.Log().empty());
    EXPECT_EQ(Person(*target, 0, 0).GetWorkPrefsString(), "1;{1;Mondays;02/07/2014;;1;0}");
    // The unavailable days follow the preferences read.
    EXPECT_EQ(Person(*target, 0, 0).GetUnavailableDays().Dates(), (std::vector<DateC> {kStart, kStart.AddDays(7)}));
}

TEST_F(PersonnelDetailsTest, PreferencesWithADateThatIsNoDateAreRefusedWithOneWarning)
{
    // Both people hold preferences beforehand, so the loop at the end can tell refused text, which
    // leaves them as they were, from text read as empty.
    Person(*target, 0, 0).SetWorkPrefsFromString("1;{2;State holidays}");
    Person(*target, 0, 1).SetWorkPrefsFromString("1;{2;State holidays}");
    // Comes after the preferences are set, so that the count below holds the import's errors only.
    ClearErrors();
    // The preferences are the eleventh of the twelve fields. One date has the year 0 and the other
    // the month 31.
    const auto file = Write("\"\",\"\"\n"
                            "\"A-1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"1;{1;x;28/02/0;;1;0}\",\"\"\n"
                            "\"A-2\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"1;{1;x;31/31/2014;;1;0}\",\"\"\n");
    // Has to be queued before the import, which shows the warning while it runs.
    ui.Answer(Answer::Cancel);  // the warning's errors not viewed
    // Refused preferences do not make the import fail; the lines are read and the result is still
    // true.
    ASSERT_TRUE(target->ImportPersonnelDetails(file));
    // The file ends before the last people: that message, then the one warning.
    ASSERT_EQ(ui.Log().size(), 2u);
    EXPECT_EQ(ui.Log()[0].text, "One or more names or groups could not be loaded.");
    EXPECT_EQ(ui.Log()[1].kind, "warning");
    // One error for each of the two people, although a single warning was shown for both.
    EXPECT_EQ(GetErrorCount(), 2);
    EXPECT_NE(GetErrorText().find("Work preferences of A-1 not read: \"28/02/0\" is not a date.\r\n"),
              std::string::npos);
    for (std::int32_t line = 0; line < 2; ++line)
        EXPECT_EQ(Person(*target, 0, line).GetWorkPrefsString(), "1;{2;State holidays}");
    ClearErrors();
}

TEST_F(PersonnelDetailsTest, AFileWrittenBeforeReadsAsBefore)
{
    // Line feeds with and without a carriage return are mixed in this file, and both must end a
    // line. Two person lines for five people, with no group names, account for the message
    // expected at the end.
    const auto file = Write(
        "# CustomLabel1, CustomLabel2\n"
        "\"\",\"Shoe\"\n"
        "# Name, Desc, ...\n"
        "\"Ann\",\"Senior\",\"Ann Lee\",\"E1\",\"C:\\\\home\\\\x\",\"1\",\"2\",\"c1\",\"c2\",\"VIC\",\"0;\",\"{Lift}\"\r\n"
        "\"  Bob\",\"Nobody\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\n");
    // Gives the second person a grade first, so that being ungraded afterwards can come only from
    // the unknown name Nobody.
    Person(*target, 0, 1).SetGrade(GradeRef(1));
    ASSERT_TRUE(target->ImportPersonnelDetails(file));
    EXPECT_EQ(GetCustom1Label(), "custom1") << "an empty label is not taken";
    EXPECT_EQ(GetCustom2Label(), "Shoe");
    RstrPersonC& ann = Person(*target, 0, 0);
    EXPECT_EQ(ann.GetAddress(), "C:\\home\\x");
    EXPECT_EQ(ann.GetGrade().GetIndex(), 0);
    EXPECT_EQ(Custom(ann, "custom1"), "c1");
    RstrPersonC& bob = Person(*target, 0, 1);
    EXPECT_EQ(bob.GetName(), "Bob") << "leading white space of a field is dropped";
    EXPECT_FALSE(bob.GetGrade().IsGraded()) << "a grade name that names no grade";
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"One or more names or groups could not be loaded."});
}

TEST_F(PersonnelDetailsTest, ReadingNeverGivesAPersonTheSameSkillTwice)
{
    // The file names a skill already held and another one twice. The order is checked as well:
    // Lift comes first although the file starts with Radio.
    Person(*target, 0, 0).SetSkills({"Lift"});
    const auto file = Write("\"\",\"\"\n\"Ann\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"{Radio,Lift,Radio}\"\n");
    ASSERT_TRUE(target->ImportPersonnelDetails(file));
    EXPECT_EQ(Person(*target, 0, 0).GetSkills(), (std::vector<std::string> {"Lift", "Radio"}));
}

TEST_F(PersonnelDetailsTest, AShortLineDoesNotUseUpItsPerson)
{
    // A person counts as read once a line has at least three fields. The line with two sets Ann's
    // name and grade but does not move on; the blank line is skipped; the next line gives the same
    // person the full name. Its empty name and grade fields change nothing, so Ann stays Senior,
    // and Ben goes to the second person.
    const auto file = Write(
        "\"\",\"\"\n"
        "\"Ann\",\"Senior\"\n"
        "\n"
        "\"\",\"\",\"Ann Lee\"\n"
        "\"Ben\",\"\",\"Ben Ng\"\n");
    ASSERT_TRUE(target->ImportPersonnelDetails(file));
    EXPECT_EQ(Person(*target, 0, 0).GetName(), "Ann");
    EXPECT_EQ(Person(*target, 0, 0).GetGrade().GetIndex(), 0);
    EXPECT_EQ(Person(*target, 0, 0).GetFullName(), "Ann Lee");
    EXPECT_EQ(Person(*target, 0, 1).GetName(), "Ben");
    // The file has no line for the third person, who keeps the old name.
    EXPECT_EQ(Person(*target, 0, 2).GetName(), "A-3");
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"One or more names or groups could not be loaded."});
}

TEST_F(PersonnelDetailsTest, TheGroupNamesPhase)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> people;  // B-1, B-2 after reading
        std::vector<std::string> groups;
        // Whether the message about names or groups that could not be loaded is expected.
        bool message;
    };
    // The first data line is always taken as the two labels. Without it the first person's line
    // would be used up as labels.
    const std::string labels = "\"\",\"\"\n";
    // The message depends on people or groups left without a line, not on lines too many: P6 is
    // passed over until the marker, and West is ignored after the last group. A name of blanks
    // counts as empty and keeps the group's own, yet still uses up that group's turn, so South
    // goes to the second group.
    const Case cases[] = {
        {"people end at the marker: names still read",
         labels + "\"P1\",\"\",\"\"\n# @GroupNames\n# comment\n\"North\"\n\n\"South\"\n",
         {"P1", "A-2", "A-3", "B-1", "B-2"},
         {"North", "South"},
         true},
        {"every person, then the names",
         labels + "\"P1\",\"\",\"\"\n\"P2\",\"\",\"\"\n\"P3\",\"\",\"\"\n\"P4\",\"\",\"\"\n\"P5\",\"\",\"\"\n"
                  "\"P6\",\"\",\"\"\n# @GroupNames\n\"North\"\n\"South\"\n\"West\"\n",
         {"P1", "P2", "P3", "P4", "P5"},
         {"North", "South"},
         false},
        {"the file ends after the marker",
         labels + "\"P1\",\"\",\"\"\n\"P2\",\"\",\"\"\n\"P3\",\"\",\"\"\n\"P4\",\"\",\"\"\n\"P5\",\"\",\"\"\n"
                  "# @GroupNames\n\"North\"\n",
         {"P1", "P2", "P3", "P4", "P5"},
         {"North", "B"},
         true},
        {"an empty name keeps the group's",
         labels + "\"P1\",\"\",\"\"\n\"P2\",\"\",\"\"\n\"P3\",\"\",\"\"\n\"P4\",\"\",\"\"\n\"P5\",\"\",\"\"\n"
                  "# @GroupNames\n\"  \"\n\"South\"\n",
         {"P1", "P2", "P3", "P4", "P5"},
         {"A", "South"},
         false},
        {"two person lines for five people",
         labels + "\"P1\",\"\",\"\"\n\"P2\",\"\",\"\"\n",
         {"P1", "P2", "A-3", "B-1", "B-2"},
         {"A", "B"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's ui gathers messages over the whole test, so those of the case before are
        // dropped.
        ui.Clear();
        // Names read in one case would show up in the next, so each starts from a new roster.
        target = MakeRoster();
        ASSERT_TRUE(target->ImportPersonnelDetails(Write(c.text)));
        EXPECT_EQ(target->GetPersonNames(), c.people);
        std::vector<std::string> groups;
        target->GetGroupNames(groups);
        EXPECT_EQ(groups, c.groups);
        const std::vector<std::string> expected =
            c.message ? std::vector<std::string> {"One or more names or groups could not be loaded."}
                      : std::vector<std::string> {};
        EXPECT_EQ(ui.Messages(), expected);
    }
}

TEST_F(PersonnelDetailsTest, RenamesReadKeepTheChangeLogInStep)
{
    // The header stores the person and the group as text, so a rename must rewrite it or the entry
    // would name nobody in the roster.
    target->GetReliefLog().Add(std::make_unique<relLogHdrC>("A-1", "A", 0, "planner", 1));
    ASSERT_TRUE(target->ImportPersonnelDetails(Write("\"\",\"\"\n\"Ann\",\"\",\"\"\n# @GroupNames\n\"North\"\n")));
    EXPECT_EQ(target->GetReliefLog().GetAt(0)->GetPerson(), "Ann");
    EXPECT_EQ(target->GetReliefLog().GetAt(0)->GetGroup(), "North");
}

TEST_F(PersonnelDetailsTest, NamesThatSwapKeepTheirOwnHistories)
{
    // swap names, and so do groups A and B: each header keeps
    // following the person and group it was written for.
    ReliefLogC& log = target->GetReliefLog();
    log.Add(std::make_unique<relLogHdrC>("A-1", "A", 0, "planner", 1));
    log.Add(std::make_unique<relLogHdrC>("A-2", "A", 1, "planner", 1));
    log.Add(std::make_unique<relLogHdrC>("B-1", "B", 2, "planner", 1));
    // Renames applied to the log one after the other would fail here. Turning A-1 into A-2 and
    // then A-2 into A-1 would change the first header back, and both histories would end up with
    // A-1. The groups have the same trap, as A becomes B and B becomes A.
    ASSERT_TRUE(target->ImportPersonnelDetails(
        Write("\"\",\"\"\n\"A-2\",\"\",\"\"\n\"A-1\",\"\",\"\"\n# @GroupNames\n\"B\"\n\"A\"\n")));
    EXPECT_EQ(Person(*target, 0, 0).GetName(), "A-2");
    EXPECT_EQ(Person(*target, 0, 1).GetName(), "A-1");
    EXPECT_EQ(log.GetAt(0)->GetPerson(), "A-2");
    EXPECT_EQ(log.GetAt(0)->GetGroup(), "B");
    EXPECT_EQ(log.GetAt(1)->GetPerson(), "A-1");
    EXPECT_EQ(log.GetAt(1)->GetGroup(), "B");
    // Written for group B, which is now called A, though the other two headers named A until the
    // import.
    EXPECT_EQ(log.GetAt(2)->GetGroup(), "A");
    EXPECT_TRUE(target->IsModified());
}

TEST_F(PersonnelDetailsTest, AFileThatWouldDoubleANameInAGroupIsRefusedWhole)
{
    // The serialized bytes serve as a picture of the whole document, so a change is noticed in
    // parts that no single check looks at.
    const std::vector<std::uint8_t> before = [this] {
        Archive archive;
        target->Serialize(archive);
        return archive.Bytes();
    }();
    // A-3 would become A-1 while A-1 keeps its name; group B is fine.
    EXPECT_FALSE(target->ImportPersonnelDetails(Write(
        "\"Label 1\",\"\"\n\"\",\"\",\"Full\"\n\"\",\"\",\"\"\n\"A-1\",\"\",\"\"\n\"B-2\",\"\",\"\"\n")));
    // The check works on the names as they would stand after the import: the first line leaves its
    // name empty, so A-1 stays, and the third line brings A-1 again.
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"The personnel details would give two people of group A the "
                                                       "name A-1; nothing was read."});
    Archive archive;
    target->Serialize(archive);
    EXPECT_EQ(archive.Bytes(), before);
    // The first line held the full name "Full" and came before the clash. It must not have been
    // applied, so names have to be checked before details are written.
    EXPECT_EQ(Person(*target, 0, 0).GetFullName(), "");
    // Needs no reset beforehand, because a roster from MakeRoster starts out unmodified.
    EXPECT_FALSE(target->IsModified());

    // The same name in two groups is fine.
    ui.Clear();
    EXPECT_TRUE(target->ImportPersonnelDetails(Write("\"\",\"\"\n\"Sam\",\"\",\"\"\n\"\",\"\",\"\"\n"
                                                     "\"\",\"\",\"\"\n\"Sam\",\"\",\"\"\n")));
    EXPECT_EQ(Person(*target, 0, 0).GetName(), "Sam");
    EXPECT_EQ(Person(*target, 1, 0).GetName(), "Sam");
}

TEST_F(PersonnelDetailsTest, AnImportMarksTheRosterModifiedOnlyWhenItChangedSomething)
{
    ASSERT_TRUE(source->ExportPersonnelDetails(folder.File("same.txt")));
    // Cleared so that the flag can be set by nothing but the import that follows.
    target->SetModifiedFlag(false);
    ASSERT_TRUE(target->ImportPersonnelDetails(folder.File("same.txt")));
    // The import gives people without a custom details note an empty one; that alone must not
    // count as a change.
    EXPECT_FALSE(target->IsModified()) << "the details read are those the roster holds";
    // Changes the last person of the last group, so the comparison has to reach the end of the
    // roster.
    Person(*source, 1, 1).SetAddress("1 High St");
    ASSERT_TRUE(source->ExportPersonnelDetails(folder.File("changed.txt")));
    ASSERT_TRUE(target->ImportPersonnelDetails(folder.File("changed.txt")));
    EXPECT_TRUE(target->IsModified());
}

TEST_F(PersonnelDetailsTest, FilesThatCannotBeReadOrWritten)
{
    struct Case {
        const char* name;
        // Takes the document as an argument so that each case can call import or export with its
        // own path.
        std::function<bool(CKXDoc&)> run;
        std::string message;
    };
    const std::filesystem::path missing = folder.File("missing.txt");
    // The folders no and such are not created, so the file cannot be either.
    const std::filesystem::path noFolder = folder.File("no/such/out.txt");
    // A missing file and a folder in place of a file give the same message. A comment may have
    // blanks before its sign, so a file of comments alone has no data line, not even the labels.
    const Case cases[] = {
        {"import without a path", [](CKXDoc& doc) { return doc.ImportPersonnelDetails({}); }, "No file specified."},
        {"export without a path", [](CKXDoc& doc) { return doc.ExportPersonnelDetails({}); }, "No file specified."},
        {"missing file", [&](CKXDoc& doc) { return doc.ImportPersonnelDetails(missing); },
         "Cannot open personnel detail file: " + missing.string() + "."},
        {"a folder", [&](CKXDoc& doc) { return doc.ImportPersonnelDetails(folder.Path()); },
         "Cannot open personnel detail file: " + folder.Path().string() + "."},
        {"only comments", [&](CKXDoc& doc) { return doc.ImportPersonnelDetails(Write("# a\n  # b\n")); }, "No data"},
        {"export into a missing folder", [&](CKXDoc& doc) { return doc.ExportPersonnelDetails(noFolder); },
         "Cannot create personnel detail file: " + noFolder.string() + "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Clear();
        EXPECT_FALSE(c.run(*target));
        // Exactly one message for each failure, with no second one from a later step.
        EXPECT_EQ(ui.Messages(), std::vector<std::string> {c.message});
    }
    // After all the failed runs on the same roster, the first name is still in place.
    EXPECT_EQ(Person(*target, 0, 0).GetName(), "A-1");
}

}  // namespace
}  // namespace korvex

/*
 * Exercises the shared table of relief selectors from both sides: keeping it in step with a
 * settings file, and using a selector to pick who covers for an absent person. The first fixture
 * adds, copies, renames and deletes entries, then compares exact file bytes and the messages
 * logged by the scripted user interface. The second builds small rosters from strings, registers a
 * selector under the name its Day activity type refers to, and checks the people chosen together
 * with the trace text. Selectors, activity types, grades, the trace and the clock are reached
 * through free functions rather than a passed object, so each fixture resets the shared state
 * before and after a test. Activity types have to be registered before a roster is built, because
 * the roster strings are turned into day codes by looking those types up.
 */
#include "engines/ReliefSelectorTable.h"

#include "engines/SelectorContext.h"
#include "engines/SelectorMessages.h"
#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/EnvironmentFile.h"
#include "model/GradeTable.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "platform/ProfileText.h"
#include "platform/TextCase.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"
#include "support/TestRights.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Names = std::vector<std::string>;

// Day 0 of the rosters below. Days are given as offsets from it, so day 2 is 4 July 2014.
const DateC kStart(2014, 7, 2);
// Matches the length of the day strings passed to Build, where one letter stands for one day.
constexpr std::int32_t kDays = 8;

// The check does not stop the test: a text that fails to parse is reported with its wording and
// the selector is still returned. Use it only for texts that should parse; a test of a bad text
// has to call IsValid itself. The caller owns the result.
std::unique_ptr<ActSelector> Compiled(const std::string& text)
{
    auto selector = std::make_unique<ActSelector>();
    EXPECT_TRUE(selector->IsValid(text)) << text;
    return selector;
}

std::string ReadBytes(const std::filesystem::path& path)
{
    // Binary mode keeps line endings as they are on disk, so the comparisons below can tell "\n"
    // from "\r\n" on every platform.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the cache is cleared. The file is written without going through the profile
    // functions, so a copy they still held from an earlier read could otherwise be served instead
    // of the new bytes.
    std::ofstream(path, std::ios::binary) << bytes;
    profile::ClearCache();
}

class ReliefSelectorTableTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps entries from leaking in from an earlier test or out to a later
    // one, even when a test stops early at a failed ASSERT.
    void SetUp() override { test::ResetSharedState(); }
    void TearDown() override { test::ResetSharedState(); }

    static std::string TextOf(const std::string& name)
    {
        // An unknown name gives "(none)" rather than a null dereference, so a missing entry shows
        // up as a readable mismatch.
        ReliefSelectorEntry* entry = ReliefSelectors().Find(name);
        return entry == nullptr ? "(none)" : entry->selector->ToText();
    }

    static std::string FinalOf(const std::string& name)
    {
        // "(none)" covers both a missing entry and an entry without a final selector. Tests that
        // need to tell these apart also compare GetNames.
        ReliefSelectorEntry* entry = ReliefSelectors().Find(name);
        return entry == nullptr || entry->final == nullptr ? "(none)" : entry->final->ToText();
    }

    std::vector<std::string> Kinds(const std::string& kind) const
    {
        // Keeps the order in which the entries were logged, so a comparison checks the sequence as
        // well as the texts.
        std::vector<std::string> texts;
        for (const auto& entry : ui.Log())
            if (entry.kind == kind)
                texts.push_back(entry.text);
        return texts;
    }

    test::ScriptedUi ui;
    test::TempFolder folder;
};

TEST_F(ReliefSelectorTableTest, LoadingReportsWhatItLeavesOut)
{
    // Old is in the table beforehand and also has a key in the file, but Names does not list it.
    // Its absence afterwards shows that a load replaces the table and that Names alone decides
    // what is loaded.
    ASSERT_TRUE(AddReliefSelector("Old", Compiled("IsOff() = 1")));
    const auto path = folder.File("selectors.txt");
    // The list holds one case per outcome. The empty item and the second Good are skipped
    // silently, Missing has no key, Broken does not parse, and Unknown parses although it calls a
    // function nobody knows. BadFinal has a good first selector but a bad final one, which costs
    // it the whole entry. The last item, good, clashes with Good by letter case.
    WriteBytes(path,
               "[ReliefSelectors]\n"
               "Names=Good,,Good,Missing,Broken,Unknown,BadFinal,WithFinal,good\n"
               "Good=(IsOff() = 1)\n"
               "Broken=IsOff() =\n"
               "Unknown=((Mystery() = 1) or (Qualified() = 1))\n"
               "BadFinal=(IsOff() = 1)\n"
               "BadFinal.selector=(IsOff( = 1)\n"
               "WithFinal=(IsWork() = 0)\n"
               "WithFinal.selector=(HasLeastInCycle() = 1)\n"
               "Old=(IsWork() = 1)\n");
    ReadReliefSelectorFile(path);

    // Listed twice: loaded once. Not listed: not loaded, though its key is there.
    EXPECT_EQ(ReliefSelectors().GetNames(), (Names {"Good", "Unknown", "WithFinal"}));
    EXPECT_EQ(FinalOf("Good"), "(none)");
    EXPECT_EQ(FinalOf("WithFinal"), "(HasLeastInCycle() = 1)");
    EXPECT_EQ(TextOf("Unknown"), "((Mystery() = 1) or (Qualified() = 1))");
    // Messages follow the order of Names. Only Broken is followed by a parse detail; the bad final
    // selector adds its own text but no second detail.
    EXPECT_EQ(ui.Messages(), (Names {
                                 "Error in selector string: ",  // no key of its own
                                 "Error in selector string: IsOff() =",
                                 "param expected.",  // the run's first parse error
                                 "Error in selector string: (IsOff( = 1)",
                                 "The relief selector name \"good\" cannot be used: it differs from another "
                                 "selector's name only in letter case.",
                             }));
    // An unknown function is reported through a separate kind of log entry and does not keep the
    // selector out of the table. It is logged once here, for Mystery; Qualified in the same text
    // is accepted.
    EXPECT_EQ(Kinds("errortext"), Names {"Invalid function Mystery.\r\n"});

    // A second load shows the unknown function again, and nothing else.
    ui.Clear();
    // The same unknown name is used on purpose: if the report were remembered across loads, the
    // second log would be empty.
    WriteBytes(path, "[ReliefSelectors]\nNames=Unknown\nUnknown=(Mystery() = 1)\n");
    ReadReliefSelectorFile(path);
    EXPECT_EQ(Kinds("errortext"), Names {"Invalid function Mystery.\r\n"});
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ReliefSelectorTableTest, AFileThatCannotBeReadLeavesTheTableAlone)
{
    // The entry is there to be lost: a load that emptied the table before finding out that the
    // file is unreadable would leave no names.
    ASSERT_TRUE(AddReliefSelector("Old", Compiled("IsOff() = 1")));
    // A folder where the file should be cannot be read, even by root.
    EXPECT_THROW(ReadReliefSelectorFile(folder.Path()), ProfileError);
    EXPECT_EQ(ReliefSelectors().GetNames(), Names {"Old"});
    EXPECT_THROW(WriteReliefSelectorFile(folder.Path()), ProfileError);
}

TEST_F(ReliefSelectorTableTest, SavingWritesEverySelectorThenTheNames)
{
    const auto path = folder.File("out.txt");
    // Saving an empty table still writes the Names key. This also fixes the layout for the rest of
    // the test: later saves update Names where it stands, so it stays first, whereas a save to a
    // new file puts it after the selectors.
    WriteReliefSelectorFile(path);
    EXPECT_EQ(ReadBytes(path), "[ReliefSelectors]\nNames=\n");

    // The text is saved in its printed form, not as typed, so "IsOff() = 1 and HoursOffBefore() >=
    // 11" gains brackets around each comparison and around the whole. Nights is added before Days,
    // yet the list comes out as Days,Nights.
    ASSERT_TRUE(AddReliefSelector("Nights", Compiled("IsOff() = 1 and HoursOffBefore() >= 11"),
                                  Compiled("HasLeastInCycle() = 1")));
    ASSERT_TRUE(AddReliefSelector("Days", Compiled("IsOff() = 1")));
    WriteReliefSelectorFile(path);
    EXPECT_EQ(ReadBytes(path), "[ReliefSelectors]\n"
                               "Names=Days,Nights\n"
                               "Days=(IsOff() = 1)\n"
                               "Nights=((IsOff() = 1) and (HoursOffBefore() >= 11))\n"
                               "Nights.selector=(HasLeastInCycle() = 1)\n");

    // A deleted selector keeps its keys but leaves the list, and does not
    // come back; a removed final selector does not come back either.
    ASSERT_TRUE(DeleteReliefSelector("Days"));
    // Dropping the final selector has to overwrite its old key with an empty value. If the key
    // were merely skipped on saving, the old text would stay in the file and return at the next
    // load.
    ReliefSelectors().Find("Nights")->final.reset();
    WriteReliefSelectorFile(path);
    EXPECT_EQ(ReadBytes(path), "[ReliefSelectors]\n"
                               "Names=Nights\n"
                               "Days=(IsOff() = 1)\n"
                               "Nights=((IsOff() = 1) and (HoursOffBefore() >= 11))\n"
                               "Nights.selector=\n");
    // Emptied first so that whatever is found afterwards can only have come from the file. The
    // empty Nights.selector value must then read as no final selector, without an error message.
    ClearReliefSelectors();
    ReadReliefSelectorFile(path);
    EXPECT_EQ(ReliefSelectors().GetNames(), Names {"Nights"});
    EXPECT_EQ(FinalOf("Nights"), "(none)");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ReliefSelectorTableTest, ALongChainIsSavedAndReadBack)
{
    // The loop adds 199 conditions to the first, giving 200 comparisons and about 4,700 characters
    // before brackets are added. A length limit in the file reading, or a depth limit in parsing
    // or printing, would show up here.
    std::string chain = "IsOff() = 1";
    for (int i = 1; i < 200; ++i)
        chain += " and DayInCycle() <> " + std::to_string(i);
    ASSERT_TRUE(AddReliefSelector("Long", Compiled(chain), Compiled(chain)));
    // A second entry shows that reading continues correctly after the very long values.
    ASSERT_TRUE(AddReliefSelector("Short", Compiled("IsOff() = 1")));
    // The printed form is the reference because the typed chain lacks the brackets that ToText
    // adds.
    const std::string printed = TextOf("Long");
    const auto path = folder.File("selectors.txt");
    WriteReliefSelectorFile(path);
    ClearReliefSelectors();
    ReadReliefSelectorFile(path);
    EXPECT_EQ(ReliefSelectors().GetNames(), (Names {"Long", "Short"}));
    EXPECT_EQ(TextOf("Long"), printed);
    EXPECT_EQ(FinalOf("Long"), printed);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ReliefSelectorTableTest, ATextWithALineBreakNeverReachesTheFile)
{
    ASSERT_TRUE(AddReliefSelector("Days", Compiled("IsOff() = 1")));
    // Built by hand because Compiled would report the expected parse failure as a test failure.
    // The line break sits inside a quoted text, and a selector whose text was refused is then
    // refused by the table too.
    auto broken = std::make_unique<ActSelector>();
    EXPECT_FALSE(broken->IsValid("Activity() = 'D\nN'"));
    EXPECT_FALSE(AddReliefSelector("Broken", std::move(broken)));
    // The rest of the table is still written.
    const auto path = folder.File("selectors.txt");
    WriteReliefSelectorFile(path);
    EXPECT_EQ(ReadBytes(path), "[ReliefSelectors]\nDays=(IsOff() = 1)\nNames=Days\n");
}

TEST_F(ReliefSelectorTableTest, TheEnvironmentFileCarriesTheSelectors)
{
    // The sample file is expected to load without a single log entry, so an edit to its selectors
    // that causes any report fails here.
    LoadEnvironment(CIniFile(KORVEX_TEST_DATA_DIR "/sample.env"));
    EXPECT_EQ(ReliefSelectors().GetNames(), (Names {"Day cover", "Night cover"}));
    EXPECT_EQ(FinalOf("Night cover"), "(HasLeastInCycle() = 1)");
    EXPECT_TRUE(ui.Log().empty());

    ASSERT_TRUE(CopyReliefSelector("Night cover", "Night spare"));
    // A copy is added before saving so that the saved list differs from the sample, which proves
    // that it is written from the table. The final selector of the copy has to travel along under
    // its own key.
    CIniFile saved(folder.File("saved.env").string());
    SaveEnvironment(saved);
    EXPECT_EQ(saved.GetString("ReliefSelectors", "Names"), "Day cover,Night cover,Night spare");
    EXPECT_EQ(saved.GetString("ReliefSelectors", "Night spare.selector"), "(HasLeastInCycle() = 1)");
}

TEST_F(ReliefSelectorTableTest, CopyRenameAndDelete)
{
    ASSERT_TRUE(AddReliefSelector("Nights", Compiled("IsOff() = 1"), Compiled("HasLeastInCycle() = 1")));
    ASSERT_TRUE(AddReliefSelector("Days", Compiled("IsWork() = 0")));

    // A copy keeps its final selector and owns its own trees.
    ASSERT_TRUE(CopyReliefSelector("Nights", "Nights_copy"));
    EXPECT_EQ(TextOf("Nights_copy"), "(IsOff() = 1)");
    EXPECT_EQ(FinalOf("Nights_copy"), "(HasLeastInCycle() = 1)");
    // The pointers must differ: with a shared tree, changing or deleting one entry would affect
    // the other.
    EXPECT_NE(ReliefSelectors().Find("Nights_copy")->selector.get(), ReliefSelectors().Find("Nights")->selector.get());
    EXPECT_FALSE(CopyReliefSelector("Missing", "Other"));
    EXPECT_FALSE(CopyReliefSelector("Days", "Nights"));  // taken

    // Renaming moves both selectors; a taken name is refused and both stay.
    ActSelector* days = ReliefSelectors().Find("Days")->selector.get();
    // Days moves to a taken name only if the table overwrites Nights, so both texts are checked
    // after the refusal.
    EXPECT_FALSE(RenameReliefSelector("Days", "Nights"));
    EXPECT_EQ(TextOf("Days"), "(IsWork() = 0)");
    EXPECT_EQ(TextOf("Nights"), "(IsOff() = 1)");
    ASSERT_TRUE(RenameReliefSelector("Days", "Early"));
    // The same address as before shows that the selector object itself was moved to the new name,
    // not parsed again from its text.
    EXPECT_EQ(ReliefSelectors().Find("Early")->selector.get(), days);
    EXPECT_FALSE(ReliefSelectorExists("Days"));
    // Its own name in another case is no clash.
    ASSERT_TRUE(RenameReliefSelector("Early", "EARLY"));
    EXPECT_TRUE(RenameReliefSelector("EARLY", "EARLY"));
    EXPECT_FALSE(RenameReliefSelector("Missing", "Other"));

    EXPECT_TRUE(DeleteReliefSelector("EARLY"));
    EXPECT_FALSE(DeleteReliefSelector("EARLY"));
    EXPECT_EQ(ReliefSelectors().GetNames(), (Names {"Nights", "Nights_copy"}));
    // Taken names are refused without a message (the dialogs say it).
    EXPECT_FALSE(AddReliefSelector("Nights", Compiled("IsOff() = 1")));
    // A selector without a condition could not be saved and read back.
    EXPECT_FALSE(AddReliefSelector("Empty", std::make_unique<ActSelector>()));
    // An empty selector is refused as the first one but accepted as the final one, where it counts
    // as having none.
    ASSERT_TRUE(AddReliefSelector("Empty final", Compiled("IsOff() = 1"), std::make_unique<ActSelector>()));
    EXPECT_EQ(FinalOf("Empty final"), "(none)");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ReliefSelectorTableTest, NamesTheFileCouldNotKeepApartAreRefused)
{
    ASSERT_TRUE(AddReliefSelector("Nights", Compiled("IsOff() = 1")));
    // Each name would be misread in the file: a comma splits the Names list, an equals sign ends a
    // key, brackets look like a section heading, and a line break starts a new line. "Names" is
    // the key of the list itself, and a name ending in ".selector" would collide with the key of
    // another entry's final selector. Letter case does not rescue a name, as "names" and
    // "x.SELECTOR" show.
    const std::string names[] = {
        "nights", "NIGHTS", "a,b", "a=b", "[a", "a]", "a\nb", "a\rb", "Names", "names",
        "x.selector", "x.SELECTOR", " lead", "trail ", ";note", "#note", "",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ui.Clear();
        EXPECT_FALSE(AddReliefSelector(name, Compiled("IsOff() = 1")));
        EXPECT_FALSE(ReliefSelectorExists(name));
        // Counted straight after AddReliefSelector, before the copy and rename attempts can log
        // anything. Unlike a name that is already taken exactly, a name of this kind is refused
        // with one message.
        EXPECT_EQ(ui.Messages().size(), 1U);
        EXPECT_FALSE(CopyReliefSelector("Nights", name));
        // Nights may take its own name in another case.
        if (LowerCaseText(name) != "nights") {
            // "nights" and "NIGHTS" are left out because that rename would succeed, and the
            // following rounds and the final list need the entry to be called Nights.
            EXPECT_FALSE(RenameReliefSelector("Nights", name));
        }
    }
    EXPECT_EQ(ReliefSelectors().GetNames(), Names {"Nights"});
    // Near misses of the refused names: a space inside rather than at an end, a letter outside
    // ASCII, a longer suffix than ".selector", a longer word than "Names", and a semicolon that is
    // not the first character.
    for (const std::string name : {"Night shift cover", "Übernacht", "a.selectors", "Names2", "x;y"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(AddReliefSelector(name, Compiled("IsOff() = 1")));
    }
    // What the table keeps, the file gives back.
    const auto path = folder.File("names.txt");
    WriteReliefSelectorFile(path);
    // Taken before the table is emptied, so the comparison is between what was accepted and what
    // the file returned.
    const Names kept = ReliefSelectors().GetNames();
    ClearReliefSelectors();
    ReadReliefSelectorFile(path);
    EXPECT_EQ(ReliefSelectors().GetNames(), kept);
}

// --- Applying ----------------------------------------------------------------------

class ApplySelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetSharedState();
        // Nine o'clock on day 1 of the roster. With a fixed time the results cannot change with
        // the date on which the tests run.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 7, 3, 9, 0, 0}));
        ActivityType day("Day");
        day.id = 1;
        day.code = "D";
        // A is the code of the type Rday registered below, and it is what a chosen person receives
        // for the day they cover. The link is by code, so the order of registration does not
        // matter here.
        day.reliefActivityCode = "A";
        // Selectors are found by this name, so a test that runs a relief through the document must
        // register one called exactly "Cover".
        day.reliefSelector = "Cover";
        day.startTime = TimeC(7, 0);
        day.endTime = TimeC(15, 0);
        day.duration = TimeC(8, 0);
        ASSERT_TRUE(AddActivityType(day));
        test::AddTestActivityType(2, "Off", "O");
        test::AddTestActivityType(3, "Annual leave", "L", true);
        test::AddTestActivityType(4, "Rday", "A");
        ASSERT_TRUE(AddGrade("Senior", false));
        ASSERT_TRUE(AddGrade("Junior", false));
        document = std::make_unique<CKXDoc>();
        document->SetUserRights(test::kMayEdit);
        document->SetStartDate(kStart);
        document->SetDayCount(kDays);
        document->SetMajorCycleLength(0);
        document->SetReliefStrategy(RstrTemplateC::kByActivity);
    }

    void TearDown() override
    {
        // Catches a question that was expected but never asked, which would leave its scripted
        // answer unused.
        EXPECT_TRUE(ui.AllAnswersUsed());
        // The document goes first, while the activity types and the clock it was used with are
        // still in place.
        document.reset();
        InstallClock(nullptr);
        test::ResetSharedState();
    }

    // Groups of people, each "name:days".
    void Build(const std::vector<std::vector<std::string>>& groups)
    {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            RstrGroupC* group = CKXDocTestAccess::Groups(*document).Add(std::make_unique<RstrGroupC>("G" + std::to_string(g + 1)));
            for (const std::string& spec : groups[g]) {
                // In "X:OOOOOOOD" the name is the part before the first colon, and the length of
                // the rest sets how many days the person has.
                const std::string name = spec.substr(0, spec.find(':'));
                const std::string days = spec.substr(spec.find(':') + 1);
                RstrPersonC* person = group->AddPerson(
                    std::make_unique<RstrPersonC>(group, name, kStart, static_cast<std::int32_t>(days.size())));
                for (std::size_t d = 0; d < days.size(); ++d)
                    PersonDaysTestAccess::SetDayCode(
                        *person, DayCodeC::FromActivity(FindActivityTypeByCode(std::string(1, days[d]))),
                        static_cast<std::int32_t>(d));
            }
        }
    }

    RstrPersonC& Person(const std::string& name)
    {
        for (RstrGroupC* group : document->GetGroups())
            for (RstrPersonC* person : group->GetPeople())
                if (person->GetName() == name)
                    return *person;
        // A mistyped name stops the test with its text instead of handing back a null reference.
        throw std::logic_error("no person " + name);
    }

    SelectorContext Context(const std::string& absent, std::int32_t day)
    {
        SelectorContext context;
        context.document = document.get();
        context.groups = &document->GetGroups();
        context.date = kStart.AddDays(day);
        context.absent = &Person(absent);
        // The code and its text are read once, at this moment. A context made before the roster
        // changes keeps the old values, so build a new one afterwards.
        context.code = Person(absent).GetDayCode(day);
        context.codeText = Person(absent).GetDayCodeText(day, false);
        return context;
    }

    static std::string NamesOf(const std::vector<RstrPersonC*>& people)
    {
        std::string text;
        for (const RstrPersonC* person : people)
            text += (text.empty() ? "" : ",") + person->GetName();
        return text;
    }

    static std::string Pairs(const std::vector<PersonDay>& list)
    {
        std::string text;
        // Gives entries such as "X@1,Y@1", with the date as an offset from kStart.
        for (const PersonDay& entry : list)
            text += (text.empty() ? "" : ",") + entry.person->GetName() + "@" +
                    std::to_string(entry.date.DaysSince(kStart));
        return text;
    }

    static std::string Days(const RstrPersonC& person)
    {
        std::string text;
        for (std::int32_t day = 0; day < person.GetDayCount(); ++day) {
            // A day whose code has no activity type prints as a dot, which keeps the later letters
            // at their own positions.
            const ActivityType* type = person.GetDayCode(day).GetActivityType();
            text += type == nullptr ? "." : type->code;
        }
        return text;
    }

    test::ScriptedUi ui;
    std::unique_ptr<CKXDoc> document;
};

TEST_F(ApplySelectorTest, TwoPassesWithTheirTrace)
{
    // X, Y and W are off on day 1; Z works; V is unavailable; U cannot
    // cover A's grade. X works least of them (one day), then W, then Y.
    Build({{"A:DDDDDDDD", "X:OOOOOOOD", "Y:DOODDDDD", "Z:DDDDDDDD", "U:OOOOOOOO"}, {"W:DODDOOOO", "V:OOOOOOOO"}});
    Person("A").SetGrade(GradeRef("Senior"));
    for (const char* name : {"X", "Y", "Z", "W", "V"})
        Person(name).SetGrade(GradeRef("Senior"));
    Person("U").SetGrade(GradeRef("Junior"));
    Person("V").GetUnavailableDays().Insert(kStart.AddDays(1));
    // The first selector decides who gets into the second pass, and the final one compares only
    // those who did. X has 1 working day, W has 3 and Y has 6, so X alone is left.
    ASSERT_TRUE(AddReliefSelector("Cover", Compiled("IsOff() = 1"), Compiled("HasLeastInCycle() = 1")));

    SelectorContext context = Context("A", 1);
    std::vector<RstrPersonC*> result;
    // The marker must survive, which shows that applying a selector adds to the trace and does not
    // clear it.
    ReliefTraceText() = "before|";
    EXPECT_EQ(ApplyReliefSelector(context, "Cover", result), 1);
    EXPECT_EQ(NamesOf(result), "X");
    // The context keeps the survivors of the first pass even though the result holds only the
    // final choice. They come in roster order, group by group.
    EXPECT_EQ(NamesOf(context.GetCandidates()), "X,Y,W");
    const std::string date = kStart.AddDays(1).GetText();
    const std::string line = "\r\n-----------------------------------------\r\n\r\n";
    const std::string end = "\r\n============================ End ==========================\r\n\r\n";
    // U and V are absent from the trace: people who cannot cover or are unavailable are dropped
    // before the condition is tested. First-pass lines carry the group name, second-pass lines
    // only the person's name, and the two passes end their entries with different separators.
    EXPECT_EQ(ReliefTraceText(), "before|\r\n" + date + ": Pass1: Applying: Cover \r\n\r\n" +
                                     "Testing: G1:X ==> SUCCESS\r\n\r\n\r\n(IsOff() = 1) ... TRUE" + line +
                                     "Testing: G1:Y ==> SUCCESS\r\n\r\n\r\n(IsOff() = 1) ... TRUE" + line +
                                     "Testing: G1:Z ==> FAIL\r\n\r\n\r\n(IsOff() = 1) ... FALSE" + line +
                                     "Testing: G2:W ==> SUCCESS\r\n\r\n\r\n(IsOff() = 1) ... TRUE" + line +
                                     "Pass2:\n" +
                                     "Testing: X ==> SUCCESS\r\n\r\n\r\n(HasLeastInCycle() = 1) ... TRUE" + end +
                                     "Testing: Y ==> FAIL\r\n\r\n\r\n(HasLeastInCycle() = 1) ... FALSE" + end +
                                     "Testing: W ==> FAIL\r\n\r\n\r\n(HasLeastInCycle() = 1) ... FALSE" + end);

    // In the first pass the same function compares with everybody: U, who
    // cannot cover, has worked least, so nobody else is least.
    ASSERT_TRUE(AddReliefSelector("Least first", Compiled("HasLeastInCycle() = 1")));
    // A fresh context drops the candidates left by the previous call. U has 0 working days against
    // 1 for X, so X fails, and U itself is not tested; the old X in the result must be gone as
    // well.
    context = Context("A", 1);
    EXPECT_EQ(ApplyReliefSelector(context, "Least first", result), 0);
    EXPECT_EQ(NamesOf(result), "");
}

TEST_F(ApplySelectorTest, NobodyPassingTheFirstPassOrNoSuchSelector)
{
    Build({{"A:DDDDDDDD", "X:DDDDDDDD"}});
    ASSERT_TRUE(AddReliefSelector("Cover", Compiled("IsOff() = 1"), Compiled("HasMostInCycle() = 1")));
    SelectorContext context = Context("A", 2);
    // Filled beforehand to show that the result is emptied even when nobody passes. The trace
    // still gets its "Pass2:" heading, with no tests under it.
    std::vector<RstrPersonC*> result {&Person("X")};
    EXPECT_EQ(ApplyReliefSelector(context, "Cover", result), 0);
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(ReliefTraceText(), "\r\n" + kStart.AddDays(2).GetText() +
                                     ": Pass1: Applying: Cover \r\n\r\n"
                                     "Testing: G1:X ==> FAIL\r\n\r\n\r\n(IsOff() = 1) ... FALSE"
                                     "\r\n-----------------------------------------\r\n\r\nPass2:\n");
    // A name that is not registered (names compare with case) writes nothing.
    ReliefTraceText().clear();
    EXPECT_EQ(ApplyReliefSelector(context, "cover", result), 0);  // names compare with case
    EXPECT_EQ(ReliefTraceText(), "");
}

TEST_F(ApplySelectorTest, ARunPausesOnTwoSurvivorsAndGoesOnWithTheChoice)
{
    // Day 1: X and Y are off and pass; day 2: only X is off.
    Build({{"A:DDDDDDDD", "X:OOOOOOOO", "Y:OODDDDDD", "Z:DDDDDDDD"}});
    ASSERT_TRUE(AddReliefSelector("Cover", Compiled("IsOff() = 1")));
    ReliefTraceText() = "from an earlier run";
    ui.Answer(Answer::Yes);  // "Do you wish to automatically generate reliefs?"
    // Two days of leave starting on day 1 need two reliefs. The call returns true although it has
    // only paused, so the return value does not mean that the roster has changed; ask
    // HasPendingRelief for that.
    EXPECT_TRUE(document->SetDayActivity(Person("A"), kStart.AddDays(1), 2,
                                         DayCodeC::FromActivity(FindActivityTypeByCode("L"))));
    // Paused on day 1 with both survivors offered, nothing changed yet.
    EXPECT_TRUE(document->HasPendingRelief());
    EXPECT_EQ(Pairs(document->GetReliefCandidates()), "X@1,Y@1");
    EXPECT_EQ(Days(Person("A")), "DDDDDDDD");
    // A run started through the document begins with an empty trace, whereas calling
    // ApplyReliefSelector directly appends to the existing one.
    EXPECT_EQ(ReliefTraceText().find("from an earlier run"), std::string::npos);
    EXPECT_NE(ReliefTraceText().find(kStart.AddDays(1).GetText() + ": Pass1: Applying: Cover"), std::string::npos);

    // The user picks Y; day 2 has X alone, who is applied at once.
    EXPECT_FALSE(document->ChooseRelief(Person("Z")));  // not a candidate
    // The refused choice of Z leaves the run waiting, so Y can still be picked. This call then
    // settles day 1 and carries on by itself: on day 2 Y is working, which leaves X as the only
    // survivor and no question to ask.
    EXPECT_TRUE(document->ChooseRelief(Person("Y")));
    EXPECT_FALSE(document->HasPendingRelief());
    // Both leave days are now in place, and each relief has A on the covered day only: Y at
    // position 1, X at position 2.
    EXPECT_EQ(Days(Person("A")), "DLLDDDDD");
    EXPECT_EQ(Days(Person("Y")), "OADDDDDD");
    EXPECT_EQ(Days(Person("X")), "OOAOOOOO");
    EXPECT_EQ(Pairs(document->GetHandledReliefs()), "Y@1,X@2");
    EXPECT_NE(ReliefTraceText().find(kStart.AddDays(2).GetText() + ": Pass1: Applying: Cover"), std::string::npos);
}

}  // namespace
}  // namespace korvex

/*
 * Checks the document's side of the person details dialog: which names are accepted, how a filled
 * form is stored, and how work preferences and custom labels are changed. The tests fill a form,
 * pass it to the document and read back the person, the change log, the messages, the modified
 * flag and the hints. The rule behind most of them is that a request is checked first and stored
 * afterwards, so a refused one leaves the data as it was. The document is a plain member here and
 * the groups are filled through test access, without a template.
 */
#include "model/CKXDoc.h"

#include "model/CCustomDetailsNote.h"
#include "model/CWorkPrefs.h"
#include "model/CustomLabels.h"
#include "model/GradeTable.h"
#include "model/PersonDetailsForm.h"
#include "model/ReliefLogC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/UserRight.h"
#include "model/relLogHdrC.h"
#include "support/CKXDocTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TestRights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using Names = std::vector<std::string>;
const DateC kStart(2014, 7, 2);  // a Wednesday

// Groups North (Ann, Bob) and South (Cat), 14 days from 2 July 2014.
class CKXDocPersonDetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetSharedState();
        // The order gives the indexes: Senior is grade 0 and Junior is grade 1, which a form
        // refers to by number.
        AddGrade("Senior", false);
        AddGrade("Junior", false);
        doc.SetStartDate(kStart);
        doc.SetDayCount(14);
        doc.SetUserRights(test::kMayEdit);
        CKXDocTestAccess::AddGroup(doc, "North", {"Ann", "Bob"}, 14, DayCodeC(1));
        CKXDocTestAccess::AddGroup(doc, "South", {"Cat"}, 14, DayCodeC(1));
        // Added last, so the building of the groups leaves no hints behind.
        doc.AddObserver([this](UpdateHint hint, const CUpdates*) { hints.push_back(hint); });
    }
    void TearDown() override { test::ResetSharedState(); }

    RstrPersonC& Person(int group, int line) { return *doc.GetGroups().GetAt(group)->GetPeople().GetAt(line); }
    // A repeating form whose weekday is that of its first date. No last date is set here; a test
    // that wants one sets both hasLast and last.
    static WorkPrefForm Weekly(const DateC& first, std::int32_t weeks = 1)
    {
        WorkPrefForm form;
        form.title = "Wednesdays";
        form.first = first;
        form.repeats = true;
        form.weeks = weeks;
        return form;
    }

    test::ScriptedUi ui;
    CKXDoc doc;
    std::vector<UpdateHint> hints;
};

TEST_F(CKXDocPersonDetailsTest, NamesAPersonOrGroupMayNotBear)
{
    struct Case {
        const char* name;
        const char* person;  // the message for Ann, "" when the name is fine
        const char* group;   // the message for North
    };
    // An empty message means that the name may be used. Blanks at the ends are dropped before the
    // check, so "   " counts as empty and " Bob " as Bob. Person names need to differ only within
    // their group, so Ann may become Cat, and a person or group may keep the name it has. The
    // colon is refused for groups alone, because it separates group and name for retired people.
    const Case cases[] = {
        {"", "This field cannot be left blank", "This field cannot be left blank"},
        {"   ", "This field cannot be left blank", "This field cannot be left blank"},
        {"Bob", "Name is already used for another person,please use another name.", ""},
        {" Bob ", "Name is already used for another person,please use another name.", ""},
        {"Cat", "", ""},  // another group's member
        {"Ann", "", ""},
        {"South", "", "Name is already used for another group,please use another name."},
        {"North", "", ""},
        {"East:1", "", "A group name cannot contain \":\" (retired people are filed as group:name)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doc.CheckPersonName(Person(0, 0), c.name), c.person);
        EXPECT_EQ(doc.CheckGroupName(*doc.GetGroups().GetAt(0), c.name), c.group);
    }
}

TEST_F(CKXDocPersonDetailsTest, RenamesRefuseTheNamesTheyMayNotTake)
{
    // The rename methods run the same checks as above, but show the message themselves and answer
    // false.
    EXPECT_FALSE(doc.RenamePerson(Person(0, 0), "Bob"));
    EXPECT_FALSE(doc.RenameGroup(*doc.GetGroups().GetAt(0), "A:B"));
    EXPECT_EQ(ui.Messages(), (Names {"Name is already used for another person,please use another name.",
                                     "A group name cannot contain \":\" (retired people are filed as group:name)."}));
    EXPECT_EQ(Person(0, 0).GetName(), "Ann");
    EXPECT_EQ(doc.GetGroups().GetAt(0)->GetName(), "North");
    EXPECT_FALSE(doc.IsModified());
    // The name is stored as it was checked, without the blanks around it.
    ASSERT_TRUE(doc.RenamePerson(Person(0, 0), " Anna "));
    EXPECT_EQ(Person(0, 0).GetName(), "Anna");
}

TEST_F(CKXDocPersonDetailsTest, DetailsAreTakenInOneStep)
{
    RstrPersonC& bob = Person(0, 1);
    doc.GetReliefLog().Add(std::make_unique<relLogHdrC>(bob, 0, "sam", 1400000000));
    // The form starts as a copy of what Bob has now, so fields the test leaves alone are written
    // back unchanged.
    PersonDetailsForm form = PersonDetailsFormOf(bob);
    EXPECT_EQ(form.custom1, "");
    form.name = "Robert";
    form.fullName = "Robert Brown";
    form.address = "1 Long St\nTown";
    form.holidayCalendar = "VIC";
    form.custom2 = "Locker 7";
    form.skills = {"Radio", "Lift"};
    // The start date counts only for a person not yet added. Bob is on the roster, so this value
    // is ignored and he keeps kStart; his days would otherwise no longer fit his dates.
    form.startDate = kStart.AddDays(3);  // not for a person on the roster
    ASSERT_TRUE(doc.StorePersonDetails(bob, form));
    EXPECT_EQ(bob.GetName(), "Robert");
    EXPECT_EQ(doc.GetReliefLog().GetAt(0)->GetPerson(), "Robert");
    EXPECT_EQ(bob.GetFullName(), "Robert Brown");
    EXPECT_EQ(bob.GetAddress(), "1 Long St\nTown");
    EXPECT_EQ(bob.GetHolidayCalendar(), "VIC");
    EXPECT_EQ(bob.GetSkills(), (Names {"Radio", "Lift"}));
    EXPECT_EQ(bob.GetStartDate(), kStart);
    // The kind passed to the search is what makes the cast to the note's type valid. A null result
    // stays null through the cast and is caught by the next check.
    auto* custom = static_cast<CCustomDetailsNote*>(bob.GetNotes().FindFirst(NoteKind::CustomDetails));
    ASSERT_NE(custom, nullptr);
    // The note holds two values although only the second label was filled in.
    EXPECT_EQ(custom->GetValues().size(), 2u);
    EXPECT_EQ(custom->GetValue("custom2"), "Locker 7");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(hints.back(), UpdateHint::DetailsChanged);

    // The form is used a second time. Its name, Robert, is by now Bob's own, so the check for
    // duplicates lets it pass.
    form.grade = 1;
    ASSERT_TRUE(doc.StorePersonDetails(bob, form));
    EXPECT_EQ(bob.GetGrade().GetName(), "Junior");
    EXPECT_EQ(hints.back(), UpdateHint::ViewChanged) << "a new grade name recolours the names";
}

TEST_F(CKXDocPersonDetailsTest, DetailsRefusedChangeNothing)
{
    PersonDetailsForm form = PersonDetailsFormOf(Person(0, 0));
    // The name is wrong but the full name is fine. The full name must still not be stored, which
    // shows that the checks come before the first write.
    form.name = "Bob";
    form.fullName = "Changed";
    EXPECT_FALSE(doc.StorePersonDetails(Person(0, 0), form));
    // With no rights even an acceptable form is refused, with a message of its own.
    doc.SetUserRights(0);
    form.name = "Anna";
    EXPECT_FALSE(doc.StorePersonDetails(Person(0, 0), form));
    EXPECT_EQ(ui.Messages(), (Names {"Name is already used for another person,please use another name.",
                                     "Current user cannot change activities."}));
    EXPECT_EQ(Person(0, 0).GetName(), "Ann");
    EXPECT_EQ(Person(0, 0).GetFullName(), "");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(hints.empty());
}

TEST_F(CKXDocPersonDetailsTest, ANewMembersDetailsChooseItsDates)
{
    // The member points to its group but is not in the group's list. The check for duplicates can
    // therefore find Bob, while the dates are still open to the form.
    std::unique_ptr<RstrPersonC> member = doc.NewPersonInGroup(*doc.GetGroups().GetAt(0));
    PersonDetailsForm form = PersonDetailsFormOf(*member);
    form.name = "Bob";
    EXPECT_FALSE(doc.StorePersonDetails(*member, form)) << "the group has a Bob";
    form.name = "Dee";
    form.startDate = kStart.AddDays(4);
    // The end date is day 14, one past the last index of the 14-day roster, and is stored as
    // given.
    form.endDate = kStart.AddDays(14);
    ASSERT_TRUE(doc.StorePersonDetails(*member, form));
    EXPECT_EQ(member->GetStartDate(), kStart.AddDays(4));
    EXPECT_EQ(member->GetEndDate(), kStart.AddDays(14));
    EXPECT_FALSE(doc.IsModified()) << "adding the member marks the roster";
}

TEST_F(CKXDocPersonDetailsTest, WorkPreferencesChangeTheUnavailableDaysAtOnce)
{
    RstrPersonC& ann = Person(0, 0);
    CWorkPrefs* weekly = doc.AddWorkPreference(ann, Weekly(kStart));
    ASSERT_NE(weekly, nullptr);
    // A weekly repeat from 2 July falls on the 2nd and the 9th. The next one, 16 July, would be
    // day 14 and lies outside days 0 to 13.
    EXPECT_EQ(ann.GetUnavailableDays().Dates(), (std::vector<DateC> {kStart, kStart.AddDays(7)}));
    EXPECT_TRUE(doc.IsModified());

    // The changed preference starts on 3 July and also ends there, so one date is left. The old
    // dates have to go, which shows that the unavailable days are worked out again and not merely
    // added to.
    WorkPrefForm form = Weekly(kStart.AddDays(1), 2);
    form.hasLast = true;
    form.last = kStart.AddDays(1);
    ASSERT_TRUE(doc.ChangeWorkPreference(ann, *weekly, form));
    EXPECT_EQ(weekly->GetIntervalWeeks(), 2);
    EXPECT_EQ(ann.GetUnavailableDays().Dates(), std::vector<DateC> {kStart.AddDays(1)});

    form.repeats = false;
    ASSERT_TRUE(doc.ChangeWorkPreference(ann, *weekly, form));
    EXPECT_EQ(weekly->GetIntervalWeeks(), 0) << "no repeats, whatever the weeks field holds";

    // The preference leaves the person's notes here, so the pointer is not used after this call.
    ASSERT_TRUE(doc.RemoveWorkPreference(ann, *weekly));
    EXPECT_TRUE(ann.GetUnavailableDays().Empty());
    EXPECT_EQ(ann.GetNotes().FindFirst(NoteKind::WorkPrefs), nullptr);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(CKXDocPersonDetailsTest, WorkPreferenceFormsThatCannotBeKeptAreRefused)
{
    // A default-built date stands for a field left empty.
    WorkPrefForm noDate = Weekly(DateC());
    WorkPrefForm backwards = Weekly(kStart);
    backwards.hasLast = true;
    backwards.last = kStart.AddDays(-1);
    const struct {
        WorkPrefForm form;
        const char* message;
    } cases[] = {
        {Weekly(kStart, 0), "Repeat every: the number of weeks must be at least 1."},
        {Weekly(kStart, -2), "Repeat every: the number of weeks must be at least 1."},
        {backwards, "The end date cannot be before the unavailable date."},
        {noDate, "Please enter the unavailable date."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared for each form, so that exactly one message per refusal can be checked.
        ui.Clear();
        EXPECT_EQ(doc.AddWorkPreference(Person(0, 0), c.form), nullptr);
        EXPECT_EQ(ui.Messages(), Names {c.message});
    }
    EXPECT_EQ(Person(0, 0).GetNotes().FindFirst(NoteKind::WorkPrefs), nullptr);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CKXDocPersonDetailsTest, TheStateHolidaysPreferenceIsAddedOnce)
{
    EXPECT_NE(doc.AddStateHolidaysPreference(Person(0, 0)), nullptr);
    // The second request gives null and adds no note, so the text below still holds the preference
    // once.
    EXPECT_EQ(doc.AddStateHolidaysPreference(Person(0, 0)), nullptr);
    EXPECT_EQ(Person(0, 0).GetWorkPrefsString(), "1;{2;Unavailable: State Holidays}");
}

TEST_F(CKXDocPersonDetailsTest, ACustomLabelIsTheEnvironments)
{
    ASSERT_TRUE(doc.SetCustomLabel(2, "Locker"));
    // The label is read back through a free function and not through the document, because labels
    // are shared and not kept in one roster. Label numbers start at 1, and label 1 keeps its
    // default text.
    EXPECT_EQ(GetCustom2Label(), "Locker");
    EXPECT_EQ(GetCustom1Label(), "custom1");
    // Changing a label needs a right as well; the refused call leaves the default in place.
    doc.SetUserRights(0);
    EXPECT_FALSE(doc.SetCustomLabel(1, "Badge"));
    EXPECT_EQ(GetCustom1Label(), "custom1");
}

}  // namespace
}  // namespace korvex

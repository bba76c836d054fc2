/*
 * Exercises the person details dialog, the work preferences list and the dialog that defines one
 * unavailable day, on a document with one group and a fixed clock. The details dialog holds its
 * edits until accept() or its apply button, whereas the preferences list writes to the person's
 * notes at once and Cancel takes nothing back. A modeless details dialog registers itself behind
 * CPersDets::Shared() and follows the selected person through Refresh(). Grades, skills and the
 * clock are shared beyond the document, so the fixture sets them up and resets them around a test.
 */
#include "dialogs/CDef1PersPrefD.h"
#include "dialogs/CPersDets.h"
#include "dialogs/CPersPrefsD.h"

#include "model/CKXDoc.h"
#include "model/CWorkPrefs.h"
#include "model/CustomLabels.h"
#include "model/GradeTable.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/SkillList.h"
#include "platform/Clock.h"
#include "shell/QtDate.h"
#include "support/CKXDocTestAccess.h"
#include "support/ModalDriver.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TestRights.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Names = std::vector<std::string>;
using test::Control;
using test::WhenDialogShows;

// The document starts eight days before the fixed today, so a field that opens on today can be
// told from one that opens on the start date.
const DateC kStart(2014, 7, 2);

// Keeps the display order, so the expected names also check how the list is sorted.
Names Rows(const QListWidget& list)
{
    Names rows;
    for (int row = 0; row < list.count(); ++row)
        rows.push_back(list.item(row)->text().toStdString());
    return rows;
}

// Ann and Bob of group North; grades Senior and Junior; skills Radio, Lift
// and Boat, of which Ann holds Radio. Today is 10 July 2014.
class PersonDialogsTest : public ::testing::Test {
protected:
    PersonDialogsTest()
    {
        test::ResetSharedState();
        // The clock is fixed before a dialog is built, because a new preference takes its date
        // from today.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 7, 10, 9, 0, 0}));
        AddGrade("Senior", false);
        AddGrade("Junior", false);
        for (const char* skill : {"Radio", "Lift", "Boat"})
            AddSkill(skill, "");
        doc.SetStartDate(kStart);
        // Fourteen days from 2 July run to 15 July, so today, the 10th, lies inside the period.
        doc.SetDayCount(14);
        doc.SetUserRights(test::kMayEdit);
        CKXDocTestAccess::AddGroup(doc, "North", {"Ann", "Bob"}, 14, DayCodeC(1));
        Ann().SetSkills({"Radio"});
        Ann().SetGrade(GradeRef(1));
    }
    ~PersonDialogsTest() override
    {
        // The installed clock is global and would otherwise stay in place for the tests that run
        // after this one.
        InstallClock(nullptr);
        test::ResetSharedState();
    }

    // Finds Ann by position and not by name, so it still works after a test has renamed her to
    // Anna.
    RstrPersonC& Ann() { return *doc.GetGroups().GetAt(0)->GetPeople().GetAt(0); }
    // Collects the work preferences among the person's notes. The pointers are borrowed from the
    // notes, so they must not be used after a note is deleted.
    static std::vector<CWorkPrefs*> Prefs(RstrPersonC& person)
    {
        std::vector<CWorkPrefs*> prefs;
        for (std::int32_t i = 0; i < person.GetNotes().GetNoteCount(); ++i) {
            // Notes of several kinds share one list; the check on the kind is what makes the
            // static_cast below valid.
            if (person.GetNotes().GetAt(i)->GetKind() == NoteKind::WorkPrefs)
                prefs.push_back(static_cast<CWorkPrefs*>(person.GetNotes().GetAt(i)));
        }
        return prefs;
    }

    test::ScriptedUi ui;
    CKXDoc doc;
};

TEST_F(PersonDialogsTest, DetailsShowThePersonAndStoreOnOk)
{
    // The first flag makes the dialog modal and the second makes it read-only.
    CPersDets details(doc, &Ann(), true, false);
    EXPECT_EQ(details.windowTitle(), QStringLiteral("Details"));
    EXPECT_EQ(Control<QLineEdit>(details, "name")->text(), QStringLiteral("Ann"));
    EXPECT_EQ(Control<QComboBox>(details, "grade")->currentText(), QStringLiteral("Junior"));
    // The two grades fill rows 0 and 1 and the ungraded entry comes after them, so index 2 below
    // removes the grade. A third grade in the fixture would shift it.
    EXPECT_EQ(Control<QComboBox>(details, "grade")->itemText(2), QStringLiteral("<Ungraded>"));
    EXPECT_EQ(Rows(*Control<QListWidget>(details, "skills")), Names {"Radio"});
    Control<QLineEdit>(details, "name")->setText(QStringLiteral("Anna"));
    Control<QLineEdit>(details, "custom1")->setText(QStringLiteral("Badge 4"));
    Control<QComboBox>(details, "grade")->setCurrentIndex(2);
    Control<QComboBox>(details, "state")->setCurrentText(QStringLiteral("NSW"));
    details.accept();
    EXPECT_EQ(details.result(), QDialog::Accepted);
    EXPECT_EQ(Ann().GetName(), "Anna");
    EXPECT_FALSE(Ann().GetGrade().IsGraded());
    // The state chosen in the dialog is stored as the person's holiday calendar.
    EXPECT_EQ(Ann().GetHolidayCalendar(), "NSW");
    EXPECT_EQ(PersonDetailsFormOf(Ann()).custom1, "Badge 4");
}

TEST_F(PersonDialogsTest, ANameTakenInTheGroupKeepsTheDialogOpen)
{
    // Bob belongs to another person of the group, and the empty string gives no name at all.
    for (const char* name : {"Bob", ""}) {
        SCOPED_TRACE(name);
        ui.Clear();
        CPersDets details(doc, &Ann(), true, false);
        Control<QLineEdit>(details, "name")->setText(QString::fromUtf8(name));
        details.accept();
        EXPECT_NE(details.result(), QDialog::Accepted);
        EXPECT_EQ(ui.Messages().size(), 1u);
        // A refused OK must store nothing, so the old name is checked as well as the result.
        EXPECT_EQ(Ann().GetName(), "Ann");
    }
}

TEST_F(PersonDialogsTest, ReadOnlyDetailsChangeNothing)
{
    CPersDets details(doc, &Ann(), false, true);
    EXPECT_TRUE(Control<QLineEdit>(details, "name")->isReadOnly());
    EXPECT_FALSE(Control<QComboBox>(details, "grade")->isEnabled());
    for (const char* button : {"addSkill", "removeSkill", "preferencesButton", "apply", "label1"})
        EXPECT_FALSE(Control<QPushButton>(details, button)->isEnabled()) << button;
    // A read-only line edit blocks typing but not setText(), so the field now holds a text that OK
    // has to ignore.
    Control<QLineEdit>(details, "fullName")->setText(QStringLiteral("typed"));
    details.accept();
    EXPECT_EQ(Ann().GetFullName(), "");
    // The fixture's own setup leaves this flag unset, so a store made by OK would show here.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PersonDialogsTest, ModalAndModelessDiffer)
{
    {
        CPersDets adding(doc, &Ann(), true, false);
        EXPECT_TRUE(Control<QDateEdit>(adding, "start")->isEnabled());
        // isHidden() reports an explicit hide and works on a dialog that was not shown;
        // isVisible() would be false in both halves of this test.
        EXPECT_TRUE(Control<QPushButton>(adding, "apply")->isHidden());
        EXPECT_EQ(CPersDets::Shared(), nullptr);
    }
    // Nothing here blocks, as the dialog is neither shown nor run. The constructor registers it as
    // the shared one, and reject() takes it off again without destroying it, so the test deletes
    // it.
    auto* shown = new CPersDets(doc, &Ann(), false, false);
    EXPECT_FALSE(Control<QDateEdit>(*shown, "start")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(*shown, "apply")->isHidden());
    EXPECT_EQ(CPersDets::Shared(), shown);
    // It follows the selection; nobody empties it.
    RstrPersonC& bob = *doc.GetGroups().GetAt(0)->GetPeople().GetAt(1);
    shown->Refresh(&bob);
    EXPECT_EQ(Control<QLineEdit>(*shown, "name")->text(), QStringLiteral("Bob"));
    // A null person stands for an empty selection: the fields and the skills are cleared.
    shown->Refresh(nullptr);
    EXPECT_TRUE(Control<QLineEdit>(*shown, "name")->text().isEmpty());
    EXPECT_EQ(Control<QListWidget>(*shown, "skills")->count(), 0);
    // Bob has to be set again, since after the null there is no person for the apply button to
    // store to.
    shown->Refresh(&bob);
    Control<QLineEdit>(*shown, "fullName")->setText(QStringLiteral("Bob Brown"));
    Control<QPushButton>(*shown, "apply")->click();
    EXPECT_EQ(bob.GetFullName(), "Bob Brown");
    EXPECT_TRUE(doc.IsModified());
    shown->reject();
    EXPECT_EQ(CPersDets::Shared(), nullptr);
    delete shown;
}

TEST_F(PersonDialogsTest, SkillsAreAddedFromThoseNotHeldAndRemovedOnOk)
{
    CPersDets details(doc, &Ann(), true, false);
    {
        WhenDialogShows drive([](QDialog& picker) {
            auto* list = Control<QListWidget>(picker, "skills");
            // Ann holds Radio, so two of the three skills are offered, in alphabetical order.
            EXPECT_EQ(Rows(*list), (Names {"Boat", "Lift"}));
            list->item(1)->setSelected(true);
            picker.accept();
        });
        Control<QPushButton>(details, "addSkill")->click();
    }
    auto* skills = Control<QListWidget>(details, "skills");
    // Lift is placed before Radio because the list stays sorted when a skill joins it.
    EXPECT_EQ(Rows(*skills), (Names {"Lift", "Radio"}));
    EXPECT_EQ(Ann().GetSkills(), Names {"Radio"}) << "the person changes on OK";
    // Removing from the bottom up keeps the row numbers valid: once row 1 is gone, Lift is still
    // row 0. The other way round, Radio would have moved to row 0 and row 1 would no longer exist.
    for (int row : {1, 0}) {
        skills->setCurrentRow(row);
        Control<QPushButton>(details, "removeSkill")->click();
    }
    details.accept();
    EXPECT_TRUE(Ann().GetSkills().empty());
}

TEST_F(PersonDialogsTest, ACustomLabelChangesForEveryone)
{
    CPersDets details(doc, &Ann(), true, false);
    WhenDialogShows drive([](QDialog& prompt) {
        EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Custom field label"));
        // The prompt's field is looked up by type, so this takes the first line edit found in it.
        prompt.findChild<QLineEdit*>()->setText(QStringLiteral("Locker"));
        prompt.accept();
    });
    Control<QPushButton>(details, "label1")->click();
    // The label is stored when the prompt is accepted; the details dialog itself is not accepted
    // in this test.
    EXPECT_EQ(GetCustom1Label(), "Locker");
    const QList<QLabel*> labels = details.findChildren<QLabel*>();
    // The dialog adds a colon to the stored label, so Locker appears as "Locker:" and the open
    // dialog has already taken it over.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](const QLabel* label) { return label->text() == QStringLiteral("Locker:"); }));
}

TEST_F(PersonDialogsTest, TheUnavailableDayDialogEnablesByItsChoices)
{
    CWorkPrefs note(CWorkPrefs::kRepeatingDay);
    note.SetText("Pool");
    note.SetFirstDate(kStart);
    CDef1PersPrefD define(note);
    EXPECT_EQ(define.windowTitle(), QStringLiteral("Define Unavailable Day"));
    EXPECT_TRUE(Control<QRadioButton>(define, "noEnd")->isChecked());
    EXPECT_FALSE(Control<QDateEdit>(define, "endDate")->isEnabled());
    EXPECT_TRUE(Control<QRadioButton>(define, "noRepeats")->isChecked());
    EXPECT_FALSE(Control<QSpinBox>(define, "weeks")->isEnabled());
    // The weeks field starts at 1, the least the check accepts, even while repeats are off.
    EXPECT_EQ(Control<QSpinBox>(define, "weeks")->value(), 1);
    Control<QRadioButton>(define, "hasEnd")->setChecked(true);
    Control<QRadioButton>(define, "repeats")->setChecked(true);
    EXPECT_TRUE(Control<QDateEdit>(define, "endDate")->isEnabled());
    EXPECT_TRUE(Control<QSpinBox>(define, "weeks")->isEnabled());

    // This is 1 July, one day before the note's first date.
    Control<QDateEdit>(define, "endDate")->setDate(ToQDate(kStart.AddDays(-1)));
    define.accept();
    EXPECT_NE(define.result(), QDialog::Accepted);
    Control<QDateEdit>(define, "endDate")->setDate(ToQDate(kStart.AddDays(30)));
    // The end date is now 1 August and valid, so the second refusal can come from the zero weeks
    // alone.
    Control<QSpinBox>(define, "weeks")->setValue(0);
    define.accept();
    EXPECT_NE(define.result(), QDialog::Accepted);
    // One message for each refused OK, in the order of the attempts.
    EXPECT_EQ(ui.Messages(), (Names {"The end date cannot be before the unavailable date.",
                                     "Repeat every: the number of weeks must be at least 1."}));
    Control<QSpinBox>(define, "weeks")->setValue(2);
    define.accept();
    EXPECT_EQ(define.result(), QDialog::Accepted);
    const WorkPrefForm form = define.Form();
    EXPECT_EQ(form.title, "Pool");
    EXPECT_TRUE(form.hasLast);
    EXPECT_EQ(form.last, kStart.AddDays(30));
    EXPECT_EQ(form.weeks, 2);
}

TEST_F(PersonDialogsTest, PreferencesAreAddedChangedAndDeletedAtOnce)
{
    CPersPrefsD prefs(doc, Ann());
    EXPECT_EQ(prefs.windowTitle(), QStringLiteral("Work Preferences"));
    {
        // A new preference opens on today, without end or repeat.
        WhenDialogShows drive([](QDialog& define) {
            EXPECT_EQ(FromQDate(Control<QDateEdit>(define, "date")->date()), DateC(2014, 7, 10));
            Control<QLineEdit>(define, "title")->setText(QStringLiteral("Thursdays"));
            Control<QRadioButton>(define, "repeats")->setChecked(true);
            define.accept();
        });
        prefs.OnRecurringDates();
    }
    EXPECT_EQ(Rows(prefs.List()), Names {"Thursdays"});
    // Even the shortest repeat, one week, would next fall on 17 July, which is past the period's
    // last day, 15 July. One date is left.
    EXPECT_EQ(Ann().GetUnavailableDays().Dates(), (std::vector<DateC> {DateC(2014, 7, 10)}));
    {
        WhenDialogShows drive([](QDialog& define) { define.reject(); });
        prefs.OnRecurringDates();
    }
    // A cancelled definition must not leave an empty note behind.
    EXPECT_EQ(Prefs(Ann()).size(), 1u);
    prefs.OnStateHolidays();
    // The second call adds nothing, as a person has the state holidays preference at most once.
    prefs.OnStateHolidays();
    EXPECT_EQ(Rows(prefs.List()), (Names {"Thursdays", "Unavailable: State Holidays"}));
    prefs.List().setCurrentRow(0);
    {
        WhenDialogShows drive([](QDialog& define) {
            Control<QLineEdit>(define, "title")->setText(QStringLiteral("Alternate Thursdays"));
            define.accept();
        });
        prefs.OnChange();
    }
    EXPECT_EQ(Rows(prefs.List()), (Names {"Alternate Thursdays", "Unavailable: State Holidays"}));
    prefs.List().setCurrentRow(1);
    // No callback is registered at this point, so the call must return without opening a dialog.
    prefs.OnChange();  // the holidays preference has nothing to change
    prefs.OnDelete();
    EXPECT_EQ(Rows(prefs.List()), Names {"Alternate Thursdays"});
    // The deleted row was the last one, so the selection falls back to the row above it.
    EXPECT_EQ(prefs.List().currentRow(), 0);
    prefs.reject();
    EXPECT_EQ(Prefs(Ann()).size(), 1u) << "Cancel undoes nothing";
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PersonDialogsTest, OfTwoPreferencesOfOneTitleTheFirstIsActedOn)
{
    for (int i = 0; i < 2; ++i) {
        auto pref = std::make_unique<CWorkPrefs>(CWorkPrefs::kRepeatingDay);
        pref->SetText("Same");
        // The notes differ in their date alone, 2 and 3 July, which shows afterwards which of them
        // went.
        pref->SetFirstDate(kStart.AddDays(i));
        // Ownership passes to the person's notes, and pref is null after this line.
        Ann().GetNotes().Add(std::move(pref));
    }
    CPersPrefsD prefs(doc, Ann());
    prefs.List().setCurrentRow(1);
    // Row 1 is selected, but the preference is found by its title and the first match goes, so the
    // note of 3 July is the one that stays.
    prefs.OnDelete();
    ASSERT_EQ(Prefs(Ann()).size(), 1u);
    EXPECT_EQ(Prefs(Ann())[0]->GetFirstDate(), kStart.AddDays(1));
}

}  // namespace
}  // namespace korvex

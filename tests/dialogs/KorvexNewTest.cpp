/*
 * Tests the dialog that creates a roster or edits its properties: what it shows for a given form,
 * which controls the user's rights and name leave open, and what OK puts into the form. The
 * fixture pins the clock and fills the shared template list before a dialog is built, because the
 * dialog shows today's date and offers those templates. Tests with a modal run create a
 * WhenDialogShows driver first and then call exec(); the driver's function works the controls by
 * name and closes the dialog. Results are then read from the form and from the messages collected
 * by ui.
 */
#include "dialogs/KorvexNew.h"
#include "dialogs/QtEnvironmentDialogs.h"

#include "model/TemplateList.h"
#include "model/UserRight.h"
#include "platform/Clock.h"
#include "shell/CKXApp.h"
#include "support/ModalDriver.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

using test::Control;
using test::WhenDialogShows;

// Rights of a user who may create rosters. CreateTemplates is not among them, which matters where
// OK refuses fewer people per line.
constexpr std::uint32_t kPlanner = UserRight::CreateNewRosters | UserRight::NotReadOnly;

// Provides two templates with different replace strategies: choosing "Ext" enables the
// people-per-external-group box, choosing "Week" disables it. The template list and the clock live
// outside the fixture object, so they are set up and cleared around each test.
class KorvexNewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetSharedState();
        // Today is pinned, so the dates expected in the pickers do not depend on the day the tests
        // run.
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2024, 3, 14, 9, 0, 0}));
        AddTemplate("Week", RstrTemplateC::kWithinGroup);
        AddTemplate("Ext", RstrTemplateC::kExternalGroup);
    }
    // Runs after a failed assertion too, so templates added by one test do not reach the next.
    void TearDown() override
    {
        InstallClock(nullptr);
        test::ResetSharedState();
    }

    // Static and without fixture state; the environment loader in the last test also calls it to
    // refill the shared list.
    static void AddTemplate(const std::string& name, std::int32_t strategy)
    {
        RstrTemplateC record;
        record.SetName(name);
        record.SetReplaceStrategy(strategy);
        PutTemplate(record);
    }

    // The common starting form: 28 days from 1 January 2024. The two entry bounds differ in kind,
    // today minus 2 weeks against a fixed date, so one dialog covers both sets of bound controls.
    static RosterPropertiesForm NewForm()
    {
        RosterPropertiesForm form;
        form.title = "Ward 5";
        // Only the name is set here; the strategy of "Ext" is held by the record in the shared
        // list.
        form.rosterTemplate.SetName("Ext");
        form.startDate = DateC(2024, 1, 1);
        form.dayCount = 28;
        form.peoplePerGroup = 4;
        form.peoplePerExternalGroup = 2;
        form.personalDetailsPath = "/srv/details.txt";
        form.entryPeriodFirst = TimebaseC(TimebaseC::kToday, -2, TimebaseC::kWeeks);
        form.entryPeriodLast = TimebaseC(TimebaseC::kFixedDate, 0, TimebaseC::kDays);
        // The constructor takes kind, count and unit, so the date of a fixed bound is set
        // afterwards.
        form.entryPeriodLast.date = DateC(2024, 12, 31);
        form.historyWeeks = 6;
        return form;
    }

    // The name counts as well as the rights, since the data entry controls depend on it. The file
    // chooser and the environment loader are left unset, so a test that browses for a roster
    // supplies its own.
    static KorvexNewContext User(std::uint32_t rights, const std::string& name = "planner")
    {
        KorvexNewContext context;
        context.rights = rights;
        context.userName = name;
        return context;
    }

    // Clicks the button instead of closing the dialog directly, so the checks behind OK run and
    // may keep it open.
    static void Ok(QDialog& dialog) { dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }
    static void Cancel(QDialog& dialog)
    {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    }

    // Collects the messages the dialog raises. gtest builds a new fixture object for each test, so
    // the collection starts fresh; a loop within one test has to call Clear() itself.
    test::ScriptedUi ui;
};

TEST_F(KorvexNewTest, DurationTextBothWays)
{
    struct Written {
        std::int32_t days;
        const char* text;
    };
    // Whole weeks are written in weeks, other values in days: 28 / 7 = 4 gives "4w", while 30
    // leaves a remainder and stays "30d". 0 divides evenly and so becomes "0w".
    for (const Written c : {Written {28, "4w"}, Written {30, "30d"}, Written {0, "0w"}, Written {7, "1w"},
                            Written {1, "1d"}}) {
        EXPECT_EQ(KorvexNew::DurationText(c.days), c.text) << c.days;
    }
    struct Read {
        const char* text;
        std::int32_t days;
    };
    // Reading takes a leading number and one unit, with blanks allowed before each; without a
    // known unit the number counts days. Only the small w means weeks, so "3W" is 3 days, and text
    // after the first unit is ignored, so "2w 3d" is 14. Text without a number and negative
    // numbers give 0. Results too large for 32 bits stop at the maximum: 999999999 * 7 =
    // 6999999993 gives 2147483647 instead of wrapping round.
    const Read reads[] = {
        {"2w", 14}, {"10 d", 10}, {"45", 45}, {"abc", 0}, {"3W", 3}, {"2w 3d", 14}, {"4 w", 28},
        {" 5d", 5}, {"", 0}, {"-3", 0}, {"99999999999d", 2147483647}, {"999999999w", 2147483647},
    };
    for (const Read& c : reads) {
        EXPECT_EQ(KorvexNew::DurationDays(c.text), c.days) << c.text;
    }
}

TEST_F(KorvexNewTest, ShowsTheFormItIsGiven)
{
    KorvexNew dialog(NewForm(), User(kPlanner));
    EXPECT_EQ(dialog.windowTitle(), "New Roster");
    EXPECT_EQ(Control<QLineEdit>(dialog, "name")->text(), "Ward 5");
    QComboBox* templates = Control<QComboBox>(dialog, "template");
    ASSERT_EQ(templates->count(), 2);
    EXPECT_EQ(templates->itemText(0), "Ext");  // sorted
    EXPECT_EQ(templates->itemText(1), "Week");
    EXPECT_EQ(templates->currentText(), "Ext");
    EXPECT_EQ(Control<QDateEdit>(dialog, "startDate")->date(), QDate(2024, 1, 1));
    EXPECT_EQ(Control<QLineEdit>(dialog, "duration")->text(), "4w");
    // The last day is inclusive: 1 January plus 28 days minus 1 is 28 January.
    EXPECT_EQ(Control<QLineEdit>(dialog, "endDate")->text(), "28/01/2024");
    EXPECT_EQ(Control<QSpinBox>(dialog, "peoplePerGroup")->value(), 4);
    EXPECT_EQ(Control<QSpinBox>(dialog, "peoplePerExternalGroup")->value(), 2);
    // Follows the strategy of the chosen template: kExternalGroup enables the box.
    EXPECT_TRUE(Control<QSpinBox>(dialog, "peoplePerExternalGroup")->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(dialog, "detailsFile")->text(), "/srv/details.txt");
    EXPECT_TRUE(Control<QRadioButton>(dialog, "fromToday")->isChecked());
    // The bound's count of -2 is split into a sign box and a spin box that holds the plain 2.
    EXPECT_EQ(Control<QComboBox>(dialog, "fromSign")->currentText(), "minus");
    EXPECT_EQ(Control<QSpinBox>(dialog, "fromCount")->value(), 2);
    EXPECT_EQ(Control<QComboBox>(dialog, "fromUnit")->currentText(), "weeks");
    EXPECT_TRUE(Control<QRadioButton>(dialog, "toDate")->isChecked());
    EXPECT_EQ(Control<QDateEdit>(dialog, "toPicker")->date(), QDate(2024, 12, 31));
    // A bound that is not a date shows today in its picker.
    EXPECT_EQ(Control<QDateEdit>(dialog, "fromPicker")->date(), QDate(2024, 3, 14));
    // The check box and the spin box share one field: historyWeeks of 6 checks the box, while an
    // unchecked box is stored as -1.
    EXPECT_TRUE(Control<QCheckBox>(dialog, "viewAge")->isChecked());
    EXPECT_EQ(Control<QSpinBox>(dialog, "viewAgeWeeks")->value(), 6);
    // The restricted period is off: its dates show today.
    EXPECT_FALSE(Control<QCheckBox>(dialog, "lockDown")->isChecked());
    EXPECT_EQ(Control<QDateEdit>(dialog, "lockStart")->date(), QDate(2024, 3, 14));

    // A default template record has no name to find in the list, so the box shows "(None)" and the
    // external group size is disabled.
    RosterPropertiesForm properties = NewForm();
    properties.propertiesMode = true;
    properties.rosterTemplate = RstrTemplateC();
    KorvexNew noTemplate(properties, User(kPlanner));
    EXPECT_EQ(noTemplate.windowTitle(), "Roster Properties");
    EXPECT_EQ(Control<QComboBox>(noTemplate, "template")->currentText(), "(None)");
    EXPECT_FALSE(Control<QSpinBox>(noTemplate, "peoplePerExternalGroup")->isEnabled());
}

TEST_F(KorvexNewTest, OkGivesTheEnteredFields)
{
    KorvexNew dialog(NewForm(), User(kPlanner));
    // The function runs while exec() is showing the dialog, so the driver has to exist before that
    // call and live until it returns. Expectations inside it see the dialog's state before OK.
    const WhenDialogShows driver([&](QDialog& shown) {
        Control<QLineEdit>(shown, "name")->setText("Ward 6");
        Control<QLineEdit>(shown, "duration")->setText("30d");
        // The end date follows the duration as soon as its text changes, still counted from the
        // old start: 1 January plus 30 days minus 1.
        EXPECT_EQ(Control<QLineEdit>(shown, "endDate")->text(), "30/01/2024");
        QComboBox* templates = Control<QComboBox>(shown, "template");
        templates->setCurrentIndex(1);
        // QComboBox emits activated() only when a user chooses an entry, not from
        // setCurrentIndex(), so the signal is sent by hand to reach the code that reacts to a
        // choice.
        emit templates->activated(1);
        EXPECT_FALSE(Control<QSpinBox>(shown, "peoplePerExternalGroup")->isEnabled());
        Control<QSpinBox>(shown, "peoplePerGroup")->setValue(6);
        Control<QDateEdit>(shown, "startDate")->setDate(QDate(2024, 2, 5));
        Control<QLineEdit>(shown, "detailsFile")->setText("/srv/other.txt");
        Ok(shown);
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    const RosterPropertiesForm& form = dialog.Form();
    EXPECT_EQ(form.title, "Ward 6");
    EXPECT_EQ(form.dayCount, 30);
    EXPECT_EQ(form.rosterTemplate.GetName(), "Week");
    // The form carries the strategy of the chosen template along with its name.
    EXPECT_EQ(form.rosterTemplate.GetReplaceStrategy(), RstrTemplateC::kWithinGroup);
    EXPECT_EQ(form.peoplePerGroup, 6);
    EXPECT_EQ(form.startDate, DateC(2024, 2, 5));
    EXPECT_EQ(form.personalDetailsPath, "/srv/other.txt");
    EXPECT_TRUE(ui.Messages().empty());
}

// Calls the dialog through QtEnvironmentDialogs. The return value tells OK from Cancel, and the
// caller's form changes on OK alone: the count set to 3 in the dialog arrives after OK, while
// after Cancel the form still has its 2.
TEST_F(KorvexNewTest, ThePortGivesTheFormOnOkAndNothingOnCancel)
{
    CKXApp app;
    QtEnvironmentDialogs dialogs(app);
    struct Case {
        const char* what;
        bool ok;
    };
    for (const Case c : {Case {"OK", true}, Case {"Cancel", false}}) {
        RosterPropertiesForm form = NewForm();
        const WhenDialogShows driver([&](QDialog& shown) {
            EXPECT_EQ(shown.windowTitle(), "New Roster");
            // Without a logged-in user the name is read-only; the count is not
            // read-only to code, so it is changed here.
            Control<QSpinBox>(shown, "peoplePerExternalGroup")->setValue(3);
            c.ok ? Ok(shown) : Cancel(shown);
        });
        EXPECT_EQ(dialogs.EditRosterProperties(form), c.ok) << c.what;
        EXPECT_EQ(form.peoplePerExternalGroup, c.ok ? 3 : 2) << c.what;
        EXPECT_EQ(form.title, "Ward 5") << c.what;
    }
}

TEST_F(KorvexNewTest, WithoutTheCreateRightTheSizesAndNameAreReadOnly)
{
    struct Case {
        const char* what;
        std::uint32_t rights;
        bool properties;
        bool editable;
        bool startEnabled;
    };
    // Name and sizes depend on the create right alone. The start date and the template also need a
    // new roster: a creator who opens the properties of an existing one finds both locked.
    const Case cases[] = {
        {"creator, new", kPlanner, false, true, true},
        {"creator, properties", kPlanner, true, true, false},
        {"no create right", RightBits(UserRight::NotReadOnly), false, false, false},
    };
    for (const Case& c : cases) {
        RosterPropertiesForm form = NewForm();
        form.propertiesMode = c.properties;
        KorvexNew dialog(form, User(c.rights));
        EXPECT_EQ(!Control<QLineEdit>(dialog, "name")->isReadOnly(), c.editable) << c.what;
        EXPECT_EQ(!Control<QLineEdit>(dialog, "duration")->isReadOnly(), c.editable) << c.what;
        EXPECT_EQ(!Control<QSpinBox>(dialog, "peoplePerGroup")->isReadOnly(), c.editable) << c.what;
        EXPECT_EQ(Control<QDateEdit>(dialog, "startDate")->isEnabled(), c.startEnabled) << c.what;
        // The template box is an editable combo box, so its read-only state is that of the line
        // edit inside it.
        EXPECT_EQ(!Control<QComboBox>(dialog, "template")->lineEdit()->isReadOnly(), c.startEnabled) << c.what;
    }
}

TEST_F(KorvexNewTest, OnlyTheReservedUserGetsTheDataEntryControls)
{
    struct Case {
        const char* user;
        bool enabled;
    };
    // All three users have all rights, so the name alone decides. It is compared with regard to
    // case: "SYSMASTER" gets no access.
    for (const Case c : {Case {"sysmaster", true}, Case {"planner", false}, Case {"SYSMASTER", false}}) {
        KorvexNew dialog(NewForm(), User(kAllUserRights, c.user));
        for (const char* name : {"fromRoster", "fromDate", "fromToday", "toRoster", "toDate", "toToday"})
            EXPECT_EQ(Control<QRadioButton>(dialog, name)->isEnabled(), c.enabled) << c.user << " " << name;
        EXPECT_EQ(Control<QComboBox>(dialog, "fromSign")->isEnabled(), c.enabled) << c.user;
        EXPECT_EQ(Control<QSpinBox>(dialog, "fromCount")->isEnabled(), c.enabled) << c.user;
        EXPECT_EQ(Control<QDateEdit>(dialog, "toPicker")->isEnabled(), c.enabled) << c.user;
        // Disabled even for the reserved user, because the kind of each bound counts too: the
        // first bound is relative to today and needs no date, and the last is a fixed date and
        // needs no sign.
        EXPECT_FALSE(Control<QDateEdit>(dialog, "fromPicker")->isEnabled()) << c.user;
        EXPECT_FALSE(Control<QComboBox>(dialog, "toSign")->isEnabled()) << c.user;
        EXPECT_EQ(Control<QCheckBox>(dialog, "lockDown")->isEnabled(), c.enabled) << c.user;
        EXPECT_FALSE(Control<QDateEdit>(dialog, "lockStart")->isEnabled()) << c.user;  // check clear
        EXPECT_EQ(Control<QCheckBox>(dialog, "viewAge")->isEnabled(), c.enabled) << c.user;
        EXPECT_EQ(Control<QSpinBox>(dialog, "viewAgeWeeks")->isEnabled(), c.enabled) << c.user;
    }
}

TEST_F(KorvexNewTest, TheReservedUserChangesTheBoundsTheRestrictedPeriodAndTheViewAge)
{
    KorvexNew dialog(NewForm(), User(kAllUserRights, "sysmaster"));
    const WhenDialogShows driver([&](QDialog& shown) {
        // From: today, and a count only once a sign is chosen.
        QComboBox* sign = Control<QComboBox>(shown, "fromSign");
        // Index 0 is the choice without an offset, so count and unit are disabled. Index 1 is the
        // positive sign: the 3 entered after it arrives in the form as 3, where "minus" would make
        // it negative.
        sign->setCurrentIndex(0);
        emit sign->activated(0);
        EXPECT_FALSE(Control<QSpinBox>(shown, "fromCount")->isEnabled());
        EXPECT_FALSE(Control<QComboBox>(shown, "fromUnit")->isEnabled());
        sign->setCurrentIndex(1);
        emit sign->activated(1);
        EXPECT_TRUE(Control<QSpinBox>(shown, "fromCount")->isEnabled());
        Control<QSpinBox>(shown, "fromCount")->setValue(3);
        Control<QComboBox>(shown, "fromUnit")->setCurrentText("days");
        // To: back to the end of the roster; its picker goes off.
        Control<QRadioButton>(shown, "toRoster")->click();
        EXPECT_FALSE(Control<QDateEdit>(shown, "toPicker")->isEnabled());
        // click() toggles the box and emits clicked() as a user's click does; the date pickers of
        // the period must follow it.
        Control<QCheckBox>(shown, "lockDown")->click();
        EXPECT_TRUE(Control<QDateEdit>(shown, "lockStart")->isEnabled());
        Control<QDateEdit>(shown, "lockStart")->setDate(QDate(2024, 4, 1));
        Control<QDateEdit>(shown, "lockEnd")->setDate(QDate(2024, 4, 30));
        Control<QCheckBox>(shown, "viewAge")->click();
        EXPECT_FALSE(Control<QSpinBox>(shown, "viewAgeWeeks")->isEnabled());
        Ok(shown);
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    const RosterPropertiesForm& form = dialog.Form();
    EXPECT_EQ(form.entryPeriodFirst.kind, TimebaseC::kToday);
    EXPECT_EQ(form.entryPeriodFirst.count, 3);
    EXPECT_EQ(form.entryPeriodFirst.unit, TimebaseC::kDays);
    EXPECT_EQ(form.entryPeriodLast.kind, TimebaseC::kEndOfRoster);
    EXPECT_TRUE(form.lockDown);
    EXPECT_EQ(form.lockDownFirst, DateC(2024, 4, 1));
    EXPECT_EQ(form.lockDownLast, DateC(2024, 4, 30));
    // An unchecked view age is stored as -1, not as 0 and not as the 6 it had.
    EXPECT_EQ(form.historyWeeks, -1);
}

TEST_F(KorvexNewTest, AnyOtherUserGetsTheBoundsTheRestrictedPeriodAndTheViewAgeBackAsGiven)
{
    RosterPropertiesForm given = NewForm();
    // NewForm() leaves the restricted period off. It is switched on here so that clearing its box
    // in the dialog would show in the result.
    given.lockDown = true;
    given.lockDownFirst = DateC(2024, 5, 1);
    given.lockDownLast = DateC(2024, 5, 9);
    KorvexNew dialog(given, User(kAllUserRights, "planner"));
    const WhenDialogShows driver([&](QDialog& shown) {
        // Disabled controls changed anyway must not reach the form.
        Control<QRadioButton>(shown, "fromRoster")->setChecked(true);
        Control<QRadioButton>(shown, "toToday")->setChecked(true);
        Control<QCheckBox>(shown, "lockDown")->setChecked(false);
        Control<QCheckBox>(shown, "viewAge")->setChecked(false);
        Ok(shown);
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    const RosterPropertiesForm& form = dialog.Form();
    // Compares the complete bounds, so a bound rebuilt from the changed radio buttons would fail
    // here by its kind.
    EXPECT_EQ(form.entryPeriodFirst, given.entryPeriodFirst);
    EXPECT_EQ(form.entryPeriodLast, given.entryPeriodLast);
    EXPECT_TRUE(form.lockDown);
    EXPECT_EQ(form.lockDownFirst, DateC(2024, 5, 1));
    EXPECT_EQ(form.lockDownLast, DateC(2024, 5, 9));
    EXPECT_EQ(form.historyWeeks, 6);
}

TEST_F(KorvexNewTest, OkRefusesWhatTheRosterCannotTakeAndStaysOpen)
{
    struct Case {
        const char* what;
        bool properties;
        std::uint32_t rights;
        const char* name;
        const char* duration;
        int peoplePerGroup;
        const char* message;  // null: accepted
    };
    const char* kName = "A roster name must be supplied.";
    const char* kShorter = "The duration of the roster cannot be reduced, as this may cause a loss of information.";
    const char* kFewer = "The number of people per line cannot be reduced. This may cause a loss of information.";
    const std::uint32_t kTemplates = kPlanner | RightBits(UserRight::CreateTemplates);
    // A new roster needs a name, and "untitled" counts as none whatever its case, though "Untitled
    // 2" passes. In properties mode the name is not checked, but the sizes are compared with the
    // given form: 27 days against 28 is refused even with the templates right, while 3 people
    // against 4 is refused only without that right. Growing to 5 weeks, 35 days, is accepted.
    const Case cases[] = {
        {"empty name", false, kPlanner, "", "4w", 4, kName},
        {"untitled in capitals", false, kPlanner, "UnTitled", "4w", 4, kName},
        {"a name", false, kPlanner, "Untitled 2", "4w", 4, nullptr},
        {"shorter", true, kTemplates, "Ward 5", "27d", 4, kShorter},
        {"longer", true, kPlanner, "Ward 5", "5w", 4, nullptr},
        {"fewer people", true, kPlanner, "Ward 5", "4w", 3, kFewer},
        {"fewer people with the templates right", true, kTemplates, "Ward 5", "4w", 3, nullptr},
        {"properties keep any name", true, kPlanner, "untitled", "4w", 4, nullptr},
    };
    for (const Case& c : cases) {
        // Messages would otherwise add up over the cases, and the comparison below expects exactly
        // one.
        ui.Clear();
        RosterPropertiesForm form = NewForm();
        form.propertiesMode = c.properties;
        KorvexNew dialog(form, User(c.rights));
        bool stayedOpen = false;
        const WhenDialogShows driver([&](QDialog& shown) {
            Control<QLineEdit>(shown, "name")->setText(c.name);
            Control<QLineEdit>(shown, "duration")->setText(c.duration);
            Control<QSpinBox>(shown, "peoplePerGroup")->setValue(c.peoplePerGroup);
            Ok(shown);
            // Read straight after the click, while the driver still has control: an accepted
            // dialog is hidden by now, a refused one is still visible.
            stayedOpen = shown.isVisible();
            // A refused dialog has to be closed here, or exec() would not return. That is why a
            // refusal ends as Rejected below, and why stayedOpen is needed to tell it from a
            // dialog that closed at once.
            if (stayedOpen)
                Cancel(shown);
        });
        const int result = dialog.exec();
        if (c.message == nullptr) {
            EXPECT_EQ(result, QDialog::Accepted) << c.what;
            EXPECT_TRUE(ui.Messages().empty()) << c.what;
        } else {
            EXPECT_TRUE(stayedOpen) << c.what;
            EXPECT_EQ(result, QDialog::Rejected) << c.what;
            EXPECT_EQ(ui.Messages(), std::vector<std::string> {c.message}) << c.what;
        }
    }
}

// Going to the roster source and back loses the template the form came with: "Ext" is not selected
// again, so OK finds neither a template nor a roster and refuses.
TEST_F(KorvexNewTest, FromRosterAndBackLeavesNoTemplateSoOkAsksForOne)
{
    KorvexNew dialog(NewForm(), User(kPlanner));
    const WhenDialogShows driver([&](QDialog& shown) {
        Control<QRadioButton>(shown, "sourceRoster")->click();
        EXPECT_FALSE(Control<QComboBox>(shown, "template")->isEnabled());
        EXPECT_TRUE(Control<QPushButton>(shown, "rosterBrowse")->isEnabled());
        Control<QRadioButton>(shown, "sourceTemplate")->click();
        EXPECT_TRUE(Control<QComboBox>(shown, "template")->isEnabled());
        EXPECT_FALSE(Control<QPushButton>(shown, "rosterBrowse")->isEnabled());
        Ok(shown);
        if (shown.isVisible())
            Cancel(shown);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"A template or a roster to use as template is required."});
}

TEST_F(KorvexNewTest, ARosterUsedAsTemplateLoadsItsEnvironmentAndGivesItsFirstTemplate)
{
    std::vector<std::filesystem::path> loaded;
    KorvexNewContext context = User(kPlanner);
    // Answers the browse button without opening a file dialog. The folder in the returned path
    // ends in .ros as well, so replacing the first match of the extension instead of the last
    // would give a wrong environment file.
    context.chooseFile = [](const std::string&, const std::string& filter) -> std::optional<std::string> {
        EXPECT_NE(filter.find("*.ros"), std::string::npos);
        return std::string("/srv/rosters.ros/ward.ros");
    };
    // Replaces the shared templates, as loading another environment does. The dialog has to refill
    // its template box afterwards, since "Ext" and "Week" are gone. Returning true reports
    // success.
    context.loadRosterEnvironment = [&](const std::filesystem::path& file) {
        // Recorded so that the check after the run covers both the path and that the load happened
        // just once.
        loaded.push_back(file);
        ClearTemplates();
        AddTemplate("Loaded", RstrTemplateC::kExternalGroup);
        AddTemplate("Second", RstrTemplateC::kWithinGroup);
        return true;
    };
    KorvexNew dialog(NewForm(), std::move(context));
    const WhenDialogShows driver([&](QDialog& shown) {
        Control<QLineEdit>(shown, "name")->setText("Ward 7");
        Control<QRadioButton>(shown, "sourceRoster")->click();
        Control<QPushButton>(shown, "rosterBrowse")->click();
        EXPECT_EQ(Control<QLineEdit>(shown, "rosterPath")->text(), "/srv/rosters.ros/ward.ros");
        QComboBox* templates = Control<QComboBox>(shown, "template");
        ASSERT_EQ(templates->count(), 2);
        EXPECT_EQ(templates->itemText(0), "Loaded");
        EXPECT_EQ(templates->currentText(), "Loaded");
        // "Loaded" has the external strategy. It is selected by the dialog and not by a user's
        // choice, and the group size box has to follow in that case too.
        EXPECT_TRUE(Control<QSpinBox>(shown, "peoplePerExternalGroup")->isEnabled());
        // Fields typed before the browse are kept.
        EXPECT_EQ(Control<QLineEdit>(shown, "name")->text(), "Ward 7");
        Ok(shown);
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    // Only the extension changes, never a folder that looks like one.
    EXPECT_EQ(loaded, std::vector<std::filesystem::path> {"/srv/rosters.ros/ward.rnv"});
    EXPECT_EQ(dialog.Form().rosterTemplate.GetName(), "Loaded");
    EXPECT_EQ(dialog.Form().title, "Ward 7");
}

}  // namespace
}  // namespace korvex

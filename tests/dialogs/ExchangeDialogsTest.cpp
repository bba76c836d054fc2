/*
 * Drives the import and export dialogs directly, without their real file pickers or period
 * prompts, and checks what each one hands back through its getters. File choices come from a
 * ScriptedChooser, which also records what the dialog asked for, while messages and roster periods
 * go through a ScriptedUi. Answers therefore have to be set before the click or call that uses
 * them. The first fixture supplies activity types; the second builds a small roster document and a
 * settings file, so that one dialog can save its choices and a second one can load them.
 */
#include "dialogs/CEventImportD.h"
#include "dialogs/CExpCODef.h"
#include "dialogs/CExpSelActsD.h"
#include "dialogs/CImpSelActsD.h"
#include "dialogs/CPersRosExportDef.h"

#include "model/CIniFile.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "support/CKXDocTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

// Answers every Browse with a fixed path and keeps the request it got.
struct ScriptedChooser {
    // An empty answer stands for a cancelled file dialog.
    QString answer;
    std::vector<FileRequest> requests;

    // The returned function refers to this object and reads the answer at the time of each call. A
    // test can change the answer between clicks, but the object has to stay alive and in place for
    // as long as the dialog may browse.
    FileChooser Chooser()
    {
        return [this](QWidget*, const FileRequest& request) {
            requests.push_back(request);
            return answer;
        };
    }
};

void ClickBrowse(QWidget& dialog)
{
    auto* browse = dialog.findChild<QPushButton*>(QStringLiteral("browse"));
    // A failed ASSERT leaves only this helper, not the calling test. That is why callers check the
    // number of requests before they index into them.
    ASSERT_NE(browse, nullptr);
    QTest::mouseClick(browse, Qt::LeftButton);
}

class ExchangeDialogsTest : public ::testing::Test {
protected:
    // The ids deliberately differ from the name order: sorted by name they run 3, 4, 2, 1, so a
    // mix-up of row and id would show.
    ExchangeDialogsTest()
    {
        test::AddTestActivityType(1, "Off", "O");
        test::AddTestActivityType(2, "Night", "N");
        test::AddTestActivityType(3, "Day", "D");
        test::AddTestActivityType(4, "Leave", "L", true);
    }

    // Declared first, so it is set up before the other members and torn down after them. The
    // constructor body runs later still, which puts the activity types into the clean environment.
    test::CleanEnvironment environment_;
    test::ScriptedUi ui_;
    ScriptedChooser chooser_;
};

TEST_F(ExchangeDialogsTest, ImportActivitiesTakesATypedOrABrowsedFile)
{
    CImpSelActsD dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import Selected Activities"));
    EXPECT_EQ(dialog.GetFileName(), "") << "empty at first";
    QTest::keyClicks(&dialog.FileNameField(), QStringLiteral("/data/typed.csv"));
    EXPECT_EQ(dialog.GetFileName(), "/data/typed.csv");

    chooser_.answer = QStringLiteral("/data/chosen.csv");
    dialog.SetFileChooser(chooser_.Chooser());
    ClickBrowse(dialog);
    EXPECT_EQ(dialog.GetFileName(), "/data/chosen.csv");
    ASSERT_EQ(chooser_.requests.size(), 1u);
    EXPECT_FALSE(chooser_.requests[0].save);
    // The request carries the text that was in the field before the click, so the picker can open
    // where the user left off.
    EXPECT_EQ(chooser_.requests[0].current, QStringLiteral("/data/typed.csv"));

    chooser_.answer.clear();  // Cancel keeps the field
    ClickBrowse(dialog);
    EXPECT_EQ(dialog.GetFileName(), "/data/chosen.csv");
}

TEST_F(ExchangeDialogsTest, EventImportDefaultsToReplacingPublicHolidays)
{
    CEventImportD dialog;
    EXPECT_FALSE(dialog.IsOutages());
    EXPECT_TRUE(dialog.IsReplace());
    // Two clicks on radio buttons: if all of them formed one group, the second click would undo
    // the first and IsOutages() would be false again.
    dialog.OutagesButton().click();
    dialog.AddButton().click();
    EXPECT_TRUE(dialog.IsOutages());
    EXPECT_FALSE(dialog.IsReplace()) << "the two choices are independent pairs";

    chooser_.answer = QStringLiteral("/data/events.csv");
    dialog.SetFileChooser(chooser_.Chooser());
    ClickBrowse(dialog);
    EXPECT_EQ(dialog.GetFileName(), "/data/events.csv");
    ASSERT_EQ(chooser_.requests.size(), 1u);
    EXPECT_TRUE(chooser_.requests[0].filter.contains(QStringLiteral("*.txt")));
}

TEST_F(ExchangeDialogsTest, ExportSelectedActivitiesListsTheTypesSortedAndGivesTheChosenIds)
{
    CExpSelActsD dialog;
    QListWidget& list = dialog.ActivityList();
    std::vector<std::string> names;
    for (int row = 0; row < list.count(); ++row)
        names.push_back(list.item(row)->text().toStdString());
    EXPECT_EQ(names, (std::vector<std::string> {"Day", "Leave", "Night", "Off"}));
    EXPECT_TRUE(dialog.GetChosenIds().empty());
    // Rows 1 and 2 are Leave and Night, so the ids come back as 4 and 2, in list order rather than
    // by number.
    list.item(1)->setSelected(true);
    list.item(2)->setSelected(true);
    EXPECT_EQ(dialog.GetChosenIds(), (std::vector<std::int32_t> {4, 2}));

    chooser_.answer = QStringLiteral("/out/leave.csv");
    dialog.SetFileChooser(chooser_.Chooser());
    ClickBrowse(dialog);
    ASSERT_EQ(chooser_.requests.size(), 1u);
    EXPECT_TRUE(chooser_.requests[0].save);
    EXPECT_TRUE(chooser_.requests[0].confirmOverwrite);
    EXPECT_EQ(chooser_.requests[0].defaultSuffix, QStringLiteral("csv"));
    EXPECT_EQ(dialog.GetFileName(), "/out/leave.csv");
}

TEST_F(ExchangeDialogsTest, CarryOverExportStartsOnTheWholeRosterAndTakesANewPeriod)
{
    const DateC first(2014, 6, 2);
    const DateC last(2014, 6, 29);
    CExpCODef dialog(first, last);
    EXPECT_EQ(dialog.StartField().text(), QStringLiteral("02/06/2014"));
    EXPECT_EQ(dialog.EndField().text(), QStringLiteral("29/06/2014"));
    EXPECT_TRUE(dialog.StartField().isReadOnly());
    // Both ends count: 2 to 29 June is 28 days, and 9 to 15 June below is 7.
    EXPECT_EQ(dialog.GetDayCount(), 28);
    EXPECT_FALSE(dialog.GetIncludeCarryOver());

    // Scripted before the click, since the change button asks for a period at once and uses up
    // this answer.
    ui_.ScriptRosterPeriod(RosterPeriod {DateC(2014, 6, 9), DateC(2014, 6, 15)});
    dialog.findChild<QPushButton*>(QStringLiteral("change"))->click();
    EXPECT_EQ(dialog.StartField().text(), QStringLiteral("09/06/2014"));
    EXPECT_EQ(dialog.EndField().text(), QStringLiteral("15/06/2014"));
    EXPECT_EQ(dialog.GetFirst(), DateC(2014, 6, 9));
    EXPECT_EQ(dialog.GetDayCount(), 7);

    ui_.ScriptRosterPeriod(std::nullopt);  // Cancel keeps the period
    dialog.OnChangeDates();
    EXPECT_EQ(dialog.GetDayCount(), 7);

    // An empty period differs from no answer at all: std::nullopt leaves the dates alone, while
    // this one clears both and brings the day count to 0.
    ui_.ScriptRosterPeriod(RosterPeriod {});  // "Current Cycle": no dates
    dialog.OnChangeDates();
    EXPECT_EQ(dialog.StartField().text(), QString());
    EXPECT_EQ(dialog.GetDayCount(), 0);
    // Fails if one of the three scripted periods was never asked for, for instance because a call
    // returned early.
    EXPECT_TRUE(ui_.AllDialogsUsed());

    dialog.IncludeBox().click();
    EXPECT_TRUE(dialog.GetIncludeCarryOver());
}

}  // namespace
}  // namespace korvex

namespace korvex {
namespace {

// Ann, Bob and Cid in one group of a four-week roster; today is 5 June 2014.
class PersonalRosterExportTest : public ::testing::Test {
protected:
    PersonalRosterExportTest()
    {
        doc_.SetStartDate(DateC(2014, 6, 2));
        doc_.SetDayCount(28);
        // The document owns the group and Add() returns a plain pointer to it, which is used only
        // to fill it. Each person covers the same 28 days as the roster.
        RstrGroupC* group = CKXDocTestAccess::Groups(doc_).Add(std::make_unique<RstrGroupC>("G"));
        for (const char* name : {"Ann", "Bob", "Cid"})
            group->AddPerson(std::make_unique<RstrPersonC>(group, name, DateC(2014, 6, 2), 28));
    }

    static std::vector<std::string> Names(const QListWidget& list)
    {
        std::vector<std::string> names;
        for (int row = 0; row < list.count(); ++row)
            names.push_back(list.item(row)->text().toStdString());
        return names;
    }

    // The order of these members matters: settings_ takes its path from folder_, so folder_ has to
    // be declared before it.
    test::CleanEnvironment environment_;
    test::ScriptedUi ui_;
    test::TempFolder folder_;
    CIniFile settings_ {folder_.File("ward.rnv").string()};
    CKXDoc doc_;
};

TEST_F(PersonalRosterExportTest, RemembersItsChoicesAndNamesPeopleWhoHaveLeft)
{
    // Written before the dialog is built, because the constructor loads the saved choices. Names
    // are separated by semicolons; Cid is in the roster and Zoe is not.
    settings_.WriteString("CalendarExport", "Names", "Cid;Zoe");
    settings_.WriteString("CalendarExport", "FileName", "/out/cal.vcs");
    CPersRosExportDef dialog(doc_, &settings_);
    // An unknown name is reported and skipped, and the rest of the saved list still loads.
    EXPECT_EQ(ui_.Messages(), std::vector<std::string> {"Failed to locate the following people when loading "
                                                        "calendar export settings: Zoe"});
    EXPECT_EQ(Names(dialog.IncludedList()), (std::vector<std::string> {"Cid"}));
    EXPECT_EQ(Names(dialog.AvailableList()), (std::vector<std::string> {"Ann", "Bob"}));
    EXPECT_EQ(dialog.PresetBox().currentText(), QStringLiteral("Current Cycle")) << "no dates saved";
    EXPECT_FALSE(dialog.FromPicker().isEnabled());

    // Cid has already moved across, so the available rows are Ann and Bob, and row 1 is Bob.
    dialog.AvailableList().item(1)->setSelected(true);  // Bob
    dialog.OnAdd();
    // Added names go to the end instead of being sorted in. The same order is expected later from
    // GetPeople() and in the saved "Cid;Bob".
    EXPECT_EQ(Names(dialog.IncludedList()), (std::vector<std::string> {"Cid", "Bob"}));
    // Counted from 5 June 2014, the next quarter runs from 1 July to 30 September. A preset with
    // dates also enables the picker, which was disabled for the current cycle.
    dialog.PresetBox().setCurrentIndex(13);  // Next Qtr
    EXPECT_TRUE(dialog.FromPicker().isEnabled());
    EXPECT_EQ(dialog.FromPicker().date(), QDate(2014, 7, 1));
    dialog.FilePerPersonBox().setChecked(true);
    // The people, the period and the settings are checked only after this call, which is the step
    // that stores them.
    dialog.accept();

    ASSERT_EQ(dialog.GetPeople().size(), 2u);
    EXPECT_EQ(dialog.GetPeople()[0]->GetName(), "Cid");
    EXPECT_EQ(dialog.GetPeople()[1]->GetName(), "Bob");
    EXPECT_EQ(dialog.GetPeriod(), (RosterPeriod {DateC(2014, 7, 1), DateC(2014, 9, 30)}));
    EXPECT_EQ(settings_.GetString("CalendarExport", "Names"), "Cid;Bob");
    EXPECT_EQ(settings_.GetString("CalendarExport", "StartDate"), "01/07/2014");
    EXPECT_EQ(settings_.GetString("CalendarExport", "EndDate"), "30/09/2014");
    EXPECT_EQ(settings_.GetString("CalendarExport", "FilePerPerson"), "1");

    ui_.Clear();
    // A second dialog on the same settings shows that the saved values can be read back. Zoe was
    // overwritten by the new name list, so no message is expected this time.
    CPersRosExportDef again(doc_, &settings_);
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_EQ(Names(again.IncludedList()), (std::vector<std::string> {"Cid", "Bob"}));
    EXPECT_EQ(again.PresetBox().currentText(), QStringLiteral("Next Qtr"));
    EXPECT_TRUE(again.GetFilePerPerson());
}

TEST_F(PersonalRosterExportTest, ListButtonsMoveNamesAndBrowseOffersTheNameWithoutItsSuffix)
{
    // Without settings there is nothing to load, so everybody starts on the available side.
    CPersRosExportDef dialog(doc_, nullptr);
    dialog.OnAddAll();
    EXPECT_EQ(Names(dialog.IncludedList()), (std::vector<std::string> {"Ann", "Bob", "Cid"}));
    dialog.IncludedList().item(0)->setSelected(true);
    dialog.OnRemove();
    EXPECT_EQ(Names(dialog.AvailableList()), (std::vector<std::string> {"Ann"}));
    dialog.OnRemoveAll();
    EXPECT_EQ(Names(dialog.AvailableList()), (std::vector<std::string> {"Ann", "Bob", "Cid"}));

    dialog.FileNameField().setText(QStringLiteral("/out/Cal.VCS"));
    ScriptedChooser chooser;
    chooser.answer = QStringLiteral("/out/team.csv");
    dialog.SetFileChooser(chooser.Chooser());
    ClickBrowse(dialog);
    ASSERT_EQ(chooser.requests.size(), 1u);
    // The suffix is removed whatever its case: "/out/Cal.VCS" is offered as "/out/Cal", with "vcs"
    // as the default suffix.
    EXPECT_EQ(chooser.requests[0].current, QStringLiteral("/out/Cal"));
    EXPECT_EQ(chooser.requests[0].defaultSuffix, QStringLiteral("vcs"));
    // A chosen file keeps the suffix it came with; ".csv" is not replaced by the default.
    EXPECT_EQ(dialog.GetFileName(), "/out/team.csv");
}

}  // namespace
}  // namespace korvex

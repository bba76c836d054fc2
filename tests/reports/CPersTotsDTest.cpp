/*
 * Checks the totals window CPersTotsD as it follows a roster document. The fixture builds one
 * group with Ann and Bob over 14 days; the tests then change the selection, the period or the
 * people and read the report's plain text and the window's scope. Windows are created with new and
 * are not deleted by the tests: accept closes one and schedules its deletion, which takes place
 * once the deferred-delete events are sent.
 */
#include "reports/CPersTotsD.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "model/CShowItems.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/TotalsItemSets.h"
#include "model/UpdateHint.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace korvex {
namespace {

const DateC kStart(2014, 7, 14);

class CPersTotsDTest : public ::testing::Test {
protected:
    // The shared tables are reset before anything is put into them, and the activity type is added
    // before the people, because AddPerson looks it up by number. The totals period covers only
    // the first seven of the 14 days.
    CPersTotsDTest()
    {
        test::ResetSharedState();
        test::AddTestActivityType(1, "Day", "D");
        RosterTotalsItems().Load(CIniFile(), false);
        RosterTotalsItems().SetShown("Day", true);
        doc_.SetStartDate(kStart);
        doc_.SetDayCount(14);
        g1_ = CKXDocTestAccess::Groups(doc_).Add(std::make_unique<RstrGroupC>("G1"));
        ann_ = AddPerson(g1_, "Ann");
        bob_ = AddPerson(g1_, "Bob");
        doc_.SetTotalsPeriod(kStart, kStart.AddDays(6));
    }
    ~CPersTotsDTest() override { test::ResetSharedState(); }

    // The group takes ownership; the returned pointer is only borrowed and is valid as long as the
    // person stays in the group. Each of the 14 days gets the code of activity 1.
    static RstrPersonC* AddPerson(RstrGroupC* group, const std::string& name)
    {
        RstrPersonC* person = group->AddPerson(std::make_unique<RstrPersonC>(group, name, kStart, 14));
        for (std::int32_t day = 0; day < 14; ++day)
            PersonDaysTestAccess::SetDayCode(*person, DayCodeC::FromActivity(GetActivityType(1)), day);
        return person;
    }

    static std::string Shown(CPersTotsD& window) { return window.ReportView().toPlainText().toStdString(); }
    static bool Shows(CPersTotsD& window, const std::string& text) { return Shown(window).find(text) != std::string::npos; }

    // Members are destroyed in reverse order, so the document goes before the scripted UI and the
    // environment.
    test::CleanEnvironment environment_;
    test::ScriptedUi ui_;
    CKXDoc doc_;
    // Borrowed from doc_. They dangle once the person is removed or the document's contents are
    // deleted.
    RstrGroupC* g1_ = nullptr;
    RstrPersonC* ann_ = nullptr;
    RstrPersonC* bob_ = nullptr;
};

TEST_F(CPersTotsDTest, OpensOnTheSelectionAndFollowsIt)
{
    doc_.SelectGroup(g1_);
    auto* window = new CPersTotsD(doc_, CPersTotsD::kModeSelection);
    // Turns null when the window is destroyed, which makes the deletion visible without touching
    // the freed object.
    QPointer<CPersTotsD> guard(window);
    EXPECT_TRUE(Shows(*window, "Totals for group G1, for the period 14/07/2014 to 20/07/2014")) << Shown(*window);
    EXPECT_EQ(CPersTotsD::Instance(), window);

    doc_.SelectPerson(bob_);
    // The comma ends the name, so a longer name beginning with Bob would not match.
    EXPECT_TRUE(Shows(*window, "Totals for Bob,"));
    EXPECT_EQ(window->GetScope().person, bob_);

    doc_.SetTotalsPeriod(kStart, kStart.AddDays(2));
    EXPECT_TRUE(Shows(*window, "to 16/07/2014"));
    window->accept();
    EXPECT_EQ(CPersTotsD::Instance(), nullptr);
    doc_.SelectPerson(ann_);  // nothing is called any more
    // No event loop runs here, so the pending deletion is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()) << "the window deletes itself";
}

TEST_F(CPersTotsDTest, SurvivesARosterCloseAndAPersonsRemoval)
{
    doc_.SelectPerson(ann_);
    auto* window = new CPersTotsD(doc_, CPersTotsD::kModeSelection);
    EXPECT_TRUE(Shows(*window, "Totals for Ann,"));

    g1_->RemovePerson(ann_);  // Ann is freed here
    // The window's scope may still refer to Ann until this update. It has to fall back to the
    // whole roster without looking into the freed person.
    doc_.UpdateAllViews(UpdateHint::PeopleChanged);
    EXPECT_TRUE(window->GetScope().wholeRoster);
    EXPECT_EQ(window->GetScope().person, nullptr);
    EXPECT_TRUE(Shows(*window, "Totals for the roster,"));

    doc_.SelectGroup(g1_);
    EXPECT_EQ(window->GetScope().group, g1_);
    doc_.DeleteContents();  // every group and person goes
    // No update is sent by the test this time, so DeleteContents itself has to make the window let
    // go of the group.
    EXPECT_EQ(window->GetScope().group, nullptr);
    EXPECT_TRUE(Shows(*window, "Totals for the roster,"));
    window->accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CPersTotsDTest, OnlyTheLastWindowFollowsAndClosingTheFirstLeavesItHooked)
{
    auto* first = new CPersTotsD(doc_, CPersTotsD::kModeWholeRoster);
    auto* second = new CPersTotsD(doc_, CPersTotsD::kModeWholeRoster);
    EXPECT_FALSE(Shows(*second, "Per week"));
    // By now the second window has taken over the callbacks. The first may clear them on closing
    // only if they are still its own, or the selection below would go unnoticed.
    first->accept();
    doc_.SelectPerson(bob_);
    EXPECT_TRUE(Shows(*second, "Totals for Bob,")) << "the first window's close left the second's callbacks";
    EXPECT_EQ(CPersTotsD::Instance(), second);
    second->accept();
    // Delivers the pending deletion of both windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CPersTotsDTest, ActivitiesRebuildsAfterOk)
{
    auto* window = new CPersTotsD(doc_, CPersTotsD::kModeWholeRoster);
    EXPECT_TRUE(Shows(*window, " Day"));
    // The answer is queued beforehand, since OnActivities asks for it during the call.
    ui_.ScriptTotalsItems({Answer::Ok, true, {}});
    window->OnActivities();
    EXPECT_FALSE(Shows(*window, " Day ")) << Shown(*window);
    window->accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace korvex

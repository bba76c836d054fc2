#include "dialogs/CViewSpecialD.h"

#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/SharedTables.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <vector>

namespace korvex {
namespace {

// Ann and Bob of group A on the weekly pattern D D D D O O O from Monday 7
// July 2014; Ann has leave on the 8th and the 9th and is Off on the 14th.
class SpecialActivitiesWindowTest : public ::testing::Test {
protected:
    SpecialActivitiesWindowTest()
    {
        test::ResetSharedState();
        test::AddTestActivityType(1, "Day", "D");
        test::AddTestActivityType(2, "Off", "O");
        test::AddTestActivityType(4, "Annual leave", "L", true);
        RstrTemplateC rosterTemplate;
        rosterTemplate.SetName("Week");
        rosterTemplate.SetNumGroups(1);
        rosterTemplate.GetPattern(0)->pattern = "D D D D O O O";
        doc.ApplyTemplate(rosterTemplate);
        doc.SetStartDate(DateC(2014, 7, 7));
        doc.SetDayCount(14);
        group = CKXDocTestAccess::AddGroup(doc, "A", {"Ann", "Bob"}, 14, DayCodeC(1));
        for (RstrPersonC* person : group->GetPeople())
            doc.GenerateLine(person, 0, 14, -1, true);
        for (std::int32_t day : {1, 2})
            PersonDaysTestAccess::SetDayCode(Ann(), DayCodeC(4), day);
        PersonDaysTestAccess::SetDayCode(Ann(), DayCodeC(2), 7);
    }
    ~SpecialActivitiesWindowTest() override { test::ResetSharedState(); }

    RstrPersonC& Ann() { return *group->GetPeople().GetAt(0); }

    CKXDoc doc;
    RstrGroupC* group = nullptr;
    std::vector<DateC> sent;
};

TEST_F(SpecialActivitiesWindowTest, RowsGoToTheGridAndFollowTheSelection)
{
    auto* window = new CViewSpecialD(doc, &Ann(), [this](const DateC& date) { sent.push_back(date); });
    EXPECT_EQ(CViewSpecialD::Instance(), window);
    ASSERT_EQ(window->List().count(), 2);
    EXPECT_EQ(window->List().item(0)->text(), QStringLiteral("2014/07/08 - 2014/07/09    Annual leave"));
    window->OnNext();  // nothing selected: the first row
    window->OnNext();
    window->OnNext();  // stays on the last
    window->OnPrev();
    EXPECT_EQ(sent, (std::vector<DateC> {DateC(2014, 7, 8), DateC(2014, 7, 14), DateC(2014, 7, 14), DateC(2014, 7, 8)}));
    EXPECT_EQ(window->LastDate(), DateC(2014, 7, 8));

    doc.SelectPerson(group->GetPeople().GetAt(1));  // Bob follows his pattern
    EXPECT_EQ(window->List().count(), 0);
    doc.SelectPerson(&Ann());
    EXPECT_EQ(window->List().count(), 2);
    doc.SelectPerson(nullptr);
    doc.SelectGroup(group);
    EXPECT_EQ(window->List().count(), 0);
    window->OnGoto();  // an empty list sends nothing
    EXPECT_EQ(sent.size(), 4u);
    delete window;
    EXPECT_EQ(CViewSpecialD::Instance(), nullptr);
    doc.SelectPerson(&Ann());  // the callback is gone with the window
}

}  // namespace
}  // namespace korvex

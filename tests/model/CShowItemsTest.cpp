/*
 * Checks the list of items that can be shown as totals: one for each activity type, followed on
 * request by one for each aggregate code. The shown items form a second, separately ordered list,
 * which is read from and written to the ShowItems key as names joined by colons. The items draw on
 * the shared activity type table, so the tests edit that table and then watch what changes at
 * once, what waits for Reload and what stays cached until FreeMemberLists.
 */
#include "model/CShowItems.h"

#include "model/ActivityTypeTable.h"
#include "model/CIniFile.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Names = std::vector<std::string>;
using Ids = std::vector<std::int32_t>;

class CShowItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The activity type table is shared between tests, and a type left over from another one
        // would turn up as an extra item and shift the indexes used below.
        test::ResetSharedState();
        // D (1, aggregate S), N (2, aggregate S), O (3, no aggregate).
        AddType(1, "D", "S");
        AddType(2, "N", "S");
        AddType(3, "O", "");
    }
    void TearDown() override
    {
        test::ResetSharedState();
    }

    // A failed ASSERT_TRUE leaves only this helper, not the calling test, which goes on without
    // the type.
    static void AddType(std::int32_t id, const std::string& name, const std::string& aggregate)
    {
        ActivityType type(name);
        type.id = id;
        type.code = name;
        type.aggregateCode = aggregate;
        ASSERT_TRUE(AddActivityType(type));
    }

    static Names ItemNames(const CShowItems& items)
    {
        Names names;
        for (std::int32_t i = 0; i < items.GetCount(); ++i) {
            names.push_back(items.GetItem(i)->GetName());
        }
        return names;
    }

    static Names ShownNames(const CShowItems& items)
    {
        Names names;
        for (std::int32_t i = 0; i < items.GetShownCount(); ++i) {
            names.push_back(items.GetShownItem(i)->GetName());
        }
        return names;
    }

    // "ColTotals" with aggregates, loaded with the given ShowItems.
    CShowItems& LoadColumns(const std::string& showItems)
    {
        file.WriteString("ColTotals", "ShowItems", showItems);
        columns.Load(file, true);
        return columns;
    }

    test::TempFolder folder;
    CIniFile file {folder.File("env.env").string()};
    CShowItems columns {"ColTotals"};
};

TEST_F(CShowItemsTest, ItemsAreTheTypesThenTheAggregates)
{
    LoadColumns("");
    EXPECT_EQ(ItemNames(columns), (Names {"D", "N", "O", "Aggr S"}));
    EXPECT_EQ(columns.GetShownCount(), 0);
    const CShowItem* aggregate = columns.GetItem(3);
    EXPECT_TRUE(aggregate->IsAggregate());
    // An aggregate stands for no single type, so its type id is 0 and its members are found
    // through the aggregate code. For a type item it is the other way round: it has an id and an
    // empty member list.
    EXPECT_EQ(aggregate->GetActivityTypeId(), 0);
    EXPECT_EQ(aggregate->GetAggregateCode(), "S");
    EXPECT_EQ(aggregate->GetMemberIds(), (Ids {1, 2}));
    EXPECT_EQ(columns.GetItem(0)->GetActivityTypeId(), 1);
    EXPECT_TRUE(columns.GetItem(0)->GetMemberIds().empty());

    CShowItems lines("LineTotals");
    lines.Load(file, false);
    EXPECT_EQ(ItemNames(lines), (Names {"D", "N", "O"}));
    EXPECT_FALSE(lines.HasAggregates());
}

// The order is that of the first type carrying a code, not the alphabet: D brings S, E brings B
// and L brings A. X adds itself to B although L stands between it and E.
TEST_F(CShowItemsTest, AggregatesFollowTheOrderTheirCodesAreMet)
{
    AddType(4, "E", "B");
    AddType(5, "L", "A");
    AddType(6, "X", "B");
    LoadColumns("");
    EXPECT_EQ(ItemNames(columns), (Names {"D", "N", "O", "E", "L", "X", "Aggr S", "Aggr B", "Aggr A"}));
    EXPECT_EQ(columns.GetItem(7)->GetMemberIds(), (Ids {4, 6}));
}

TEST_F(CShowItemsTest, ShowItemsGivesTheShownOrder)
{
    struct Case {
        const char* showItems;
        Names expected;
    };
    // Unknown names and empty parts are skipped and the rest is still read, so one stale name does
    // not cost the user the whole list. Names compare with their letter case, which is why "d:Aggr
    // s" shows nothing.
    const Case cases[] = {
        {"N:Aggr S:D", {"N", "Aggr S", "D"}},
        {"N:Unknown:D", {"N", "D"}},
        {"N:N::D:", {"N", "D"}},
        {":::", {}},
        {"d:Aggr s", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showItems);
        LoadColumns(c.showItems);
        EXPECT_EQ(ShownNames(columns), c.expected);
        for (std::int32_t i = 0; i < columns.GetCount(); ++i) {
            const CShowItem* item = columns.GetItem(i);
            const bool listed = std::find(c.expected.begin(), c.expected.end(), item->GetName()) !=
                                c.expected.end();
            EXPECT_EQ(item->IsShown(), listed) << item->GetName();
        }
    }
}

TEST_F(CShowItemsTest, SetShownAppendsAndHidingMovesTheLaterOnesUp)
{
    LoadColumns("N:Aggr S:D");
    columns.SetShown("D", false);
    EXPECT_EQ(ShownNames(columns), (Names {"N", "Aggr S"}));
    // None of these three calls may change the list: D is already hidden, N is already shown and
    // keeps its first place, and "Nope" names no item. Hiding N and showing it again, as done
    // next, does move it to the end.
    columns.SetShown("D", false);
    columns.SetShown("N", true);
    columns.SetShown("Nope", true);
    EXPECT_EQ(ShownNames(columns), (Names {"N", "Aggr S"}));
    columns.SetShown("N", false);
    columns.SetShown("O", true);
    columns.SetShown("N", true);
    EXPECT_EQ(ShownNames(columns), (Names {"Aggr S", "O", "N"}));
}

TEST_F(CShowItemsTest, SavedItemsLoadBackInTheSameOrder)
{
    LoadColumns("");
    for (const char* name : {"O", "Aggr S", "D"}) {
        columns.SetShown(name, true);
    }
    columns.Save(file);
    EXPECT_EQ(file.GetString("ColTotals", "ShowItems"), "O:Aggr S:D");

    CShowItems read("ColTotals");
    read.Load(file, true);
    EXPECT_EQ(ShownNames(read), (Names {"O", "Aggr S", "D"}));

    // With nothing shown, Save still writes the key with an empty value; "missing" would come back
    // if the key were absent.
    CShowItems empty("LineTotals");
    empty.Load(file, false);
    empty.Save(file);
    EXPECT_EQ(file.GetString("LineTotals", "ShowItems", "missing"), "");
}

TEST_F(CShowItemsTest, ReloadKeepsTheShownItemsThatStillExist)
{
    LoadColumns("N:Aggr S:O");
    columns.SetShown("D", true);  // chosen since the file was written

    // The activity types change: N is renamed, O removed, a type added.
    ActivityType renamed = *GetActivityType(2);
    // This is a copy, so it survives the Clear() below and keeps id 2 and aggregate code S under
    // the new name.
    renamed.name = "Night";
    ActivityTypes().Clear();
    AddType(1, "D", "S");
    ASSERT_TRUE(AddActivityType(renamed));
    AddType(4, "E", "");

    // Reload starts from the list in memory, not from the file, so D stays shown at the end. Type
    // items are matched by id, which lets "Night" keep the first place of N; O has no type any
    // more and drops out.
    columns.Reload();
    EXPECT_EQ(ItemNames(columns), (Names {"D", "Night", "E", "Aggr S"}));
    EXPECT_EQ(ShownNames(columns), (Names {"Night", "Aggr S", "D"}));
    EXPECT_TRUE(columns.HasAggregates());
}

TEST_F(CShowItemsTest, ReloadDropsAnAggregateWhoseCodeIsGone)
{
    LoadColumns("Aggr S:D");
    ActivityTypes().Clear();
    // D comes back without an aggregate code, so no type carries S and the shown "Aggr S" must go
    // while D moves up to first place.
    AddType(1, "D", "");
    columns.Reload();
    EXPECT_EQ(ItemNames(columns), (Names {"D"}));
    EXPECT_EQ(ShownNames(columns), (Names {"D"}));
}

TEST_F(CShowItemsTest, TypeItemsTakeTheirTypesCurrentName)
{
    LoadColumns("D");
    // A type item looks its name up when asked, so a rename shows without Reload. Once the type is
    // gone, the item stays in the list but its name is empty.
    GetActivityType(1)->name = "Day";
    EXPECT_EQ(columns.GetItem(0)->GetName(), "Day");
    ActivityTypes().Clear();
    EXPECT_EQ(columns.GetItem(0)->GetName(), "");
}

TEST_F(CShowItemsTest, MemberIdsAreCachedUntilFreed)
{
    LoadColumns("");
    const CShowItem* aggregate = columns.GetItem(3);
    // This call also fills the cache. Without it the list would first be built after the edit
    // below, and the next check would see {1, 2, 3}.
    ASSERT_EQ(aggregate->GetMemberIds(), (Ids {1, 2}));
    GetActivityType(3)->aggregateCode = "S";
    EXPECT_EQ(aggregate->GetMemberIds(), (Ids {1, 2}));
    columns.FreeMemberLists();
    EXPECT_EQ(aggregate->GetMemberIds(), (Ids {1, 2, 3}));
}

TEST_F(CShowItemsTest, WalksOverAllAndOverShownItems)
{
    LoadColumns("O:D");
    Names all;
    for (CShowItem* item = columns.GetFirstItem(); item != nullptr; item = columns.GetNextItem()) {
        all.push_back(item->GetName());
    }
    EXPECT_EQ(all, ItemNames(columns));

    Names shown;
    for (CShowItem* item = columns.GetFirstShown(); item != nullptr; item = columns.GetNextShown()) {
        shown.push_back(item->GetName());
    }
    EXPECT_EQ(shown, (Names {"O", "D"}));
    EXPECT_EQ(columns.GetNextShown(), nullptr);
}

TEST_F(CShowItemsTest, HidingTheCurrentShownItemContinuesWithTheNext)
{
    LoadColumns("N:O:D");
    Names visited;
    for (CShowItem* item = columns.GetFirstShown(); item != nullptr; item = columns.GetNextShown()) {
        visited.push_back(item->GetName());
        // Hiding N moves O from position 0 to 0's freed place and D to 1. A walk that simply
        // stepped on to position 1 would skip O, so SetShown has to keep the walk's position in
        // step with the list.
        if (item->GetName() == "N") {
            columns.SetShown("N", false);
        }
    }
    EXPECT_EQ(visited, (Names {"N", "O", "D"}));
}

TEST_F(CShowItemsTest, ClearDeletesEverything)
{
    LoadColumns("D:N");
    columns.Clear();
    EXPECT_EQ(columns.GetCount(), 0);
    EXPECT_EQ(columns.GetShownCount(), 0);
    EXPECT_EQ(columns.GetFirstShown(), nullptr);
    EXPECT_EQ(columns.GetItem(0), nullptr);
    EXPECT_EQ(columns.GetShownItem(0), nullptr);
}

TEST_F(CShowItemsTest, ValidatesTotalsItemNamesAndAggregateCodes)
{
    struct Case {
        const char* text;
        bool itemName;
        bool aggregateCode;
    };
    // Both validators return an empty text for a valid name. A colon separates names in ShowItems,
    // and a semicolon separates the entries of the targets text, which holds type names but no
    // aggregate codes; hence "A;B" fails only as an item name. "Aggr S" would be mistaken for the
    // aggregate of S, while "Aggregate" lacks the blank after "Aggr" and passes. An empty code is
    // valid because it means no aggregate.
    const Case cases[] = {
        {"Day", true, true},
        {"Late shift", true, true},
        {"", false, true},
        {"A:B", false, false},
        {"A;B", false, true},
        {"A=B", false, false},
        {"[A", false, false},
        {"A]", false, false},
        {" A", false, false},
        {"A ", false, false},
        {"A\nB", false, false},
        {"A\tB", false, false},
        {"Aggr S", false, true},
        {"Aggregate", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValidateTotalsItemName(c.text).empty(), c.itemName);
        EXPECT_EQ(ValidateAggregateCode(c.text).empty(), c.aggregateCode);
    }
}

}  // namespace
}  // namespace korvex

/*
 * Checks the list of changed cells, which puts a new cell at its head and so walks from newest to
 * oldest, and its delivery to the document's observers through UpdateAllViews.
 */
#include "model/CUpdates.h"

#include "model/CKXDoc.h"
#include "model/RstrPersonC.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvex {
namespace {

using Cell = CUpdates::Cell;

std::vector<Cell> Walk(const CUpdates& updates)
{
    return std::vector<Cell>(updates.begin(), updates.end());
}

TEST(CUpdatesTest, NewCellsBecomeTheHeadAndWalkNewestFirst)
{
    // Cells refer to persons by address, so ann and bob are declared before the list and outlive
    // it.
    RstrPersonC ann;
    RstrPersonC bob;
    CUpdates updates;
    EXPECT_TRUE(updates.IsEmpty());
    EXPECT_EQ(updates.GetHead(), nullptr);

    updates.Add(&ann, 3, 1);
    updates.Add(&bob, 3, 1);
    updates.Add(&ann, 4, 1);
    EXPECT_EQ(updates.GetCount(), 3u);
    ASSERT_NE(updates.GetHead(), nullptr);
    EXPECT_EQ(*updates.GetHead(), (Cell {&ann, 4, 1}));
    EXPECT_EQ(Walk(updates), (std::vector<Cell> {{&ann, 4, 1}, {&bob, 3, 1}, {&ann, 3, 1}}));
}

TEST(CUpdatesTest, HintTwoCarriesTheCellsToTheViews)
{
    CKXDoc doc;
    RstrPersonC ann;
    CUpdates updates;
    updates.Add(&ann, 0, 1);
    updates.Add(&ann, 1, 1);
    std::vector<Cell> seen;
    int hint = -1;
    doc.AddObserver([&](UpdateHint h, const CUpdates* changed) {
        hint = static_cast<int>(h);
        if (changed != nullptr)
            seen = Walk(*changed);
    });
    doc.UpdateAllViews(UpdateHint::ReliefApplied, &updates);
    // The number itself is pinned, not just the enumerator, so reordering UpdateHint would fail
    // here.
    EXPECT_EQ(hint, 2);
    EXPECT_EQ(seen, (std::vector<Cell> {{&ann, 1, 1}, {&ann, 0, 1}}));
}

}  // namespace
}  // namespace korvex

/*
 * Checks the pointer array template with a small element class that counts its live instances.
 * Most tests fill an array with one-letter items and read the order back as a string, so "axbc"
 * states count and order at once. The fixture zeroes the instance count before a test and expects
 * zero after it, which turns each test into an ownership check as well. Besides insertion, removal
 * and storage size, the tests cover the array's own cursor, the separate iterator, borrowing
 * arrays and the binary form.
 */
#include "model/PtrArrayC.h"

#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

// An element that counts its instances, so that tests see what was deleted.
class Item {
public:
    // Shared by the whole program, so the fixture resets it. A leaked item leaves it above zero,
    // an extra destructor run takes it below.
    static int alive;

    // Leaves the name empty and the value 0: a blank element that Serialize can fill when reading.
    Item() { ++alive; }
    explicit Item(std::string name, std::int32_t value = 0) : name_(std::move(name)), value_(value)
    {
        ++alive;
    }
    ~Item() { --alive; }
    // An implicit copy would not raise the count while its destructor still lowered it. Ruling out
    // copies also rules out moves, so items change hands by pointer only.
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    const std::string& GetName() const { return name_; }
    std::int32_t GetValue() const { return value_; }

    // The version is added on writing and subtracted on reading, so it shows in the bytes whether
    // the array passed it on: 7 under version 1 is stored as 8. The name is not stored; after
    // reading it is the value as text, "7".
    void Serialize(Archive& archive, std::uint16_t version)
    {
        if (archive.IsStoring()) {
            archive.WriteInt32(value_ + version);
        } else {
            value_ = archive.ReadInt32() - version;
            name_ = std::to_string(value_);
        }
    }

private:
    std::string name_;
    std::int32_t value_ = 0;
};
int Item::alive = 0;

class PtrArrayCTest : public ::testing::Test {
protected:
    void SetUp() override { Item::alive = 0; }
    // Runs after the test body has ended, when its local arrays and unique pointers have already
    // released their items.
    void TearDown() override { EXPECT_EQ(Item::alive, 0) << "elements leaked or deleted twice"; }

    // An owning array of items named "a", "b", ... in order.
    static void Fill(PtrArrayC<Item>& array, const std::string& names)
    {
        // Appends to whatever the array holds. A repeated letter gives two separate items with
        // equal names, which the search by name relies on.
        for (char c : names)
            array.Add(std::make_unique<Item>(std::string(1, c)));
    }

    static std::string Names(const PtrArrayC<Item>& array)
    {
        std::string names;
        for (const Item* item : array)
            names += item->GetName();
        return names;
    }
};

TEST_F(PtrArrayCTest, InsertAfterPlacesByTheGivenElement)
{
    struct Case {
        const char* label;
        int afterIndex;  // -1: null; 99: an element not in the array
        const char* expected;
    };
    const Case cases[] = {
        {"after null goes first", -1, "xabc"},
        {"after the first", 0, "axbc"},
        {"after the last appends", 2, "abcx"},
        {"after an element not in the array appends", 99, "abcx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PtrArrayC<Item> array;
        Fill(array, "abc");
        // Lives on the stack and is never handed to the array, so it only serves as an address the
        // array does not know.
        Item stranger("s");
        // Looked up before the insertion, because the new element shifts the indices behind it.
        const Item* after = c.afterIndex == -1 ? nullptr
                            : c.afterIndex == 99 ? &stranger
                                                 : array.GetAt(c.afterIndex);
        // Ownership goes to the array; the plain pointer that comes back refers to the same
        // element in its new place.
        Item* inserted = array.InsertAfter(std::make_unique<Item>("x"), after);
        EXPECT_EQ(inserted->GetName(), "x");
        EXPECT_EQ(Names(array), c.expected);
    }
}

TEST_F(PtrArrayCTest, StorageGrowsByEightSlotsAndShrinksToTheCountOnRemoval)
{
    PtrArrayC<Item> array;
    EXPECT_EQ(array.GetCapacity(), 0);
    Fill(array, "abcdefgh");
    EXPECT_EQ(array.GetCapacity(), 8);
    // The ninth element finds all eight slots used, so the capacity goes from 8 to 16 while the
    // count is 9.
    array.InsertAfter(std::make_unique<Item>("i"), nullptr);
    EXPECT_EQ(array.GetCount(), 9);
    EXPECT_EQ(array.GetCapacity(), 16);

    // Removal cuts the storage to the elements left, 9 - 1 = 8. That is the exact count, not a
    // multiple of eight: two left would give 2.
    std::unique_ptr<Item> taken = array.RemoveAt(0);
    EXPECT_EQ(array.GetCapacity(), 8);
    // The next addition finds every slot used and grows again.
    array.Add(std::move(taken));
    EXPECT_EQ(array.GetCapacity(), 16);
}

TEST_F(PtrArrayCTest, RemoveAtHandsTheElementBackAndRefusesIndicesOutside)
{
    PtrArrayC<Item> array;
    Fill(array, "abc");
    // With three elements, 3 is the first index past the end. The capacity is checked too, since a
    // refused removal must not shrink the eight slots to three.
    for (int index : {-1, 3, 4}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(array.RemoveAt(index), nullptr);
        EXPECT_EQ(Names(array), "abc");
        EXPECT_EQ(array.GetCapacity(), 8);
    }
    std::unique_ptr<Item> b = array.RemoveAt(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetName(), "b");
    // Two items are still in the array and the third is held by the returned pointer.
    EXPECT_EQ(Item::alive, 3) << "a removed element is not deleted";
    EXPECT_EQ(Names(array), "ac");
    EXPECT_EQ(array.GetCapacity(), 2);
}

TEST_F(PtrArrayCTest, RemoveAndIndexOfFindTheElementItself)
{
    PtrArrayC<Item> array;
    Fill(array, "abc");
    // Has the same name as the second element but another address; the searches compare pointers,
    // so it counts as absent.
    Item lookalike("b");
    EXPECT_EQ(array.IndexOf(&lookalike), -1);
    EXPECT_EQ(array.IndexOf(nullptr), -1);
    EXPECT_EQ(array.Remove(&lookalike), nullptr);
    EXPECT_EQ(array.IndexOf(array.GetAt(2)), 2);
    const Item* c = array.GetAt(2);
    std::unique_ptr<Item> removed = array.Remove(c);
    // The very same object comes back, still alive because the returned pointer now owns it.
    EXPECT_EQ(removed.get(), c);
    EXPECT_EQ(Names(array), "ab");
}

TEST_F(PtrArrayCTest, NullElementsAreRefused)
{
    PtrArrayC<Item> array;
    EXPECT_THROW(array.Add(nullptr), std::invalid_argument);
    // Null is refused only as the element. As the second argument it is a valid position, the
    // front.
    EXPECT_THROW(array.InsertAfter(std::unique_ptr<Item>(), nullptr), std::invalid_argument);
    EXPECT_EQ(array.GetCount(), 0);
}

TEST_F(PtrArrayCTest, FirstNextWalkEndsAfterTheLastAndSetCursorContinuesAfterAnElement)
{
    PtrArrayC<Item> array;
    EXPECT_EQ(array.GetFirst(), nullptr);
    EXPECT_EQ(array.GetNext(), nullptr);
    Fill(array, "abc");
    std::string walked;
    // GetFirst sets the cursor to the start and GetNext moves it on; null ends the walk, and
    // further calls do not start it over.
    for (Item* item = array.GetFirst(); item != nullptr; item = array.GetNext())
        walked += item->GetName();
    EXPECT_EQ(walked, "abc");
    EXPECT_EQ(array.GetNext(), nullptr) << "the walk stays ended";

    array.SetCursor(array.GetAt(0));
    ASSERT_NE(array.GetNext(), nullptr);
    EXPECT_EQ(array.GetAt(1)->GetName(), "b");
}

TEST_F(PtrArrayCTest, RemovingTheCurrentElementDuringAWalkGoesOnWithTheNextOne)
{
    PtrArrayC<Item> array;
    Fill(array, "abcd");
    std::string kept;
    // Keeps the removed items alive to the end of the test, so none is deleted while the walk is
    // under way.
    std::vector<std::unique_ptr<Item>> removed;
    // Removing "a" moves "b" into index 0. If the cursor were not set back, GetNext would give "c"
    // and "b" would be missing from the kept names.
    for (Item* item = array.GetFirst(); item != nullptr; item = array.GetNext()) {
        if (item->GetName() == "a" || item->GetName() == "c")
            removed.push_back(array.Remove(item));
        else
            kept += item->GetName();
    }
    EXPECT_EQ(kept, "bd");
    EXPECT_EQ(Names(array), "bd");
}

TEST_F(PtrArrayCTest, IteratorCoversFirstToLast)
{
    PtrArrayC<Item> empty;
    auto none = empty.GetIterator();
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.Current(), nullptr);

    PtrArrayC<Item> array;
    Fill(array, "ab");
    auto it = array.GetIterator();
    ASSERT_TRUE(it.IsValid());
    EXPECT_EQ(it.Current()->GetName(), "a");
    // Next moves and returns the new current element in one call; past the last it gives null and
    // keeps doing so.
    ASSERT_NE(it.Next(), nullptr);
    EXPECT_EQ(it.Current()->GetName(), "b");
    EXPECT_EQ(it.Next(), nullptr);
    EXPECT_FALSE(it.IsValid());
    EXPECT_EQ(it.Next(), nullptr);
}

TEST_F(PtrArrayCTest, RemoveAllDeletesOrHandsBackTheElements)
{
    PtrArrayC<Item> array;
    Fill(array, "abc");
    // Passing false hands the items over in array order instead of deleting them, so the vector is
    // now their owner.
    std::vector<std::unique_ptr<Item>> handed = array.RemoveAll(false);
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), 8) << "without deletion the storage stays";
    ASSERT_EQ(handed.size(), 3u);
    EXPECT_EQ(handed[2]->GetName(), "c");
    EXPECT_EQ(Item::alive, 3);

    for (auto& item : handed)
        array.Add(std::move(item));
    // The items went back into the array above and the vector holds only nulls, so the count of
    // zero below proves that the array deleted them. Deletion also frees the storage.
    EXPECT_TRUE(array.RemoveAll(true).empty());
    EXPECT_EQ(Item::alive, 0);
    EXPECT_EQ(array.GetCapacity(), 0);
}

TEST_F(PtrArrayCTest, DestroyingAnOwningArrayDeletesAndABorrowingOneDoesNot)
{
    PtrArrayC<Item> owner;
    Fill(owner, "ab");
    {
        // Declared in an inner block so that its destructor runs while the owner still holds the
        // items.
        PtrArrayC<Item, PtrOwnership::Borrowing> view;
        view.Add(owner.GetAt(1));
        view.InsertAfter(owner.GetAt(0), nullptr);
        EXPECT_EQ(view.GetAt(0)->GetName(), "a");
        EXPECT_TRUE(view.Remove(owner.GetAt(0)));
        EXPECT_FALSE(view.RemoveAt(5));
        // The request to delete has no effect on borrowed items.
        view.RemoveAll(true);
        // Puts an item back so that the destructor runs on a view that is not empty.
        view.Add(owner.GetAt(0));
    }
    EXPECT_EQ(Item::alive, 2);
    EXPECT_EQ(Names(owner), "ab");
    {
        PtrArrayC<Item> scoped;
        Fill(scoped, "xyz");
        EXPECT_EQ(Item::alive, 5);
    }
    EXPECT_EQ(Item::alive, 2);
}

TEST_F(PtrArrayCTest, FindByNameIsExactAndGivesTheFirst)
{
    PtrArrayC<Item> array;
    Fill(array, "abab");
    // "b" stands at 1 and 3, and the lower index wins. Letter case counts, and an empty text does
    // not match as a prefix.
    EXPECT_EQ(array.FindByName("b"), 1);
    EXPECT_EQ(array.FindByName("B"), -1);
    EXPECT_EQ(array.FindByName(""), -1);
}

TEST_F(PtrArrayCTest, SerializeWritesAWordCountAndReadsInPlaceOfTheElements)
{
    PtrArrayC<Item> written;
    written.Add(std::make_unique<Item>("x", 7));
    written.Add(std::make_unique<Item>("y", -2));
    Archive out;
    written.Serialize(out, 1);
    // The count 2 as two bytes, low byte first, then four bytes per item: 7 + 1 = 8, and -2 + 1 =
    // -1, which is four times 0xFF.
    const std::vector<std::uint8_t> expected = {2, 0, 8, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(out.Bytes(), expected);

    PtrArrayC<Item> read;
    // Three items are there beforehand, so a count of two after reading shows that they were
    // replaced, not added to.
    Fill(read, "old");
    Archive in(out.Bytes());
    read.Serialize(in, 1);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(0)->GetValue(), 7);
    EXPECT_EQ(read.GetAt(1)->GetValue(), -2);
    EXPECT_EQ(in.Remaining(), 0u);

    // An empty list read leaves the elements there as they were.
    const std::vector<std::uint8_t> none = {0, 0};
    Archive emptyIn(none);
    read.Serialize(emptyIn, 1);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(0)->GetValue(), 7);
    EXPECT_EQ(emptyIn.Remaining(), 0u);
}

TEST_F(PtrArrayCTest, ADamagedListLeavesTheArrayAsItWas)
{
    PtrArrayC<Item> array;
    Fill(array, "ab");
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
    };
    // In both lists the first element is complete. The first announces nine elements with six
    // bytes left; the second has two of the four bytes its second element needs. A reader that
    // replaced elements as it went would already have lost "ab".
    const Case cases[] = {
        {"count larger than the bytes left", {9, 0, 1, 0, 0, 0, 2, 0}},
        {"second element cut short", {2, 0, 1, 0, 0, 0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Archive in(c.bytes);
        EXPECT_THROW(array.Serialize(in, 0), ArchiveError);
        EXPECT_EQ(Names(array), "ab");
    }
}

}  // namespace
}  // namespace korvex

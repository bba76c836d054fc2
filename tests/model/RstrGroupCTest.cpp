/*
 * Checks that a group owns its people, keeps them in order and points each added person back at
 * itself. People enter as unique pointers through AddPerson, InsertPerson or Serialize, and
 * RemovePerson hands the ownership back. The raw pointers used in between stay usable while either
 * a group or the caller holds the person.
 */
#include "model/RstrGroupC.h"

#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace korvex {
namespace {

std::unique_ptr<RstrPersonC> Person(const std::string& name)
{
    return std::make_unique<RstrPersonC>(nullptr, name, DateC(2024, 3, 1), 0);
}

// Joins the names without a separator, so one string shows both who is in the group and in which
// order.
std::string Names(const RstrGroupC& group)
{
    std::string names;
    for (const RstrPersonC* person : group.GetPeople())
        names += person->GetName();
    return names;
}

TEST(RstrGroupCTest, AddAndInsertMakeTheGroupThePersonsGroup)
{
    RstrGroupC group("Crew");
    EXPECT_EQ(group.GetDisplayLine(), -1);
    RstrPersonC* b = group.AddPerson(Person("b"));
    EXPECT_EQ(b->GetGroup(), &group);
    // A null neighbour means the front, a member means right after that member, and a person from
    // outside the group means the end. The order grows from "b" to "ab", "abc" and "abcd".
    RstrPersonC* a = group.InsertPerson(Person("a"), nullptr);
    group.InsertPerson(Person("c"), b);
    RstrPersonC stranger;
    group.InsertPerson(Person("d"), &stranger);
    EXPECT_EQ(Names(group), "abcd");
    EXPECT_EQ(a->GetGroup(), &group);
    EXPECT_EQ(group.GetPeople().GetAt(3)->GetGroup(), &group);
}

TEST(RstrGroupCTest, RemovePersonHandsThePersonBackStillNamingTheGroup)
{
    RstrGroupC group("Crew");
    RstrPersonC* a = group.AddPerson(Person("a"));
    group.AddPerson(Person("b"));
    std::unique_ptr<RstrPersonC> taken = group.RemovePerson(a);
    ASSERT_EQ(taken.get(), a);
    // Removal leaves the back pointer as it was, so GetGroup does not prove membership. It changes
    // when another group takes the person.
    EXPECT_EQ(taken->GetGroup(), &group);
    EXPECT_EQ(Names(group), "b");
    // The person is still alive in taken, so the pointer is valid; it just isn't found in the
    // group any more.
    EXPECT_EQ(group.RemovePerson(a), nullptr);

    RstrGroupC other("Spare");
    other.AddPerson(std::move(taken));
    EXPECT_EQ(a->GetGroup(), &other);
}

TEST(RstrGroupCTest, FindPersonIsExact)
{
    RstrGroupC group("Crew");
    group.AddPerson(Person("Ann"));
    RstrPersonC* second = group.AddPerson(Person("Bob"));
    group.AddPerson(Person("Bob"));
    // Of two people with the same name, the one added first is found.
    EXPECT_EQ(group.FindPerson("Bob"), second);
    EXPECT_EQ(group.FindPerson("bob"), nullptr);
    EXPECT_EQ(group.FindPerson(""), nullptr);
}

TEST(RstrGroupCTest, SerializeRoundTripSetsEveryPersonsGroup)
{
    RstrGroupC group("Crew");
    group.AddPerson(Person("Ann"));
    group.AddPerson(Person("Bob"));
    Archive out;
    group.Serialize(out, 0);
    EXPECT_EQ(out.Bytes()[0], 4);  // the name's length
    // The length byte and the four letters of "Crew" fill indices 0 to 4, so the count starts at
    // 5.
    EXPECT_EQ(out.Bytes()[5], 2);  // the people count, low byte

    RstrGroupC read;
    Archive in(out.Bytes());
    read.Serialize(in, 0x310);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(read.GetName(), "Crew");
    EXPECT_EQ(Names(read), "AnnBob");
    for (const RstrPersonC* person : read.GetPeople())
        EXPECT_EQ(person->GetGroup(), &read);

    // A damaged record leaves the group as it was.
    std::vector<std::uint8_t> cut(out.Bytes().begin(), out.Bytes().end() - 3);
    Archive damaged(cut);
    EXPECT_THROW(read.Serialize(damaged, 0x310), ArchiveError);
    EXPECT_EQ(read.GetName(), "Crew");
    EXPECT_EQ(Names(read), "AnnBob");
}

}  // namespace
}  // namespace korvex

/*
 * Checks that looking up a missing custom detail stores an empty entry, which Serialize then
 * writes with the others.
 */
#include "model/CCustomDetailsNote.h"

#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace korvex {
namespace {

TEST(CCustomDetailsNoteTest, AnAbsentKeyReadsEmptyAndIsThenFiled)
{
    CCustomDetailsNote note;
    note.SetValue("custom2", "b");
    EXPECT_EQ(note.GetValue("custom1"), "");
    EXPECT_EQ(note.GetValues().count("custom1"), 1u);
    note.SetValue("custom2", "c");
    EXPECT_EQ(note.GetValue("custom2"), "c");
    EXPECT_FALSE(note.Covers(DateC(1)));

    Archive out;
    note.Serialize(out, 0);
    // A two-byte count, then length-prefixed keys and values in key order; custom1, created by the
    // lookup, has length 0.
    const std::vector<std::uint8_t> expected = {
        2, 0, 7, 'c', 'u', 's', 't', 'o', 'm', '1', 0, 7, 'c', 'u', 's', 't', 'o', 'm', '2', 1, 'c'};
    EXPECT_EQ(out.Bytes(), expected);
}

}  // namespace
}  // namespace korvex

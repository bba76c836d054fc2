/*
 * Checks that the two custom labels start as their own keys, keep whatever text is set, even an
 * empty one, and return to the keys after a reset.
 */
#include "model/CustomLabels.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

TEST(CustomLabelsTest, LabelsStartAsTheKeysAndAreSetProcessWide)
{
    ResetCustomLabels();
    EXPECT_EQ(GetCustom1Label(), "custom1");
    EXPECT_EQ(GetCustom2Label(), "custom2");
    SetCustom1Label("Locker");
    SetCustom2Label("");
    EXPECT_EQ(GetCustom1Label(), "Locker");
    EXPECT_EQ(GetCustom2Label(), "");
    ResetCustomLabels();
    EXPECT_EQ(GetCustom1Label(), "custom1");
    EXPECT_EQ(GetCustom2Label(), "custom2");
}

}  // namespace
}  // namespace korvex

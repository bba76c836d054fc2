/*
 * Checks that a roster pattern survives being written to a section of an ini file and read back,
 * and that keys absent from the section get defaults. Each test has its own file in a temporary
 * folder, and patterns are compared as a whole with ==.
 */
#include "model/RstrPatternC.h"

#include "model/CIniFile.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

class RstrPatternCTest : public ::testing::Test {
protected:
    void TearDown() override { profile::ClearCache(); }

    // The folder must be declared before the file: members are built in this order, and the file's
    // path comes from the folder.
    test::TempFolder folder;
    CIniFile file {folder.File("env.env").string()};
};

// Gives the fields values that differ from the defaults checked below, so a field that is not
// written or read shows up in a comparison. The semicolons and the equals sign in the customise
// text must also pass through the file intact.
RstrPatternC FullPattern()
{
    RstrPatternC pattern;
    pattern.pattern = "D D N N O O";
    pattern.korvexSkew = 3;
    pattern.internalSkew = -1;
    pattern.korvexStartDay = 7;
    pattern.customise = "D->N if %day = 1;N->O";
    pattern.specialCustomisation = 1;
    pattern.specialCustomisationParams = "N:O:3";
    pattern.korvexSkip = true;
    pattern.korvexSkipStart = 2;
    pattern.korvexSkipStep = 1;
    pattern.standbySkip = true;
    pattern.standbySkipStart = 1;
    pattern.standbySkipStep = 3;
    pattern.groupSize = 5;
    pattern.matrixCustPattern = "OXX;XOX;XXO";
    return pattern;
}

TEST_F(RstrPatternCTest, NewPatternDefaults)
{
    const RstrPatternC pattern;
    EXPECT_EQ(pattern.pattern, "");
    EXPECT_EQ(pattern.korvexSkew, 0);
    EXPECT_EQ(pattern.korvexStartDay, -1);
    EXPECT_FALSE(pattern.korvexSkip);
    EXPECT_FALSE(pattern.standbySkip);
    EXPECT_EQ(pattern.groupSize, 0);
}

TEST_F(RstrPatternCTest, MissingKeysReadAsTheirDefaults)
{
    file.WriteString("T:1", "Pattern", "D N");
    // Starts from a full pattern, so Read has to reset each field whose key is missing. Leaving
    // the old value in place would fail the comparison.
    RstrPatternC read = FullPattern();
    read.Read(file, "T:1");

    RstrPatternC expected;
    expected.pattern = "D N";
    expected.korvexSkew = 2;  // a stored pattern without the key has offset 2
    EXPECT_EQ(read, expected);
}

TEST_F(RstrPatternCTest, WrittenPatternReadsBackIdentically)
{
    const RstrPatternC pattern = FullPattern();
    pattern.Write(file, "Early:2");
    RstrPatternC read;
    // The section is written as "Early:2" and found as "EARLY:2", so section names are matched
    // without regard to letter case.
    read.Read(file, "EARLY:2");
    EXPECT_EQ(read, pattern);
}

TEST_F(RstrPatternCTest, AnyNonZeroSkipValueSwitchesSkippingOn)
{
    file.WriteInt("T:1", "KorvexSkip", 5);
    file.WriteInt("T:1", "StandbySkip", -1);
    RstrPatternC read;
    read.Read(file, "T:1");
    EXPECT_TRUE(read.korvexSkip);
    EXPECT_TRUE(read.standbySkip);
}

}  // namespace
}  // namespace korvex

/*
 * Checks how program arguments become one text, how that text splits into an info flag and a
 * roster name, and how the name loses its quotes. Joining comes first, then parsing; parsing keeps
 * quotes for the unquoting step.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

TEST(CommandLineTest, InfoFlagCountsOnlyBeforeTheRosterName)
{
    struct Case {
        const char* text;
        CommandLine expected;
    };
    // Leading flags may repeat and need no blank after them: "-vx.ros" gives the flag and "x.ros".
    // Once a name has begun, "-v" belongs to it.
    const std::vector<Case> cases = {
        {"", {false, ""}},
        {"   ", {false, ""}},
        {"-v", {true, ""}},
        {"-v /data/ward 7.ros", {true, "/data/ward 7.ros"}},
        {"  -v   -v  a.ros", {true, "a.ros"}},
        {"/data/a.ros -v", {false, "/data/a.ros -v"}},
        {"-vx.ros", {true, "x.ros"}},
        {"\"/data/ward 7.ros\"", {false, "\"/data/ward 7.ros\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseCommandLine(c.text), c.expected);
    }
}

TEST(CommandLineTest, ArgumentsAreJoinedByOneBlank)
{
    const char* const argv[] = {"korvex", "-v", "/data/ward", "7.ros"};
    // The program name is skipped, and the split path is whole again.
    EXPECT_EQ(JoinArguments(4, argv), "-v /data/ward 7.ros");
    EXPECT_EQ(ParseCommandLine(JoinArguments(4, argv)), (CommandLine {true, "/data/ward 7.ros"}));
    const char* const alone[] = {"korvex"};
    EXPECT_EQ(JoinArguments(1, alone), "");
}

TEST(CommandLineTest, RosterNameLosesItsQuotes)
{
    EXPECT_EQ(UnquoteRosterName("\"/data/ward 7.ros\""), "/data/ward 7.ros");
    EXPECT_EQ(UnquoteRosterName("/data/a.ros"), "/data/a.ros");
    // Text after the closing quote is dropped; a missing closing quote is tolerated.
    EXPECT_EQ(UnquoteRosterName("\"/data/a.ros\" trailing"), "/data/a.ros");
    EXPECT_EQ(UnquoteRosterName("\"/data/a.ros"), "/data/a.ros");
}

}  // namespace
}  // namespace korvex

/*
 * Feeds selector texts through compiling, printing, outlining and evaluation, and checks what
 * comes out at each stage. Parse turns a text into a tree of comparisons joined by and/or; ToText
 * prints that tree with full brackets, and the printed form must compile to the same tree again.
 * Other tests edit or build the tree directly and use the printed text to see the result. The box
 * for parse errors, the list of load errors, the evaluation trace and the error log are shared by
 * all selectors, so the order of calls and resets within a test matters.
 */
#include "engines/ActSelector.h"

#include "base/ErrorLog.h"
#include "engines/ASExprNode.h"
#include "engines/ASFnNode.h"
#include "engines/ASLitVal.h"
#include "engines/SelectorContext.h"
#include "engines/SelectorMessages.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Texts = std::vector<std::string>;

// The shared state is reset on both sides of a test. TearDown runs even when an ASSERT has left
// the body early, so a failed test hands nothing on to the next.
class ActSelectorTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetSharedState(); }
    void TearDown() override { test::ResetSharedState(); }

    // The outline as "depth:text" items.
    static Texts Outline(const ActSelector& selector)
    {
        Texts items;
        for (const SelectorOutlineItem& item : selector.GetOutline())
            items.push_back(std::to_string(item.depth) + ":" + item.text);
        return items;
    }

    // Builds a comparison of a call without parameters with a number, not yet part of a selector.
    // Condition("CanWork", kEqual, 1) prints as (CanWork() = 1) once it is inserted. The caller
    // owns it until it is moved into a tree.
    static std::unique_ptr<ASNode> Condition(const char* function, int kind, std::int32_t value)
    {
        return std::make_unique<ASExprNode>(kind, std::make_unique<ASFnNode>(function),
                                            std::make_unique<ASLitVal>(value));
    }

    test::ScriptedUi ui;
};

// Each text is checked in four ways: status, printed form, outline and messages. The printed form
// is then compiled by a second selector and must print unchanged, so saving and loading a selector
// cannot alter its meaning.
TEST_F(ActSelectorTest, CompilesPrintsBackAndOutlines)
{
    struct Case {
        std::string text;
        std::string printed;  // empty: the compile fails
        Texts outline;
        // Whole messages, not parts. Where a message quotes the source, it shows up to 16
        // characters starting at most 5 before the error, with a marker at the error itself. For
        // the missing bracket before IsWork that is the 5 characters of " = 1 " and then the 11 of
        // "IsWork() = ".
        Texts messages;
    };
    // The reader is lenient with numbers and texts: a sign without digits counts as 0, a leading
    // plus is dropped, and a text without its closing quote runs to the end of the source. These
    // cases compile, and printing shows them in their regular form.
    const Case cases[] = {
        {"IsOff() = 1", "(IsOff() = 1)", {"0:off day is 1"}, {}},
        {"((DaysOffBefore() >= 2) and (IsOff() = 1))", "((DaysOffBefore() >= 2) and (IsOff() = 1))",
         {"0:AND", "1:days off previous is not less than 2", "1:off day is 1"}, {}},
        // and binds more tightly than or; brackets decide otherwise.
        {"(IsOff() = 1 or IsWork() = 1) and CanWork() = 1",
         "(((IsOff() = 1) or (IsWork() = 1)) and (CanWork() = 1))",
         {"0:AND", "1:OR", "2:off day is 1", "2:work day is 1", "1:available is 1"}, {}},
        {"IsOff() = 1 or IsWork() = 1 and CanWork() = 1",
         "((IsOff() = 1) or ((IsWork() = 1) and (CanWork() = 1)))",
         {"0:OR", "1:off day is 1", "1:AND", "2:work day is 1", "2:available is 1"}, {}},
        // A run of one operator is built to the right and shows as one item.
        {"IsOff() = 1 AND IsWork() <> 1 and CanWork() = 1",
         "((IsOff() = 1) and ((IsWork() <> 1) and (CanWork() = 1)))",
         {"0:AND", "1:off day is 1", "1:work day is not 1", "1:available is 1"}, {}},
        {"a() = 1 or b() = 2 OR c() = 3", "((a() = 1) or ((b() = 2) or (c() = 3)))",
         {"0:OR", "1:a() is 1", "1:b() is 2", "1:c() is 3"}, {}},
        {"CountInPeriod( 'D' , -7, -1 ) < 4", "(CountInPeriod('D',-7,-1) < 4)",
         {"0:activity count in period(Activity = 'D',Start day offset = -7,End day offset = -1) is less than 4"},
         {}},
        {"HoursOffAfter() > +10", "(HoursOffAfter() > 10)", {"0:hours off following is more than 10"}, {}},
        {"DayInCycle() <= -", "(DayInCycle() <= 0)", {"0:where in cycle is not more than 0"}, {}},
        {"Activity() = 'D' and NextActivity() <> 'N", "((Activity() = 'D') and (NextActivity() <> 'N'))",
         {"0:AND", "1:activity on day is 'D'", "1:next work activity is not 'N'"}, {}},
        // Reading stops after the first complete expression.
        {"IsOff() = 1 ) garbage ((", "(IsOff() = 1)", {"0:off day is 1"}, {}},
        // Failures without a message.
        {"IsOff()", "", {}, {}},
        {"", "", {}, {}},
        {"IsOff() = true", "", {}, {}},
        {"Android() = 1", "", {}, {}},  // "and" followed by roid()
        {"IsOff() = 1 or", "", {}, {}},
        // Failures with their error windows.
        {"IsOff( = 1", "", {}, {"param expected."}},
        {"IsOff = 1", "", {}, {"Error around sOff <Here>= 1: Expected LParen."}},
        {"IsOff(1 = 1", "", {}, {"RParen or comma expected."}},
        {"(IsOff() = 1", "", {}, {"Error around ) = 1<Here>: Right parenthesis expected."}},
        {"(Qualified() = 1 and IsOff() = 1 IsWork() = 1)", "", {},
         {"Error around  = 1 <Here>IsWork() = : Right parenthesis expected."}},
        {"IsOff(1) = 1", "", {}, {"Error around f(1) <Here>= 1: IsOff takes 0 parameters, not 1."}},
        {"CountInPeriod('D', -7) = 1", "", {}, {"Error around  -7) <Here>= 1: CountInPeriod takes 3 parameters, not 2."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this reset only the first failing case would put up a message, and the later
        // ones would find an empty list.
        ResetSelectorMessages();
        ui.Clear();
        ActSelector selector;
        // An empty printed form doubles as the sign of an expected failure, which works because a
        // compiled tree never prints as nothing here.
        const bool compiled = !c.printed.empty();
        const ParseStatus expected = compiled ? ParseStatus::Compiled : ParseStatus::Stopped;
        EXPECT_EQ(selector.Parse(c.text), expected);
        EXPECT_EQ(selector.GetStatus(), expected);
        EXPECT_EQ(selector.GetSource(), c.text);
        EXPECT_EQ(selector.ToText(), c.printed);
        EXPECT_EQ(Outline(selector), c.outline);
        EXPECT_EQ(ui.Messages(), c.messages);
        if (compiled) {
            // The text form reads back to the same tree.
            ActSelector again;
            ASSERT_TRUE(again.IsValid(selector.ToText()));
            EXPECT_EQ(again.ToText(), c.printed);
        }
    }
}

// Two separate limits are tested just below and above: 127 characters for one name, text or
// number, and the depth of the expression, which brackets use up as well as operators do.
TEST_F(ActSelectorTest, LongTokensAndDeepNestingFailTheCompile)
{
    const std::string tooLong = std::string(128, 'x');
    const std::string longest = std::string(127, 'x');
    // The window begins at the overlong name itself. Nothing precedes it in the source, so all 16
    // characters shown come after the marker.
    const std::string tooLongError =
        "Error around <Here>" + std::string(16, 'x') + ": A name, text or number is longer than 127 characters.";
    struct Case {
        std::string name;
        std::string text;
        bool compiles;
        std::string message;  // its start, when one is shown
    };
    std::string chain = "IsOff() = 1";
    // The loop joins 301 conditions. A run of one operator is built to the right, so each further
    // condition lies one level deeper and the chain goes over the depth limit without a single
    // bracket.
    for (int i = 0; i < 300; ++i)
        chain += " or IsOff() = 1";
    const Case cases[] = {
        {"a name of 127 characters", longest + "() = 1", true, ""},
        {"a name of 128 characters", tooLong + "() = 1", false, tooLongError},
        {"a text of 127 characters", "Activity() = '" + longest + "'", true, ""},
        {"a text of 128 characters", "Activity() = '" + tooLong + "'", false, "Error around "},
        {"a parameter of 128 digits", "ActivityOnDay(" + std::string(128, '1') + ") = 'D'", false, "Error around "},
        {"200 brackets", std::string(200, '(') + "IsOff() = 1" + std::string(200, ')'), true, ""},
        {"300 brackets", std::string(300, '(') + "IsOff() = 1" + std::string(300, ')'), false,
         "Error around ((((("},
        {"a chain of 300 operators", chain, false, "Error around "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSelectorMessages();
        ui.Clear();
        ActSelector selector;
        EXPECT_EQ(selector.Parse(c.text) == ParseStatus::Compiled, c.compiles);
        const Texts messages = ui.Messages();
        // An empty message means that none may be shown, so the cases that compile must also stay
        // silent. Otherwise just the start is compared, since the rest depends on the quoted
        // source.
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1U);
            EXPECT_EQ(messages[0].substr(0, c.message.size()), c.message);
        }
    }
    // The nesting error names its cause.
    ResetSelectorMessages();
    ui.Clear();
    ActSelector deep;
    // The closing brackets are left out on purpose. The depth limit is reached while the opening
    // ones are read, so the message must name the nesting and not a missing right parenthesis.
    deep.Parse(std::string(300, '(') + "IsOff() = 1");
    ASSERT_EQ(ui.Messages().size(), 1U);
    EXPECT_NE(ui.Messages()[0].find("Expression nested too deeply."), std::string::npos);
}

// Selector texts of `count` conditions joined by "and" and "or" in turn, in
// the shapes the language and the editing dialog build.
std::string RightChain(int count, const char* joint)
{
    std::string text = "IsOff() = 1";
    // Starts at 1 because the first condition is already there, so the text has count conditions
    // and count - 1 operators. A count of 3 with or gives IsOff() = 1 or DayInCycle() <> 1 or
    // DayInCycle() <> 2. The differing numbers make a lost or swapped condition visible in the
    // printed text.
    for (int i = 1; i < count; ++i)
        text += std::string(" ") + joint + " DayInCycle() <> " + std::to_string(i);
    return text;
}

// Puts all that was built so far in brackets before the next operator, which forces the tree to
// grow on its left side, against the way an unbracketed run is built. A count of 3 gives ((IsOff()
// = 1) and DayInCycle() <> 1) and DayInCycle() <> 2.
std::string LeftChain(int count)
{
    std::string text = "IsOff() = 1";
    for (int i = 1; i < count; ++i)
        text = "(" + text + ") and DayInCycle() <> " + std::to_string(i);
    return text;
}

// a and (b or (c and (d or ...))): every operator bracketed in the source.
std::string Alternating(int count)
{
    std::string text = "IsOff() = 1";
    // Works from the inside out, so the highest number ends up first in the text. A count of 3
    // gives DayInCycle() <> 2 and (DayInCycle() <> 1 or (IsOff() = 1)). Without the brackets, and
    // would bind before or and the tree would lose its depth.
    for (int i = 1; i < count; ++i)
        text = "DayInCycle() <> " + std::to_string(i) + (i % 2 == 0 ? " and (" : " or (") + text + ")";
    return text;
}

// The cases lie at or near the depth limit, where extra brackets in the printed form could push a
// valid tree over it. Printing must therefore not cost any depth when the text is read again.
TEST_F(ActSelectorTest, WhateverCompilesPrintsToATextThatCompilesToTheSameTree)
{
    struct Case {
        std::string name;
        std::string text;
    };
    const Case cases[] = {
        {"an and-chain of 200 conditions", RightChain(200, "and")},
        {"an or-chain of 256 conditions, as deep as allowed", RightChain(256, "or")},
        {"a left-nested chain of 256 conditions", LeftChain(256)},
        {"and and or in turn, 256 deep", Alternating(256)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActSelector selector;
        ASSERT_EQ(selector.Parse(c.text), ParseStatus::Compiled);
        const std::string printed = selector.ToText();
        ActSelector again;
        ASSERT_EQ(again.Parse(printed), ParseStatus::Compiled);
        EXPECT_EQ(again.ToText(), printed);
        // Comparing the heights as well shows that the depth has neither grown nor shrunk on the
        // way through the text.
        EXPECT_EQ(TreeHeight(again.GetRoot()), TreeHeight(selector.GetRoot()));
    }
    // Has to stand before the next parse, which is meant to fail and adds the first message.
    EXPECT_TRUE(ui.Messages().empty());
    // One condition more than the depth allows is refused from the start.
    ActSelector tooDeep;
    EXPECT_EQ(tooDeep.Parse(RightChain(257, "or")), ParseStatus::Stopped);
    ASSERT_EQ(ui.Messages().size(), 1U);
    EXPECT_NE(ui.Messages()[0].find("Expression nested too deeply."), std::string::npos);
}

// A single condition has height 1, and every insertion at the root puts one operator on top of the
// whole tree. The limit is thus reached after kMaxDepth - 1 insertions, and the next one must be
// refused.
TEST_F(ActSelectorTest, InsertingStopsAtTheDepthThatStillPrintsAndCompiles)
{
    ActSelector selector;
    ASSERT_TRUE(selector.IsValid("IsOff() = 1"));
    // The dialog's Add AND on the AND item: the whole run becomes the left operand.
    int added = 0;
    // The null result is what ends this loop. The root is fetched anew each time because the
    // operator just added has become the root.
    while (selector.InsertOperator(false, selector.GetRoot(), Condition("CanWork", ASExprNode::kEqual, 1)) != nullptr)
        ++added;
    EXPECT_EQ(added, ActSelector::kMaxDepth - 1);
    EXPECT_EQ(TreeHeight(selector.GetRoot()), ActSelector::kMaxDepth);
    ActSelector again;
    ASSERT_EQ(again.Parse(selector.ToText()), ParseStatus::Compiled);
    EXPECT_EQ(again.ToText(), selector.ToText());
}

// Line breaks inside quotes fail the compile at any place: in the middle, at the end, in a
// parameter or straight after the opening quote. The last case also lacks its closing quote, which
// alone would be accepted.
TEST_F(ActSelectorTest, ATextWithALineBreakIsRefused)
{
    const std::string texts[] = {
        "Activity() = 'D\nN'",
        "Activity() = 'D\r\n'",
        "CountInPeriod('D\n', -7, -1) < 4",
        "Activity() = '\nD",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ResetSelectorMessages();
        ui.Clear();
        ActSelector selector;
        EXPECT_EQ(selector.Parse(text), ParseStatus::Stopped);
        EXPECT_EQ(selector.GetRoot(), nullptr);
        ASSERT_EQ(ui.Messages().size(), 1U);
        EXPECT_NE(ui.Messages()[0].find("Error around "), std::string::npos);
        EXPECT_NE(ui.Messages()[0].find(": A text may not hold a line break."), std::string::npos);
    }
    // Line breaks between tokens are blanks as before.
    ActSelector spaced;
    EXPECT_EQ(spaced.Parse("Activity() =\r\n'D'"), ParseStatus::Compiled);
}

// The limit of one message holds across selectors, not for each one. There is deliberately no
// reset in between: of the four failures before the check, the first alone may appear.
TEST_F(ActSelectorTest, OnlyTheFirstParseErrorOfTheRunIsShown)
{
    ActSelector selector;
    EXPECT_EQ(selector.Parse("IsOff = 1"), ParseStatus::Stopped);
    EXPECT_EQ(selector.Parse("IsOff( = 1"), ParseStatus::Stopped);
    ActSelector other;
    EXPECT_EQ(other.Parse("(IsOff() = 1"), ParseStatus::Stopped);
    // The comparison error goes through the same box.
    EXPECT_FALSE(ASExprNode::Compare(ASExprNode::kEqual, SelValue::YesNo(true), SelValue {}));
    EXPECT_EQ(ui.Messages(), Texts {"Error around sOff <Here>= 1: Expected LParen."});
    // A failed compile leaves no tree behind, even after a good one.
    EXPECT_EQ(selector.Parse("IsOff() = 1"), ParseStatus::Compiled);
    // The good tree from the line before must be dropped, or a caller could go on evaluating a
    // selector whose new text was refused.
    EXPECT_EQ(selector.Parse("IsOff() ="), ParseStatus::Stopped);
    EXPECT_EQ(selector.GetRoot(), nullptr);
    EXPECT_EQ(selector.ToText(), "");
}

// A name that is not known does not stop the compile. Loading notes every occurrence, so Nope is
// listed twice, while evaluation shows a box just once for each name.
TEST_F(ActSelectorTest, UnknownFunctionsAreCollectedAndReportedOncePerName)
{
    ActSelector selector;
    ASSERT_EQ(selector.Parse("Nope() = 1 or Nope() <> 1 or Other('x') = 'y'"), ParseStatus::Compiled);
    EXPECT_EQ(SelectorLoadErrors(), "Invalid function Nope.\r\nInvalid function Nope.\r\nInvalid function Other.\r\n");
    const SelectorContext context;
    // Empties the log so that the count below comes from evaluation alone. All three comparisons
    // are false, so or never cuts short and two runs make 6 calls. The first Nope and the first
    // Other go to the box, the other 4 to the log.
    ClearErrors();
    // A call of an unknown name compares false whatever the operator.
    EXPECT_FALSE(selector.Evaluate(context));
    EXPECT_FALSE(selector.Evaluate(context));
    EXPECT_EQ(ui.Messages(),
              (Texts {"Error, cannot find function Nope", "Error, cannot find function Other"}));
    // Later calls only reach the error log.
    EXPECT_EQ(GetErrorCount(), 4);
    EXPECT_NE(GetErrorText().find("Error, cannot find function Nope"), std::string::npos);
}

// A yes/no value turns the other side into yes or no, where a number or numeric text other than 0
// is yes. A number against a text compares as numbers, so 9 is less than '10'. Two texts compare
// with case. For yes/no values and for two texts just equal and not equal have a meaning, and the
// ordering operators give false.
TEST_F(ActSelectorTest, ComparisonsOfValueTypes)
{
    using K = ASExprNode;
    struct Case {
        const char* name;
        SelValue left;
        int kind;
        SelValue right;
        bool result;
    };
    const SelValue yes = SelValue::YesNo(true);
    const SelValue no = SelValue::YesNo(false);
    const Case cases[] = {
        {"yes = 1", yes, K::kEqual, SelValue::Number(1), true},
        {"yes = 5 (not 0)", yes, K::kEqual, SelValue::Number(5), true},
        {"no = 0", no, K::kEqual, SelValue::Number(0), true},
        {"yes <> 0", yes, K::kNotEqual, SelValue::Number(0), true},
        {"yes <> 1", yes, K::kNotEqual, SelValue::Number(1), false},
        {"1 = yes", SelValue::Number(1), K::kEqual, yes, true},
        {"yes = '1'", yes, K::kEqual, SelValue::Text("1"), true},
        {"yes = '0'", yes, K::kEqual, SelValue::Text("0"), false},
        {"yes = 'D' (reads as 0)", yes, K::kEqual, SelValue::Text("D"), false},
        {"yes = yes", yes, K::kEqual, yes, true},
        {"yes <> no", yes, K::kNotEqual, no, true},
        {"yes < 2 is never true", yes, K::kLess, SelValue::Number(2), false},
        {"0 >= no is never true", SelValue::Number(0), K::kGreaterEqual, no, false},
        {"3 < 10", SelValue::Number(3), K::kLess, SelValue::Number(10), true},
        {"3 >= 3", SelValue::Number(3), K::kGreaterEqual, SelValue::Number(3), true},
        {"3 > 3", SelValue::Number(3), K::kGreater, SelValue::Number(3), false},
        {"3 <= 2", SelValue::Number(3), K::kLessEqual, SelValue::Number(2), false},
        {"5 = '5'", SelValue::Number(5), K::kEqual, SelValue::Text("5"), true},
        {"9 < '10' (numerically)", SelValue::Number(9), K::kLess, SelValue::Text("10"), true},
        {"'10' > 9", SelValue::Text("10"), K::kGreater, SelValue::Number(9), true},
        {"'D' = 'D'", SelValue::Text("D"), K::kEqual, SelValue::Text("D"), true},
        {"'d' = 'D' (with case)", SelValue::Text("d"), K::kEqual, SelValue::Text("D"), false},
        {"'d' <> 'D'", SelValue::Text("d"), K::kNotEqual, SelValue::Text("D"), true},
        {"'a' < 'b' is never true", SelValue::Text("a"), K::kLess, SelValue::Text("b"), false},
        {"'b' >= 'a' is never true", SelValue::Text("b"), K::kGreaterEqual, SelValue::Text("a"), false},
        {"no value = 0", SelValue {}, K::kEqual, SelValue::Number(0), false},
        {"no value <> 0", SelValue {}, K::kNotEqual, SelValue::Number(0), false},
        {"'' <> no value", SelValue::Text(""), K::kNotEqual, SelValue {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ASExprNode::Compare(c.kind, c.left, c.right), c.result);
    }
    // A missing value against a number or a text gives false without a message, even for not
    // equal. Checked here because the next comparison does show one.
    EXPECT_TRUE(ui.Messages().empty());
    // A yes/no against no value is refused with the parse-error box.
    EXPECT_FALSE(ASExprNode::Compare(K::kNotEqual, SelValue {}, no));
    EXPECT_EQ(ui.Messages(), Texts {"Trying to equate bool with incompatible type"});
}

// The trace lists the comparisons in the order they were evaluated, so a missing entry proves a
// short cut. In the second case 1 = 2 is false, which settles the and, and 3 = 3 must not appear.
// In the first case the and gives false, so the or still has to look at 'x' = 'x'.
TEST_F(ActSelectorTest, EvaluationShortCutsAndTracesEachComparison)
{
    struct Case {
        const char* text;
        bool result;
        const char* trace;
    };
    const Case cases[] = {
        {"1 = 1 and 2 > 3 or 'x' = 'x'", true,
         "\r\n(1 = 1) ... TRUE\r\n(2 > 3) ... FALSE\r\n('x' = 'x') ... TRUE"},
        {"1 = 2 and 3 = 3", false, "\r\n(1 = 2) ... FALSE"},
        {"1 = 1 or 3 = 4", true, "\r\n(1 = 1) ... TRUE"},
        {"(1 = 2 or 2 = 2) and 'a' <> 'a'", false,
         "\r\n(1 = 2) ... FALSE\r\n(2 = 2) ... TRUE\r\n('a' <> 'a') ... FALSE"},
    };
    const SelectorContext context;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ActSelector selector;
        ASSERT_TRUE(selector.IsValid(c.text));
        // Old text is planted so that the comparison below fails unless Evaluate clears the trace
        // before it starts.
        SelectorEvalTrace() = "left from before";
        EXPECT_EQ(selector.Evaluate(context), c.result);
        EXPECT_EQ(SelectorEvalTrace(), c.trace);
    }
    // A selector without a tree lets nobody through.
    const ActSelector empty;
    // The last case left a trace behind, so the empty one afterwards shows that it is cleared even
    // when there is nothing to evaluate.
    EXPECT_FALSE(empty.Evaluate(context));
    EXPECT_EQ(SelectorEvalTrace(), "");
}

// The target keeps its own subtree and becomes the left operand of a new operator, with the new
// condition on the right. When the new operator matches the one above it, the outline still shows
// a single run: and on the left operand yields one AND with three entries, although the tree has
// two operators.
TEST_F(ActSelectorTest, InsertOperatorOnRootLeftAndRight)
{
    struct Case {
        const char* name;
        int target;  // 0 root, 1 left operand, 2 right operand
        bool orOperator;
        const char* text;
        Texts outline;
    };
    const Case cases[] = {
        {"or on the root", 0, true, "(((IsOff() = 1) and (IsWork() = 1)) or (CanWork() = 1))",
         {"0:OR", "1:AND", "2:off day is 1", "2:work day is 1", "1:available is 1"}},
        {"and on the left operand", 1, false, "(((IsOff() = 1) and (CanWork() = 1)) and (IsWork() = 1))",
         {"0:AND", "1:off day is 1", "1:available is 1", "1:work day is 1"}},
        {"or on the right operand", 2, true, "((IsOff() = 1) and ((IsWork() = 1) or (CanWork() = 1)))",
         {"0:AND", "1:off day is 1", "1:OR", "2:work day is 1", "2:available is 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActSelector selector;
        ASSERT_TRUE(selector.IsValid("IsOff() = 1 and IsWork() = 1"));
        auto* root = static_cast<ASExprNode*>(selector.GetRoot());
        ASNode* target = c.target == 0 ? root : c.target == 1 ? root->GetLeft() : root->GetRight();
        // Read before the insertion, which gives the target the new operator as its parent. For
        // the root it is null, and the new operator must then have no parent either.
        ASExprNode* parentBefore = target->GetParent();
        ASExprNode* added = selector.InsertOperator(c.orOperator, target, Condition("CanWork", ASExprNode::kEqual, 1));
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(selector.ToText(), c.text);
        EXPECT_EQ(Outline(selector), c.outline);
        // The new node stands in the target's place and is the parent of both operands.
        EXPECT_EQ(added->GetParent(), parentBefore);
        EXPECT_EQ(added->GetLeft(), target);
        EXPECT_EQ(target->GetParent(), added);
        EXPECT_EQ(added->GetRight()->GetParent(), added);
        if (c.target == 0) {
            EXPECT_EQ(selector.GetRoot(), added);
        }
    }
    // A node of another selector is refused.
    ActSelector selector;
    ActSelector other;
    ASSERT_TRUE(selector.IsValid("IsOff() = 1"));
    ASSERT_TRUE(other.IsValid("IsWork() = 1"));
    // Both selectors must stay as they were. Linking a node into a tree that does not own it would
    // leave two selectors sharing it.
    EXPECT_EQ(selector.InsertOperator(false, other.GetRoot(), Condition("CanWork", ASExprNode::kEqual, 1)), nullptr);
    EXPECT_EQ(selector.ToText(), "(IsOff() = 1)");
    EXPECT_EQ(other.ToText(), "(IsWork() = 1)");
}

// An operator needs two operands, so removing one takes its operator away too and the sibling
// moves up into that place. Removing IsOff from (IsOff and IsWork) or CanWork leaves IsWork or
// CanWork. The only condition has no sibling, and it goes only when the caller allows an empty
// selector.
TEST_F(ActSelectorTest, RemoveNodeOnRootLeftAndRight)
{
    struct Case {
        const char* name;
        const char* text;
        int target;  // 0 root, 1 root's left, 2 root's right, 3 left of the root's left
        bool mayEmpty;
        bool removed;
        const char* result;
    };
    const Case cases[] = {
        {"the left operand", "IsOff() = 1 and IsWork() = 1", 1, false, true, "(IsWork() = 1)"},
        {"the right operand", "IsOff() = 1 and IsWork() = 1", 2, false, true, "(IsOff() = 1)"},
        {"deeper in the tree", "(IsOff() = 1 and IsWork() = 1) or CanWork() = 1", 3, false, true,
         "((IsWork() = 1) or (CanWork() = 1))"},
        {"a whole operator run", "(IsOff() = 1 and IsWork() = 1) or CanWork() = 1", 1, false, true,
         "(CanWork() = 1)"},
        {"the last condition of a selector", "IsOff() = 1", 0, false, false, "(IsOff() = 1)"},
        {"the last condition of a final selector", "IsOff() = 1", 0, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActSelector selector;
        ASSERT_TRUE(selector.IsValid(c.text));
        auto* root = static_cast<ASExprNode*>(selector.GetRoot());
        ASNode* target = root;
        if (c.target == 1)
            target = root->GetLeft();
        else if (c.target == 2)
            target = root->GetRight();
        else if (c.target == 3)
            target = static_cast<ASExprNode*>(root->GetLeft())->GetLeft();
        // A successful removal may end the life of the target and of the operator above it, so the
        // checks below go through the selector and not through the old pointers.
        EXPECT_EQ(selector.RemoveNode(target, c.mayEmpty), c.removed);
        EXPECT_EQ(selector.ToText(), c.result);
        // The emptied selector has no root and no text to compile, so it skips these checks.
        if (ASNode* newRoot = selector.GetRoot()) {
            EXPECT_EQ(newRoot->GetParent(), nullptr);
            ActSelector again;
            EXPECT_TRUE(again.IsValid(selector.ToText()));
        }
    }
    // The sibling that moves up gets its new parent.
    ActSelector selector;
    ASSERT_TRUE(selector.IsValid("(IsOff() = 1 and IsWork() = 1) or CanWork() = 1"));
    auto* root = static_cast<ASExprNode*>(selector.GetRoot());
    ASNode* sibling = static_cast<ASExprNode*>(root->GetLeft())->GetRight();
    // Removes IsOff together with the and above it. The or at the root is not affected, so root
    // can still be used afterwards, and the surviving IsWork must hang directly below it.
    ASSERT_TRUE(selector.RemoveNode(static_cast<ASExprNode*>(root->GetLeft())->GetLeft(), false));
    EXPECT_EQ(sibling->GetParent(), root);
    EXPECT_EQ(root->GetLeft(), sibling);
    // A parameter is no node of the tree.
    ActSelector calls;
    ASSERT_TRUE(calls.IsValid("CountInPeriod('D',-7,-1) < 4"));
    auto* call = static_cast<ASFnNode*>(static_cast<ASExprNode*>(calls.GetRoot())->GetLeft());
    // Refused even though emptying is allowed, since without its first parameter the call would no
    // longer match its function.
    EXPECT_FALSE(calls.RemoveNode(call->GetParams()[0].get(), true));
    EXPECT_EQ(calls.ToText(), "(CountInPeriod('D',-7,-1) < 4)");
}

// Follows the path of a condition that is put together from nodes and not from text. Setting an
// operand must also set its parent link, and the result must print just like a compiled one.
TEST_F(ActSelectorTest, ConditionsBuiltByHand)
{
    auto call = std::make_unique<ASFnNode>("CountInPeriod");
    call->AddParam(std::make_unique<ASLitVal>("'D'"));
    call->AddParam(std::make_unique<ASLitVal>(-7));
    call->AddParam(std::make_unique<ASLitVal>(-1));
    auto condition = std::make_unique<ASExprNode>(ASExprNode::kLess);
    condition->SetLeft(std::move(call));
    // 4x is not a number and is kept as a text. It therefore prints with quotes in the selector
    // but is displayed without them.
    condition->SetRight(std::make_unique<ASLitVal>("4x"));
    EXPECT_EQ(condition->GetLeft()->GetParent(), condition.get());
    EXPECT_EQ(condition->GetRight()->ToDisplayText(), "4x");
    EXPECT_EQ(condition->GetLeft()->Describe(),
              "activity count in period(Activity = 'D',Start day offset = -7,End day offset = -1)");
    ActSelector selector;
    // The tree belongs to the selector from here on and condition is empty, so the node is fetched
    // through GetRoot for the changes below.
    selector.SetRoot(std::move(condition));
    EXPECT_EQ(selector.ToText(), "(CountInPeriod('D',-7,-1) < '4x')");
    EXPECT_EQ(Outline(selector),
              Texts {"0:activity count in period(Activity = 'D',Start day offset = -7,End day offset = -1) is less than '4x'"});
    // The kind can change after the node is made; the group kind follows.
    auto* root = static_cast<ASExprNode*>(selector.GetRoot());
    root->SetKind(ASExprNode::kOr);
    EXPECT_EQ(root->GetGroupKind(), ASExprNode::kOrGroup);
    root->SetKind(ASExprNode::kGreaterEqual);
    EXPECT_EQ(root->GetGroupKind(), ASExprNode::kRelationalGroup);
    EXPECT_EQ(selector.ToText(), "(CountInPeriod('D',-7,-1) >= '4x')");
    EXPECT_EQ(ASLitVal(42).ToDisplayText(), "42");
    // Quotes around the given text are not part of the value. Two on each side are taken off and
    // printing puts back one.
    EXPECT_EQ(ASLitVal("''quoted''").ToText(), "'quoted'");
}

}  // namespace
}  // namespace korvex

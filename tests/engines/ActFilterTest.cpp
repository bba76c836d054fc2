#include "engines/ActFilter.h"

#include "model/DateC.h"
#include "model/HolTab.h"
#include "model/RstrPersonC.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

// 5 July 2014 is a Saturday.
const DateC kSaturday(2014, 7, 5);
// The weekday loop counts on from this date, so it has to stay a Sunday.
const DateC kSunday(2014, 7, 6);

// GoogleTest makes a new fixture object for each test, so members start fresh without help. State
// reached through free functions does not, and needs ResetShared().
class ActFilterTest : public ::testing::Test {
protected:
    void SetUp() override { ResetShared(); }
    // Resetting again afterwards keeps a changed date style or added holidays from reaching tests
    // of other fixtures in the same program.
    void TearDown() override { ResetShared(); }

    static void ResetShared()
    {
        test::ResetSharedState();
        // Set after the general reset, so day/month/year holds at the start of a test whatever the
        // reset leaves behind. One test switches to month first, and expected texts such as
        // 05/07/2014 elsewhere depend on the switch being undone.
        SetUserDateStyle(kDateStyleDayMonthYear);
    }

    static CustomisationContext Context(std::string symbol, DateC date = kSaturday,
                                        std::int32_t line = 1, std::int32_t group = 1,
                                        std::int32_t cycle = 0)
    {
        CustomisationContext context;
        context.symbol = std::move(symbol);
        context.date = date;
        context.groupNumber = group;
        context.lineNumber = line;
        context.cycle = cycle;
        return context;
    }

    // Compiles the text (which must compile) and applies it to the context.
    std::string Run(std::string_view text, CustomisationContext context)
    {
        ActFilter filter;
        // EXPECT is used because the ASSERT macros cannot be used in a function that returns a
        // value. After a failed parse the text is printed and Apply still runs, so a second
        // failure may follow from the first.
        EXPECT_EQ(filter.Parse(text), ParseStatus::Compiled) << text;
        return filter.Apply(context);
    }

    // Whether a rule with this condition fires on the context.
    bool Fires(const std::string& condition, CustomisationContext context)
    {
        // FIRED is a symbol that no context here starts with, so getting it back proves that the
        // put ran. The condition is set inside the parentheses of the if and needs none of its
        // own. One that does not compile fails the expectation in Run, so it cannot pass unnoticed
        // as a false condition.
        return Run("if (" + condition + ") put FIRED;", std::move(context)) == "FIRED";
    }

    // Collects the messages shown during the test, so their number, order and exact text can be
    // checked.
    test::ScriptedUi ui;
};

// Having no rules counts as compiled, both before any Parse and after a text of blanks and line
// ends. Apply then hands back the symbol of the context.
TEST_F(ActFilterTest, NewFilterHasNoRulesAndKeepsTheSymbol)
{
    ActFilter filter;
    EXPECT_EQ(filter.GetStatus(), ParseStatus::Compiled);
    EXPECT_EQ(filter.GetSource(), "");
    CustomisationContext context = Context("D");
    EXPECT_EQ(filter.Apply(context), "D");
    EXPECT_EQ(filter.Parse("   \r\n\t "), ParseStatus::Compiled);
    EXPECT_EQ(filter.Apply(context), "D");
    EXPECT_TRUE(ui.Messages().empty());
}

// When the condition fails the symbol comes back unchanged, which is how a rule that did not fire
// shows itself throughout these tests. The source text is kept exactly as it was given.
TEST_F(ActFilterTest, SaturdayBecomesOff)
{
    const std::string text = "if (%dow = Sat) put OFF;";
    EXPECT_EQ(Run(text, Context("D", kSaturday)), "OFF");
    EXPECT_EQ(Run(text, Context("D", kSunday)), "D");
    ActFilter filter;
    filter.Parse(text);
    EXPECT_EQ(filter.GetSource(), text);
}

TEST_F(ActFilterTest, WeekdayNamesFollowTheDate)
{
    const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // Day i after Sunday 6 July must give names[i]: i = 0 is Sunday itself and i = 6 is Saturday
    // 12 July. The condition 1 = 1 holds on any date, so the result depends on %dow alone.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(Run("if (1 = 1) put %dow;", Context("D", kSunday.AddDays(i))), names[i]);
    }
}

// From D the first rule puts N, and the second rule tests that N and puts X. With the two rules
// swapped, the test for N comes first and fails, then D becomes N. The result stays N because the
// filter does not go back to the first rule.
TEST_F(ActFilterTest, LaterRulesSeeTheResultOfEarlierOnes)
{
    const std::string text = "if (%sym = D) put N; if (%sym = N) put X;";
    EXPECT_EQ(Run(text, Context("D")), "X");
    EXPECT_EQ(Run(text, Context("N")), "X");
    EXPECT_EQ(Run(text, Context("E")), "E");
    // The rules run in order, each once.
    EXPECT_EQ(Run("if (%sym = N) put X; if (%sym = D) put N;", Context("D")), "N");
}

TEST_F(ActFilterTest, SymbolAndWeekdayComparisonsWithLiterals)
{
    // A result equal to the symbol means that no rule fired; the rules put N or X, so a firing
    // rule can be told apart in each row.
    struct Case {
        const char* text;
        const char* symbol;
        DateC date;
        std::int32_t line;
        const char* result;
    };
    // A weekday is the three-letter text of %dow and compares with case. So Saturday does not
    // equal Sat, and sat differs from Sat, which makes the <> rule fire on a Saturday. A literal
    // may stand on either side of the operator.
    const Case cases[] = {
        {"if (D = %sym) put X;", "D", kSaturday, 1, "X"},
        {"if (%sym <> D) put X;", "D", kSaturday, 1, "D"},
        {"if (%sym <> D) put X;", "N", kSaturday, 1, "X"},
        {"if (%sym = D) put X;", "DD", kSaturday, 1, "DD"},
        {"if (%dow = Sat and %sym = D) put X;", "D", kSaturday, 1, "X"},
        {"if (%dow = Sat and %sym = D) put X;", "N", kSaturday, 1, "N"},
        {"if (%sym = D or %dow = Sat) put X;", "N", kSaturday, 1, "X"},
        {"if (%sym = D and (%line = 1 or %line = 2)) put X;", "D", kSaturday, 2, "X"},
        {"if (%line = 1 and %dow = Sat and %sym = N) put X;", "D", kSaturday, 1, "D"},
        // A later rule's test of the symbol sees what an earlier rule put.
        {"if (%sym = D) put N; if (%line = 1 and %sym = N) put X;", "D", kSaturday, 1, "X"},
        {"if (Sat = %dow) put X;", "D", kSaturday, 1, "X"},
        {"if (%dow <> Sat) put X;", "D", kSaturday, 1, "D"},
        {"if (%dow <> Sat) put X;", "D", kSunday, 1, "X"},
        {"if (%dow = Saturday) put X;", "D", kSaturday, 1, "D"},
        {"if (%dow <> sat) put X;", "D", kSaturday, 1, "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " on " + c.symbol);
        EXPECT_EQ(Run(c.text, Context(c.symbol, c.date, c.line)), c.result);
    }
}

TEST_F(ActFilterTest, KeywordsIgnoreCaseAndSymbolsDoNot)
{
    // Every keyword appears in mixed case. In the second text D first becomes N, then 5 mod 2 = 1
    // lets the second rule put X. In the third no holiday and no crew is found, so all three
    // conditions fail and D stays.
    EXPECT_EQ(Run("IF (%sym = D AND %line = 1 OR %sym = E) PUT N;", Context("D")), "N");
    EXPECT_EQ(Run("If (%sym = D) Put N; iF ([%day MoD 2] = 1) pUt X;", Context("D")), "X");
    EXPECT_EQ(Run("if (HOLIDAY(%date) Or CREW(N) > 0 oR GCREW(N, A) > 0) put X;", Context("D")),
              "D");
    EXPECT_TRUE(ui.Messages().empty());

    // %SYM is no symbol: reported, and empty.
    EXPECT_EQ(Run("if (%SYM = D) put N;", Context("D")), "D");
    // The count goes from zero to one here, which shows that the misspelt symbol is reported even
    // though the rule compiles. Its empty text does not equal D, so the rule does not fire.
    EXPECT_EQ(ui.Messages().size(), 1u);
}

TEST_F(ActFilterTest, NumbersAndTextsCompareByTheirTypes)
{
    const CustomisationContext context = Context("D", DateC(2014, 7, 12), 1, 2, 3);
    struct Case {
        const char* condition;
        bool fires;
    };
    // The types of the two sides choose the comparison. With a number on one side the text is read
    // as a number, so %day = 012 compares 12 with 12. Between two texts the characters count, so
    // 12 = 012 is false. Reading stops at the first character that is no digit: 12abc gives 12,
    // and abc gives 0, which differs from group 2.
    const Case cases[] = {
        {"%yr = 2014", true},      // a number and a literal read as a number
        {"%yr = 2015", false},
        {"12 = 12", true},         // two texts
        {"12 = 012", false},       // texts compare as texts
        {"%day = 012", true},      // the literal read as a number
        {"012 = %day", true},      // likewise with the text on the left
        {"%day = 12abc", true},    // leading digits
        {"%group = abc", false},   // no digits read as 0
        {"%cycle = 3", true},
        {"%line = 1", true},
        {"%mon = 7", true},
        {"%sym = D", true},
        {"%sym = d", false},       // texts are case-sensitive
        {"%sym <> d", true},
        {"%sym <> D", false},
        {"A < B", false},          // two texts: only = and <> mean anything
        {"B > A", false},
        {"A <= A", false},
        {"A >= A", false},
        {"%dow = Sat", true},
        {"%grade = %grade", true}, // empty grade equals itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(Fires(c.condition, context), c.fires);
    }
}

TEST_F(ActFilterTest, AndBindsTighterThanOr)
{
    const std::string text = "if (%dow = Sat and %line = 1 or %dow = Sun and %line = 2) put X;";
    struct Case {
        DateC date;
        std::int32_t line;
        const char* result;
    };
    // Each half of the or is met once and half met once. The last date is a Monday, which meets
    // neither half.
    const Case cases[] = {
        {kSaturday, 1, "X"},
        {kSaturday, 2, "D"},
        {kSunday, 2, "X"},
        {kSunday, 1, "D"},
        {kSaturday.AddDays(2), 1, "D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.GetText() + " line " + std::to_string(c.line));
        EXPECT_EQ(Run(text, Context("D", c.date, c.line)), c.result);
    }
    // Parentheses group conditions.
    const std::string grouped = "if (%dow = Sat and (%line = 1 or %line = 2)) put X;";
    EXPECT_EQ(Run(grouped, Context("D", kSaturday, 2)), "X");
    EXPECT_EQ(Run(grouped, Context("D", kSunday, 2)), "D");
}

TEST_F(ActFilterTest, DateLiteralsAreReadInTheUsersDateStyle)
{
    // The same literal is 1 July or 7 January depending on the style. Run compiles the text anew
    // for each check, so a style set between two checks is in force for both the parse and the
    // apply that follow.
    const std::string text = "if (%date > 01/07/2014) put X;";
    // Day/month/year: 1 July 2014.
    EXPECT_EQ(Run(text, Context("D", DateC(2014, 7, 2))), "X");
    // The day named by the literal itself is not later than the literal, so > must fail on it.
    EXPECT_EQ(Run(text, Context("D", DateC(2014, 7, 1))), "D");
    EXPECT_EQ(Run(text, Context("D", DateC(2014, 6, 30))), "D");
    // Month/day/year: 7 January 2014.
    SetUserDateStyle(kDateStyleMonthDayYear);
    // 30 June decides the matter: it lies before 1 July but after 7 January, so the same date that
    // gave D above now gives X. Month first stays in force to the end of the test, and the later
    // literals rely on it.
    EXPECT_EQ(Run(text, Context("D", DateC(2014, 6, 30))), "X");
    EXPECT_EQ(Run(text, Context("D", DateC(2014, 1, 7))), "D");
    // A date against a number compares day numbers.
    const DateC day(2014, 7, 2);
    // The line is 1, so the inner bracket is 0 and the sum is the day number of the date itself.
    // The next two checks move one day back and one day forward in the same way.
    EXPECT_TRUE(Fires("%date = [%date + [%line - 1]]", Context("D", day)));
    EXPECT_TRUE(Fires("[%date - %line] < %date", Context("D", day)));
    EXPECT_FALSE(Fires("%date > [%date + %line]", Context("D", day)));
    // Arithmetic on a date and a text reads the text as a date too.
    EXPECT_TRUE(Fires("[%date - 07/01/2014] = %line", Context("D", day)));  // month/day/year
    // The check above it takes 1 July from 2 July and gets 1, which is the line number. Here both
    // sides are dates and no conversion is needed.
    EXPECT_TRUE(Fires("%date = %date", Context("D", day)));
    // A text on the left of a date is read as a date too.
    EXPECT_TRUE(Fires("07/02/2014 = %date", Context("D", day)));
}

// Arithmetic needs a number or a date on at least one side. Two literals are both texts, even when
// they consist of digits, so 3 + 4 gives 0 and not 7. That is why other tests bring a symbol such
// as %line into their sums.
TEST_F(ActFilterTest, ArithmeticOnTwoTextsGivesZero)
{
    EXPECT_TRUE(Fires("[3 + 4] = 0", Context("D")));
    EXPECT_FALSE(Fires("[3 + 4] = 7", Context("D")));
    // With a number on one side the text is read as a number.
    EXPECT_TRUE(Fires("[%line + 4] = 5", Context("D")));
    // The text may be on either side: 4 + 1 and 1 + 4 both give 5.
    EXPECT_TRUE(Fires("[4 + %line] = 5", Context("D")));
}

TEST_F(ActFilterTest, ArithmeticOperators)
{
    // Line 1, day 5, cycle 3.
    const CustomisationContext context = Context("D", DateC(2014, 7, 5), 1, 1, 3);
    struct Case {
        const char* condition;
        bool fires;
    };
    // Literals hold no minus sign, so negative results are compared with a subtraction: [%line -
    // 3] is 1 - 3 = -2, the same as 5 - 7. Division cuts towards zero, and mod takes the sign of
    // its left side. Dividing by zero gives 0 for / as well as for mod. Each relational operator
    // is tried on both sides of its limit, with day 5 against 4, 5 or 6.
    const Case cases[] = {
        {"[%day + 4] = 9", true},
        {"[%day - 7] = [%line - 3]", true},       // -2
        {"[%day * %cycle] = 15", true},
        {"[%day / 2] = 2", true},                 // truncates
        {"[[%line - 8] / 2] = [%line - 4]", true},// -7 / 2 = -3, towards zero
        {"[%day mod 3] = 2", true},
        {"[[%line - 8] mod 3] = [%line - 2]", true},  // -7 mod 3 = -1: the left's sign
        {"[%day mod [%line - 4]] = 2", true},     // 5 mod -3 = 2
        {"[%day / [%line - 1]] = 0", true},       // by zero: 0
        {"[%day mod [%line - 1]] = 0", true},
        {"[%day / 0] = 0", true},
        {"[[%day + 1] * [%day - 1]] = 24", true}, // brackets nest
        {"%day < 6", true},
        {"%day < 5", false},
        {"%day > 4", true},
        {"%day > 5", false},
        {"%day <= 5", true},
        {"%day <= 4", false},
        {"%day >= 5", true},
        {"%day >= 6", false},
        {"%day <> 4", true},
        {"%day <> 5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(Fires(c.condition, context), c.fires);
    }
    // Division by zero is silent: the rows above that divide by 0 leave no message.
    EXPECT_TRUE(ui.Messages().empty());
}

// The value -1 reaches the rule as an ordinary negative number: adding 1 gives 0, and it compares
// as less than 0. It is not raised to 0 on the way.
TEST_F(ActFilterTest, CycleBeforeThePatternIsMinusOne)
{
    EXPECT_TRUE(Fires("[%cycle + 1] = 0", Context("D", kSaturday, 1, 1, -1)));
    EXPECT_TRUE(Fires("%cycle < 0", Context("D", kSaturday, 1, 1, -1)));
}

TEST_F(ActFilterTest, PutValuesOfEachType)
{
    const CustomisationContext context = Context("D", DateC(2014, 7, 5), 2, 3, 4);
    EXPECT_EQ(Run("if (1 = 1) put %line;", context), "2");
    EXPECT_EQ(Run("if (1 = 1) put %group;", context), "3");
    EXPECT_EQ(Run("if (1 = 1) put %sym;", context), "D");
    EXPECT_EQ(Run("if (1 = 1) put %date;", context), "05/07/2014");
    EXPECT_EQ(Run("if (1 = 1) put %cycle;", Context("D", kSaturday, 1, 1, -1)), "-1");
    // A copy, because the shared context is const and has to keep its own grade for the crew check
    // further down.
    CustomisationContext graded = context;
    graded.grade = "Senior";
    EXPECT_EQ(Run("if (1 = 1) put %grade;", graded), "Senior");
    // crew without a document counts nobody.
    EXPECT_EQ(Run("if (1 = 1) put crew(D);", context), "0");
    EXPECT_TRUE(ui.Messages().empty());
}

// Three unknown symbols in one text give a single message, and it names the first, %foo. The
// message is checked before Apply runs, so it comes from the compile. Unknown symbols do not stop
// the compile: both rules exist and both fire.
TEST_F(ActFilterTest, UnknownSymbolIsReportedOnceAndIsEmpty)
{
    ActFilter filter;
    EXPECT_EQ(filter.Parse("if (%foo = %bar) put X; if (%sym = X) put %baz;"), ParseStatus::Compiled);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0],
              "Unknown symbol %foo: the symbols are sym, dow, yr, mon, day, group and line.");
    CustomisationContext context = Context("D");
    // Both unknown symbols are empty texts, so the first rule fires; the
    // second then puts an empty text.
    EXPECT_EQ(filter.Apply(context), "");
}

TEST_F(ActFilterTest, HolidayUsesThePersonsCalendar)
{
    // One holiday counts for every calendar, one belongs to the person's calendar and one to
    // another calendar. The rows below need all three to tell a match by date from a match by date
    // and calendar.
    HolidayTable().AddHoliday(2014, 12, 25, "Christmas", "", true);
    HolidayTable().AddHoliday(2014, 1, 26, "Australia Day", "NSW", true);
    HolidayTable().AddHoliday(2014, 3, 10, "Labour Day", "VIC", true);
    RstrPersonC person;
    person.SetHolidayCalendar("NSW");
    const std::string text = "if (holiday(%date)) put H;";
    struct Case {
        DateC date;
        const char* result;
    };
    const Case cases[] = {
        {DateC(2014, 12, 25), "H"},  // every calendar
        {DateC(2014, 1, 26), "H"},   // the person's calendar
        {DateC(2014, 3, 10), "D"},   // another calendar
        {DateC(2014, 12, 24), "D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.GetText());
        CustomisationContext context = Context("D", c.date);
        // The context holds a plain pointer to the local person, so the person has to live until
        // Apply has returned.
        context.person = &person;
        EXPECT_EQ(Run(text, context), c.result);
    }
    // Any symbol may be written: the context's date is tested.
    CustomisationContext context = Context("D", DateC(2014, 12, 25));
    // With %sym in the brackets holiday still tests 25 December, while the second half of the
    // condition reads the symbol D. Both hold, so H is put.
    context.person = &person;
    EXPECT_EQ(Run("if (holiday(%sym) and %sym = D) put H;", context), "H");
}

// Keywords are recognised at the front of a word without looking at what follows. ORD therefore
// starts with or, and IFX with if, where a literal is expected, and the compile stops in front of
// the word. DOR and XAND have the keyword further in and are read whole.
TEST_F(ActFilterTest, LiteralsBeginningWithAKeywordCannotBeWritten)
{
    ActFilter filter;
    EXPECT_EQ(filter.Parse("if (%sym = ORD) put X;"), ParseStatus::Stopped);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0],
              "Error around ym = <Here>ORD) put X;: Literal or bracket ('[') expected..");
    EXPECT_EQ(filter.Parse("if (%sym = D) put IFX;"), ParseStatus::Stopped);
    // Both parses use the same filter and the messages add up, so the second parse showed a
    // message of its own.
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[1], "Error around  put <Here>IFX;: An activity symbol was expected.");
    // A keyword inside a literal is part of it.
    EXPECT_EQ(Run("if (%sym = DOR) put XAND;", Context("DOR")), "XAND");
}

TEST_F(ActFilterTest, FailedRuleIsDroppedAndEarlierRulesStayWithOneMessage)
{
    ActFilter filter;
    // The second rule lacks its symbol. The first rule was complete before that and stays; the
    // third is not reached, so the symbol E later comes back unchanged although a rule for it is
    // written.
    EXPECT_EQ(filter.Parse("if (%sym = D) put N; if (%sym = N) put; if (%sym = E) put X;"), ParseStatus::Stopped);
    EXPECT_EQ(filter.GetStatus(), ParseStatus::Stopped);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0], "Error around ) put<Here>; if (%sym : An activity symbol was expected.");
    CustomisationContext context = Context("D");
    // Apply still works after a stopped compile and runs the rules that were finished: D becomes
    // N.
    EXPECT_EQ(filter.Apply(context), "N");
    context.symbol = "E";
    EXPECT_EQ(filter.Apply(context), "E") << "rules after the error are not compiled";

    // Each compilation may show its own first error, also from another filter.
    EXPECT_EQ(filter.Parse("X"), ParseStatus::Stopped);
    ActFilter other;
    EXPECT_EQ(other.Parse("Y"), ParseStatus::Stopped);
    // One message from the first compile and one each from the texts X and Y make three. No limit
    // is shared between compiles or between filters.
    EXPECT_EQ(ui.Messages().size(), 3u);
    // A new compilation replaces the old rules and status.
    EXPECT_EQ(filter.Parse("if (%sym = E) put X;"), ParseStatus::Compiled);
    context.symbol = "D";
    // The old rule would have turned D into N. Getting D back shows that the new compile removed
    // it.
    EXPECT_EQ(filter.Apply(context), "D");
    context.symbol = "E";
    EXPECT_EQ(filter.Apply(context), "X");
}

TEST_F(ActFilterTest, EveryCompileErrorHasItsTextAndWindow)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // The window is a piece of at most 16 characters that begins up to five characters before the
    // error. An error at the start shows 16 after the mark, as in put X; if (A = B. Further on it
    // shows 5 and 11, as in iday and a blank before the mark and %date) put with a blank after it.
    // A short text simply ends the window early.
    const Case cases[] = {
        // Errors at the very start: no characters before "<Here>".
        {"X", "Error around <Here>X: Each expression must start with 'if'."},
        {"put X; if (A = B) put C;",
         "Error around <Here>put X; if (A = B: Each expression must start with 'if'."},
        {"  X", "Error around   <Here>X: Each expression must start with 'if'."},
        {"if %sym", "Error around if <Here>%sym: Open parenthesis was expected."},
        {"if (= A) put X;", "Error around if (<Here>= A) put X;: Literal or bracket ('[') expected.."},
        {"if (%sym = A put X;", "Error around  = A <Here>put X;: Close parenthesis was expected."},
        {"if (%sym = A) X;", "Error around = A) <Here>X;: Keyword 'put' was expected."},
        {"if (%sym = N) put;", "Error around ) put<Here>;: An activity symbol was expected."},
        // Errors at the very end: nothing after "<Here>".
        {"if (%sym = N) put X", "Error around put X<Here>: A semicolon was expected."},
        {"if (%sym = N) put X  ", "Error around t X  <Here>: A semicolon was expected."},
        {"if (%sym = N) put X; if", "Error around X; if<Here>: Open parenthesis was expected."},
        {"if (%sym = N) put X; Y", "Error around t X; <Here>Y: Each expression must start with 'if'."},
        {"if (%sym) put X;",
         "Error around (%sym<Here>) put X;: Relational operator ('=', '<', '>', '!=') expected.."},
        {"if ((%sym = A put X;", "Error around  = A <Here>put X;: Right parenthesis expected."},
        {"if (holiday %date) put X;", "Error around iday <Here>%date) put : Left parenthesis expected."},
        {"if (holiday(X)) put Y;", "Error around iday(<Here>X)) put Y;: %date expected."},
        {"if (holiday(%date X) put Y;", "Error around date <Here>X) put Y;: Right parenthesis expected."},
        {"if ([A + B = C) put X;", "Error around  + B <Here>= C) put X;: Close paren expected.."},
        {"if (crew N) put Y;", "Error around crew <Here>N) put Y;: Left parenthesis expected."},
        {"if (crew(%sym) > 0) put X;", "Error around crew(<Here>%sym) > 0) : Expect an activity symbol."},
        {"if (crew(N X) > 0) put Y;", "Error around ew(N <Here>X) > 0) put: Right parenthesis expected."},
        {"if (gcrew(N SO) > 0) put X;", "Error around ew(N <Here>SO) > 0) pu: Comma expected."},
        {"if (gcrew(N, %grade) > 0) put X;", "Error around w(N, <Here>%grade) > 0: Grade expected."},
        {"if (gcrew(%sym, A) > 0) put X;", "Error around crew(<Here>%sym, A) > : Expect an activity symbol."},
        {"if (gcrew(N, A X) > 0) put Y;", "Error around N, A <Here>X) > 0) put: Right parenthesis expected."},
        {"if (gcrew N, A) put Y;", "Error around crew <Here>N, A) put Y: Left parenthesis expected."},
        {"if (A = B) put crew X;", "Error around crew <Here>X;: Left parenthesis expected."},
        // The window counts characters, not bytes.
        {"if (%sym = \xC3\xA9) \xC3\xA9;", "Error around = \xC3\xA9) <Here>\xC3\xA9;: Keyword 'put' was expected."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each row expects exactly one message, so those of the row before are removed first.
        ui.Clear();
        ActFilter filter;
        EXPECT_EQ(filter.Parse(c.text), ParseStatus::Stopped);
        EXPECT_EQ(filter.GetStatus(), ParseStatus::Stopped);
        // ASSERT stops the test here, because the next line would read past the end of an empty
        // list.
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0], c.message);
    }
}

TEST_F(ActFilterTest, NestingIsLimited)
{
    // Builds only the front of a rule, and the caller adds the rest. Depth 2 with round brackets
    // gives "if (((A = A))": one bracket of the if, two of the nesting, and two closing ones.
    const auto nested = [](int depth, const char* open, const char* inner, const char* close) {
        std::string text = "if (";
        for (int i = 0; i < depth; ++i) {
            text += open;
        }
        text += inner;
        for (int i = 0; i < depth; ++i) {
            text += close;
        }
        return text;
    };
    const int limit = ActFilter::kMaxNesting;
    EXPECT_EQ(Run(nested(limit, "(", "A = A", ")") + ") put X;", Context("D")), "X");
    EXPECT_EQ(Run(nested(limit, "[", "%line", "]") + " = 1) put X;", Context("D")), "X");
    EXPECT_TRUE(ui.Messages().empty());

    // The error points at the first bracket beyond the limit.
    struct Case {
        std::string text;
        std::string window;
    };
    // Five opening brackets stand before the mark and the refused one right behind it. The row
    // with 100000 brackets has neither a condition nor closing brackets, yet it reports the
    // nesting, because parsing stops at the limit before it can notice what is absent.
    const Case cases[] = {
        {nested(limit + 1, "(", "A = A", ")") + ") put X;", "(((((<Here>(A = A)))))"},
        {nested(limit + 1, "[", "%line", "]") + " = 1) put X;", "[[[[[<Here>[%line]]]]]"},
        {nested(100000, "(", "", ""), "(((((<Here>((((((((((("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ui.Clear();
        ActFilter filter;
        EXPECT_EQ(filter.Parse(c.text), ParseStatus::Stopped);
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0], "Error around " + c.window + ": Expression nested too deeply.");
    }
}

TEST_F(ActFilterTest, LongChainsOfAndAndOrNeedNoDeepStack)
{
    std::string allTrue = "if (";
    std::string lastFalse = "if (";
    std::string anyTrue = "if (";
    // One stack frame for each operator would be too many at this length, whether in parsing,
    // evaluating or destroying the rule. Operators in a chain do not count towards the nesting
    // limit.
    const int count = 200000;
    for (int i = 0; i < count; ++i) {
        allTrue += "A = A and ";
        lastFalse += "A = A and ";
        anyTrue += "A = B or ";
    }
    allTrue += "A = A) put X;";
    lastFalse += "A = B) put X;";
    anyTrue += "A = A) put X;";
    // Only the last comparison settles each result: allTrue and lastFalse differ in it alone, and
    // anyTrue has its single true comparison there. So the whole chain has to be read and
    // evaluated.
    EXPECT_EQ(Run(allTrue, Context("D")), "X");
    EXPECT_EQ(Run(lastFalse, Context("D")), "D");
    EXPECT_EQ(Run(anyTrue, Context("D")), "X");
}

TEST_F(ActFilterTest, TokensAreAtMost127Characters)
{
    const std::string code127(ActFilter::kMaxTokenLength, 'C');
    EXPECT_EQ(Run("if (%sym = " + code127 + ") put X;", Context(code127)), "X");
    ActFilter filter;
    // With 128 characters the token ends after 127 and the last C is left over. The parser then
    // wants a closing parenthesis and finds that C, which is why it stands right after the mark.
    EXPECT_EQ(filter.Parse("if (%sym = " + code127 + "C) put X;"), ParseStatus::Stopped);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0], "Error around CCCCC<Here>C) put X;: Close parenthesis was expected.");
}

TEST_F(ActFilterTest, LiteralsRunOverLettersDigitsAndSlashes)
{
    // A put of 25/12/2014 gives back the literal as written; it is not read as a date and written
    // anew.
    EXPECT_EQ(Run("if (%sym = N2/b) put 25/12/2014;", Context("N2/b")), "25/12/2014");
    // The escapes are UTF-8 letters of two bytes each. A hex escape runs on over any hex digits
    // that follow it, so a plain letter from a to f could not stand directly after one; the t here
    // is none.
    EXPECT_EQ(Run("if (%sym = \xC3\x89t\xC3\xA9) put \xC3\xA9t\xC3\xA9;", Context("\xC3\x89t\xC3\xA9")),
              "\xC3\xA9t\xC3\xA9");
    // Operators end a literal without blanks.
    EXPECT_EQ(Run("if(%sym=D)put N;", Context("D")), "N");
}

}  // namespace
}  // namespace korvex

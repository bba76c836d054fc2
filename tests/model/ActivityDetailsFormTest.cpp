/*
 * Tests the path an edit takes through the activity details form: rows become a form, the form is
 * changed, then checked and written back. Most tests build rows in memory, read them with
 * PrepareActivityForm, change a copy of the opened form and pass both to Confirm. The opened form
 * has to stay unedited, because it is the baseline that tells changed fields from untouched ones.
 * With several rows a form shows shared values only, so the later tests compare whole records to
 * prove that nothing else was written.
 */
#include "model/ActivityDetailsForm.h"

#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvex {
namespace {

using Field = ActivityField;

// The pointers lead into the caller's vector, so they hold only while it lives and is not resized.
std::vector<const ActivityType*> View(const std::vector<ActivityType>& rows)
{
    std::vector<const ActivityType*> view;
    for (const ActivityType& row : rows)
        view.push_back(&row);
    return view;
}

// The writable counterpart of View: what is written through these pointers changes the caller's
// rows in place.
std::vector<ActivityType*> Edit(std::vector<ActivityType>& rows)
{
    std::vector<ActivityType*> edit;
    for (ActivityType& row : rows)
        edit.push_back(&row);
    return edit;
}

// What the dialog does on OK: the changes marked against the form as it
// opened, checked, then written.
std::string Confirm(ActivityDetailsForm& form, const ActivityDetailsForm& opened, std::vector<ActivityType>& rows)
{
    // The marks have to be set before the write: with several rows, a field without a mark keeps
    // each row's own value.
    form.MarkChangesAgainst(opened);
    std::string fault = ValidateActivityForm(form);
    // A fault stops the write, so a test can correct the form and confirm it again on unchanged
    // rows.
    if (fault.empty())
        ApplyActivityForm(form, Edit(rows));
    return fault;
}

// A loading is kept in hundredths of a percent, at most 32767, so "150" gives 15000 and "327.68"
// is refused. Further decimals are cut, not rounded: "12.349" gives 1234. A whole number as large
// as "10000" is taken as hundredths already. Values such as "64.35" are there because a binary
// fraction times 100 can fall just short and lose one when cut.
TEST(ActivityDetailsFormTest, LoadingTextsAreReadExactlyFromTheirDigits)
{
    const struct {
        const char* text;
        std::optional<std::int32_t> loading;
    } cases[] = {
        {"100.00", 10000},  {"150.00", 15000}, {"150", 15000},   {"5", 500},        {"10000", 10000},
        {"10.57", 1057},    {"20.01", 2001},   {"64.35", 6435},  {"12.349", 1234},  {" 99.5 ", 9950},
        {"327.67", 32767},  {"0", 0},          {"0.00", 0},      {"327.68", std::nullopt},
        {"0.57", std::nullopt},  // below 10 %: a file keeps whole percent only
        {"1.5", std::nullopt},   {"", std::nullopt},   {".", std::nullopt},  {"abc", std::nullopt},
        {"-5", std::nullopt},    {"1.2.3", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseLoading(c.text), c.loading);
    }
}

// The first character keeps its case and the later ones become lower case: "Day Off Relief" gives
// D, o, r. Runs of blanks count as one gap, and a character is a whole letter rather than a byte,
// as "Ü" shows.
TEST(ActivityDetailsFormTest, AutomaticCodesTakeEveryWordsFirstCharacter)
{
    EXPECT_EQ(AutoCodeOfName("Day Off Relief"), "Dor");
    EXPECT_EQ(AutoCodeOfName("night shift"), "ns");
    EXPECT_EQ(AutoCodeOfName("  Early   Late "), "El");
    EXPECT_EQ(AutoCodeOfName("Über Ärger"), "Üä");
    EXPECT_EQ(AutoCodeOfName(""), "");
}

// An empty result means the text is accepted; otherwise the label passed in opens the message. A
// colon separates the fields of a stored record and a line break ends its line, so either one
// inside a text would break the record apart.
TEST(ActivityDetailsFormTest, TextsTheEnvironmentFileCannotKeepAreRefusedNamingTheirField)
{
    EXPECT_EQ(CheckActivityText("Code", "D"), "");
    EXPECT_EQ(CheckActivityText("Code", "D:X"), "Code may not hold \":\".");
    EXPECT_EQ(CheckActivityText("Aggr Code", "A;B"), "Aggr Code may not hold \";\".");
    EXPECT_EQ(CheckActivityText("Activity Name", "Day,Late"), "Activity Name may not hold \",\".");
    EXPECT_EQ(CheckActivityText("Pay Code", "P\nQ"), "Pay Code may not hold a line break.");
    EXPECT_EQ(CheckActivityText("Code", " D"), "Code may not begin or end with a blank.");
}

TEST(ActivityDetailsFormTest, OneTypeConfirmedUnchangedKeepsEveryValue)
{
    std::vector<ActivityType> rows {test::MakeTimedActivityType(5, "Day", "D", 7, 8)};
    rows[0].loading = 10000;
    rows[0].breakTime = TimeC(0, 30);
    // Copied before the form is built, so the last comparison covers the whole record, including
    // members the form does not show.
    const ActivityType before = rows[0];
    const ActivityDetailsForm opened = PrepareActivityForm(View(rows), false, {"D"});
    EXPECT_EQ(opened.loadingText, "100.00");
    ActivityDetailsForm form = opened;
    EXPECT_EQ(Confirm(form, opened, rows), "");
    EXPECT_EQ(rows[0], before);
}

TEST(ActivityDetailsFormTest, OneTypeNeedsANameAndACode)
{
    std::vector<ActivityType> rows {test::MakeTimedActivityType(5, "Day", "D", 7, 8)};
    const ActivityDetailsForm opened = PrepareActivityForm(View(rows), false, {});
    ActivityDetailsForm form = opened;
    form.code.clear();
    EXPECT_EQ(Confirm(form, opened, rows), "Name, or Code must not be left blank.");
    EXPECT_EQ(rows[0].code, "D");
    form.code = "D:1";
    EXPECT_EQ(Confirm(form, opened, rows), "Code may not hold \":\".");
    // With the code valid again, the loading text is the only fault left: 1.5 is below ten percent
    // and not whole.
    form.code = "D";
    form.loadingText = "1.5";
    EXPECT_NE(Confirm(form, opened, rows), "");
    EXPECT_EQ(rows[0].loading, 10000);
}

// The flag passed as true marks a new type. The row starts with tracking on, yet the form opens
// with it off.
TEST(ActivityDetailsFormTest, ANewTypeStartsUntrackedAndTakesEveryField)
{
    ActivityType fresh;
    fresh.id = 9;
    fresh.formalChangeTracked = true;
    std::vector<ActivityType> rows {fresh};
    const ActivityDetailsForm opened = PrepareActivityForm(View(rows), true, {"D", "N"});
    EXPECT_FALSE(opened.changeTracked);
    EXPECT_EQ(opened.reliefCodes, (std::vector<std::string> {"D", "N"}));
    ActivityDetailsForm form = opened;
    form.name = "night shift";
    form.code = "ns";
    form.loadingText = "150";
    EXPECT_EQ(Confirm(form, opened, rows), "");
    EXPECT_EQ(rows[0].name, "night shift");
    EXPECT_EQ(rows[0].loading, 15000);
    // The form's value equals the opened one, so comparing the two finds no change here. The row
    // still turns from true to false, which shows that a new type takes unchanged fields too.
    EXPECT_FALSE(rows[0].formalChangeTracked);
    EXPECT_EQ(rows[0].id, 9);
}

TEST(ActivityDetailsFormTest, SeveralTypesShowOnlyWhatTheyShare)
{
    std::vector<ActivityType> rows {test::MakeTimedActivityType(1, "Day", "D", 7, 8),
                                    test::MakeTimedActivityType(2, "Late", "L", 7, 9)};
    rows[0].paid = true;
    rows[1].paid = false;
    rows[0].reliefActivityCode = "X";
    rows[1].reliefActivityCode = "Y";
    rows[0].payCode = rows[1].payCode = "P1";
    const ActivityDetailsForm form = PrepareActivityForm(View(rows), false, {"D", "L"});
    EXPECT_TRUE(form.severalRows);
    // The flags are compared exactly: name and code are read-only without kDiffers although the
    // rows disagree, while the relief activity below carries both.
    EXPECT_EQ(form.Flags(Field::Name), ActivityDetailsForm::kReadOnly);
    EXPECT_EQ(form.Flags(Field::Code), ActivityDetailsForm::kReadOnly);
    EXPECT_EQ(form.name, "");
    EXPECT_EQ(form.code, "");
    EXPECT_EQ(form.Flags(Field::ReliefActivity), ActivityDetailsForm::kReadOnly | ActivityDetailsForm::kDiffers);
    EXPECT_EQ(form.reliefActivity, "");
    EXPECT_TRUE(form.Differs(Field::Paid));
    // False is also a real value, so only the Differs flag tells a caller that the rows disagree.
    EXPECT_FALSE(form.paid);
    EXPECT_FALSE(form.Differs(Field::Start));
    // Both types start at 7 but run eight and nine hours, so they end at 15:00 and 16:00.
    EXPECT_TRUE(form.Differs(Field::End));
    EXPECT_TRUE(form.Differs(Field::Duration)) << "the duration differs with the end";
    EXPECT_FALSE(form.Differs(Field::PayCode));
    EXPECT_EQ(form.payCode, "P1");
}

TEST(ActivityDetailsFormTest, SeveralTypesTakeOnlyTheFieldsTheUserChanged)
{
    std::vector<ActivityType> rows {test::MakeTimedActivityType(1, "Day", "D", 7, 8),
                                    test::MakeTimedActivityType(2, "Late", "L", 13, 9)};
    rows[0].paid = true;
    rows[1].paid = false;
    rows[0].reliefActivityCode = "X";
    rows[1].reliefActivityCode = "Y";
    const std::vector<ActivityType> before = rows;
    const ActivityDetailsForm opened = PrepareActivityForm(View(rows), false, {"D", "L"});

    ActivityDetailsForm untouched = opened;
    EXPECT_EQ(Confirm(untouched, opened, rows), "") << "empty name and code pass with several types";
    EXPECT_EQ(rows, before);

    ActivityDetailsForm paid = opened;
    // The opened form shows false because the rows differ, so true counts as a change. Row 0 was
    // paid already; only row 1 really moves.
    paid.paid = true;
    ASSERT_EQ(Confirm(paid, opened, rows), "");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ActivityType expected = before[i];
        expected.paid = true;
        EXPECT_EQ(rows[i], expected) << "row " << i;
    }
}

TEST(ActivityDetailsFormTest, TwentyTypesTakeOneChangedFieldAndKeepTheirOwnRest)
{
    std::vector<ActivityType> rows;
    for (int i = 0; i < 20; ++i) {
        ActivityType row = test::MakeTimedActivityType(i + 1, "Type " + std::to_string(i), "T" + std::to_string(i),
                                                       i % 12, 1 + i % 9, i % 3 == 0);
        // Each row gets its own loading, from 10000 to 11900, and the relief codes form a ring in
        // which row 19 names "T0".
        row.loading = 10000 + 100 * i;
        row.aggregateCode = i % 2 == 0 ? "Even" : "Odd";
        row.reliefActivityCode = "T" + std::to_string((i + 1) % 20);
        rows.push_back(row);
    }
    const std::vector<ActivityType> before = rows;
    const ActivityDetailsForm opened = PrepareActivityForm(View(rows), false, {});
    EXPECT_TRUE(opened.Differs(Field::Loading));
    EXPECT_TRUE(opened.Differs(Field::AggregateCode));
    ActivityDetailsForm form = opened;
    form.reliefSelector = "Seniors";
    form.payCode = "PAY";
    ASSERT_EQ(Confirm(form, opened, rows), "");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Starting from the row's own earlier record catches both a value leaking from another row
        // and a blank from a differing field.
        ActivityType expected = before[i];
        expected.reliefSelector = "Seniors";
        expected.payCode = "PAY";
        EXPECT_EQ(rows[i], expected) << "row " << i;
    }
}

TEST(ActivityDetailsFormTest, ASeveralRowStartChangeWorksEachDurationFromItsOwnEnd)
{
    std::vector<ActivityType> rows {test::MakeTimedActivityType(1, "Day", "D", 7, 8),
                                    test::MakeTimedActivityType(2, "Long", "LD", 7, 12)};
    const ActivityDetailsForm opened = PrepareActivityForm(View(rows), false, {});
    ASSERT_FALSE(opened.Differs(Field::Start));
    // The dialog recomputes its duration from its own (empty) end; the rows
    // keep their ends.
    ActivityDetailsForm form = opened;
    form.start = TimeC(8, 30);
    // This alters the form's duration as well, but durationTyped is not set, so each row works out
    // its own: 15:00 less 8:30 is 6:30, and 19:00 less 8:30 is 10:30.
    form.duration = form.end.Subtract(form.start);
    ASSERT_EQ(Confirm(form, opened, rows), "");
    EXPECT_EQ(rows[0].startTime, TimeC(8, 30));
    EXPECT_EQ(rows[0].endTime.GetHour(), 15);
    EXPECT_EQ(rows[0].duration, TimeC(6, 30));
    EXPECT_EQ(rows[1].startTime, TimeC(8, 30));
    EXPECT_EQ(rows[1].endTime.GetHour(), 19);
    EXPECT_EQ(rows[1].duration, TimeC(10, 30));
}

TEST(ActivityDetailsFormTest, ASeveralRowDurationTypedMovesEachEndFromItsOwnStart)
{
    std::vector<ActivityType> rows {test::MakeTimedActivityType(1, "Day", "D", 7, 8),
                                    test::MakeTimedActivityType(2, "Late", "L", 14, 8)};
    const ActivityDetailsForm opened = PrepareActivityForm(View(rows), false, {});
    ActivityDetailsForm form = opened;
    form.duration = TimeC(10, 0);
    form.end = form.start.Add(form.duration);
    // Makes the typed duration decide: each row keeps its start and gets a new end, 7:00 plus ten
    // hours being 17:00. The form's own end, worked from a blank start, is not what the rows
    // receive.
    form.durationTyped = true;
    ASSERT_EQ(Confirm(form, opened, rows), "");
    EXPECT_EQ(rows[0].endTime, TimeC(17, 0));
    EXPECT_EQ(rows[1].endTime, TimeC(0, 0)) << "14:00 plus ten hours wraps at midnight";
    EXPECT_EQ(rows[1].startTime.GetHour(), 14);
    EXPECT_EQ(rows[1].duration, TimeC(10, 0));
}

}  // namespace
}  // namespace korvex

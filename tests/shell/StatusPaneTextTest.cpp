// The totals pane's text: empty without lines, the current cycle marker, or
// the stored period in the user's date style.

#include "model/CKXDoc.h"
#include "model/DateC.h"
#include "model/RosterFile.h"
#include "shell/StatusPaneText.h"
#include "support/RosterBytes.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

class StatusPaneTextTest : public ::testing::Test {
protected:
    // Puts the environment and the roster side by side on disk but opens neither, so doc_ stays
    // empty until a test opens the roster.
    void SetUp() override
    {
        test::WriteBytes(folder_.File("ward.rnv"), test::SampleEnvironment(2));
        test::SampleRoster sample;
        const std::vector<std::uint8_t> bytes = test::BuildSampleRoster(sample);
        test::WriteBytes(folder_.File("ward.ros"), std::string(bytes.begin(), bytes.end()));
    }

    // The date style is shared by the whole process. TearDown also runs after a failed assertion,
    // so a test that sets another style does not pass it on to the next.
    void TearDown() override { SetUserDateStyle(kDateStyleDayMonthYear); }

    test::CleanEnvironment environment_;
    test::TempFolder folder_;
    test::ScriptedUi ui_;
    CKXDoc doc_;
};

TEST_F(StatusPaneTextTest, ARosterWithoutLinesShowsNothing)
{
    EXPECT_EQ(TotalsPaneText(doc_), "");
}

TEST_F(StatusPaneTextTest, ThePeriodShowsAsStoredOrAsTheCurrentCycle)
{
    ASSERT_TRUE(OpenRosterFile(doc_, folder_.File("ward.ros")));
    // A document without lines gives an empty text whatever its period, and the cases below would
    // then say nothing about the dates.
    ASSERT_TRUE(doc_.HasLines());
    // This is 2 June 2014, so AddDays(1) is the 3rd and AddDays(5) the 7th.
    const DateC start = test::kSampleStart;
    struct Case {
        const char* name;
        DateC first;
        DateC last;
        int dateStyle;
        const char* text;
    };
    // Two unset dates stand for the current cycle. The cases share one document, so the last one
    // also shows that a stored period can be taken back to that.
    const Case cases[] = {
        {"as the file stores it", start.AddDays(1), start.AddDays(5), kDateStyleDayMonthYear,
         "Totals:03/06/2014 to 07/06/2014"},
        {"one day", start.AddDays(2), start.AddDays(2), kDateStyleDayMonthYear,
         "Totals:04/06/2014 to 04/06/2014"},
        {"year first", start, start.AddDays(6), kDateStyleYearMonthDay, "Totals:2014/06/02 to 2014/06/08"},
        {"the current cycle", DateC(), DateC(), kDateStyleDayMonthYear, "Totals: <current cycle>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUserDateStyle(c.dateStyle);
        doc_.SetTotalsPeriod(c.first, c.last);
        EXPECT_EQ(TotalsPaneText(doc_), c.text);
    }
}

TEST_F(StatusPaneTextTest, TheWorkedOutPeriodShowsBothDays)
{
    SetUserDateStyle(kDateStyleMonthDayYear);
    // This overload takes the dates directly and needs no open roster. With the month first, 2
    // June is written 06/02/2014.
    EXPECT_EQ(TotalsPaneText(DateC(2014, 6, 2), DateC(2014, 6, 29)), "Totals:06/02/2014 to 06/29/2014");
}

}  // namespace
}  // namespace korvex

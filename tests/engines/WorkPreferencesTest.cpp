#include "model/CKXDoc.h"

#include "model/ActivityTypeTable.h"
#include "model/CUpdates.h"
#include "model/CWorkPrefs.h"
#include "model/HolTab.h"
#include "model/PreferenceSettings.h"
#include "model/ReliefLogC.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/RstrTemplateC.h"
#include "platform/Clock.h"
#include "support/TestRights.h"
#include "support/CKXDocTestAccess.h"
#include "support/PersonDaysTestAccess.h"
#include "support/ReliefOffers.h"
#include "support/ScriptedUi.h"
#include "support/SharedTables.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace korvex {
namespace {

// SetUp adds the types under these ids; the tests use two of them to switch on formal change
// tracking.
constexpr std::int32_t kDay = 1;
constexpr std::int32_t kOff = 3;
constexpr std::int32_t kStandby = 4;
constexpr std::int32_t kUnavailable = 5;
constexpr std::int32_t kRday = 6;
constexpr std::int32_t kLeave = 8;

// The date and time come from the fixed clock in SetUp, so the two must change together.
const char kLogHeader[] =
    "\r\nWork preferences applied on 05/06/2014 at 09:30\r\n\r\n     Date             Code    From    To\r\n\r\n";

// The work preferences of the people of one group G1 (P11, P12, ...), each
// day given as one code letter ("." for a day that names no activity type).
class WorkPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetSharedState();
        InstallClock(std::make_unique<FixedClock>(LocalDateTime {2014, 6, 5, 9, 30, 0}));
        relLogHdrC::SetLoggedInUser("sam");
        ActivityType day("Day");
        day.id = kDay;
        day.code = "D";
        day.reliefActivityCode = "A";
        day.reliefSelector = "Nearest";  // a selector the table does not hold
        ASSERT_TRUE(AddActivityType(day));
        test::AddTestActivityType(kOff, "Off", "O");
        test::AddTestActivityType(kStandby, "Standby", "S");
        test::AddTestActivityType(kUnavailable, "Unavailable", "U", true);
        test::AddTestActivityType(kRday, "Rday", "A");
        test::AddTestActivityType(kLeave, "Annual leave", "L", true);
        SetPrefsUnavAct(Code('O'));
        document = std::make_unique<CKXDoc>();
        document->SetUserRights(test::kMayEdit);
        offers = std::make_unique<test::ReliefOffers>(*document);
        document->AddObserver([this](UpdateHint hint, const CUpdates*) { offers->Observe(hint); });
    }

    void TearDown() override
    {
        EXPECT_TRUE(ui.AllAnswersUsed());
        EXPECT_TRUE(ui.AllDialogsUsed());
        document.reset();
        offers.reset();
        relLogHdrC::SetLoggedInUser("");
        InstallClock(nullptr);
        test::ResetSharedState();
    }

    void Build(const DateC& start, std::int32_t dayCount, const std::vector<std::string>& lines,
               std::int32_t strategy = RstrTemplateC::kWithinGroup)
    {
        document->ResetRoster();
        document->SetStartDate(start);
        document->SetDayCount(static_cast<std::uint16_t>(dayCount));
        document->SetReliefStrategy(strategy);
        // The whole roster may be changed.
        document->GetEntryPeriodFirst() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
        document->GetEntryPeriodLast() = TimebaseC(TimebaseC::kEndOfRoster, 0, TimebaseC::kDays);
        RstrGroupC* group = CKXDocTestAccess::Groups(*document).Add(std::make_unique<RstrGroupC>("G1"));
        for (std::size_t p = 0; p < lines.size(); ++p) {
            RstrPersonC* person = group->AddPerson(std::make_unique<RstrPersonC>(
                group, "P1" + std::to_string(p + 1), start, static_cast<std::int32_t>(lines[p].size())));
            for (std::size_t d = 0; d < lines[p].size(); ++d)
                PersonDaysTestAccess::SetDayCode(*person, Code(lines[p][d]), static_cast<std::int32_t>(d));
        }
    }
    // Eight days from 2 July 2014.
    void Build(const std::vector<std::string>& lines, std::int32_t strategy = RstrTemplateC::kWithinGroup)
    {
        Build(kStart, 8, lines, strategy);
    }

    static DayCodeC Code(char letter)
    {
        if (letter == '.')
            return DayCodeC::Void();
        return DayCodeC::FromActivity(FindActivityTypeByCode(std::string(1, letter)));
    }

    RstrPersonC& Person(std::int32_t line) { return *document->GetGroups().GetAt(0)->GetPeople().GetAt(line); }
    DateC Day(std::int32_t day) const { return document->GetStartDate().AddDays(day); }

    static std::string Days(const RstrPersonC& person)
    {
        std::string text;
        for (std::int32_t day = 0; day < person.GetDayCount(); ++day) {
            const ActivityType* type = person.GetDayCode(day).GetActivityType();
            text += type == nullptr ? "." : type->code;
        }
        return text;
    }

    // A repeating unavailable day from `first`, every `weeks` weeks, up to
    // `last` when it is set.
    static void Prefer(RstrPersonC& person, const DateC& first, std::int32_t weeks, const DateC& last = DateC())
    {
        // An interval of 0 gives a single day. The end date has its own flag, so an unset last
        // leaves the preference open-ended. The notes take ownership.
        auto pref = std::make_unique<CWorkPrefs>(CWorkPrefs::kRepeatingDay);
        pref->SetFirstDate(first);
        pref->SetIntervalWeeks(weeks);
        pref->SetHasLastDate(last.IsSet());
        if (last.IsSet())
            pref->SetLastDate(last);
        person.GetNotes().Add(std::move(pref));
    }
    // One unavailable day on each of the days.
    void PreferDays(RstrPersonC& person, const std::set<std::int32_t>& days)
    {
        for (std::int32_t day : days)
            Prefer(person, Day(day), 0);
    }

    // The change log as "person@first[entry,...]", each entry the old code
    // ("-" skipped) and "/reliever" when relieved.
    std::string Log() const
    {
        // A header covers a run of days: P11@1[D/P12,D/P12] starts on day 1 and has entries for
        // days 1 and 2. The skipped mark is tested before the code, so a skipped entry shows -
        // whatever code it holds.
        std::string text;
        const ReliefLogC& log = document->GetReliefLog();
        for (std::int32_t i = 0; i < log.GetCount(); ++i) {
            const relLogHdrC& header = *log.GetAt(i);
            text += (text.empty() ? "" : " ") + header.GetPerson() + "@" + std::to_string(header.GetFirstDay()) + "[";
            for (std::size_t e = 0; e < header.GetEntries().size(); ++e) {
                const relLogEntC& entry = header.GetEntries()[e];
                const ActivityType* type = entry.GetAbsentCode().GetActivityType();
                text += (e == 0 ? "" : ",") + std::string(entry.IsSkipped() ? "-" : type == nullptr ? "." : type->code);
                if (!entry.GetRelieverName().empty())
                    text += "/" + entry.GetRelieverName();
            }
            text += "]";
        }
        return text;
    }

    std::string UnavailableDays(const RstrPersonC& person) const
    {
        std::string text;
        for (const DateC& date : person.GetUnavailableDays().Dates())
            text += (text.empty() ? "" : ",") + std::to_string(date.DaysSince(document->GetStartDate()));
        return text;
    }

    static inline const DateC kStart {2014, 7, 2};

    test::ScriptedUi ui;
    std::unique_ptr<CKXDoc> document;
    std::unique_ptr<test::ReliefOffers> offers;
};

// --- Unavailable dates -------------------------------------------------------------

TEST_F(WorkPreferencesTest, RepeatingDaysGiveTheirDatesWithinTheRoster)
{
    const DateC jan1(2014, 1, 1);
    struct Case {
        const char* name;
        DateC first;
        std::int32_t weeks;
        DateC last;
        std::size_t count;
        DateC earliest;
        DateC latest;
    };
    const Case cases[] = {
        // Every second week from 1 March to the last such day of the year.
        {"fortnightly without end", DateC(2014, 3, 1), 2, DateC(), 22, DateC(2014, 3, 1), DateC(2014, 12, 20)},
        {"interval 0", DateC(2014, 5, 7), 0, DateC(), 1, DateC(2014, 5, 7), DateC(2014, 5, 7)},
        {"negative interval", DateC(2014, 5, 7), -3, DateC(), 1, DateC(2014, 5, 7), DateC(2014, 5, 7)},
        // A preference for the roster's first day keeps the person off it.
        {"on the first day", jan1, 0, DateC(), 1, jan1, jan1},
        {"weekly from before the roster", DateC(2013, 12, 18), 1, DateC(), 53, jan1, DateC(2014, 12, 31)},
        {"up to its last date", DateC(2014, 3, 1), 1, DateC(2014, 3, 15), 3, DateC(2014, 3, 1), DateC(2014, 3, 15)},
        // Only the roster's days are kept, however far the preference runs.
        {"weekly to the year 9999", DateC(2014, 1, 1), 1, DateC(9999, 12, 31), 53, jan1, DateC(2014, 12, 31)},
        {"weekly between the day numbers' ends", DateC(std::numeric_limits<std::int32_t>::min() + 3), 1,
         DateC(std::numeric_limits<std::int32_t>::max()), 53, jan1, DateC(2014, 12, 31)},
        {"last date before the first", DateC(2014, 3, 1), 1, DateC(2014, 2, 1), 0, DateC(), DateC()},
        {"after the roster", DateC(2015, 1, 1), 0, DateC(), 0, DateC(), DateC()},
        {"before the roster, once", DateC(2013, 12, 31), 0, DateC(), 0, DateC(), DateC()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(jan1, 365, {"D"});
        Prefer(Person(0), c.first, c.weeks, c.last);
        document->RebuildUnavailability();
        const std::vector<DateC> dates = Person(0).GetUnavailableDays().Dates();
        ASSERT_EQ(dates.size(), c.count);
        if (c.count == 0)
            continue;
        EXPECT_EQ(*dates.begin(), c.earliest);
        EXPECT_EQ(*dates.rbegin(), c.latest);
        if (c.count > 1) {
            EXPECT_EQ(std::next(dates.begin())->DaysSince(*dates.begin()), 7 * c.weeks);
        }
    }
}

TEST_F(WorkPreferencesTest, HolidayPreferenceNeedsTheCalendar)
{
    HolidayTable().AddHoliday(2014, 7, 4, "Show day", "VIC", true);
    HolidayTable().AddHoliday(0, 7, 7, "Founders", "", true);  // every year, every calendar
    HolidayTable().AddHoliday(2014, 7, 5, "Regatta", "NSW", true);
    Build({"DDDDDDDD", "DDDDDDDD"});
    for (std::int32_t p = 0; p < 2; ++p)
        Person(p).GetNotes().Add(std::make_unique<CWorkPrefs>(CWorkPrefs::kStateHolidays));
    Person(0).SetHolidayCalendar("VIC");
    Person(1).GetUnavailableDays().Insert(Day(1));  // rebuilt away
    document->RebuildUnavailability();
    EXPECT_EQ(UnavailableDays(Person(0)), "2,5");
    EXPECT_EQ(UnavailableDays(Person(1)), "");
}

// --- Taking days off ---------------------------------------------------------------

TEST_F(WorkPreferencesTest, DaysThatAreNoWorkAreTakenOnlyWhenAlwaysApplied)
{
    struct Case {
        bool always;
        const char* days;
        const char* log;
    };
    // Normally only the work days 0 and 6 are taken and logged. When always applied, days 0 to 6
    // all become O, even the one that was O already, and each is logged under its own header. Day
    // 7 has no preference and stays D in both cases.
    const Case cases[] = {
        {false, "OLOSU.OD", "P11@0[D] P11@6[D]"},
        // The void code's low bits are the blank type's, which the change
        // log reads as a skipped day.
        {true, "OOOOOOOD", "P11@0[D] P11@1[L] P11@2[O] P11@3[S] P11@4[U] P11@5[-] P11@6[D]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.always ? "always" : "work days only");
        Build({"DLOSU.DD"});
        SetAlwaysApplyPrefs(c.always);
        // No formal change is asked while preferences are applied.
        GetActivityType(kOff)->formalChangeTracked = true;
        // Off is tracked and a trigger is set, so putting O on a day could raise the formal change
        // question. No answer is scripted for it.
        document->SetFormalChangeTrigger(2);
        PreferDays(Person(0), {0, 1, 2, 3, 4, 5, 6});
        document->ApplyWorkPreferences(0, 8, nullptr);
        EXPECT_EQ(Days(Person(0)), c.days);
        EXPECT_EQ(Log(), c.log);
        EXPECT_FALSE(document->IsApplyingPreferences());
        EXPECT_FALSE(document->GetNoFormalChangePrompt());
        EXPECT_EQ(document->GetWorkPrefsLastText(), document->GetWorkPrefsLogText());
    }
    // Searching back from position 0 makes this a prefix check. The text is that of the always
    // applied case, so it also lists day 2, where O replaced O.
    EXPECT_EQ(document->GetWorkPrefsLastText().rfind(kLogHeader, 0), 0u);
    EXPECT_NE(document->GetWorkPrefsLastText().find("    04/07/2014   O         P11          \r\n"),
              std::string::npos);
}

TEST_F(WorkPreferencesTest, OnlyTheRangeAndThePersonAsked)
{
    Build({"DDDDDDDD", "DDDDDDDD"});
    PreferDays(Person(0), {0, 2, 4, 7});
    PreferDays(Person(1), {3});
    // The second argument is a number of days: 2 and 3 cover days 2 to 4. P11's days 0 and 7 fall
    // outside, and P12's day 3 falls inside but belongs to someone not asked for. A null person
    // means everyone.
    document->ApplyWorkPreferences(2, 3, &Person(0));
    EXPECT_EQ(Days(Person(0)), "DDODODDD");
    EXPECT_EQ(Days(Person(1)), "DDDDDDDD");
    // The dates outside the range are still the person's.
    EXPECT_EQ(UnavailableDays(Person(0)), "0,2,4,7");

    // Days before a person's own first day are left alone.
    Build({"DDDDDDDD"});
    // The roster still starts on day 0, so the preference on day 1 lies before this person's time
    // and only day 4 is taken.
    Person(0).SetStartDate(Day(3));
    PreferDays(Person(0), {1, 4});
    document->ApplyWorkPreferences(0, 8, nullptr);
    EXPECT_EQ(Days(Person(0)), "DDDDODDD");
}

TEST_F(WorkPreferencesTest, TheRunPassesTheLockAndThePeriodOnce)
{
    // The allowed period ends before the days the preferences take: one
    // refusal for the whole run, and no day changed.
    Build({"DDDDDDDD", "DDDDDDDD"});
    document->GetEntryPeriodLast() = TimebaseC(TimebaseC::kStartOfRoster, 0, TimebaseC::kDays);
    PreferDays(Person(0), {2, 4});
    PreferDays(Person(1), {5});
    document->ApplyWorkPreferences(0, 8, nullptr);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_NE(ui.Messages()[0].find("The roster cannot be changed in period from"), std::string::npos);
    EXPECT_EQ(Days(Person(0)), "DDDDDDDD");
    EXPECT_EQ(Days(Person(1)), "DDDDDDDD");
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(document->IsModified());

    // With the restricted-period right one question decides for every day.
    ui.Clear();
    document->SetUserRights(test::kMayEdit | CKXDoc::kRightChangeRestrictedPeriods);
    ui.Answer(Answer::No);
    document->ApplyWorkPreferences(0, 8, nullptr);
    EXPECT_EQ(Days(Person(0)), "DDDDDDDD");
    ui.Answer(Answer::Yes);
    document->ApplyWorkPreferences(0, 8, nullptr);
    EXPECT_EQ(Days(Person(0)), "DDODODDD");
    EXPECT_EQ(Days(Person(1)), "DDDDDODD");
    std::size_t questions = 0;
    for (const test::ScriptedUi::Entry& entry : ui.Log())
        questions += entry.kind == "yesno" ? 1 : 0;
    EXPECT_EQ(questions, 2u);

    // During a lock-down that includes today nothing is asked.
    ui.Clear();
    document->SetLockDownFlag(1);
    document->SetLockDownDates(DateC(2014, 6, 1), DateC(2014, 6, 30));
    PreferDays(Person(1), {6});
    document->ApplyWorkPreferences(0, 8, nullptr);
    EXPECT_EQ(ui.Messages(), std::vector<std::string> {"Roster is locked for change."});
    EXPECT_EQ(Days(Person(1)), "DDDDDODD");
}

TEST_F(WorkPreferencesTest, ThroughReliefsNoDayIsSetDirectly)
{
    struct Case {
        bool always;
        const char* absent;
        const char* reliever;
        const char* log;
    };
    // A leave day queued for the relief run is logged as skipped: the run
    // relieves work days and takes days off, but leaves leave alone.
    const Case cases[] = {
        {false, "DOOLDOD", "OAAOOAO", "P11@1[D/P12,D/P12] P11@5[D/P12]"},
        {true, "DOOLDOD", "OAAOOAO", "P11@1[D/P12,D/P12,-] P11@5[D/P12]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.always ? "always" : "work days only");
        // Days 1 and 2 form one run and day 5 another, so there are two headers, and P12 takes
        // each Day as A. The leave on day 3 stays in both cases; it is queued only when always
        // applied, and then adds a skipped entry to the first header.
        Build({"DDDLDDD", "OOOOOOO"});
        SetApplyReliefForPrefs(true);
        SetAlwaysApplyPrefs(c.always);
        PreferDays(Person(0), {1, 2, 3, 5});
        document->ApplyWorkPreferences(0, 7, nullptr);
        EXPECT_EQ(Days(Person(0)), c.absent);
        EXPECT_EQ(Days(Person(1)), c.reliever);
        EXPECT_EQ(Log(), c.log);
        EXPECT_FALSE(document->HasPendingRelief());
        EXPECT_FALSE(document->IsApplyingPreferences());
        EXPECT_FALSE(document->GetNoFormalChangePrompt());
        // The text is the same in both cases, because the skipped leave writes no line.
        EXPECT_EQ(document->GetWorkPrefsLastText(),
                  std::string(kLogHeader) + "    03/07/2014   D         P11         P12        \r\n"
                                            "    04/07/2014   D         P11         P12        \r\n"
                                            "    07/07/2014   D         P11         P12        \r\n");
    }
}

TEST_F(WorkPreferencesTest, PausedRunKeepsTheFlagsUntilItEnds)
{
    struct Case {
        const char* name;
        bool choose;  // else abandoned
        const char* log;
        const char* lastText;
    };
    const Case cases[] = {
        {"chosen", true, "P11@1[D/P13,D]", "    03/07/2014   D         P11         P13        \r\n"},
        {"abandoned", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({"DDDD", "OOOO", "OOOO"}, RstrTemplateC::kByActivity);
        SetApplyReliefForPrefs(true);
        GetActivityType(kLeave)->formalChangeTracked = true;
        document->SetFormalChangeTrigger(2);
        SetPrefsUnavAct(Code('L'));
        PreferDays(Person(0), {1, 2});
        offers->Offer(1, {&Person(1), &Person(2)});
        document->ApplyWorkPreferences(0, 4, nullptr);

        // While a choice is open the run is not over. The flags stay up so that the remaining days
        // are still handled as preferences, without the formal change question, and the finished
        // text is held back.
        ASSERT_TRUE(document->HasPendingRelief());
        EXPECT_TRUE(document->IsApplyingPreferences());
        EXPECT_TRUE(document->GetNoFormalChangePrompt());
        EXPECT_EQ(document->GetWorkPrefsLastText(), "");

        if (c.choose) {
            // This is scripted first because the question for day 2 comes up inside ChooseRelief.
            // Nobody relieves that day, so the change log has a bare D after D/P13 and the text
            // log has no line for it.
            ui.ScriptReplacement(ReplacementAnswer::Yes);  // nobody for day 2
            EXPECT_TRUE(document->ChooseRelief(Person(2)));
        } else {
            // Giving up must lower the same flags and still close the text log, here with the
            // heading alone.
            document->ClearPendingReliefs();
        }
        EXPECT_FALSE(document->HasPendingRelief());
        EXPECT_FALSE(document->IsApplyingPreferences());
        EXPECT_FALSE(document->GetNoFormalChangePrompt());
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(document->GetWorkPrefsLastText(), std::string(kLogHeader) + c.lastText);
        document->ClearWorkPrefsLog();
        EXPECT_EQ(document->GetWorkPrefsLogText(), "");
    }
}

TEST_F(WorkPreferencesTest, GenerationTakesPeopleOffInASinglePatternRoster)
{
    // Generation applies the preferences by itself, without a call to ApplyWorkPreferences, but
    // only in a single-pattern roster: day 2 turns O there and stays D with a pattern per group.
    for (const bool multiPattern : {false, true}) {
        SCOPED_TRACE(multiPattern ? "one pattern per group" : "one pattern");
        Build({"DDDD"});
        RstrTemplateC shifts;
        shifts.SetName("Shifts");
        shifts.SetNumGroups(1);
        shifts.SetMultiPattern(multiPattern);
        shifts.SetPatternCount(1, false);
        shifts.GetPattern(0)->pattern = "D D D D";
        document->ApplyTemplate(shifts);
        PreferDays(Person(0), {2});
        EXPECT_TRUE(document->GenerateRange(0, 4));
        EXPECT_EQ(Days(Person(0)), multiPattern ? "DDDD" : "DDOD");
    }
}

}  // namespace
}  // namespace korvex

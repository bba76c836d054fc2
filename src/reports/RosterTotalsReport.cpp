/*
 * Builds the roster totals report as one RTF string. BuildReport turns the scope into a group,
 * which settles the period, and a list of people, each counted into a PersonTotals of its own.
 * Walking the shown items then prints the day counts and, in the same pass, fills the hours by
 * loading, so the activities table has to be built before the pay rates. RosterTotalsScope holds
 * plain pointers into the roster and needs Refind or Drop after the roster changes, before the
 * next build.
 */
#include "reports/RosterTotalsReport.h"

#include "model/ActivityCounts.h"
#include "model/CKXDoc.h"
#include "model/CShowItem.h"
#include "model/CShowItems.h"
#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "model/TotalsItemSets.h"
#include "reports/ReportText.h"
#include "reports/RtfWriter.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace korvex {

namespace {

// Sunday to Saturday, then the total: the counter order of ActivityCounts.
constexpr std::size_t kColumns = 8;
using ColumnSums = std::array<std::int64_t, kColumns>;
constexpr int kRuleLength = 70;

// Two blanks stand before the total column.
const char* ColumnPrefix(std::size_t column) { return column == kColumns - 1 ? "  " : ""; }

bool Contains(const PtrArrayC<RstrGroupC>& groups, const RstrGroupC* group)
{
    return groups.IndexOf(group) >= 0;
}

// Searches by address through the groups' own lists, so the person itself is not dereferenced and
// may already be gone.
bool Contains(const PtrArrayC<RstrGroupC>& groups, const RstrPersonC* person)
{
    for (const RstrGroupC* group : groups) {
        if (group->GetPeople().IndexOf(person) >= 0)
            return true;
    }
    return false;
}

std::vector<RstrPersonC*> PeopleInScope(CKXDoc& document, const RosterTotalsScope& scope)
{
    std::vector<RstrPersonC*> people;
    if (scope.wholeRoster) {
        // The whole roster means the groups of the current view: either the active or the retired
        // ones, not both together.
        const bool active = (document.GetViewFlags() & CKXDoc::kShowActive) != 0;
        for (RstrGroupC* group : active ? document.GetGroups() : document.GetRetiredGroups()) {
            for (RstrPersonC* person : group->GetPeople())
                people.push_back(person);
        }
    } else if (scope.group != nullptr) {
        for (RstrPersonC* person : scope.group->GetPeople())
            people.push_back(person);
    } else if (scope.person != nullptr) {
        people.push_back(scope.person);
    }
    return people;
}

// The group whose period and cycle the report uses. For a single person it is that person's group;
// null means the totals period is asked for without a group.
const RstrGroupC* GroupOfScope(const RosterTotalsScope& scope)
{
    if (scope.wholeRoster)
        return nullptr;
    if (scope.group != nullptr)
        return scope.group;
    return scope.person != nullptr ? scope.person->GetGroup() : nullptr;
}

// The heading takes RTF, so the names are escaped here, before they are put into the title.
std::string Title(const RosterTotalsScope& scope, const DateC& first, const DateC& last)
{
    if (scope.wholeRoster)
        return fmt::sprintf("Totals for the roster, for the period %s to %s", first.GetText(), last.GetText());
    if (scope.group != nullptr)
        return fmt::sprintf("Totals for group %s, for the period %s to %s\r\n\r\n",
                            RtfEscape(scope.group->GetName()), first.GetText(), last.GetText());
    if (scope.person != nullptr)
        return fmt::sprintf("Totals for %s, for the period %s to %s\r\n\r\n", RtfEscape(scope.person->GetName()),
                            first.GetText(), last.GetText());
    return {};
}

// One person's totals over the period, in tables of the report's own.
struct PersonTotals {
    // Keyed by activity-type id; the rates are keyed by that id and then by loading.
    RstrPersonC::CountTotals counts;
    RstrPersonC::RateTotals rates;
};

// The activity-type ids an item stands for.
std::vector<std::int32_t> ItemIds(const CShowItem& item)
{
    if (item.IsAggregate())
        return item.GetMemberIds();
    return {item.GetActivityTypeId()};
}

// Adds one item's counts of every person, and their hours by loading into
// `hours` (CPersTotsD's AddTotals).
ColumnSums AddTotals(const std::vector<PersonTotals>& totals, const std::vector<std::int32_t>& ids,
                     std::map<std::int32_t, ColumnSums>& hours)
{
    // The counts start afresh for each item, while `hours` keeps growing over the calls. Hours
    // therefore reach the pay-rate table only through the ids of shown items.
    ColumnSums counts {};
    for (const PersonTotals& person : totals) {
        for (const std::int32_t id : ids) {
            const auto count = person.counts.find(id);
            if (count != person.counts.end()) {
                for (std::size_t column = 0; column < kColumns; ++column)
                    counts[column] += count->second.Get(column);
            }
            const auto rates = person.rates.find(id);
            // A type can have days counted but no hours at any loading; its counts above still
            // stand.
            if (rates == person.rates.end())
                continue;
            for (const auto& [loading, values] : rates->second) {
                ColumnSums& sums = hours[loading];  // a new entry starts at zeros
                for (std::size_t column = 0; column < kColumns; ++column)
                    sums[column] += values.Get(column);
            }
        }
    }
    return counts;
}

// Loadings are held in hundredths of a percent (environments filed in whole
// percent are converted when read), so every one is shown divided by 100.
double ShownLoading(std::int32_t loading) { return static_cast<double>(loading) / 100.0; }

std::string BoldRuleParagraph() { return RtfParagraph(RtfBold(RtfRule(kRuleLength))); }

}  // namespace

void RosterTotalsScope::Refind(const CKXDoc& document)
{
    // Both lists are searched, so a group that was moved between active and retired keeps its
    // scope. Drop also clears `person`, which makes the second test pass over it.
    if (group != nullptr && !Contains(document.GetGroups(), group) && !Contains(document.GetRetiredGroups(), group))
        Drop();
    if (person != nullptr && !Contains(document.GetGroups(), person) &&
        !Contains(document.GetRetiredGroups(), person))
        Drop();
}

void RosterTotalsScope::Drop()
{
    wholeRoster = true;
    group = nullptr;
    person = nullptr;
}

RosterTotalsReport::Result RosterTotalsReport::BuildReport(CKXDoc& document, const RosterTotalsScope& scope)
{
    Result result;
    const RstrGroupC* group = GroupOfScope(scope);
    if (group != nullptr)
        document.GetTotalsPeriod(result.first, result.last, group);
    else
        document.GetTotalsPeriod(result.first, result.last);
    const DateC& first = result.first;
    const DateC& last = result.last;
    // Both end dates belong to the period: from the 1st to the 28th is 27 + 1 = 28 days. A period
    // that ends before it starts gives 0 rather than a negative length.
    const std::int64_t periodDays = std::max<std::int64_t>(0, std::int64_t {last.DaysSince(first)} + 1);

    std::vector<PersonTotals> totals;
    for (RstrPersonC* person : PeopleInScope(document, scope)) {
        // The reference holds only until the next emplace_back, which may move the vector's
        // elements, so it must not be kept beyond this round.
        PersonTotals& own = totals.emplace_back();
        person->CalcTotals(first, static_cast<std::int32_t>(periodDays),
                           RstrPersonC::kTotalDays | RstrPersonC::kTotalHours, document.GetStartDate(),
                           &own.counts, &own.rates);
    }
    std::int32_t cycleLength = 0;
    // Stays 0 for the whole roster. The length itself is not used in the sums; it only decides
    // whether the weekly line is printed.
    if (!scope.wholeRoster && group != nullptr)
        cycleLength = document.GetGroupCycleLength(document.GetGroups().IndexOf(group));

    std::string& rtf = result.rtf;
    rtf = RtfDocumentHeader();
    rtf += RtfHeading1(Title(scope, first, last));
    // An item's label takes 12 characters and its first count 5 more, so the units digit is the
    // 17th character. 15 blanks and the blank before the initial put the S right above it; each
    // further column is 7 wide in both.
    std::string header(15, ' ');
    for (const char initial : {'S', 'M', 'T', 'W', 'T', 'F', 'S'})
        header += fmt::sprintf(" %c     ", initial);
    header += "Total";
    rtf += RtfParagraph(RtfBold(header));

    rtf += RtfHeading2("Activities (number of each type):");
    std::map<std::int32_t, ColumnSums> hours;
    ColumnSums itemSums {};
    CShowItems& items = RosterTotalsItems();
    for (CShowItem* item = items.GetFirstShown(); item != nullptr; item = items.GetNextShown()) {
        const ColumnSums counts = AddTotals(totals, ItemIds(*item), hours);
        // The name is cut before it is escaped. The other way round, the cut could fall inside an
        // escape sequence, and the added backslashes would count towards the width.
        rtf += RtfBold(" " + RtfEscape(FitToWidth(item->GetName(), 11)));
        for (std::size_t column = 0; column < kColumns; ++column) {
            // fmt takes the integer's size from the argument, so the 64-bit counts need no length
            // modifier here.
            rtf += RtfText(fmt::sprintf("%s%5d  ", ColumnPrefix(column), counts[column]));
            itemSums[column] += counts[column];
        }
        rtf += "{\\par}";
    }
    rtf += BoldRuleParagraph();
    // Padded to 12 characters, the width of an item's label (a blank and 11 characters), to keep
    // the sums under their columns.
    std::string totalsLine = "Totals      ";
    for (std::size_t column = 0; column < kColumns; ++column)
        totalsLine += fmt::sprintf("%s%5d  ", ColumnPrefix(column), itemSums[column]);
    rtf += RtfParagraph(RtfBold(totalsLine));
    rtf += BoldRuleParagraph();

    rtf += RtfHeading2("Pay Rates (hours at each rate):");
    ColumnSums hourSums {};
    // The map is ordered by loading, so the rates are listed from lowest to highest. A loading of
    // 15000 is shown as 150.00%.
    for (const auto& [loading, sums] : hours) {
        std::string line = RtfBold(fmt::sprintf(" %6.2f%%     ", ShownLoading(loading)));
        for (std::size_t column = 0; column < kColumns; ++column) {
            line += RtfText(fmt::sprintf("%s%7.2f", ColumnPrefix(column), Hours(sums[column])));
            hourSums[column] += sums[column];
        }
        rtf += RtfParagraph(line);
    }
    rtf += BoldRuleParagraph();
    // 13 characters, as wide as the rate labels above: a blank, six for the number, the percent
    // sign and five blanks.
    std::string hoursLine = RtfBold("Totals       ");
    for (std::size_t column = 0; column < kColumns; ++column)
        hoursLine += RtfBold(fmt::sprintf("%s%7.2f", ColumnPrefix(column), Hours(hourSums[column])));
    rtf += RtfParagraph(hoursLine);

    if (!scope.wholeRoster && group != nullptr && cycleLength != 0) {
        std::string weekLine = RtfBold("Per week:   ");
        for (std::size_t column = 0; column < kColumns; ++column) {
            // Multiplying before dividing keeps the precision in whole ten-thousandths: 160 hours
            // over 28 days are 1600000 * 7 / 28 = 400000, shown as 40.00. A period of a single day
            // shows 0, and the test for 0 days prevents a division by zero.
            const std::int64_t perWeek = first == last || periodDays == 0 ? 0 : hourSums[column] * 7 / periodDays;
            weekLine += RtfBold(fmt::sprintf("%s%7.2f", ColumnPrefix(column), Hours(perWeek)));
        }
        rtf += RtfParagraph(weekLine);
    }
    rtf += BoldRuleParagraph();
    rtf += RtfReportFooter(document.GetTitle());
    return result;
}

}  // namespace korvex

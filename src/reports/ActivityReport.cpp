#include "reports/ActivityReport.h"

#include "model/ActivityCounts.h"
#include "model/ActivityTypeTable.h"
#include "model/CActReportDef.h"
#include "model/CKXDoc.h"
#include "model/RstrPersonC.h"
#include "reports/ReportText.h"
#include "reports/RtfWriter.h"

#include <fmt/printf.h>

#include <vector>

namespace korvex {

namespace {

struct Column {
    std::int32_t bit;
    const char* label;
};

// The columns in their fixed order, whatever the order of the boxes.
constexpr Column kColumns[] = {
    {CActReportDef::kMondayToFriday, "WD"},
    {CActReportDef::kWeekend, "WE"},
    {CActReportDef::kHolidays, "H"},
    {CActReportDef::kTotal, "T"},
};

constexpr std::size_t kNameIndent = 22;

std::vector<Column> ChosenColumns(std::int32_t totals)
{
    std::vector<Column> columns;
    for (const Column& column : kColumns) {
        if ((totals & column.bit) != 0)
            columns.push_back(column);
    }
    return columns;
}

std::vector<const ActivityType*> ChosenTypes(const std::vector<std::string>& names)
{
    std::vector<const ActivityType*> types;
    for (const std::string& name : names) {
        if (const ActivityType* type = FindActivityTypeByName(name))
            types.push_back(type);
    }
    return types;
}

// The period reported: the definition's dates, or the current cycle for a
// definition without them.
void ReportPeriod(const CKXDoc& document, const CActReportDef& definition, DateC& first, DateC& last)
{
    if (definition.startDate.IsSet() && definition.endDate.IsSet()) {
        first = definition.startDate;
        last = definition.endDate;
        return;
    }
    DateC end;
    document.GetCurrentCycle(first, end);
    last = end.SubtractDays(1);
}

std::int32_t ColumnValue(std::int32_t bit, const ActivityCounts& counts, std::int32_t carryOver,
                         const CActReportDef& definition)
{
    if (definition.includeOnlyBaseline)
        return bit == CActReportDef::kTotal ? carryOver : 0;
    const std::int32_t weekdays = counts.Get(ActivityCounts::kMondayToFriday);
    switch (bit) {
    case CActReportDef::kMondayToFriday:
        return weekdays;
    case CActReportDef::kWeekend:
        return counts.Get(ActivityCounts::kAllDays) - weekdays;
    case CActReportDef::kHolidays:
        return counts.Get(ActivityCounts::kPublicHolidays);
    default:
        return SaturatingAdd(counts.Get(ActivityCounts::kAllDays), definition.includeBaseline ? carryOver : 0);
    }
}

std::string PersonRow(RstrPersonC& person, const std::vector<const ActivityType*>& types,
                      const std::vector<Column>& columns, const CActReportDef& definition, const DateC& first,
                      const DateC& last, const DateC& rosterStart)
{
    RstrPersonC::CountTotals counts;
    RstrPersonC::RateTotals rates;
    if (!definition.includeOnlyBaseline) {
        const std::int32_t days = std::max<std::int32_t>(0, last.DaysSince(first) + 1);
        person.CalcTotals(first, days, RstrPersonC::kTotalDays, rosterStart, &counts, &rates);
    }
    std::string row = " " + RtfEscape(FitToWidth(person.GetName(), 20));
    for (const ActivityType* type : types) {
        const auto found = counts.find(type->id);
        const ActivityCounts typeCounts = found != counts.end() ? found->second : ActivityCounts();
        const auto carried = person.GetCarryOver().find(type->id);
        const std::int32_t carryOver = carried != person.GetCarryOver().end() ? carried->second : 0;
        for (const Column& column : columns)
            row += fmt::sprintf("%3d ", ColumnValue(column.bit, typeCounts, carryOver, definition));
    }
    return row;
}

}  // namespace

std::string ActivityReport::BuildReport(CKXDoc& document, const CActReportDef& definition)
{
    const std::vector<Column> columns = ChosenColumns(definition.totals);
    const std::vector<const ActivityType*> types = ChosenTypes(definition.activities);
    DateC first;
    DateC last;
    ReportPeriod(document, definition, first, last);

    std::string rtf = RtfDocumentHeader();
    rtf += RtfHeading1(fmt::sprintf("Totals for the period %s to %s", first.GetText(), last.GetText()));
    std::string codes(kNameIndent, ' ');
    std::string labels(kNameIndent, ' ');
    for (const ActivityType* type : types) {
        for (const Column& column : columns) {
            codes += RtfEscape(FitToWidth(type->code, 4));
            labels += FitToWidth(column.label, 4);
        }
    }
    rtf += RtfParagraph(RtfBold(codes));
    rtf += "{\\par}";
    rtf += RtfParagraph(RtfItalic(labels));
    rtf += "{\\par}";

    bool shaded = false;
    for (const std::string& name : definition.people) {
        RstrPersonC* person = document.FindPersonByName(name);
        if (person == nullptr)
            continue;
        const std::string row = PersonRow(*person, types, columns, definition, first, last, document.GetStartDate());
        rtf += RtfParagraph(shaded ? RtfShaded(row) : RtfText(row));
        shaded = !shaded;
    }
    rtf += RtfReportFooter(document.GetTitle());
    return rtf;
}

}  // namespace korvex

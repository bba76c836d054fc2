/*
 * Shared helpers of the report builders: fitting names to a column, turning a period into day
 * indices, and writing headings and period lines as RTF.
 */
#include "reports/ReportText.h"

#include "model/RstrGroupC.h"
#include "model/RstrPersonC.h"
#include "platform/Utf8.h"
#include "reports/RtfWriter.h"

#include <fmt/printf.h>

#include <algorithm>

namespace korvex {

std::string FitToWidth(std::string_view text, std::size_t width)
{
    std::string out;
    std::size_t pos = 0;
    std::size_t count = 0;
    while (pos < text.size() && count < width) {
        const std::size_t start = pos;
        char32_t ignored = 0;
        // A byte that does not decode is copied as one character, so the loop still moves on.
        if (!utf8::DecodeNext(text, pos, ignored))
            pos = start + 1;
        out.append(text.substr(start, pos - start));
        ++count;
    }
    out.append(width - count, ' ');
    return out;
}

double Hours(std::int64_t tenThousandths)
{
    return static_cast<double>(tenThousandths) / 10000.0;
}

PeriodDays DaysInPeriod(const RstrPersonC& person, const DateC& rosterStart, const DateC& from, const DateC& to)
{
    const std::int64_t first = std::max<std::int64_t>(0, from.DaysSince(rosterStart));
    // `to` is included, hence the + 1. With 28 days on the line, a period from day -3 to day 6
    // gives [0, 7).
    const std::int64_t end =
        std::min<std::int64_t>(person.GetDayCount(), std::int64_t {to.DaysSince(rosterStart)} + 1);
    if (end <= first)
        return {};
    return {static_cast<std::int32_t>(first), static_cast<std::int32_t>(end)};
}

void NameHeadings::Write(std::string& rtf, const RstrGroupC& group, const RstrPersonC& person)
{
    // The two flags are independent: StartGroup leaves the person's flag set, so a caller must
    // also call StartPerson or the next person's name is left out.
    if (!groupWritten_) {
        rtf += RtfParagraph(run_(RtfEscape(group.GetName())));
        groupWritten_ = true;
    }
    if (!personWritten_) {
        rtf += RtfParagraph(run_("  " + RtfEscape(person.GetName())));
        personWritten_ = true;
    }
    anyWritten_ = true;
}

std::string ReportPeriodLines(const DateC& first, const DateC& last, std::string_view dateLabel)
{
    std::string rtf = RtfParagraph(RtfBold(fmt::sprintf("Report period %s to %s", first.GetText(), last.GetText())));
    rtf += RtfParagraph(RtfBold(fmt::sprintf("%s %s", dateLabel, DateC::Today().GetText())));
    return rtf;
}

}  // namespace korvex

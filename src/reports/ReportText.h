#pragma once

#include "model/DateC.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvex {

class RstrGroupC;
class RstrPersonC;

// Small pieces the report builders share.

// The text cut or padded with blanks to `width` characters (not bytes), as
// "%-N.Ns" does for ASCII.
std::string FitToWidth(std::string_view text, std::size_t width);

// Ten-thousandths of an hour as hours.
double Hours(std::int64_t tenThousandths);

// The day indices [first, end) of the person's line (counted from the
// roster's start) whose dates lie in the period from `from` to `to`, both
// included; empty when none does.
struct PeriodDays {
    std::int32_t first = 0;
    std::int32_t end = 0;
};
PeriodDays DaysInPeriod(const RstrPersonC& person, const DateC& rosterStart, const DateC& from, const DateC& to);

// The group's and the person's name lines written once each, before the
// first line of a person: a group gets its line before its first person's,
// a person before its own first line.
class NameHeadings {
public:
    // The run the names are written in (RtfBold, RtfText, ...).
    using Run = std::string (*)(std::string_view rtf);
    explicit NameHeadings(Run run) : run_(run) {}

    void StartGroup() { groupWritten_ = false; }
    void StartPerson() { personWritten_ = false; }
    // Writes what is still missing: "%s" for the group, "  %s" for the person.
    void Write(std::string& rtf, const RstrGroupC& group, const RstrPersonC& person);
    bool PersonWritten() const { return personWritten_; }
    // Whether any line was written since the headings were made.
    bool AnyWritten() const { return anyWritten_; }

private:
    Run run_;
    bool groupWritten_ = false;
    bool personWritten_ = false;
    bool anyWritten_ = false;
};

// The report's opening lines that the period reports share:
// "Report period %s to %s" and the report date, both bold paragraphs; the
// date line's label is given ("Report date: %s" or "Report date %s").
std::string ReportPeriodLines(const DateC& first, const DateC& last, std::string_view dateLabel);

}  // namespace korvex

#pragma once

#include "engines/CustomisationContext.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace korvex {

// The %work counts: for each (group number, line number) of the roster, the
// line generated from the pattern without customisation, kept as running
// totals of its work days, so that each count is one look-up. A work day is
// one whose activity type is not leave and not the Off, Unavailable or
// Standby type. There is one process-wide cache (WorkCounts()).
class WorkCountCache {
public:
    // The work days of the context's line from day 0 up to (not including)
    // the context's date. The line is generated on first use of its key
    // (group number * 65536 + line number). 0 without a document or person.
    std::int32_t CountWorkToDate(const CustomisationContext& context);

    // Forgets every line.
    void Clear();

    // Number of lines held.
    std::size_t GetLineCount() const { return lines_.size(); }

private:
    // Running totals: entry i is the number of work days among days 0..i-1.
    using Totals = std::vector<std::int32_t>;

    const Totals& TotalsFor(const CustomisationContext& context);
    static Totals BuildTotals(const CustomisationContext& context);

    std::unordered_map<std::int64_t, Totals> lines_;
    // The line of the last look-up: consecutive days of one person use one key.
    std::int64_t lastKey_ = 0;
    const Totals* lastTotals_ = nullptr;
};

// The process-wide cache.
WorkCountCache& WorkCounts();

}  // namespace korvex

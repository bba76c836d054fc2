#pragma once

#include "model/DateC.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace korvex {

class CKXDoc;
class RstrPersonC;

// The %work counts: for each (group number, line number) of the roster, the
// line generated from the pattern without customisation, kept as running
// totals of its work days, so that each count is one look-up. A work day is
// one whose activity type is not leave and not the Off, Unavailable or
// Standby type. Each document holds its own cache (CKXDoc::GetWorkCounts),
// emptied whenever its lines or patterns are rebuilt.
class WorkCountCache {
public:
    // The place of one line: 1-based group number among the active groups
    // and 1-based line number within the group.
    struct LineKey {
        std::int32_t groupNumber = 0;
        std::int32_t lineNumber = 0;
    };

    // The work days of the line from the roster's day 0 up to (not
    // including) `date`. The line is generated from `person` on first use
    // of its key.
    std::int32_t CountWorkToDate(const CKXDoc& document, const RstrPersonC& person, LineKey line,
                                 const DateC& date);

    // Forgets every line.
    void Clear();

    // Number of lines held.
    std::size_t GetLineCount() const { return lines_.size(); }

private:
    // Running totals: entry i is the number of work days among days 0..i-1.
    using Totals = std::vector<std::int32_t>;

    const Totals& TotalsFor(const CKXDoc& document, const RstrPersonC& person, LineKey line);
    static Totals BuildTotals(const CKXDoc& document, const RstrPersonC& person, LineKey line);

    std::unordered_map<std::int64_t, Totals> lines_;
    // The line of the last look-up: consecutive days of one person use one key.
    std::int64_t lastKey_ = 0;
    const Totals* lastTotals_ = nullptr;
};

}  // namespace korvex

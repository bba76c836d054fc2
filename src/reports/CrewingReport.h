#pragma once

#include "model/DateC.h"

#include <optional>
#include <string>

namespace korvex {

class CKXDoc;
class RstrPersonC;

// Who works with a person on a day, as the report the grid's crewing
// commands show: everybody on the person's shift, everybody working that
// day, or everybody of the person's group working that day. Each listed
// person's line holds the full name (the name without one), the grade, the
// day's activity, "[A]" when an absence marker covers the day and the first
// roster note covering it, in columns of fixed width; a line names each
// group as the list reaches it.
class CrewingReport {
public:
    enum class Kind { Shift, Daily, Group };

    std::string title;  // "Shift Crewing", "Daily Crewing" or "Group Crewing"
    std::string rtf;

    // The report of the person's day at the date; none when nobody is
    // listed (the person's own day not counted and nobody else matching)
    // or the date lies outside the roster.
    static std::optional<CrewingReport> Build(const CKXDoc& document, const RstrPersonC& person,
                                              const DateC& date, Kind kind);
};

}  // namespace korvex

#pragma once

#include "model/DateC.h"

#include <string>

namespace korvex {

class CKXDoc;

// The absentee report: group by group and person by person, one line for
// every counted day of the period that an absence marker covers, with the
// marker's first day.
class AbsenteeReport {
public:
    static std::string BuildReport(const CKXDoc& document, const DateC& first, const DateC& last);
};

}  // namespace korvex

#pragma once

#include <string>

namespace korvex {

class CKXDoc;
struct CActReportDef;

// The activity report: for each person of the definition (in its order)
// and each of its activity types (in its order), the days of the period in
// the chosen columns: Monday to Friday ("WD"), weekend ("WE"), public
// holidays ("H") and the total ("T"), with the carry-over counts added to
// the total or shown alone. Names that match no person or activity type
// are left out. A definition without dates ("Current Cycle") reports the
// roster's major cycle that contains today. The people's own totals stay as
// they are.
class ActivityReport {
public:
    static std::string BuildReport(CKXDoc& document, const CActReportDef& definition);
};

}  // namespace korvex

#pragma once

#include "reports/CKXDocFormatterBase.h"

namespace korvex {

// Activity data as CSV (".csv"): one line per activity of a day, with the
// company ID, the date "YYYYMMDD", the code, the start and end "HHMM" and,
// for leave, the day's leave form number. No header line. The company ID
// and the leave form number are protected from spreadsheet formulas
// (SpreadsheetText).
class CKXDocCSVFormatter final : public CKXDocFormatterBase {
public:
    explicit CKXDocCSVFormatter(const CKXDoc& document);

protected:
    void WriteDay(const RstrPersonC& person, std::int32_t day) override;
};

}  // namespace korvex
